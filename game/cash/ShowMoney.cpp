/*
 * Shows a bill flung off a racer and floats fading price texts over it. ActivateMoney places the
 * one reused bill, Update moves it along the drawn direction, and DeactivateMoney hides it after
 * kLifetime. DeleteMoney works apart from these: each call builds its own text, whose per-frame
 * subscription moves, fades and finally destroys it. Both take their place from SpawnPoint, but
 * ActivateMoney alone advances the index and height that SpawnPoint reads.
 */
#include "game/cash/ShowMoney.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/rx/Observable.h"
#include "game/art/WorldCaption.h"

namespace game {
namespace {
constexpr float kShadowAlpha = 0.55f;  // as the caption draws it
}  // namespace

Vector3 ShowMoney::SpawnPoint() const {
    const Vector3 own = transform()->position();
    if (pointsSpawn.empty() || !pointsSpawn[static_cast<size_t>(indexPointSpawn)])
        return own + Vector3(0, positionY, 0);
    // The point gives x and z only. With this object at y = 2 and positionY = 1 the result is y =
    // 3, however high the point lies.
    const Vector3 p = pointsSpawn[static_cast<size_t>(indexPointSpawn)]->position();
    return {p.x, own.y + positionY, p.z};
}

void ShowMoney::ActivateMoney() {
    if (!money) return;
    money->SetActive(true);
    money->transform()->SetPosition(SpawnPoint());
    // The place was taken before this step, so three points serve in the order 0, 1, 2; the third
    // call wraps to 0 and raises positionY, putting the fourth bill one unit higher.
    if (!pointsSpawn.empty() && ++indexPointSpawn >= static_cast<int>(pointsSpawn.size())) {
        indexPointSpawn = 0;
        positionY += 1.0f;
    }
    StartCoroutine(DeactivateMoney());
    const float x = Random::Range(-5.0f, 5.0f);
    dir = {x, Random::Range(0.0f, 5.0f), 0.0f};
    isMoving = true;
}

engine::Routine ShowMoney::DeactivateMoney() {
    co_await engine::WaitForSeconds{kLifetime};
    // The bill may have been destroyed during the wait, so it is checked again.
    if (money) money->SetActive(false);
    isMoving = false;
}

void ShowMoney::Update() {
    if (isMoving && money)
        money->transform()->SetPosition(money->transform()->position() + dir * Time::deltaTime());
}

void ShowMoney::DeleteMoney(int price) {
    const float x = Random::Range(-5.0f, 5.0f);
    const Vector3 direction{x, Random::Range(0.0f, 5.0f), 0.0f};
    auto* anchor = GameObject::Create("PriceText", transform());
    anchor->transform()->SetPositionAndRotation(
        SpawnPoint(), money ? money->transform()->rotation() : transform()->rotation());
    // Appended, not concatenated: an optimising compiler flags " " + to_string.
    std::string words(1, ' ');
    words.append(std::to_string(price));
    TextLabel* text = WorldCaption::Create(Ref<Transform>(anchor->transform()), {0.0f, 0.0f, 0.0f}, words,
                                           textSize, textColor);
    // The caption's root holds its shadow and its text.
    auto caption = Ref<GameObject>(text->transform()->parent()->gameObject());
    // The lambda's captures are const copies, so the age that grows from frame to frame lives
    // behind a shared pointer.
    auto age = std::make_shared<float>(0.0f);
    Observable::EveryUpdate().TakeUntilDestroy(anchor).Subscribe(
        [anchor = Ref<GameObject>(anchor), caption, front = Ref<TextLabel>(text), direction, age] {
            const float dt = Time::deltaTime();
            *age += dt;
            anchor->transform()->Translate(direction * 0.5f * dt);
            // After 0.25 of the 1 second the fade is 0.75: the front text gets alpha 0.75 and the
            // shadow 0.55 × 0.75 = 0.4125.
            const float fade = std::max(0.0f, 1.0f - *age / kLifetime);
            if (caption)
                for (auto* label : caption->GetComponentsInChildren<TextLabel>())
                    label->color.a = label == front.get() ? fade : kShadowAlpha * fade;
            if (*age > kLifetime) {
                if (caption) Object::Destroy(caption.get());
                Object::Destroy(anchor.get());
            }
        });
}

}  // namespace game
