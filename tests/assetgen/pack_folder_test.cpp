// The generator writes only into folders it created, and says which package to
// install when a tool is missing.

#include "pack_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generated_pack.h"

namespace fs = std::filesystem;
using assetgen::kPackMarker;
using assetgen::preparePackFolder;

namespace {

// The stream is a temporary, so the text is flushed and the file closed before the next statement
// looks at it. An existing file is replaced; a missing parent folder is not created.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PackFolder, CreatesAndMarksAMissingOrEmptyFolder) {
    std::string error;
    // In the first case the parent "new" is missing too, so both levels have to be created. The
    // second folder exists and is empty.
    for (const fs::path& folder : {fs::path(makeTempFolder()) / "new" / "pack", fs::path(makeTempFolder())}) {
        EXPECT_TRUE(preparePackFolder(folder, error)) << error;
        EXPECT_TRUE(fs::exists(folder / kPackMarker)) << folder;
    }
}

TEST(PackFolder, ReusesItsOwnFolder) {
    const fs::path folder = makeTempFolder();
    std::string error;
    ASSERT_TRUE(preparePackFolder(folder, error));
    // The folder now holds more than the marker, so the second call can accept it only by
    // recognising the marker.
    writeFile(folder / "MS_Bg.png", "old");
    EXPECT_TRUE(preparePackFolder(folder, error)) << error;
}

TEST(PackFolder, RefusesAFolderItDidNotCreate) {
    const fs::path folder = makeTempFolder();
    writeFile(folder / "notes.txt", "someone's work");
    std::string error;
    EXPECT_FALSE(preparePackFolder(folder, error));
    EXPECT_NE(error.find(kPackMarker), std::string::npos) << error;
    // A refusal must not leave the marker behind, or the next attempt would take the folder for
    // its own.
    EXPECT_FALSE(fs::exists(folder / kPackMarker));

    // A path that names a plain file is refused as well.
    writeFile(folder / "file", "x");
    EXPECT_FALSE(preparePackFolder(folder / "file", error));
}

TEST(AssetGenerator, LeavesAForeignFolderUntouchedAndFails) {
    const fs::path folder = makeTempFolder();
    // The file bears the name of a picture in the pack, so a generator that wrote regardless would
    // change its text.
    writeFile(folder / "MS_Bg.png", "an artist's picture");
    const CommandResult run = runCommand(std::string(assetgenBinary()) + " '" + folder.string() + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("did not write"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(folder / "MS_Bg.png"), "an artist's picture");
    // One entry means that neither a marker nor any other file was added.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(AssetGenerator, NamesThePackageOfAMissingEncoder) {
    const fs::path folder = makeTempFolder();
    // The empty search path applies to the generator alone; env is called by its full path, and
    // the generator must be too, since a bare name would not be found.
    const CommandResult run = runCommand("/usr/bin/env PATH=/nonexistent " + std::string(assetgenBinary()) +
                                         " '" + (folder / "pack").string() + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("Debian package lame"), std::string::npos) << run.output;
    // The tools have to be checked before the folder is made, so a failed run leaves nothing
    // behind.
    EXPECT_FALSE(fs::exists(folder / "pack"));
}

TEST(AssetGenerator, WritesAPackAndRewritesItsOwnPackAgain) {
    const std::string pack = makeTempFolder() + "/pack";
    // The first run creates the folder; the second finds it full and must accept it as its own.
    for (int run = 1; run <= 2; ++run) {
        const CommandResult result = runCommand(std::string(assetgenBinary()) + " '" + pack + "'");
        EXPECT_EQ(result.status, 0) << "run " << run << ": " << result.output;
        EXPECT_TRUE(fs::exists(fs::path(pack) / "HO_bg_1.png"));
        EXPECT_TRUE(fs::exists(fs::path(pack) / "HO_Coin Collect.mp3"));
    }
    // No temporary sound files are left behind.
    for (const auto& entry : fs::directory_iterator(pack)) {
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path();
    }
}

}  // namespace
