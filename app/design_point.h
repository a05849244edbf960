#pragma once
// A point of the 1024 × 768 design frame (origin bottom left, y up), in the
// double precision the screens' constants are written in. Plain data, with no
// engine dependency, so that the tables the asset generator shares with the
// game (the rooms' places) can hold it; Layout::place turns it into a scene
// position.

struct DesignPoint {
    double x = 0.0;
    double y = 0.0;
};
