#pragma once

namespace testing_support {

// Heap allocations made through operator new so far in this program. Linking this replaces the
// program's operator new and delete with counting ones (over malloc), so only the tests and
// benchmarks that count allocations use it.
long HeapAllocations();

}  // namespace testing_support
