// A room carries another folder's pop-up, which is no screen.
#include "room_base.h"

#include "menus/pop_up.h"
#include "rooms/rooms.h"
