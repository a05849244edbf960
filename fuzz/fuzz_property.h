#pragma once
// A property a fuzz target checks on every input: when it does not hold, the
// input is a finding, and libFuzzer keeps it as a crash artifact.

#include <cstdio>
#include <cstdlib>

namespace engine::fuzz {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace engine::fuzz
