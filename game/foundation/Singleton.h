#pragma once
// The component singleton base. T is the deriving component itself:
//
//     class LevelManager : public Singleton<LevelManager> {
//     protected:
//         void AwakeSingletone() override { ... }   // the one-time set-up, instead of Awake
//     };
//     LevelManager::Instance()->EndLevel(...);
//
// Instance() returns the recorded instance while it is live (the engine's Ref liveness: a
// component destroyed by a scene reload counts as empty); otherwise it searches the scene for the
// first component of type T on an active object and records it. AwakeSingletone() runs exactly once
// per recorded instance: at the component's creation hook (Awake) or at an earlier lookup,
// whichever comes first. A deriving class that overrides Awake replaces this hook (the player
// controller does): such a singleton is recorded and set up only by its first lookup.
//
// Messages, letter for letter: "Singleton of type <full C++ name of T> not contains in scene" when a
// lookup finds nothing (logged at every such lookup); "Dublicated singleton instance T" (the letter
// T) with the duplicate as context when a second instance is created while the recorded one lives,
// unless the recorded one sits under a GlobalObject (then the duplicate is ignored silently). A
// duplicate is never recorded, set up or destroyed.
//
// Callers of Instance() do not test the result, so a manager's static operations go through
// InstanceFor("GUIManager::Open"): with no instance they log, after the lookup's line, one line
// that names the operation and what to add to the scene (T::kWhereInScene says where), and return
// nothing instead of crashing.
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"
#include "game/foundation/GlobalObject.h"

namespace game {

template <class T>
class Singleton : public engine::MonoBehaviour {
public:
    // The recorded instance, found on demand; null (with the error logged) when the scene has none.
    static T* Instance() {
        if (_instance) return _instance.get();
        T* found = nullptr;
        if (engine::Engine::HasCurrent()) found = engine::Engine::Current().world().FindObjectOfType<T>();
        if (!found) {
            _instance.reset();
            engine::Debug::LogError("Singleton of type " + TypeName<T>() + " not contains in scene");
            return nullptr;
        }
        _instance = engine::Ref<T>(found);
        static_cast<Singleton*>(found)->AwakeSingletone();
        return found;
    }

    // Instance() for a static operation of T: null, with the hint logged, when the scene has none.
    static T* InstanceFor(std::string_view operation) {
        T* found = Instance();
        if (!found)
            engine::Debug::LogError(std::string(operation) + " did nothing: add a " + TypeName<T>() + " " +
                                    T::kWhereInScene);
        return found;
    }

    // Where a scene carries the singleton; a manager says more where it matters.
    static constexpr const char* kWhereInScene = "to an active object of the scene";

    // Records this instance and runs its set-up now, ahead of its creation hook, for a scene whose
    // next builders read what the set-up settles; the hook then finds it done.
    void SetUpNow() { Singleton::Awake(); }

    // Whether the recorded instance is live; never searches.
    static bool InstanceIsNotNull() { return static_cast<bool>(_instance); }

    // The creation hook (see above).
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = engine::Ref<T>(self);
            AwakeSingletone();
            return;
        }
        if (_instance.get() == self) return;  // found by an earlier lookup, already set up
        if (_instance->gameObject()->template GetComponentInParent<GlobalObject>()) return;
        engine::Debug::LogError("Dublicated singleton instance T", this);
    }

protected:
    Singleton() = default;

    // The one-time set-up of an instance; empty here.
    virtual void AwakeSingletone() {}

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
