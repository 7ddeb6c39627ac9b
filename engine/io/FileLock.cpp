#include "engine/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unlocked)),
      error_(std::move(other.error_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unlocked);
        error_ = std::move(other.error_);
    }
    return *this;
}

FileLock FileLock::TryAcquire(const std::string& path) {
    FileLock lock;
    // Non-blocking, so a FIFO put at the path cannot hold the open up; flock works on a file open
    // for reading, so an existing lock file only needs to be readable.
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        lock.state_ = State::Failed;
        lock.error_ = "cannot open " + path + ": " + std::strerror(errno);
        return lock;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int e = errno;
        ::close(fd);
        lock.state_ = e == EWOULDBLOCK ? State::Busy : State::Failed;
        if (lock.state_ == State::Failed) lock.error_ = "cannot lock " + path + ": " + std::strerror(e);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

}  // namespace engine
