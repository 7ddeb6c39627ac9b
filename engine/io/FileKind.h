#pragma once
// Why a file of a given kind (st_mode) is not one the program reads or writes.
#include <sys/stat.h>

namespace engine {

// Nothing for a regular file; else "is a FIFO, not a regular file" and the like.
inline const char* NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    return "is not a regular file";
}

}  // namespace engine
