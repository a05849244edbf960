/*
 * Turns the lines after the first into a map; a file with only that line gives an empty map, not
 * none.
 */
#include "autoplay/store_file.h"

#include <fstream>

namespace autoplay {

std::optional<std::map<std::string, std::string>> readStoreFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;  // missing, unreadable or empty
    std::map<std::string, std::string> entries;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Splits at the first '=', so "a=b=c" stores "b=c" under "a".
        if (eq != std::string::npos) entries[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return entries;
}

}  // namespace autoplay
