#pragma once
// How the ad bridge reaches the ad service: JNI to the service's Java class on
// Android (ad_transport_jni.cpp), the page's ad bridge in the browser
// (ad_transport_page.cpp). The bridge's CMake links the one for the build.

#include <cstdint>
#include <optional>
#include <string>

namespace ad_transport {

/// Calls the void static method `method`, with its int argument when it has one.
/// Nothing happens when no service answers.
void callVoid(const char* method, std::optional<std::int32_t> argument);
/// Calls the static method `method` that returns a string; empty when no service answers.
std::string callString(const char* method);

}  // namespace ad_transport
