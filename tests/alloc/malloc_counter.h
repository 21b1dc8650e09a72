// Counts every heap allocation the calling thread makes through the C allocator (malloc, calloc,
// realloc, the aligned forms) while counting is on; operator new reaches malloc, so it is counted
// too. The counter replaces the C library's allocator functions in the program that links it.
#pragma once

#include <cstddef>

namespace malloc_counter {

// Starts counting this thread's allocations from zero.
void start();
// Stops counting and returns how many allocations were made since start().
size_t stop();

}  // namespace malloc_counter
