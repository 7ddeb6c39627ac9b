#pragma once
// An exclusive advisory lock (flock) on a lock file, held while the object lives. The kernel lets
// go of it when the process ends, however it ends, so a killed game never leaves its lock behind.
#include <string>

namespace engine {

class FileLock {
public:
    enum class State {
        Unlocked,  // a default-made lock
        Held,
        Busy,    // another open of the file (another process, most likely) holds it
        Failed,  // the lock file could not be made or locked: see error()
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file when missing (its folder must exist) and takes the lock without
    // waiting. A symbolic link at `path` is refused.
    static FileLock TryAcquire(const std::string& path);

    State state() const { return state_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string error_;
};

}  // namespace engine
