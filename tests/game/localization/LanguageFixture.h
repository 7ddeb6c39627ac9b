/*
 * Gives each test a private resource folder under the temp directory. A test writes its files
 * there first, may change `device`, and then calls Load, as the manager reads them when its scene
 * is built. The constructor prepares the folder, and the destructor puts back the static settings
 * that Load changes.
 */
#pragma once
// A scene holding only a LanguageManager, reading the language files a test writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/config/ArtInstaller.h"
#include "game/config/OverridesInstaller.h"
#include "game/localization/LanguageManager.h"
#include "tests/support/TestWorld.h"

namespace lang_test {

inline const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct LanguageFixture : ::testing::Test {
    testing_support::TestWorld world;
    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tollrace-lang-" + std::to_string(getpid()));
    std::shared_ptr<game::ArtInstaller> art = std::make_shared<game::ArtInstaller>();
    std::shared_ptr<game::OverridesInstaller> overrides = std::make_shared<game::OverridesInstaller>();
    engine::SystemLanguage device = engine::SystemLanguage::English;

    LanguageFixture() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Resources" / "Lang");
        art->LanguageFonts = {engine::Font::Load(kSans), engine::Font::Load(kMono)};
    }
    ~LanguageFixture() override {
        engine::Resources::SetRoot("");
        game::LanguageManager::systemLanguage = engine::DetectSystemLanguage;
        engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& file, const std::string& text) {
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the file is complete on return.
        std::ofstream(root / "Resources" / "Lang" / file, std::ios::binary) << text;
    }

    // Loads a scene whose GameManager object carries the manager; it reads the files at once.
    game::LanguageManager* Load() {
        engine::Resources::SetRoot(root);
        // The function holds `this` and reads `device` when called, so the destructor has to
        // replace it before the fixture is gone.
        game::LanguageManager::systemLanguage = [this] { return device; };
        world.LoadScene([this] {
            auto* m = engine::GameObject::Create("GameManager")->AddComponent<game::LanguageManager>();
            m->artInstaller = art;
            m->overridesInstaller = overrides;
        });
        world.Step();
        return game::LanguageManager::Instance();
    }

    static std::string Code(game::LanguageManager* m) {
        auto& current = m->CurrentLanguage.Value();
        return current ? current->Code : "(none)";
    }
};

}  // namespace lang_test
