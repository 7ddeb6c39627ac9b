#pragma once
// A configuration file read as the game reads it: content/config/<name>.json, then the
// installer's Apply (or what else reads it). The file lives under a content root of the fuzzer's own.
#include "engine/io/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/ConfigReader.h"

namespace fuzz {

// `apply(config, file)` reads the fields as the game does.
template <class Apply>
int ReadConfigWith(const char* name, const uint8_t* data, size_t size, Apply apply) {
    static const bool rooted = [] {
        QuietLog();
        engine::Resources::SetRoot(Scratch() / "content");
        return true;
    }();
    (void)rooted;
    WriteFile(Scratch() / "content" / "config" / (std::string(name) + ".json"), Text(data, size));
    nlohmann::json config = game::ConfigReader::LoadConfigFile(name);
    Require(config.is_null() || config.is_object(), "a configuration that is neither read nor refused");
    apply(config, game::ContentPath(std::string("config/") + name + ".json"));
    return 0;
}

template <class Installer>
int ReadConfig(const char* name, const uint8_t* data, size_t size) {
    return ReadConfigWith(name, data, size, [](const nlohmann::json& config, const std::string& file) {
        Installer installer;
        installer.Apply(config, file);
    });
}

}  // namespace fuzz
