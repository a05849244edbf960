#pragma once
// Runs the demo screen headless in this process, in a fresh folder with a
// generated picture set, and hands back what the harness printed.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/types.h"
#include "engine/platform/main_entry.h"
#include "temp_dir.h"

namespace engine::testing_support {

/// The generated pictures' colours, so tests can look for them on screen.
inline constexpr Color3B kBackgroundColour{40, 80, 160};
inline constexpr Color3B kButtonColour{200, 40, 40};

/// A picture of one opaque colour, as PNG.
void writeSolidPng(const std::filesystem::path& path, int w, int h, Color3B c);

struct DemoRunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    /// The output lines, without their time stamp, that start with `prefix`.
    std::vector<std::string> linesOf(const std::string& prefix) const;
    /// True when the output has exactly this line (time stamp included).
    bool hasLine(const std::string& line) const;
};

class DemoFolder {
public:
    DemoFolder();
    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path assets() const { return root() / "assets"; }
    std::filesystem::path data() const { return root() / "data"; }

    /// `--headless --assets … --data-dir …` plus `args`, fed `script`; the
    /// demo's hooks unless `hooks` are given.
    DemoRunResult run(const std::vector<std::string>& args, const std::string& script) const;
    DemoRunResult run(const std::vector<std::string>& args, const std::string& script,
                      const GameHooks& hooks) const;

private:
    ::testing_support::TempDir root_;
};

}  // namespace engine::testing_support
