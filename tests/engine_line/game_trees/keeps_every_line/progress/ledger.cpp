// The saved progress: the standard library and itself.
#include "progress/ledger.h"

#include <cstdint>
