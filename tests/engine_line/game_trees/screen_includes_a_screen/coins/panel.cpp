// The coin panel reaching into the rooms.
#include "rooms/room_base.h"
