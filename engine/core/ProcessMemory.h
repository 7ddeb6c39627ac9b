#pragma once
#include <cstdint>

namespace engine {

// The process's memory as the kernel and malloc see it (Linux): what is resident now, the most that
// ever was, and what malloc has handed out and not had back. Growth of the resident memory with a
// flat heap points outside the program's own allocations (a driver's caches, its compiled code).
struct ProcessMemory {
    static std::uint64_t ResidentBytes();
    static std::uint64_t PeakResidentBytes();
    static std::uint64_t HeapBytes();
};

}  // namespace engine
