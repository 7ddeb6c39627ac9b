#pragma once
// Levels of a few items for the subsystems' tests: the items a test names, read as the game reads
// a level file and built on a fresh scene by their registered builders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "game/content/LevelItemRegistry.h"
#include "tests/support/TestWorld.h"

namespace level_scene {

// A level file with a straight track `length` units long and the given items (JSON objects).
inline game::LevelLoadResult Parse(const std::string& items, float length = 100.0f) {
    std::string half = std::to_string(length * 0.5f), end = std::to_string(length);
    return game::LevelFile::Parse(R"({"track": {"points": [[0,0,0],[0,0,)" + half + "],[0,0," + end +
                                      R"(]]}, "items": [)" + items + "]}",
                                  "test-level.json");
}

// Builds the level on the world's next scene under a root named "Level", steps a frame, and
// returns the root.
inline engine::Transform* Build(testing_support::TestWorld& world, const game::LevelLoadResult& level) {
    EXPECT_TRUE(level) << level.error->message();
    if (!level) return nullptr;
    engine::Transform* root = nullptr;
    world.LoadScene([&root, data = *level.level] {
        auto* go = engine::GameObject::Create("Level");
        auto* spline = go->AddComponent<engine::Spline>();
        spline->SetPoints(data.track.points, data.track.closed);
        for (const game::LevelItem& item : data.items)
            if (auto& build = game::LevelItemRegistry::Find(item.type)->build)
                build({go->transform(), *spline, data, item});
        root = go->transform();
    });
    world.Step();
    return root;
}

}  // namespace level_scene
