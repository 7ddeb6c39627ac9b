/*
 * Puts the nickname pool on the manager object and lays a holder for the rivals' arrows over the
 * gameplay menu. Build() gives the pool its data and wakes it again, then BuildArrows() hands the
 * holder a template whose function makes one arrow per call. The arrows share a single sprite,
 * painted in code when the first of them is made.
 */
#include "game/scene/RaceHudBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/Sprite.h"
#include "game/race/Arrow.h"
#include "game/race/EnemyArrow.h"
#include "game/race/NickManager.h"

namespace game {
namespace {

constexpr int kArrowPixels = 64;
constexpr float kArrowSize = 72.0f;

// A white wedge pointing right (an arrow's bearing 0), tinted by the rival's colour.
std::shared_ptr<Sprite> ArrowSprite() {
    static std::shared_ptr<Sprite> sprite = [] {
        RgbaImage image;
        image.width = image.height = kArrowPixels;
        image.pixels.assign(static_cast<size_t>(kArrowPixels * kArrowPixels * 4), 0);
        const float half = kArrowPixels * 0.5f;
        for (int y = 0; y < kArrowPixels; ++y)
            for (int x = 0; x < kArrowPixels; ++x) {
                // Inside when the distance from the middle row shrinks toward the tip on the right.
                float fx = static_cast<float>(x) + 0.5f, fy = std::abs(static_cast<float>(y) + 0.5f - half);
                // The wedge's half height falls in a straight line from 32 at the left side to 0
                // at the right. On the middle rows fy is 0.5, so the first column gives 31.25 and
                // full alpha, while the last gives -0.25 and, with the 0.5 added below, alpha 63.
                float edge = half * (1.0f - fx / static_cast<float>(kArrowPixels)) - fy;
                auto alpha = static_cast<std::uint8_t>(std::clamp(edge + 0.5f, 0.0f, 1.0f) * 255.0f);
                std::uint8_t* p = image.at(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = alpha;
            }
        return Sprite::Create(image, "RivalArrow");
    }();
    return sprite;
}

void BuildArrows(Transform* gameplayMenu) {
    auto* go = GameObject::Create("EnemyArrow", gameplayMenu);
    auto* rect = go->AddComponent<RectTransform>();
    // Stretched anchors with no extra size make the holder as large as the menu.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* arrows = go->AddComponent<EnemyArrow>();
    arrows->arrowTemplate = {"Arrow", [](Transform* parent) {
                                 auto* arrow = GameObject::Create("Arrow", parent);
                                 auto* r = arrow->AddComponent<RectTransform>();
                                 // Both anchors sit on one corner, so the size delta is the
                                 // arrow's whole size.
                                 r->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                                 r->SetSizeDelta({kArrowSize, kArrowSize});
                                 auto* image = arrow->AddComponent<Image>();
                                 image->sprite = ArrowSprite();
                                 image->raycastTarget = false;
                                 arrow->AddComponent<Arrow>();
                                 return arrow;
                             }};
}

}  // namespace

void RaceHudBuilder::Build(GameObject* managerObject, Transform* gameplayMenu,
                           std::shared_ptr<DataInstaller> data) {
    auto* nicks = managerObject->AddComponent<NickManager>();
    nicks->dataInstaller = std::move(data);
    nicks->AwakeSingletone();  // it woke before it knew the configured names
    BuildArrows(gameplayMenu);
}

}  // namespace game
