#pragma once
// A public engine header that hands GL to whoever includes it.

#include <GLES2/gl2.h>
