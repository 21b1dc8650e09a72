// The harnesses' check: a broken expectation aborts, which libFuzzer reports as a crash and keeps
// the input that caused it.
#pragma once

#include <cstdlib>

inline void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
