#pragma once
// A screen: it makes its own scene.
#include "app/screen_layer.h"

class Title : public ScreenLayer {
public:
    static void* createScene();
};
