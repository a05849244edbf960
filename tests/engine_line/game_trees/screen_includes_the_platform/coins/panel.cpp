// A screen at the platform: the program entry and the Java bridge.
#include <jni.h>

#include "engine/platform/main_entry.h"
#include "engine/platform/state_writer.h"
