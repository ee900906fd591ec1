#pragma once
// Counts every heap allocation made through operator new in the program that links
// `ropemaze_allocation_counter`: the benchmarks and tests that check a frame allocates
// nothing read the count before and after the frames they measure.
//
// The counter works by replacing the global operator new and delete, so it must be linked
// as object code (an OBJECT library), never from a static library, where the linker would
// leave the replacement out and the count would silently stay at zero.

namespace testing_support {

// Allocations so far, from every thread; compare two readings.
long long AllocationCount();

}  // namespace testing_support
