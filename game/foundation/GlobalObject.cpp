/*
 * Keeps the first live instance across scene loads; a later copy is deactivated before its
 * destruction is requested.
 */
#include "game/foundation/GlobalObject.h"

#include "engine/core/GameObject.h"

namespace game {

void GlobalObject::Awake() {
    if (instance) {
        gameObject()->SetActive(false);
        Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<GlobalObject>(this);
    Object::DontDestroyOnLoad(gameObject());
}

}  // namespace game
