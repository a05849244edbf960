#pragma once

namespace engine {
class Node;
}

/// Fits `node` below the top banner now and then every 1.0 s for as long as
/// the node lives (fitBelowTopBanner), which also keeps the music going.
void viewScale(engine::Node* node);

/// Keeps the music playing, and squeezes `node` (a screen's root layer)
/// towards its bottom edge by the share of the device height that the top
/// banner covers. A node is fitted at most once; while the banner reports a
/// height of 0 it stays unscaled and the next call tries again. The
/// application's Game_App::GetBannerHeight is this, for the screens' kit
/// cannot reach up to the application object.
void fitBelowTopBanner(engine::Node* node);

/// Starts the background music as start-up does: looping, music at 0.4 and
/// effects at 1.2.
void startBackgroundMusic();
