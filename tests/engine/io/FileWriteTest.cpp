// The program writes only regular files or new ones, and nothing at the path makes it wait.
#include "engine/io/FileWrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "tests/engine/io/PlayerPrefsTestSupport.h"

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

namespace {

// Gives each test an empty folder of its own, removed afterwards with all it holds.
class FileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tollrace-write-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name only after
        // this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

using Writer = std::function<bool(const std::string&, std::string*)>;

// Runs `write`; when it has not ended after a few seconds (stuck opening the FIFO), opens the FIFO
// for reading so that it can end, and fails.
bool WriteEnds(const Writer& write, const fs::path& path, std::string* error) {
    // The async policy forces a separate thread; a deferred call would not start until get(), and
    // the wait could not time it. `error` belongs to that thread until get() returns.
    auto done = std::async(std::launch::async, [&] { return write(path.string(), error); });
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return done.get();
    // Opening a FIFO for writing blocks until it has a reader. A non-blocking open for reading
    // returns at once and supplies one. The descriptor stays open until the writer is done, since
    // a write to a FIFO without readers raises SIGPIPE.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ADD_FAILURE() << path << ": the write waited";
    const bool ok = done.get();
    if (fd >= 0) ::close(fd);
    return ok;
}

// One signature for both functions lets every case run against each of them.
const std::pair<const char*, Writer> kWriters[] = {
    {"whole", [](const std::string& p, std::string* e) { return engine::WriteWholeFile(p, "new", e); }},
    {"append", [](const std::string& p, std::string* e) { return engine::AppendToFile(p, "new", e); }},
};

}  // namespace

TEST_F(FileWrite, AFifoAFolderOrADeviceIsRefusedWithoutWaiting) {
    for (const auto& [name, write] : kWriters) {
        struct Case {
            const char* what;
            std::function<void(const fs::path&)> make;
            const char* reason;
        };
        const Case cases[] = {
            {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
            {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
            {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
             "is a device"},
            {"a link to a FIFO",
             [&](const fs::path& p) {
                 ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0600), 0);
                 // A relative link target is resolved from the link's own folder, so the bare name
                 // is enough: "whole-3" points to "whole-3.fifo" beside it.
                 fs::create_symlink(p.filename().string() + ".fifo", p);
             },
             "is a FIFO"},
        };
        for (const Case& c : cases) {
            // Writer name plus case index, such as "append-2" for the device link, keeps the cases
            // apart in the shared folder.
            const fs::path at = dir / (std::string(name) + "-" + std::to_string(&c - cases));
            c.make(at);
            std::string error;
            EXPECT_FALSE(WriteEnds(write, at, &error)) << name << ": " << c.what;
            EXPECT_NE(error.find(c.reason), std::string::npos) << name << ": " << c.what << ": " << error;
        }
    }
    // Nothing was made beside them but the FIFO the link names.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(FileWrite, ANewOrRegularFileIsWrittenAndALinkIsFollowed) {
    WriteBytes(dir / "old", "old");
    WriteBytes(dir / "target", "old");
    fs::create_symlink("target", dir / "link");
    // The target does not exist yet; writing through the link has to create "missing" and leave
    // the link in place.
    fs::create_symlink("missing", dir / "dangling");
    std::string error;
    for (const char* file : {"new", "old", "link", "dangling"})
        ASSERT_TRUE(engine::WriteWholeFile((dir / file).string(), "whole", &error)) << file << ": " << error;
    EXPECT_EQ(ReadBytes(dir / "new"), "whole");
    EXPECT_EQ(ReadBytes(dir / "old"), "whole");
    EXPECT_EQ(ReadBytes(dir / "target"), "whole");
    EXPECT_TRUE(fs::is_symlink(dir / "link")) << "the link stays";
    EXPECT_EQ(ReadBytes(dir / "missing"), "whole");

    // "appended" is new, so the first append has to create it, while "link" leads to a file the
    // loop above filled.
    for (const char* file : {"appended", "link"})
        for (const char* line : {"1\n", "2\n"})
            ASSERT_TRUE(engine::AppendToFile((dir / file).string(), line, &error)) << file << ": " << error;
    EXPECT_EQ(ReadBytes(dir / "appended"), "1\n2\n");
    // "whole" was written without a newline, so the first appended line continues it.
    EXPECT_EQ(ReadBytes(dir / "target"), "whole1\n2\n");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the comparison. The
    // full list also catches a stray file under any name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"appended", "dangling", "link", "missing", "new", "old", "target"}))
        << "no temporary file stays";
}

TEST_F(FileWrite, AFolderThatCannotBeWrittenIsAnError) {
    std::string error;
    // The parent folder "none" does not exist, and neither function makes it; each reports the
    // failure in its own words.
    EXPECT_FALSE(engine::WriteWholeFile((dir / "none" / "file").string(), "x", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_FALSE(engine::AppendToFile((dir / "none" / "file").string(), "x", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}
