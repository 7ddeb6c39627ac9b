/*
 * Puts the cart on the player's spline one frame after the start, then copies the player's follow
 * flag and speed in each Update, so both advance alike. SetThisTarget realigns the two by
 * projecting the player's position onto the spline.
 */
#include "game/runner/CamToTelega.h"

#include "engine/core/Transform.h"
#include "engine/rx/Observable.h"

namespace game {

void CamToTelega::Start() {
    // PlayerController::Start assigns a spline too, so reading it a frame later avoids depending
    // on which Start runs first.
    Observable::TimerFrame(1).TakeUntilDestroy(this).Subscribe([this] {
        if (!targetFollower || !follower) return;
        spline = targetFollower->spline();
        follower->SetSpline(spline.get());
        SetThisTarget();
        follower->follow = false;
        transform()->SetPosition(targetFollower->transform()->position());
    });
}

void CamToTelega::SetThisTarget() {
    if (!spline || !targetFollower || !follower) return;
    follower->SetPercent(spline->Project(targetFollower->transform()->position()));
    follower->SetMotionOffset({0.0f, 0.0f});
    follower->SetRotationOffset({0.0f, 0.0f, 0.0f});
}

void CamToTelega::Update() {
    if (!spline || !targetFollower || !follower) return;
    follower->follow = targetFollower->follow;
    follower->followSpeed = targetFollower->followSpeed;
}

}  // namespace game
