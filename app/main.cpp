#include <cstdio>
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessPlatform.h"

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::fprintf(stderr, "tollrace: %s\n%s", parsed.error->c_str(), app::Usage().c_str());
        return 2;
    }
    const app::AppOptions& opt = parsed.options;
    if (opt.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    auto platform = std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0);
    if (!opt.inputScript.empty()) platform->SetScript(engine::InputScript::Load(opt.inputScript));
    engine::Engine eng(std::move(platform));
    engine::Random::InitState(opt.seed);
    engine::SceneManager::Register(0, "Game", [] {});
    engine::SceneManager::LoadScene(0);
    eng.Run(opt.frames);
    return 0;
}
