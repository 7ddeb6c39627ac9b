#pragma once
// A temp folder per test, the log captured, and file helpers for the PlayerPrefs tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/PlayerPrefs.h"

namespace prefs_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files of the folder whose name starts with `prefix`.
inline std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

// A fresh folder under the system temp folder, removed with the fixture; the store points into it,
// the log is captured and (when `quiet`) not echoed to stderr.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tollrace-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "prefs.json").string();
        engine::PlayerPrefs::SetPath(path);
        listener_ =
            engine::Debug::AddListener([this](engine::LogType t, const std::string& m, const std::string&) {
                std::lock_guard lock(logMutex_);
                if (t >= engine::LogType::Warning) logs_.push_back(m);
            });
    }
    void TearDown() override {
        engine::PlayerPrefs::SetPath("");  // nothing of a test reaches the user's real file
        listener_.Disconnect();
        engine::Debug::SetStderrLevel(engine::LogType::Log);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Quiet() { engine::Debug::SetStderrLevel(engine::LogType::Exception); }
    std::vector<std::string> Logs() {
        std::lock_guard lock(logMutex_);
        return logs_;
    }
    void ClearLogs() {
        std::lock_guard lock(logMutex_);
        logs_.clear();
    }
    bool Logged(const std::string& a, const std::string& b = {}) {
        for (auto& l : Logs())
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    // Reads the file again, as a fresh process would.
    void Reload() { engine::PlayerPrefs::SetPath(path); }

    fs::path dir;
    std::string path;

private:
    engine::Connection listener_;
    std::mutex logMutex_;
    std::vector<std::string> logs_;
};

}  // namespace prefs_test
