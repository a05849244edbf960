#pragma once
// A copy of an asset pack with one file damaged the ways a broken phone or a
// broken download leaves it: gone, cut off half way, or overwritten with
// noise. The other files are hard links (copies where the folder is on
// another file system), so a copy of the whole pack takes milliseconds.

#include <filesystem>
#include <string>

#include "harness_run.h"

namespace testing_support {

enum class Damage { Missing, Truncated, Garbage };

/// "missing", "truncated" or "garbage".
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
