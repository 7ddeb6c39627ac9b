#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"

namespace engine {

// Carries its object along a spline. The follower's state is a percent of the spline; its object
// sits at that point, shifted by the motion offset in the track's frame and turned to face along
// the track, then by the rotation offset. The object is placed every frame while following, and
// at once by an explicit move (SetPercent, SetDistance). An offset written while following places
// the object at once too; one written while following is off is only stored (the object may be
// moved by something else meanwhile, a vehicle off the track) and applies from the next
// placement: when following resumes, or at the next explicit move. A disabled follower keeps what
// it is told and places the object when it is enabled again; it never moves the object while
// disabled.
class SplineFollower : public Component {
public:
    // Moving along the spline every frame.
    bool follow = true;
    // World units per second along the arc; negative runs backwards. Scaled game time.
    float followSpeed = 1.0f;
    // Percent the follower starts at, read on its first frame unless it was moved before then.
    double startPosition = 0.0;

    Spline* spline() const { return spline_.get(); }
    // Keeps the percent and does not move the object: callers re-project it first or next.
    void SetSpline(Spline* spline);

    double percent() const { return percent_; }
    // Clamped to 0..1 on an open spline, wrapped on a closed one.
    void SetPercent(double percent);
    // World units from the spline's start.
    void SetDistance(float distance);
    float distance() const;

    // x along the track's right, y along its up, in world units. While following is off a new
    // offset waits for the next placement.
    const Vector2& motionOffset() const { return motionOffset_; }
    void SetMotionOffset(const Vector2& offset);
    // Euler degrees applied after facing along the track.
    const Vector3& rotationOffset() const { return rotationOffset_; }
    void SetRotationOffset(const Vector3& degrees);

    // The point of the spline at the current percent, without the offsets.
    const SplineSample& result() const { return result_; }
    // Re-reads the spline (after its points changed) so result() matches it; the object moves
    // with the next placement.
    void Rebuild();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Place();

    Ref<Spline> spline_;
    double percent_ = 0.0;
    Vector2 motionOffset_{0.0f};
    Vector3 rotationOffset_{0.0f};
    SplineSample result_;
    bool moved_ = false;         // told where to be before its first frame
    bool pendingPlace_ = false;  // changed while disabled
};

}  // namespace engine
