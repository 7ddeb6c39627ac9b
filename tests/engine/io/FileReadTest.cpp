/*
 * Checks that ReadFileBounded returns either the whole file or an error with no bytes. The fixture
 * gives the tests a scratch folder, Write fills it, and the cases cover the size limit and paths
 * that are not regular files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileRead.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct FileReadTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tollrace_fileread_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

}  // namespace

TEST_F(FileReadTest, ReadsARegularFileUpToItsLimit) {
    // The length is given because the zero byte would otherwise end the string after "a".
    const std::string bytes("a\0b\nc", 5);
    FileRead r = ReadFileBounded(Write("five", bytes), 5);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.bytes, bytes);
    EXPECT_TRUE(ReadFileBounded(Write("empty", ""), 0));

    FileRead big = ReadFileBounded(Write("six", "123456"), 5);
    EXPECT_FALSE(big);
    EXPECT_TRUE(big.bytes.empty());
    EXPECT_EQ(big.error, "is 6 bytes, more than the 5 read from a file of this kind");

    // Files that say they are empty but are not (the kernel's) are read to their end, within the limit.
    FileRead status = ReadFileBounded("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status) << status.error;
    EXPECT_NE(status.bytes.find("Pid:"), std::string::npos);
    // The reported size is 0 here, so the limit must also be applied to the bytes actually read.
    EXPECT_FALSE(ReadFileBounded("/proc/self/status", 16));
}

TEST_F(FileReadTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The link must be judged by its target, not by being a link.
    fs::create_symlink("/dev/zero", dir / "zero-link");
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {dir.string(), "is a folder, not a file"},
        {(dir / "fifo").string(), "is a FIFO, not a regular file"},  // no writer: open() would wait
        {"/dev/zero", "is a device, not a regular file"},            // would read until memory ran out
        {(dir / "zero-link").string(), "is a device, not a regular file"},
        {(dir / "missing").string(), "cannot be read (No such file or directory)"},
        {"", "no file name was given"},
    };
    for (const Case& c : cases) {
        FileRead r = ReadFileBounded(c.path, kContentFileMaxBytes);
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
    }
}
