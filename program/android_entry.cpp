// The Android entry hook: the engine's Android glue calls it once when the
// native library is loaded, before its run loop starts. Not built on the desktop.
#ifdef __ANDROID__

#include <android/log.h>
#include <jni.h>

#include <memory>

#include "program/game_app.h"

namespace {
std::unique_ptr<Game_App> theApp;
}

extern "C" {

/// Creates the one Game_App; an instance left from an earlier load goes.
void casolara_android_init(JNIEnv* /*env*/) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "casolara_android_init");
    theApp = std::make_unique<Game_App>();
}

/// The application the glue runs.
engine::Application* casolara_android_app() {
    return theApp.get();
}
}

#endif  // __ANDROID__
