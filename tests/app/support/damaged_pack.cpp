/*
 * Builds a temporary copy of an asset pack in which one chosen file is spoilt. The constructor
 * fills the folder with the other files first, then puts the damaged entry under the name left
 * free. Kinds that replace the file by something else finish inside the switch; the two that need
 * its bytes go on to read the original and write a changed version.
 */
#include "damaged_pack.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A linked file shares its contents with the pack, so writing to it in the copy would change the
// original too.
void linkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to);
}

}  // namespace

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "missing";
        case Damage::Truncated:
            return "truncated";
        case Damage::Garbage:
            return "garbage";
        case Damage::Folder:
            return "a folder";
        case Damage::Pipe:
            return "a pipe";
        case Damage::Endless:
            return "a link to /dev/zero";
        case Damage::Huge:
            return "a gigabyte";
    }
    return "?";
}

std::string garbageFor(const std::string& name, std::size_t length) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast keeps a char above 127 from being sign-extended before it enters the hash; the
    // product wraps modulo 2^64.
    for (const char c : name) hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    std::mt19937_64 noise(hash);
    std::string bytes(length, '\0');
    // Takes the low byte of each draw directly, since the standard distributions may give
    // different values on different libraries.
    for (char& b : bytes) b = char(noise() & 0xFF);
    return bytes;
}

DamagedPack::DamagedPack(const fs::path& pack, const std::string& file, Damage damage) {
    if (!fs::is_regular_file(pack / file)) throw std::runtime_error("no file " + file + " in the pack");
    for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
        const std::string name = entry.path().filename().string();
        // The damaged name must stay free: mkfifo and the symlink fail on an existing entry, and
        // writing through a hard link would spoil the pack itself.
        if (name != file) linkOrCopy(entry.path(), path() / name);
    }
    const fs::path damaged = path() / file;
    switch (damage) {
        case Damage::Missing:
            return;
        case Damage::Folder:
            fs::create_directory(damaged);
            return;
        case Damage::Pipe:
            if (mkfifo(damaged.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed for " + file);
            return;
        case Damage::Endless:
            fs::create_symlink("/dev/zero", damaged);
            return;
        case Damage::Huge:
            std::ofstream(damaged, std::ios::binary).close();
            fs::resize_file(damaged, std::uintmax_t{1} << 30);  // sparse: no disk is used
            return;
        case Damage::Truncated:
        case Damage::Garbage:
            break;
    }
    const std::string bytes = readBytes(pack / file);
    std::ofstream out(path() / file, std::ios::binary);
    // A file of 1001 bytes is cut to its first 500, while noise keeps the full 1001.
    out << (damage == Damage::Truncated ? bytes.substr(0, bytes.size() / 2) : garbageFor(file, bytes.size()));
}

}  // namespace testing_support
