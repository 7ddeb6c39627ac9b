/*
 * Drives a small scene frame by frame and checks which trigger contacts the physics step reports,
 * in what order and how often. Build runs the builder and one frame, after which the tests move,
 * resize, disable or relayer objects and step again. Contacts arrive as text lines in one log
 * shared by the listening objects, with the listener on the left and the object it met on the
 * right. Lines are written when a contact starts, so counting them shows whether a pair ended and
 * began again. A separate parameterised suite runs a fast object through thin gates at several
 * frame lengths.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using physics_test::Box;
using physics_test::ContactLog;
using physics_test::Sphere;

namespace {

// Moves its object along +z at a fixed speed every frame, as a spline follower does.
struct Runner : Component {
    // In units per second: 60 moves the object 1 unit a frame at 60 frames a second, but 3 units
    // at 20.
    float speed = 60.0f;
    void Update() override { transform()->Translate(Vector3(0, 0, speed * Time::deltaTime()), true); }
};

class TriggerContacts : public ::testing::Test {
protected:
    explicit TriggerContacts(double frameTime = 1.0 / 60.0) : w(frameTime) {}

    // The builder has run by the time this returns, so pointers it fills through captured
    // references can be used right after. Calling it a second time in one test loads a new scene,
    // and pointers from the earlier one must be assigned again.
    void Build(std::function<void()> builder) {
        w.LoadScene(std::move(builder));
        w.Step();
    }
    ContactLog* Log(GameObject* go) { return go->AddComponent<ContactLog>(&log); }

    testing_support::TestWorld w;
    std::vector<std::string> log;
};

TEST_F(TriggerContacts, EnterReachesBothObjectsOncePerOverlapAndAgainAfterSeparating) {
    GameObject* gate = nullptr;
    GameObject* racer = nullptr;
    Build([&] {
        gate = Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), true);
        racer = Sphere("racer", Vector3(0, 0, 0), 0.5f);
        Log(gate);
        Log(racer);
    });
    // The racer reaches z 0.5 and the gate begins at 9.5, so nothing may be reported yet.
    w.Step(5);
    EXPECT_TRUE(log.empty());

    racer->transform()->SetPosition(Vector3(0, 0, 10));
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"gate < racer", "racer < gate"}));
    w.Step(10);
    EXPECT_EQ(log.size(), 2u) << "a lasting overlap is reported once";

    racer->transform()->SetPosition(Vector3(0, 0, 20));
    w.Step(3);
    // At 10.2 the sphere spans 9.7 to 10.7 and overlaps the gate's 9.5 to 10.5 again. Both objects
    // listen, so the second contact adds two lines to the first two, and leaving at z 20 adds
    // none.
    racer->transform()->SetPosition(Vector3(0, 0, 10.2f));
    w.Step(3);
    EXPECT_EQ(log.size(), 4u) << "separating and overlapping again is a new contact";
}

TEST_F(TriggerContacts, ObjectCreatedInsideATriggerIsSeenAtTheNextStep) {
    GameObject* bill = nullptr;
    Build([&] { bill = Box("bill", Vector3(0), Vector3(1), true); });
    Log(bill);
    // Created after the scene's first frame, and already overlapping: its centre is 0.2 above that
    // of a box reaching 0.5. No movement is needed for the contact.
    GameObject* racer = Sphere("racer", Vector3(0, 0.2f, 0), 0.5f);
    Log(racer);
    w.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"bill < racer", "racer < bill"}));
}

TEST_F(TriggerContacts, TwoCollidersOfOneObjectReportEachPair) {
    GameObject* gate = nullptr;
    GameObject* racer = nullptr;
    Build([&] {
        gate = Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), true);
        racer = Sphere("racer", Vector3(0, 0, 0), 0.5f);
        // The second collider makes a second pair with the gate. Pairs are counted by collider and
        // not by object, so the gate hears the same racer twice.
        racer->AddComponent<BoxCollider>();
        Log(gate);
    });
    racer->transform()->SetPosition(Vector3(0, 0, 10));
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"gate < racer", "gate < racer"}));
}

TEST_F(TriggerContacts, DisabledColliderHasNoContactsUntilEnabledAgain) {
    GameObject* gate = nullptr;
    GameObject* racer = nullptr;
    Build([&] {
        gate = Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), true);
        racer = Sphere("racer", Vector3(0, 0, 10), 0.5f);
        Log(gate);
    });
    w.Step(2);
    ASSERT_EQ(log.size(), 1u);
    auto* collider = racer->GetComponent<SphereCollider>();

    // The racer leaves and comes back while its collider is off, so neither the old pair nor a new
    // one may show up in the log.
    collider->SetEnabled(false);
    racer->transform()->SetPosition(Vector3(0, 0, 30));
    w.Step(2);
    racer->transform()->SetPosition(Vector3(0, 0, 10));
    w.Step(2);
    EXPECT_EQ(log.size(), 1u) << "no contact while disabled";

    collider->SetEnabled(true);
    w.Step(2);
    EXPECT_EQ(log.size(), 2u) << "enabled inside the trigger: a new contact";

    // The position stays inside the gate throughout. The third line can appear only if
    // deactivating forgot the pair, as a remembered pair would count as a lasting overlap.
    racer->SetActive(false);
    w.Step(2);
    racer->SetActive(true);
    w.Step(2);
    EXPECT_EQ(log.size(), 3u) << "deactivating ends the pair quietly; activating starts a new one";
}

TEST_F(TriggerContacts, HandlerThatDisablesItsColliderStopsTheContactsStillQueued) {
    GameObject* racer = nullptr;
    Build([&] {
        Log(Box("first", Vector3(0, 0, 10), Vector3(4, 4, 1), true));
        // The gates span 9.5 to 10.5 and 10.7 to 11.7. A racer of radius 0.5 at 10.6 covers 10.1
        // to 11.1 and so touches both in one step, which leaves the second pair waiting while the
        // first is delivered.
        Log(Box("second", Vector3(0, 0, 11.2f), Vector3(4, 4, 1), true));
        racer = Sphere("racer", Vector3(0, 0, 0), 0.5f);
    });
    auto* own = Log(racer);
    own->onEnter = [racer](Collider&) { racer->GetComponent<SphereCollider>()->SetEnabled(false); };
    racer->transform()->SetPosition(Vector3(0, 0, 10.6f));
    w.Step(3);
    // The gates were registered first, so their pairs come in that order; the racer's handler
    // switches its collider off at its first contact.
    EXPECT_EQ(log, (std::vector<std::string>{"first < racer", "racer < first"}));
}

TEST_F(TriggerContacts, HandlerMayDestroyTheOtherObject) {
    GameObject *gate = nullptr, *a = nullptr, *b = nullptr;
    Build([&] {
        gate = Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), true);
        a = Sphere("a", Vector3(0, 0, 0), 0.5f);
        b = Sphere("b", Vector3(0, 0, 0), 0.5f);
    });
    auto* own = Log(gate);
    // The other object is gone before the handler returns. Delivery of the pair with "b" must go
    // on after "a" was destroyed in the middle of the same step.
    own->onEnter = [](Collider& other) { Object::DestroyImmediate(other.gameObject()); };
    a->transform()->SetPosition(Vector3(0, 0, 10));
    b->transform()->SetPosition(Vector3(0, 0, 10));
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"gate < a", "gate < b"}));
}

TEST_F(TriggerContacts, BodyOnAParentHearsItsChildCollidersContacts) {
    GameObject* racer = nullptr;
    Build([&] {
        Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), true);
        racer = GameObject::Create("racer");
        auto* body = racer->AddComponent<Rigidbody>();
        // The body sits on the parent and the collider on the child. Moving the parent carries the
        // child into the gate, and the contact goes to the collider's own object first, then to
        // the object with the body.
        body->SetIsKinematic(true);
        auto* child = Sphere("model", Vector3(0), 0.5f);
        child->transform()->SetParent(racer->transform());
        Log(racer);
        Log(child);
    });
    racer->transform()->SetPosition(Vector3(0, 0, 10));
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"model < gate", "racer < gate"}));
}

TEST_F(TriggerContacts, IgnoredLayersNeverMeetUntilAllowedAgain) {
    GameObject* racer = nullptr;
    Build([&] {
        auto* bill = Box("bill", Vector3(0, 0, 10), Vector3(1), true);
        bill->SetLayer(9);
        Log(bill);
        racer = Sphere("racer", Vector3(0, 0, 10), 0.5f);
        racer->SetLayer(8);
    });
    // The two overlap from the start and are set apart only after Build's frame, so the empty log
    // also relies on that frame having reported nothing.
    Physics::IgnoreLayerCollision(8, 9);
    w.Step(3);
    EXPECT_TRUE(log.empty());
    // Set as 8, 9 and read as 9, 8: the order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

    racer->SetLayer(10);  // a layer change is picked up at the next step
    w.Step(2);
    EXPECT_EQ(log.size(), 1u);

    // Going back to the ignored layer has to end the pair. If it were kept, allowing the layers
    // again would find a lasting overlap and add no second line.
    racer->SetLayer(8);
    w.Step(2);
    Physics::IgnoreLayerCollision(8, 9, false);
    w.Step(2);
    EXPECT_EQ(log.size(), 2u);

    // Layer numbers run from 0 to 31, and 40 is answered with a logged message.
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(w.Logged("must both be in 0..31"));
}

TEST_F(TriggerContacts, StillTriggersMeetOnlyWhenOneOfThemIsMoved) {
    GameObject* bill = nullptr;
    Build([&] {
        Log(Box("gate", Vector3(0, 0, 10), Vector3(10, 4, 1), true));
        bill = Box("bill", Vector3(0, 0, 10), Vector3(1), true);
        Log(Box("other bill", Vector3(0, 0, 10.5f), Vector3(1), true));
    });
    w.Step(5);
    EXPECT_TRUE(log.empty()) << "bills lying on a gate or on each other are not tested";

    // The gate and the other bill overlap too, but neither moved, so that pair stays unreported.
    // At x 1 the moved bill spans 0.5 to 1.5 and shares just a face with the other bill, which
    // ends at 0.5; the contact is still expected.
    bill->transform()->SetPosition(Vector3(1, 0, 10));
    w.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"gate < bill", "other bill < bill"}));
}

// Physics looks only at colliders whose transforms moved; a move of a parent or a new size of a
// collider lying still must still be seen at the next step.
TEST_F(TriggerContacts, AStillTriggerIsSeenWhenItsParentMovesOrItChanges) {
    GameObject* holder = nullptr;
    GameObject* bill = nullptr;
    GameObject* gate = nullptr;
    Build([&] {
        holder = GameObject::Create("holder");
        bill = Box("bill", Vector3(0, 0, 0), Vector3(1), true);
        bill->transform()->SetParent(holder->transform());
        gate = Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), true);
        Log(gate);
    });
    w.Step(3);
    ASSERT_TRUE(log.empty());
    // The bill's local position does not change. Its world position becomes z 10 through the
    // parent alone, which puts it inside the gate.
    holder->transform()->SetPosition(Vector3(0, 0, 10));
    w.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"gate < bill"}));

    // The gate grows over a bill lying still beside it.
    log.clear();
    GameObject* far = nullptr;
    Build([&] {
        gate = Box("gate", Vector3(0, 0, 10), Vector3(4, 4, 1), false);
        far = Box("far bill", Vector3(0, 0, 14), Vector3(1), true);
        Log(far);
    });
    w.Step(3);
    ASSERT_TRUE(log.empty());
    // The gate's depth grows from 9.5 to 10.5 into 5 to 15 and takes in the bill at 13.5 to 14.5.
    // Here the gate is solid and the bill is the trigger, so a resized solid collider must wake a
    // trigger that lies still.
    gate->GetComponent<BoxCollider>()->SetSize(Vector3(4, 4, 10));
    w.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"far bill < gate"}));
}

TEST_F(TriggerContacts, LayerMatrixChangesReachCollidersOnEitherSide) {
    std::vector<GameObject*> racers;
    Build([&] {
        for (int i = 0; i < 3; ++i) {  // the larger side: only the bill's layer is refiltered
            GameObject* r = Sphere("racer", Vector3(0, 0, 10), 0.5f);
            r->SetLayer(8);
            Log(r);
            racers.push_back(r);
        }
        Box("bill", Vector3(0, 0, 10), Vector3(1), true)->SetLayer(9);
    });
    Physics::IgnoreLayerCollision(8, 9);
    w.Step(2);
    EXPECT_TRUE(log.empty());
    // Undone with the layers swapped. Each of the three racers then meets the bill once; they also
    // overlap one another, but solid pairs add no lines.
    Physics::IgnoreLayerCollision(9, 8, false);
    w.Step(2);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TriggerContacts, ScaleOfTheTransformApplies) {
    GameObject* gate = nullptr;
    Build([&] {
        gate = Box("gate", Vector3(0), Vector3(1), true);
        // Scaled by 6, the unit box reaches x 3 and covers the racer at 2.3 to 2.7. Unscaled it
        // would end at 0.5 and miss it.
        gate->transform()->SetLocalScale(Vector3(6, 1, 1));
        Log(gate);
        Sphere("racer", Vector3(2.5f, 0, 0), 0.2f);
    });
    w.Step(2);
    EXPECT_EQ(log.size(), 1u);
}

// A fast racer against a thin gate, for several frame lengths and starting phases.
struct TunnelCase {
    double frameTime;
    float start;
    float radius;
};

class NoTunnelling : public ::testing::TestWithParam<TunnelCase> {};

TEST_P(NoTunnelling, RacerAt60UnitsPerSecondAlwaysMeetsAOneUnitTrigger) {
    const TunnelCase c = GetParam();
    testing_support::TestWorld w(c.frameTime);
    std::vector<std::string> log;
    w.LoadScene([&] {
        for (int i = 0; i < 10; ++i)
            Box("gate" + std::to_string(i), Vector3(0, 0, 20.0f + 7.3f * i), Vector3(4, 4, 1), true)
                ->AddComponent<ContactLog>(&log);
        // Runs beside the path from x 8 to 12, so a sweep that is too wide would add an eleventh
        // line.
        Box("aside", Vector3(10, 0, 40), Vector3(4, 4, 60), true)->AddComponent<ContactLog>(&log);
        auto* racer = Sphere("racer", Vector3(0, 0, c.start), c.radius);
        racer->AddComponent<Runner>();
    });
    // Two seconds at 60 units a second is about 120 units, well past the last gate at 85.7.
    w.StepSeconds(2.0);
    ASSERT_EQ(log.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(log[i], "gate" + std::to_string(i) + " < racer");
}

INSTANTIATE_TEST_SUITE_P(Phases, NoTunnelling,
                         ::testing::Values(TunnelCase{1.0 / 60.0, 0.0f, 0.05f},
                                           TunnelCase{1.0 / 50.0, 0.3f, 0.05f},
                                           TunnelCase{1.0 / 50.0, 0.7f, 0.01f},
                                           TunnelCase{1.0 / 20.0, 0.1f, 0.05f},
                                           TunnelCase{1.0 / 7.0, 0.5f, 0.3f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(TriggerContacts, TeleportFurtherThanTheSweepLimitSkipsWhatLiesBetween) {
    GameObject* racer = nullptr;
    Build([&] {
        Log(Box("between", Vector3(0, 0, 30), Vector3(4, 4, 1), true));
        racer = Sphere("racer", Vector3(0, 0, 0), 0.5f);
    });
    // A jump of 60 units in one frame counts as a teleport, unlike the 8.57 units of the longest
    // frame above, so the gate halfway at z 30 is not touched.
    racer->transform()->SetPosition(Vector3(0, 0, 60));
    w.Step(3);
    EXPECT_TRUE(log.empty());
}

}  // namespace
