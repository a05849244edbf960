// The saved progress using the engine's settings store.
#include "engine/services/settings_store.h"
