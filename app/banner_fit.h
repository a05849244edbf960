#pragma once

namespace engine {
class Node;
}

/// Fits `node` below the top banner now and then every 1.0 s for as long as
/// the node lives (Game_App::GetBannerHeight), which also keeps the music going.
void viewScale(engine::Node* node);

/// Starts the background music as start-up does: looping, music at 0.4 and
/// effects at 1.2.
void startBackgroundMusic();
