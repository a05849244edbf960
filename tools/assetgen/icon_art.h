#pragma once
// The game's icon for the window and the desktop, drawn from the game's own art.

#include <string>

namespace assetgen {

/// Writes the 256 x 256 icon: the living room on a rounded tile, with the coin.
void writeIcon(const std::string& folder);

}  // namespace assetgen
