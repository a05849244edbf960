/*
 * Keeps one process-wide twister and shuffles a list in place, front to back.
 */
#include "hidden_object/object_order.h"

#include <utility>

#include "app/myrandom.h"

std::mt19937& objectOrderTwister() {
    static std::mt19937 twister;  // default-constructed: seed 5489
    return twister;
}

void shuffleWithRand(std::vector<std::int32_t>& objects) {
    const int n = static_cast<int>(objects.size());
    for (int i = 0; i + 1 < n; ++i) {
        // Must stay below n - i, or i + j passes the end.
        const int j = myrandom(n - i);
        if (j != 0) std::swap(objects[i], objects[i + j]);
    }
}
