#pragma once
// The model's lines in the printf forms the game's log has always shown.

#include <string>

#include "progress/progress_store.h"

/// `format` with its arguments, as printf writes them.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
