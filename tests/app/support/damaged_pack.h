#pragma once
// A copy of an asset pack with one file damaged the ways a broken phone or a
// broken download leaves it: gone, cut off half way, or overwritten with
// noise; or, as a hostile hand leaves it, replaced by what is no file to read
// at all: a folder, a pipe that nothing writes to, a link to an endless
// device, a file of a gigabyte. The other files are hard links (copies where
// the folder is on another file system), so a copy of the whole pack takes
// milliseconds.

#include <filesystem>
#include <string>

#include "harness_run.h"

namespace testing_support {

enum class Damage { Missing, Truncated, Garbage, Folder, Pipe, Endless, Huge };

/// The names taken by what is no file to read (Huge: a sparse gigabyte of zeros).
inline constexpr Damage kImpostors[] = {Damage::Folder, Damage::Pipe, Damage::Endless, Damage::Huge};

/// "missing", "truncated", "garbage", "a folder", "a pipe", "a link to /dev/zero" or "a gigabyte".
const char* damageName(Damage damage);

class DamagedPack {
public:
    /// `pack` in a fresh temporary folder with `file` damaged by `damage`.
    DamagedPack(const std::filesystem::path& pack, const std::string& file, Damage damage);
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

/// The same length of noise for the same name every time (FNV-1a seeds a
/// generator of its own, so runs repeat on any library).
std::string garbageFor(const std::string& name, std::size_t length);

}  // namespace testing_support
