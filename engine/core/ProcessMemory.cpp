#include "engine/core/ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace engine {

namespace {

// A "Key: N kB" line of /proc/self/status, in bytes.
std::uint64_t StatusBytes(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            std::uint64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace

std::uint64_t ProcessMemory::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    // statm counts pages: 1000 resident pages of 4096 bytes give 4096000.
    return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::uint64_t ProcessMemory::PeakResidentBytes() {
    return StatusBytes("VmHWM:");
}

std::uint64_t ProcessMemory::AnonymousResidentBytes() {
    return StatusBytes("RssAnon:");
}

void ProcessMemory::ReturnFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

std::uint64_t ProcessMemory::HeapBytes() {
#ifdef __EMSCRIPTEN__
    // The browser's C library has the older form only; its fields hold a wasm heap's sizes.
    struct mallinfo m = ::mallinfo();
#else
    struct mallinfo2 m = ::mallinfo2();
#endif
    return static_cast<std::uint64_t>(m.uordblks) + static_cast<std::uint64_t>(m.hblkhd);
}

}  // namespace engine
