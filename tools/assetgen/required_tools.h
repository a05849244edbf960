#pragma once
// The outside tools the pack needs: the MP3 encoder, and the font file with its
// licence. A missing one is reported with the Debian package that provides it.

#include <filesystem>
#include <string>

namespace assetgen {

inline constexpr const char* kFontSource = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
/// The package's copyright file: the font's copyright and licence terms.
inline constexpr const char* kFontLicenceSource = "/usr/share/doc/fonts-liberation/copyright";

struct RequiredTools {
    std::filesystem::path lame;         // the MP3 encoder
    std::filesystem::path font;         // Liberation Sans Bold, copied as HO_arialbd.ttf
    std::filesystem::path fontLicence;  // its licence, copied beside it
};

/// Looks for `program` in the folders of `searchPath` (a PATH-style list).
std::filesystem::path findProgram(const std::string& program, const std::string& searchPath);

/// Finds the tools; false with `error` naming what is missing and the package to
/// install.
bool findRequiredTools(const std::string& searchPath, RequiredTools& tools, std::string& error);

}  // namespace assetgen
