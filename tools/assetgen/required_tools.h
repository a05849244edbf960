#pragma once
// The outside tools the pack needs: the MP3 encoder and the font file. A missing
// one is reported with the Debian package that provides it.

#include <filesystem>
#include <string>

namespace assetgen {

inline constexpr const char* kFontSource = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

struct RequiredTools {
    std::filesystem::path lame;  // the MP3 encoder
    std::filesystem::path font;  // Liberation Sans Bold, copied as HO_arialbd.ttf
};

/// Looks for `program` in the folders of `searchPath` (a PATH-style list).
std::filesystem::path findProgram(const std::string& program, const std::string& searchPath);

/// Finds both tools; false with `error` naming what is missing and the package to
/// install.
bool findRequiredTools(const std::string& searchPath, RequiredTools& tools, std::string& error);

}  // namespace assetgen
