#pragma once
// Counts heap allocations of the whole program (the global operator new is replaced in this
// library), so a benchmark can report how many one frame or one call makes.

#include <cstdint>

namespace Bench {

/// Allocations made since the program started.
uint64_t AllocationCount();

} // namespace Bench
