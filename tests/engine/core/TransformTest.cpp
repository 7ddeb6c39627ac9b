/*
 * Pins down the conventions of the math helpers and the transform hierarchy. The Math tests fix
 * the rotation directions, the angle range and the interpolation. The Transform tests build small
 * parent and child trees in an otherwise empty scene, then check world poses, sibling order and
 * component searches as the trees change.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerYawTurnsForwardToRightAndRoundTrips) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Angles are compared, not rotations, so they must come back in the same form: 350 and not
    // -10. The pitches keep away from straight up and down, where yaw and roll cannot be told
    // apart.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 270, 5), Vector3(45, 0, 0), Vector3(0, 181, 0)})
        ExpectNear(Quat::EulerAngles(Quat::Euler(e)), e, 1e-2f);
}

TEST(Math, LookRotationAndSlerp) {
    Quaternion q = Quat::LookRotation(Vector3(1, 0, 1));
    ExpectNear(q * Vec3::forward, glm::normalize(Vector3(1, 0, 1)));
    ExpectNear(q * Vec3::up, Vec3::up);
    // Looking straight up still gives a valid rotation.
    ExpectNear(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);
    Quaternion half = Quat::Slerp(Quat::identity, Quat::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Quat::EulerAngles(half).y, 45.0f, 1e-3f);
    // Direction and length are blended separately: 45 degrees between the two, and halfway from 1
    // to 3 is 2. A straight blend would give (1.5, 0, 0.5).
    ExpectNear(Vec3::Slerp(Vec3::forward, Vec3::right * 3.0f, 0.5f), glm::normalize(Vector3(1, 0, 1)) * 2.0f);
}

TEST(Transform, WorldPoseThroughParentsAndReparenting) {
    TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    parent->transform()->SetEulerAngles(Vector3(0, 90, 0));
    parent->transform()->SetLocalScale(Vector3(2));
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition(Vector3(0, 0, 1));
    // Scale, then rotation, then offset: (0, 0, 1) doubles to (0, 0, 2), the yaw turns it to (2,
    // 0, 0), and the parent's 10 makes 12.
    ExpectNear(child->transform()->position(), Vector3(12, 0, 0));
    ExpectNear(child->transform()->forward(), Vec3::right);
    ExpectNear(parent->transform()->InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));

    // true keeps the world pose, so the local scale has to take over the parent's 2; false below
    // keeps the local values instead.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), Vector3(12, 0, 0));
    ExpectNear(child->transform()->lossyScale(), Vector3(2));
    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), Vector3(12, 0, 0));

    parent->transform()->SetPosition(Vector3(0));
    // The local (12, 0, 0) doubles to 24 and the yaw turns it onto -z, so the child stands at (0,
    // 0, -24).
    EXPECT_NE(child->transform()->position(), Vector3(12, 0, 0));  // a moved parent moves the child
}

TEST(Transform, ChildOrderFindAndCycles) {
    TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    GameObject::Create("leaf", b->transform());
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    b->transform()->SetAsLastSibling();
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->Find("b/leaf")->gameObject()->name, "leaf");
    EXPECT_EQ(root->transform()->Find("nope"), nullptr);
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);
    // b is a child of root, so this would close a loop; it is refused and root keeps having no
    // parent.
    root->transform()->SetParent(b->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_TRUE(w.Logged("cannot be its own ancestor"));
}

TEST(Transform, ComponentsInChildrenAndParents) {
    struct Tag : Component {};
    TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    Tag* t = leaf->AddComponent<Tag>();
    EXPECT_EQ(root->GetComponentInChildren<Tag>(), t);
    // The search starts at the object itself, so leaf finds its own Tag.
    EXPECT_EQ(leaf->GetComponentInParent<Tag>(), t);
    EXPECT_EQ(root->GetComponentInParent<Tag>(), nullptr);
    mid->SetActive(false);
    // leaf was not switched off itself, but an inactive parent hides it unless inactive objects
    // are asked for.
    EXPECT_EQ(root->GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true), t);
}
