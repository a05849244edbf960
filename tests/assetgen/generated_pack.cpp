/*
 * Gives the asset tests their inputs: pictures decoded from the built pack, shell commands with
 * their output captured, and temporary folders. Problems with the pack, a picture or a folder are
 * recorded as non-fatal failures of the running test, so callers still get a value back, which may
 * be empty. Folders are registered in one process-wide list and deleted at exit.
 */
#include "generated_pack.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Removes the temporary folders when the tests are over.
struct TempFolders {
    std::vector<std::string> folders;
    ~TempFolders() {
        for (const auto& f : folders) {
            // The error_code overload keeps a failed removal from throwing out of the destructor,
            // which would terminate the program.
            std::error_code ec;
            std::filesystem::remove_all(f, ec);
        }
    }
};

// Built on first use and destroyed at normal process exit, which triggers the removal.
TempFolders& tempFolders() {
    static TempFolders folders;
    return folders;
}

}  // namespace

std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "casolara-pack-test-XXXXXX").string();
    // mkdtemp replaces the six X's in the string itself, so `pattern` then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return {};
    }
    tempFolders().folders.push_back(pattern);
    return pattern;
}

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    // A line longer than 511 characters arrives in pieces, which simply join up again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string& generatedPack() {
    static const std::string pack = CASOLARA_BUILT_PACK;
    // Checked on each call, so each test that uses a missing pack fails, not just the first.
    if (!std::filesystem::exists(std::filesystem::path(pack) / ".casolara-pack")) {
        ADD_FAILURE() << pack << " holds no generated pack; build the assets target";
    }
    return pack;
}

assetgen::RgbaImage loadPackPicture(const std::string& name) {
    SDL_Surface* raw = IMG_Load((std::filesystem::path(generatedPack()) / name).c_str());
    if (raw == nullptr) {
        ADD_FAILURE() << name << ": " << IMG_GetError();
        return {};
    }
    // PNGs may decode to palette or RGB surfaces; this gives four bytes per pixel in R, G, B, A
    // order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr) {
        ADD_FAILURE() << name << ": " << SDL_GetError();
        return {};
    }
    assetgen::RgbaImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied singly because pitch may exceed width * 4 through padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.at(0, y));
    }
    SDL_FreeSurface(rgba);
    return image;
}
