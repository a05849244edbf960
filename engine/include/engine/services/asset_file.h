#pragma once
// Opening an asset file for reading, safely whatever stands under its name: a
// folder, a pipe or a device (a link to /dev/zero, say) is refused without a
// read, so the game neither aborts, waits for a writer that never comes, nor
// reads without end; a file larger than its kind's cap is refused too. Each
// loader reports a refused file with its usual one-time warning.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// The largest file of each kind the game reads: far above anything an
/// artist's pack holds (the generated pack's largest picture is half a
/// megabyte, its music a quarter, its font 140 kB, a particle file 2 kB).
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kMaxSoundFileBytes = std::uint64_t{128} << 20;
inline constexpr std::uint64_t kMaxFontFileBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kMaxParticleFileBytes = std::uint64_t{16} << 20;

enum class AssetFault {
    None,
    Missing,     ///< nothing of that name
    NotAFile,    ///< a folder, pipe, device or socket
    TooLarge,    ///< over the cap of its kind
    Unreadable,  ///< there, but it cannot be opened or read
};

/// Why a file was refused, in words for a warning ("not a regular file", ...).
std::string describeAssetFault(AssetFault fault, std::uint64_t maxBytes);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct OpenedAsset {
    FilePtr file;  ///< open for reading when fault is None
    AssetFault fault = AssetFault::None;
    std::uint64_t size = 0;  ///< the file's size in bytes
};

/// Opens `path` if it is a regular file of at most `maxBytes` (links followed).
/// The check is made on the opened file itself, so nothing swapped in between
/// can slip through; opening never blocks (a pipe with no writer is refused).
OpenedAsset openAssetFile(const std::string& path, std::uint64_t maxBytes);

struct AssetBytes {
    std::optional<std::string> bytes;  ///< the whole file, when it could be read
    AssetFault fault = AssetFault::None;
};

/// The whole of `path`, by the rules of openAssetFile.
AssetBytes readAssetFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace engine
