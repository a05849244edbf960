// Opening asset files: only a regular file within its kind's cap is read;
// whatever else stands under the name is refused without a read, at once.
#include "engine/services/asset_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

constexpr std::uint64_t kCap = 1000;

TEST(AssetFile, ARegularFileWithinTheCapIsReadWhole) {
    TempDir dir;
    const std::string atCap(kCap, 'x');
    writeFile(dir.file("at_cap.bin"), atCap);
    writeFile(dir.file("empty.bin"), "");
    fs::create_symlink(dir.file("at_cap.bin"), dir.file("link.bin"));
    for (const char* name : {"at_cap.bin", "link.bin"}) {
        const AssetBytes read = readAssetFile(dir.file(name), kCap);
        ASSERT_TRUE(read.bytes) << name;
        EXPECT_EQ(*read.bytes, atCap) << name;
        EXPECT_EQ(read.fault, AssetFault::None) << name;
    }
    EXPECT_EQ(readAssetFile(dir.file("empty.bin"), kCap).bytes, std::string());
}

// A folder once aborted the game, a pipe hung it and /dev/zero was read
// without end: each is now refused before a byte is read.
TEST(AssetFile, WhatIsNoRegularFileWithinTheCapIsRefusedUnread) {
    TempDir dir;
    fs::create_directory(dir.file("folder.mp3"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.mp3").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.file("endless.mp3"));
    fs::create_symlink(dir.file("nowhere.mp3"), dir.file("dangling.mp3"));
    writeFile(dir.file("over_cap.mp3"), std::string(kCap + 1, 'x'));
    const struct {
        const char* name;
        AssetFault fault;
        const char* words;
    } cases[] = {
        {"absent.mp3", AssetFault::Missing, "missing"},
        {"dangling.mp3", AssetFault::Missing, "missing"},
        {"folder.mp3", AssetFault::NotAFile, "not a regular file"},
        {"pipe.mp3", AssetFault::NotAFile, "not a regular file"},
        {"endless.mp3", AssetFault::NotAFile, "not a regular file"},
        {"over_cap.mp3", AssetFault::TooLarge, "larger than 0 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedAsset opened = openAssetFile(dir.file(c.name), kCap);
        EXPECT_EQ(opened.file, nullptr);
        EXPECT_EQ(opened.fault, c.fault);
        const AssetBytes read = readAssetFile(dir.file(c.name), kCap);
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(describeAssetFault(c.fault, kCap), c.words);
    }
    EXPECT_EQ(describeAssetFault(AssetFault::TooLarge, kMaxSoundFileBytes), "larger than 128 MB");
}

}  // namespace
}  // namespace engine
