// casolara_assetgen OUTPUT_DIR: writes the game's whole asset pack (pictures,
// particle files, sounds and the font) into OUTPUT_DIR.
// casolara_assetgen --preview PACK_DIR OUT_DIR: composes the rooms and the
// hidden-object levels from a built pack, for the contact sheets.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "pack_folder.h"
#include "pack_writer.h"
#include "preview.h"
#include "required_tools.h"

namespace {

int writePreviewFolder(const std::string& pack, const std::string& out) {
    // hardware_concurrency may return 0 when the number of cores is unknown, which the clamp
    // raises to 1. A machine with 16 cores uses 4 threads here, while the pack build below has no
    // such cap.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    const auto failures = assetgen::writePreviews(pack, out, threads);
    for (const auto& failure : failures) {
        std::fprintf(stderr, "casolara_assetgen: %s\n", failure.c_str());
    }
    return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--preview") {
        return writePreviewFolder(argv[2], argv[3]);
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: casolara_assetgen OUTPUT_DIR\n"
                     "       casolara_assetgen --preview PACK_DIR OUT_DIR\n");
        // Wrong usage exits with 2, so a caller can tell it from a failed run, which exits with 1.
        return 2;
    }
    const std::string folder = argv[1];
    // getenv returns null when the variable is not set, and a std::string cannot be made from
    // null, hence the empty string below.
    const char* path = std::getenv("PATH");
    assetgen::RequiredTools tools;
    std::string error;
    // The tools are looked for first: if that fails, the folder is not prepared at all. Whichever
    // step fails leaves its message in error.
    if (!assetgen::findRequiredTools(path ? path : "", tools, error) ||
        !assetgen::preparePackFolder(folder, error)) {
        std::fprintf(stderr, "casolara_assetgen: %s\n", error.c_str());
        return 1;
    }
    // The steady clock does not jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const auto failures = assetgen::writePack(folder, tools, threads);
    for (const auto& failure : failures) {
        std::fprintf(stderr, "casolara_assetgen: %s\n", failure.c_str());
    }
    if (!failures.empty()) {
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("casolara_assetgen: wrote the pack into %s in %.1f s on %u threads\n", folder.c_str(),
                seconds, threads);
    return 0;
}
