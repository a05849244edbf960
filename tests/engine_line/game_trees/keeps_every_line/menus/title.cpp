// A screen includes its own header, the kit and the state writer.
#include "menus/title.h"

#include "app/screen_layer.h"
#include "engine/platform/state_writer.h"
