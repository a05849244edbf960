// The program names every screen and uses the platform.
#include "engine/platform/main_entry.h"
#include "menus/title.h"
#include "rooms/room_base.h"
#include "rooms/rooms.h"
