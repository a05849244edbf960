// A bridge below the screens building one.
#include "hidden_object/hunt.h"
