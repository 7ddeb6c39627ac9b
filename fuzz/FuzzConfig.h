#pragma once
// A configuration file read as the game reads it: content/config/<name>.json, then the
// installer's Apply. The file lives under a content root of the fuzzer's own.
#include "engine/io/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/ConfigReader.h"

namespace fuzz {

template <class Installer>
int ReadConfig(const char* name, const uint8_t* data, size_t size) {
    static const bool rooted = [] {
        QuietLog();
        engine::Resources::SetRoot(Scratch() / "content");
        return true;
    }();
    (void)rooted;
    WriteFile(Scratch() / "content" / "config" / (std::string(name) + ".json"), Text(data, size));
    nlohmann::json config = game::ConfigReader::LoadConfigFile(name);
    Require(config.is_null() || config.is_object(), "a configuration that is neither read nor refused");
    Installer installer;
    installer.Apply(config, game::ContentPath(std::string("config/") + name + ".json"));
    return 0;
}

}  // namespace fuzz
