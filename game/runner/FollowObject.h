#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

// The parameters of every racer's character animator.
struct AnimatorParameters {
    static constexpr const char* Run = "Run";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* Driving = "Driving";
    static constexpr const char* Drown = "Drown";
    static constexpr const char* Dancing = "Dancing";  // a trigger here, a flag on a bot's animator
    static constexpr const char* Fail = "Fail";
};

// Drives a character's animator through a run and, when given `mainObj`, keeps the model on that
// transform (ground position, full rotation).
class FollowObject : public engine::MonoBehaviour {
public:
    Ref<engine::Animator> _animator;
    Ref<Transform> mainObj;

    // The race starts: "Run".
    void Init();
    void JumpInWater();
    void Run();
    void Driving();
    void Dancing();
    void Drown();
    // Back from drowning (a revive): "Drown" cleared, then running.
    void Revive();

    void Start() override;
    void Update() override;

private:
    bool isStarted_ = false;
};

}  // namespace game
