/*
 * Walks a PATH-style list for the encoder, then checks the two fixed font paths, stopping at the
 * first thing missing so that the message names one package to install.
 */
#include "required_tools.h"

#include <unistd.h>

#include <sstream>

namespace assetgen {

namespace fs = std::filesystem;

fs::path findProgram(const std::string& program, const std::string& searchPath) {
    std::stringstream folders(searchPath);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as between the colons of a::b, traditionally means the current folder;
        // it is passed over here.
        if (folder.empty()) {
            continue;
        }
        const fs::path candidate = fs::path(folder) / program;
        // Folders usually carry the execute permission too, so access() alone would accept a
        // folder named like the program.
        if (::access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) {
            return candidate;
        }
    }
    // The empty path means not found, which findRequiredTools() tests for.
    return {};
}

bool findRequiredTools(const std::string& searchPath, RequiredTools& tools, std::string& error) {
    tools.lame = findProgram("lame", searchPath);
    if (tools.lame.empty()) {
        error =
            "the MP3 encoder 'lame' is not on the PATH; install the Debian package lame "
            "(apt-get install lame)";
        return false;
    }
    tools.font = kFontSource;
    if (!fs::exists(tools.font)) {
        error = std::string("the font ") + kFontSource +
                " is missing; install the Debian package fonts-liberation (apt-get install fonts-liberation)";
        return false;
    }
    tools.fontLicence = kFontLicenceSource;
    if (!fs::exists(tools.fontLicence)) {
        error = std::string("the font's licence ") + kFontLicenceSource +
                " is missing; reinstall the Debian package fonts-liberation (apt-get install --reinstall "
                "fonts-liberation)";
        return false;
    }
    return true;
}

}  // namespace assetgen
