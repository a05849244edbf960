// The browser build's rand() and srand(): the desktop's (desktop_rand.h), in
// place of the C library's, for the whole program.
#include "desktop_rand.h"

namespace {

engine::web::DesktopRand& theRand() {
    static engine::web::DesktopRand generator;  // srand(1) until the program seeds it, as in C
    return generator;
}

}  // namespace

extern "C" {

int rand(void) {
    return theRand().next();
}
void srand(unsigned seed) {
    theRand().seed(seed);
}
}
