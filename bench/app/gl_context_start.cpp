// The least a headless start costs on this machine: a program that makes the
// engine's headless GL context (EGL, the software GL, the screen's framebuffer),
// finishes one empty frame and exits. startup_bench times it beside the game.
#include <GLES2/gl2.h>

#include "headless_context.h"

int main() {
    engine::HeadlessContext context(1024, 768);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    return 0;
}
