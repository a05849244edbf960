// The headless GL context's failures name what failed and EGL's error code in
// hex, as EGL's headers and every EGL reference write it.
#include "headless_context.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gl_objects.h"

namespace engine {
namespace {

// A screen of no pixels cannot be drawn to: the framebuffer is incomplete
// while EGL itself reports success (0x3000), once printed as "0x12288".
TEST(HeadlessContext, AFailureNamesItsEglErrorInHex) {
    try {
        HeadlessContext empty(0, 0);
        FAIL() << "a screen of no pixels was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "headless GL: incomplete screen framebuffer (EGL error 0x3000)");
    }
    EXPECT_FALSE(gl::hasLiveContext()) << "the failed context is let go of";
    EXPECT_EQ(describeHeadlessGlFailure("eglCreateContext", 0x3003),
              "headless GL: eglCreateContext (EGL error 0x3003)");
}

}  // namespace
}  // namespace engine
