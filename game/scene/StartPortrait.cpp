#include "game/scene/StartPortrait.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/GlContext.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Sprite.h"
#include "game/scene/ModelCaptures.h"

namespace game {
namespace {

// Kept for the app's life: a reload shows the same picture instead of adding one to the atlas.
std::shared_ptr<Sprite>& Picture() {
    static std::shared_ptr<Sprite> picture;
    return picture;
}

void Show(Image& image) {
    image.sprite = Picture();
    image.color = Color::white;
    image.SetEnabled(true);
}

}  // namespace

void StartPortrait::Start() {
    auto* image = gameObject()->GetComponent<Image>();
    if (!image) return;
    if (Picture()) {
        Show(*image);
        return;
    }
    if (!engine::GlContext::CurrentHandle()) return;  // nothing draws: no picture to take
    // Far below the water, out of the main camera's reach.
    ModelRenderManager* manager = ModelCaptures::CreateManager(nullptr);
    manager->transform()->SetPosition({0.0f, -500.0f, 0.0f});
    ModelCaptures::RegisterCharacter(*manager, {kSize, kSize});
    // Two frames for the rig to take its idle pose, then one picture and the rig goes.
    Observable::TimerFrame(2)
        .TakeUntilDestroy(gameObject())
        .Subscribe([manager = Ref(manager), image = Ref(image)] {
            if (!manager || !image) return;
            if (RenderUnit* unit = manager->GetModel("Character"))
                if (auto picture = ModelRenderManager::Snapshot(*unit))
                    Picture() = Sprite::Create(*picture, "Portrait");
            Object::Destroy(manager->gameObject());
            if (Picture()) Show(*image);
        });
}

}  // namespace game
