/*
 * Reduces rand() to 0..n - 1 for a positive n; n must not be 0.
 */
#include "app/myrandom.h"

#include <cstdlib>

int myrandom(int n) {
    return std::rand() % n;
}
