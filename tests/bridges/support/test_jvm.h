#pragma once
// One real Java VM per test process, holding the test's recording ad service
// class (com.casolara.ads.AdService, compiled in the test build).

#include <jni.h>

#include <string>
#include <vector>

namespace testing_support {

/// Starts the VM with CASOLARA_TEST_CLASSES on its class path (once) and
/// hands it to the engine's JNI lookup.
JNIEnv* startTestJvm();

/// What the recording class's bannerHeight() returns next (null: a null string).
void setBannerHeightText(const char* text);
/// The calls the class recorded since the last take, e.g. "bannerAdTop",
/// "showRectangleBanner 4".
std::vector<std::string> takeAdCalls();

}  // namespace testing_support
