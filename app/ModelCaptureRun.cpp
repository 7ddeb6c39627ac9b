/*
 * Builds a small lit scene over an offscreen GL context, lets the engine run two frames and has
 * the capture manager write its pictures. The context is a local made before the engine, so it is
 * destroyed after it. The platform goes to the engine by move, and the user data path has to be
 * set on it before that.
 */
#include "app/ModelCaptureRun.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/UserDataPath.h"
#include "engine/render/Light.h"
#include "game/scene/ModelCaptures.h"

namespace app {

int CaptureModels(const std::string& folder) {
    auto context = engine::GlContext::CreateOffscreen(64, 64);
    if (!context) {
        std::fprintf(stderr, "tollrace: no GL context to draw the models with\n");
        return 1;
    }
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->SetUserDataPath(engine::DefaultUserDataPath("tollrace"));
    engine::Engine eng(std::move(platform));
    auto* light = engine::GameObject::Create("Light");
    light->AddComponent<engine::Light>()->intensity = 0.7f;
    light->transform()->SetEulerAngles({40.0f, -30.0f, 0.0f});
    game::ModelRenderManager* manager = game::ModelCaptures::CreateManager(nullptr);
    manager->captureFolder = folder;
    game::ModelCaptures::RegisterRacer(*manager, {512, 512});
    eng.Run(2);  // the rigs take their idle pose
    // A failed capture arrives as an exception; catching it here turns it into exit code 1 with
    // its message on stderr.
    try {
        manager->CaptureRender();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tollrace: %s\n", e.what());
        return 1;
    }
    std::printf("tollrace: wrote %zu model pictures into %s\n", manager->registeredModels.size(),
                folder.empty() ? "the data folder's Data/Render" : folder.c_str());
    return 0;
}

}  // namespace app
