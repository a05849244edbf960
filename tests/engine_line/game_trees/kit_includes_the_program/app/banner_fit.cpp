// The kit reaching up to the application object.
#include "program/game_app.h"
