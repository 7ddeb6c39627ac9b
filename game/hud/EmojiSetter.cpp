/*
 * Draws one sprite from the list of the artInstaller that isPositive selects and puts it on the
 * object's Image.
 */
#include "game/hud/EmojiSetter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Extensions.h"

namespace game {

void EmojiSetter::Awake() {
    auto* image = gameObject()->GetComponent<Image>();
    auto* game = GameManager::Instance();
    if (!image || !game) return;
    // Read only in Awake: changing isPositive later does not change the sprite.
    const auto& emoji = isPositive ? game->artInstaller->PositiveEmoji : game->artInstaller->NegativeEmoji;
    // Tested first because an empty list has nothing to draw from.
    if (emoji.empty()) {
        Debug::LogError(std::string("EmojiSetter: the art configuration has no ") +
                            (isPositive ? "PositiveEmoji" : "NegativeEmoji") + "; the image is left as it is",
                        this);
        return;
    }
    image->sprite = Extensions::GetRandomValue(emoji);
}

}  // namespace game
