// casolara_assetgen OUTPUT_DIR: writes the game's whole asset pack (pictures,
// particle files, sounds and the font) into OUTPUT_DIR.

#include "pack_folder.h"
#include "pack_writer.h"
#include "required_tools.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: casolara_assetgen OUTPUT_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    const char* path = std::getenv("PATH");
    assetgen::RequiredTools tools;
    std::string error;
    if (!assetgen::findRequiredTools(path ? path : "", tools, error) ||
        !assetgen::preparePackFolder(folder, error)) {
        std::fprintf(stderr, "casolara_assetgen: %s\n", error.c_str());
        return 1;
    }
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
    std::printf("casolara_assetgen: wrote the pack into %s in %.1f s on %u threads\n", folder.c_str(), seconds, threads);
    return 0;
}
