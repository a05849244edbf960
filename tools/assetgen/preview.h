#pragma once
// Previews of the rooms and hidden-object levels composed from a built pack, for
// the contact sheets: each room in each look and each level with its objects, put
// together from the pack's own pictures at the places the game puts them.

#include <string>
#include <vector>

namespace assetgen {

/// Writes into `outFolder` (created when missing), from the pack in `packFolder`:
/// "room%d_look%d.png" for every room and look (look 0 is the room before any
/// decoration: only its items with a default look), "hidden_%02d.png" for every
/// level, and "pieces.txt" naming the pack's UI pictures one a line. Returns the
/// failures, empty when everything was written.
std::vector<std::string> writePreviews(const std::string& packFolder, const std::string& outFolder,
                                       unsigned threads);

}  // namespace assetgen
