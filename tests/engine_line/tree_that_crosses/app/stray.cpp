// A game file that reaches past the engine's public headers twice.
#include <SDL2/SDL.h>

#include "engine/core/node.h"
#include "engine/render/surface.h"
