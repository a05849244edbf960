/*
 * Opens and reads files under a size cap and reports failures as an AssetFault value.
 * openAssetFile() checks the descriptor it has already opened, so type and size describe the very
 * file that is read afterwards. readAssetFile() builds on it and fills in the bytes only after
 * reading to the end; on a fault they stay empty.
 */
#include "engine/services/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::string describeAssetFault(AssetFault fault, std::uint64_t maxBytes) {
    switch (fault) {
        case AssetFault::None:
            return "";
        case AssetFault::Missing:
            return "missing";
        case AssetFault::NotAFile:
            return "not a regular file";
        case AssetFault::TooLarge:
            // Shifting by 20 divides by 1,048,576 and rounds down, so 8,388,608 bytes reads as 8
            // MB.
            return "larger than " + std::to_string(maxBytes >> 20) + " MB";
        case AssetFault::Unreadable:
            return "cannot be read";
    }
    return "";
}

OpenedAsset openAssetFile(const std::string& path, std::uint64_t maxBytes) {
    OpenedAsset opened;
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a leading part of the path is not a directory, so no such file can
        // exist and it counts as missing.
        opened.fault = errno == ENOENT || errno == ENOTDIR ? AssetFault::Missing : AssetFault::Unreadable;
        return opened;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        opened.fault = AssetFault::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        opened.fault = AssetFault::NotAFile;
    } else if (std::uint64_t(info.st_size) > maxBytes) {
        opened.fault = AssetFault::TooLarge;
    }
    opened.size = std::uint64_t(info.st_size);
    if (opened.fault == AssetFault::None) opened.file.reset(::fdopen(fd, "rb"));
    // After a successful fdopen the stream owns the descriptor, so it is closed by hand only when
    // there is no stream.
    if (!opened.file) {
        ::close(fd);
        if (opened.fault == AssetFault::None) opened.fault = AssetFault::Unreadable;
    }
    return opened;
}

AssetBytes readAssetFile(const std::string& path, std::uint64_t maxBytes) {
    AssetBytes result;
    OpenedAsset opened = openAssetFile(path, maxBytes);
    if (!opened.file) {
        result.fault = opened.fault;
        return result;
    }
    std::string bytes;
    bytes.reserve(opened.size);
    char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, opened.file.get())) > 0) {
        // A file that grows while it is read is held to the cap all the same.
        if (bytes.size() + got > maxBytes) {
            result.fault = AssetFault::TooLarge;
            return result;
        }
        bytes.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
    if (std::ferror(opened.file.get())) {
        result.fault = AssetFault::Unreadable;
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace engine
