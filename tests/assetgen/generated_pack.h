#pragma once
// The pack the build generated (the `assets` target, which the test depends on),
// and helpers to run the generator on folders of the tests' own.

#include <string>

#include "rgba_image.h"

/// The folder of the built pack; fails the calling test if it is not a pack.
const std::string& generatedPack();

/// A picture of the built pack as the game decodes it (SDL_image), in straight
/// RGBA; an empty image, and a failure of the calling test, if it does not load.
assetgen::RgbaImage loadPackPicture(const std::string& name);

/// Runs `command` through the shell; its exit status and everything it printed.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& command);

/// A fresh, empty temporary folder, removed at the end of the process.
std::string makeTempFolder();

inline const char* assetgenBinary() {
    return CASOLARA_ASSETGEN;
}
