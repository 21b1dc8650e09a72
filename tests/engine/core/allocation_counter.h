// Counts heap allocations made through operator new in this test program, so a test can show that
// a piece of code allocates nothing.
#pragma once

#include <cstddef>

namespace scene_tests {

// Allocations made by the calling thread so far.
size_t allocationCount();

}  // namespace scene_tests
