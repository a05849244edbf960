// The kit building a screen itself.
#include "menus/title.h"
