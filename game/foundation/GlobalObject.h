#pragma once
// A marker placed on a root scene object that keeps it (and the singletons under it)
// alive across scene loads. The first GlobalObject created is `instance`; a later one, from a
// reloaded scene, destroys its whole object at once.
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

class GlobalObject : public engine::MonoBehaviour {
public:
    // The first GlobalObject that was created (empty again once it is destroyed).
    static inline engine::Ref<GlobalObject> instance;

    // If `instance` is live: destroys this whole object at the end of the frame, and deactivates it
    // now, so that the copy does not run for that frame (its children are never woken; the other
    // components of its root get their creation hook only, where a singleton copy is ignored
    // silently). Otherwise records this component and marks its object as surviving scene loads.
    void Awake() override;
};

}  // namespace game
