/*
 * Keeps a percent along the spline and turns it into a pose. The setters and Update change the
 * percent or the offsets, and Place evaluates the spline and writes the transform. While the
 * component is inactive Place only raises a flag, which OnEnable answers by placing then.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void SplineFollower::SetSpline(Spline* spline) {
    spline_ = spline;
    Rebuild();
}

void SplineFollower::SetPercent(double percent) {
    // Set even without a spline, so Start does not replace this percent with startPosition.
    moved_ = true;
    // Travelling no distance borrows the spline's own clamping or wrapping.
    percent_ = spline_ ? spline_->Travel(percent, 0.0f) : std::clamp(percent, 0.0, 1.0);
    Place();
}

void SplineFollower::SetDistance(float distance) {
    if (!spline_) return;
    moved_ = true;
    percent_ = spline_->DistanceToPercent(distance);
    Place();
}

float SplineFollower::distance() const {
    return spline_ ? spline_->PercentToDistance(percent_) : 0.0f;
}

void SplineFollower::SetMotionOffset(const Vector2& offset) {
    if (offset == motionOffset_) return;
    motionOffset_ = offset;
    if (follow) Place();
}

void SplineFollower::SetRotationOffset(const Vector3& degrees) {
    if (degrees == rotationOffset_) return;
    rotationOffset_ = degrees;
    if (follow) Place();
}

void SplineFollower::Rebuild() {
    if (spline_) result_ = spline_->Evaluate(percent_);
}

void SplineFollower::OnEnable() {
    if (pendingPlace_) Place();
}

void SplineFollower::Start() {
    if (!moved_) SetPercent(startPosition);
}

void SplineFollower::Update() {
    if (!follow || !spline_) return;
    // On an open spline Travel stops at the end; the follower stays there while following.
    percent_ = spline_->Travel(percent_, followSpeed * Time::deltaTime());
    Place();
}

void SplineFollower::Place() {
    if (!spline_) return;
    if (!isActiveAndEnabled()) {
        pendingPlace_ = true;
        return;
    }
    pendingPlace_ = false;
    result_ = spline_->Evaluate(percent_);
    // Multiplied on the right, so the offset turns about the track's axes and not the world's.
    const Quaternion facing = result_.rotation() * Quat::Euler(rotationOffset_);
    transform()->SetPositionAndRotation(result_.Offset(motionOffset_), facing);
}

}  // namespace engine
