/*
 * Holds local position, rotation and scale for the nodes of a tree and works out world poses only
 * when they are read. Setters store local values and call MarkDirty, which flags the subtree;
 * readers go through Refresh, which recomputes the dirty part of the chain from the top down. A
 * transform without a parent is listed in the World's roots, so changes of structure edit either
 * the parent's child list or that root list, and stamp the tree through TreeChanged.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() : Component(false) {}
Transform::~Transform() = default;

void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty transform's children are dirty already
    dirty_ = true;
    // Rises only on the change from clean to dirty: three sets with no read between them raise it
    // once and notify the watcher once.
    ++version_;
    if (watcher_) watcher_->PoseChanged(*this);
    for (Transform* c : children_) c->MarkDirty();
}

// The counter is shared by every tree, so each stamp is new and a version seen under one root does
// not turn up again under another.
void Transform::TreeChanged() {
    static std::uint64_t changes = 0;
    Transform* root = this;
    while (root->parent_) root = root->parent_;
    root->treeVersion_ = ++changes;
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // Matrices apply from right to left: scale first, then rotation, then translation.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    if (parent_) {
        // The parent has to be current before its matrix is used. This also upholds what
        // MarkDirty's early return relies on: a clean transform has no dirty ancestor.
        parent_->Refresh();
        world_ = parent_->world_ * local;
        // Built from rotations alone because world_ also carries scale; normalising keeps rounding
        // errors from piling up down the chain.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    Refresh();
    return Vector3(world_[3]);
}

void Transform::SetPosition(const Vector3& p) {
    // Stores the world point in the parent's space: under an unrotated, unscaled parent at (5, 0,
    // 0), a p of (7, 0, 0) is stored as (2, 0, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so it can differ from the scale in
    // world_ when a rotated child sits under an uneven scale.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // A w of 0 leaves out the translation; rotation and scale still apply.
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    Quaternion r = Quat::Euler(euler);
    // A world-space turn multiplies the world rotation on the left, a local one the local rotation
    // on the right.
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // A target at almost the same place gives no usable direction, so the rotation is left as it
    // was.
    if (Vec3::SqrMagnitude(d) > 1e-12f) SetRotation(Quat::LookRotation(d, worldUp));
}

std::vector<Transform*>& Transform::siblings() {
    return parent_ ? parent_->children_ : gameObject()->world_->CompactRoots();
}

void Transform::Detach() {
    // Runs while parent_ still leads to the old root; AttachLast then stamps the root of the new
    // tree.
    TreeChanged();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        gameObject()->world_->RemoveRoot(this);
}

void Transform::AttachLast() {
    TreeChanged();
    if (parent_)
        parent_->children_.push_back(this);
    else
        gameObject()->world_->AddRoot(this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: '" + newParent->gameObject()->name + "' is '" + gameObject()->name +
                            "' or one of its children; a transform cannot be its own ancestor",
                        gameObject());
        return;
    }
    // The world pose is taken before the move, because once parent_ changes these reads would go
    // through the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Detach();
    parent_ = newParent;
    AttachLast();
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vector3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3 locally; an axis where the
            // parent's scale is zero gets 0 instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                  ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force the propagation below even if it was dirty
    MarkDirty();
    // A root has no parent that could deactivate it, so it is treated as sitting under an active
    // one.
    gameObject()->RefreshHierarchyState(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("GetChild: index " + std::to_string(index) + " is out of range (" +
                            std::to_string(childCount()) + " children)",
                        gameObject());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    TreeChanged();
    auto& list = siblings();
    std::erase(list, this);
    // Clamped after the removal, so the size is the last free slot: among three siblings, index 5
    // becomes 2 and the transform ends up last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // The root list was edited directly, not through AddRoot and RemoveRoot, so the World has to
    // reindex it.
    if (!parent_) gameObject()->world_->ReindexRoots();
}

void Transform::SetAsLastSibling() {
    TreeChanged();
    auto& list = siblings();
    std::erase(list, this);
    list.push_back(this);
    if (!parent_) gameObject()->world_->ReindexRoots();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        // Takes one name per pass: "Arm/Hand" looks for a direct child Arm, then for Hand among
        // its children. The first sibling with a matching name is followed, with no return to a
        // later one of the same name.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null, just as a missing name does.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
