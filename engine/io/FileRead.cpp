#include "engine/io/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/io/FileKind.h"

namespace engine {
namespace {

std::string Because(const char* what, int error) {
    return std::string(what) + " (" + std::generic_category().message(error) + ")";
}

std::string TooBig(unsigned long long size, std::size_t maxBytes) {
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " read from a file of this kind";
}

}  // namespace

FileRead ReadFileBounded(const std::string& path, std::size_t maxBytes) {
    FileRead r;
    if (path.empty()) {
        r.error = "no file name was given";
        return r;
    }
    // Looked at before it is opened: opening a device or a FIFO can block or have effects.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        r.error = Because("cannot be read", errno);
        return r;
    }
    if (const char* why = NotARegularFile(st.st_mode)) {
        r.error = why;
        return r;
    }
    // O_NONBLOCK: should a FIFO take the file's place after the look, opening it does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.error = Because("cannot be opened", errno);
        return r;
    }
    auto fail = [&](std::string why) {
        ::close(fd);
        r.bytes.clear();
        r.error = std::move(why);
        return r;
    };
    if (::fstat(fd, &st) != 0) return fail(Because("cannot be read", errno));
    if (const char* why = NotARegularFile(st.st_mode)) return fail(why);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return fail(TooBig(static_cast<unsigned long long>(st.st_size), maxBytes));
    // The size is a hint: files under /proc say 0, and a file may grow while it is read.
    r.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == r.bytes.size()) {
            if (used > maxBytes) return fail(TooBig(used, maxBytes));
            r.bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(used * 2, 4096)));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + used, r.bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Because("cannot be read", errno));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) return fail(TooBig(used, maxBytes));
    r.bytes.resize(used);
    ::close(fd);
    return r;
}

}  // namespace engine
