// The demo program: the engine's harness and window around the demo screen.
#include "demo_app.h"

int main(int argc, char** argv) {
    return engine::runMain(argc, argv, engine::demo::makeDemoHooks());
}
