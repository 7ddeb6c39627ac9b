#pragma once
// The two sample components that show how an object is turned with the drag and the aim inputs.
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/input/RaycastAimInput.h"
#include "game/input/ViewportDragInput.h"

namespace game {

// Turns `gun` by screen drags, within angle limits around where it started.
class ViewportDragExampleGun : public Component {
public:
    Ref<GameObject> gun;
    float rotationSpeed = 7.0f;
    Vector2 sensetivity{70.0f, 70.0f};
    Vector2 positiveMaxAngles{45.0f, 45.0f};
    Vector2 negativeMaxAngles{-45.0f, -45.0f};
    bool screenRatioFreedom = true;
    Vector2 positiveMaxAnglesCurrent{0.0f};
    Vector2 negativeMaxAnglesCurrent{0.0f};
    Vector2 startLocalEuler{0.0f};
    Vector3 currentAngle{0.0f};  // x pitch, y yaw, degrees

    void Start() override {
        const Vector3 euler = gun->transform()->localEulerAngles();
        startLocalEuler = Vector2(euler.x, euler.y);
        positiveMaxAnglesCurrent = positiveMaxAngles + startLocalEuler;
        negativeMaxAnglesCurrent = negativeMaxAngles + startLocalEuler;
        currentAngle = euler;
        ViewportDragInput::Instance()->OnDragPointer.Subscribe({this, &ViewportDragExampleGun::OnDrag});
    }

    void OnDrag(Vector2 delta, Vector2) {
        const float ratio = screenRatioFreedom
                                ? static_cast<float>(Screen::height()) / static_cast<float>(Screen::width())
                                : 1.0f;
        const float yaw = sensetivity.x * delta.x;
        const float pitch = sensetivity.y * delta.y * ratio;
        // A step that would cross a limit is dropped whole.
        if ((yaw < 0.0f && currentAngle.y + yaw > negativeMaxAnglesCurrent.y) ||
            (yaw > 0.0f && currentAngle.y + yaw < positiveMaxAnglesCurrent.y))
            currentAngle.y += yaw;
        if ((pitch > 0.0f && currentAngle.x - pitch > negativeMaxAnglesCurrent.x) ||
            (pitch < 0.0f && currentAngle.x - pitch < positiveMaxAnglesCurrent.x))
            currentAngle.x -= pitch;
    }

    void Update() override {
        Transform* t = gun->transform();
        t->SetLocalRotation(
            Quat::Slerp(t->localRotation(), Quat::Euler(currentAngle), Time::deltaTime() * rotationSpeed));
    }
};

// Turns `gun` toward the aim of the pointer.
class RaycastAimExampleGun : public Component {
public:
    Ref<GameObject> gun;
    float rotationSpeed = 7.0f;

    void Start() override { RaycastAimInput::Instance()->SetGunOffset(gun->transform()->localPosition()); }
    void Update() override {
        Transform* t = gun->transform();
        t->SetRotation(Quat::Slerp(t->rotation(), RaycastAimInput::Instance()->LastRotation(),
                                   Time::deltaTime() * rotationSpeed));
    }
};

}  // namespace game
