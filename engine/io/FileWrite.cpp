#include "engine/io/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/io/FileKind.h"

namespace engine {
namespace {

std::string Because(const std::string& what, int error) {
    return what + " (" + std::generic_category().message(error) + ")";
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Something other than a regular file at `file` (nothing there is fine): why it is refused.
const char* Occupied(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return nullptr;
    return NotARegularFile(st.st_mode);
}

}  // namespace

std::string ResolveLinks(const std::string& path, std::string* error) {
    constexpr int kMaxLinks = 40;  // as the kernel allows
    std::filesystem::path p(path);
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p.string();
        std::error_code ec;
        std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec) {
            if (error) *error = "cannot read the symbolic link " + p.string() + ": " + ec.message();
            return {};
        }
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    if (error) *error = path + ": too many levels of symbolic links";
    return {};
}

std::string TemporaryNameBeside(const std::string& file) {
    static std::atomic<unsigned> counter{0};
    return file + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

std::string WriteTemporaryBeside(const std::string& file, std::string_view bytes, std::string* error) {
    // O_EXCL: a name left by a killed process of the same id is passed over.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = TemporaryNameBeside(file);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Fail(error, Because("cannot create " + tmp, errno));
        return {};
    }
    std::string why;
    if (!WriteAll(fd, bytes))
        why = Because("cannot write " + tmp, errno);
    else if (::fsync(fd) != 0)
        why = Because("cannot sync " + tmp, errno);
    if (::close(fd) != 0 && why.empty()) why = Because("cannot close " + tmp, errno);
    if (why.empty()) return tmp;
    ::unlink(tmp.c_str());
    Fail(error, why);
    return {};
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    std::string linkError;
    const std::string file = ResolveLinks(path, &linkError);
    if (file.empty()) return Fail(error, linkError);
    if (const char* why = Occupied(file)) return Fail(error, why);
    const std::string tmp = WriteTemporaryBeside(file, bytes, error);
    if (tmp.empty()) return false;
    // Looked at again: a FIFO may have taken the name while the bytes were written.
    const char* why = Occupied(file);
    if (why || ::rename(tmp.c_str(), file.c_str()) != 0) {
        const std::string reason = why ? why : Because("cannot be replaced", errno);
        ::unlink(tmp.c_str());
        return Fail(error, reason);
    }
    return true;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
    // Looked at first for a clear reason (opening a FIFO with no reader fails, one with a reader
    // would be written), then opened without blocking and looked at again through the open file.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        if (const char* why = NotARegularFile(st.st_mode)) return Fail(error, why);
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return Fail(error, Because("cannot be opened", errno));
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = Because("cannot be looked at", errno);
    else if (const char* kind = NotARegularFile(st.st_mode))
        why = kind;
    else if (!WriteAll(fd, bytes))
        why = Because("cannot be written", errno);
    if (::close(fd) != 0 && why.empty()) why = Because("cannot be written", errno);
    return why.empty() || Fail(error, why);
}

}  // namespace engine
