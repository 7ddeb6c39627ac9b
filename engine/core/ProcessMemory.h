#pragma once
#include <cstdint>

namespace engine {

// The process's memory as the kernel and malloc see it (Linux): what is resident now, the most that
// ever was, and what malloc has handed out and not had back. Growth of the resident memory with a
// flat heap points outside the program's own allocations (a driver's caches, its compiled code).
// The resident memory is the process's own (anonymous: heap, stacks, a driver's buffers) and the
// pages of mapped files (libraries' code and data), which the system reads in as they are first
// used and drops under pressure, so only the first can grow per reload.
struct ProcessMemory {
    static std::uint64_t ResidentBytes();
    static std::uint64_t AnonymousResidentBytes();
    static std::uint64_t PeakResidentBytes();
    static std::uint64_t HeapBytes();
    // Gives the pages malloc holds free back to the system. A scene's many small objects leave
    // holes that malloc otherwise keeps: a drawn run grew about 40 KB of them per reload.
    static void ReturnFreeMemory();
};

}  // namespace engine
