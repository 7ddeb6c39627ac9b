#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Told when the world pose of a watched transform changes (its own or a parent's move, rotation
// or scale): the first change after each read of the pose, so a watcher reads it when told.
class PoseWatcher {
public:
    virtual void PoseChanged(Transform& t) = 0;

protected:
    ~PoseWatcher() = default;
};

// Position, rotation and scale of a game object relative to its parent, and its place among the
// parent's children. World values are cached and refreshed lazily when a parent moves.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // Scale in world space, ignoring any skew of rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);

    Transform* parent() const { return parent_; }
    // Reparents as the last child; `worldPositionStays` keeps the world pose, otherwise the local
    // values are kept. A parent that is this transform or one of its children is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Bumped on every change of the world pose, so followers of this transform can skip work.
    unsigned poseVersion() const { return version_; }
    // On a root: changes whenever its tree changes shape or what is active in it does (parents,
    // sibling order, activation, components added, removed, enabled or disabled), to a number no
    // tree had before, so a walker of the tree can keep what it found until then.
    std::uint64_t treeVersion() const { return treeVersion_; }
    void TreeChanged();

    // One watcher at a time (physics watches the transforms of its colliders).
    PoseWatcher* poseWatcher() const { return watcher_; }
    void SetPoseWatcher(PoseWatcher* watcher) { watcher_ = watcher; }

private:
    friend class World;       // keeps each root's place in its list and detaches the destroyed
    friend class GameObject;  // activity and destruction walk the children

    void MarkDirty();
    void Refresh() const;
    std::vector<Transform*>& siblings();
    // Leaves its parent's children (or the world's roots) / joins them at the end.
    void Detach();
    void AttachLast();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    int rootIndex_ = -1;  // place in the world's roots while a root

    mutable Matrix4x4 world_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = false;
    mutable unsigned version_ = 0;
    PoseWatcher* watcher_ = nullptr;
    std::uint64_t treeVersion_ = 0;
};

}  // namespace engine
