// The settings file as the store reads it, then a save and a fresh load: every value read back is
// the one read first, of the same type.
#include <cmath>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PlayerPrefsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::PlayerPrefs;
using engine::PlayerPrefsFile;

bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The store gives exactly `expected`, key by key and type by type.
bool StoreHolds(const PlayerPrefsFile::Entries& expected) {
    for (const auto& [key, entry] : expected) {
        if (!PlayerPrefs::HasKey(key)) return false;
        if (const int* i = std::get_if<int>(&entry)) {
            if (PlayerPrefs::GetInt(key, *i ^ 1) != *i) return false;
        } else if (const float* f = std::get_if<float>(&entry)) {
            if (!SameFloat(PlayerPrefs::GetFloat(key, 1.0f), *f) &&
                !SameFloat(PlayerPrefs::GetFloat(key, 2.0f), *f))
                return false;
        } else {
            const std::string& s = std::get<std::string>(entry);
            if (PlayerPrefs::GetString(key, s + "?") != s) return false;
        }
    }
    return true;
}

bool SameEntries(const PlayerPrefsFile::Entries& a, const PlayerPrefsFile::Entries& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* f = std::get_if<float>(&ia->second)) {
            if (!SameFloat(*f, std::get<float>(ib->second))) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = fuzz::Scratch() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);  // what the last input left, moved-aside files too
    const std::string path = (folder / "prefs.json").string();
    fuzz::WriteFile(path, fuzz::Text(data, size));

    PlayerPrefsFile::Parsed parsed = PlayerPrefsFile::Parse(fuzz::Text(data, size));
    PlayerPrefsFile::Entries expected = parsed.ok ? parsed.entries : PlayerPrefsFile::Entries{};
    PlayerPrefs::SetPath(path);
    fuzz::Require(StoreHolds(expected), "the store does not hold what the file says");

    // A change makes the save write the whole set.
    const std::string marker = "fuzz marker";
    int mark = PlayerPrefs::GetInt(marker, 0) + 1;
    PlayerPrefs::SetInt(marker, mark);
    expected[marker] = mark;
    fuzz::Require(PlayerPrefs::Save(), "the save failed");
    fuzz::Require(SameEntries(PlayerPrefsFile::Load(path).entries, expected), "the saved file differs");
    PlayerPrefs::SetPath(path);
    fuzz::Require(StoreHolds(expected), "a reload does not give the saved values");
    PlayerPrefs::SetPath("");
    return 0;
}
