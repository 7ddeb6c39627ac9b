// A level file as --check-level and the level loader read it; a level they accept is built the way
// the game builds it (the track spline, the road, the items), and the spline answers the
// projections the race makes every frame.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/spline/Spline.h"
#include "fuzz/FuzzSupport.h"
#include "game/content/LevelFile.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    static engine::Engine engine(std::make_unique<engine::HeadlessPlatform>());
    game::GameScene::Register();  // as the game starts: the item builders of the subsystems with it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = game::LevelFile::Parse(std::string(fuzz::Text(data, size)), "fuzz.json");
    if (!result) {
        fuzz::Require(!result.error->message().empty(), "a refused level without an error");
        return 0;
    }
    const game::LevelData& level = *result.level;
    fuzz::Require(!game::LevelFile::Summary(level).empty(), "an accepted level without a summary");

    engine::GameObject* root = game::LevelBuilder::Build(level, nullptr);
    auto* spline = root->GetComponent<engine::Spline>();
    fuzz::Require(spline != nullptr, "a built level without its track");
    for (size_t i = 0; i < level.track.points.size() && i < 8; ++i) {
        double at = spline->Project(level.track.points[i] + engine::Vector3(level.track.width, 1.0f, 0.0f));
        fuzz::Require(at >= 0.0 && at <= 1.0, "a projection outside the track");
        spline->Travel(at, 3.0f);
    }
    engine::Object::DestroyImmediate(root);
    return 0;
}
