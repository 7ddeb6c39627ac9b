/*
 * Describes the racer's models as prefabs and registers them by name with a ModelRenderManager,
 * which takes its pictures through units built from the template here. CreateManager comes first,
 * since the register functions need the manager it returns. Each registration gives a prefab, a
 * place ahead of the camera, a turn, a scale and a picture size. Bigger models stand farther away,
 * because the template fixes one field of view for all of them.
 */
#include "game/scene/ModelCaptures.h"

#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/config/TransportType.h"
#include "game/runner/VehicleArt.h"
#include "game/scene/PlayerBuilder.h"

namespace game::ModelCaptures {
namespace {

Prefab UnitTemplate() {
    return {"RenderUnit", [](Transform* parent) {
                auto* unit = GameObject::Create("RenderUnit", parent);
                unit->AddComponent<RenderUnit>();
                auto* cameraObject = GameObject::Create("Camera", unit->transform());
                auto* camera = cameraObject->AddComponent<Camera>();
                camera->clearFlags = CameraClearFlags::SolidColor;
                camera->backgroundColor = Color::clear;
                camera->fieldOfView = 40.0f;
                camera->SetEnabled(false);  // drawn when captured, not every frame
                return unit;
            }};
}

// The type is captured by value because the prefab's function runs later, after this call has
// returned.
Prefab Vehicle(TransportType type) {
    return {"Vehicle", [type](Transform* parent) {
                auto* go = GameObject::Create("Vehicle", parent);
                auto* look = go->AddComponent<MeshRenderer>();
                look->mesh = VehicleArt::MeshFor(static_cast<int>(type));
                look->SetSharedMaterial(VehicleArt::VertexColour());
                return go;
            }};
}

// A turn of 180 degrees would face the camera squarely; 150 stops 30 degrees short, so one flank
// shows as well.
const Quaternion kThreeQuarters = Quat::Euler(0.0f, 150.0f, 0.0f);

}  // namespace

ModelRenderManager* CreateManager(Transform* parent) {
    auto* object = GameObject::Create("ModelRenderManager", parent);
    auto* manager = object->AddComponent<ModelRenderManager>();
    manager->modelRenderUnitsParent = Ref(object->transform());
    manager->modelRenderUnitTemplate = UnitTemplate();
    manager->unitsOffset = 10.0f;
    return manager;
}

// At 4.2 units ahead the 40 degree view spans 2 × 4.2 × tan 20°, about 3.1 units.
void RegisterCharacter(ModelRenderManager& manager, Vector2Int size) {
    Prefab character{"Character",
                     [](Transform* parent) { return HumanoidRig::Create(parent, PlayerBuilder::Colours()); }};
    manager.RegisterModel("Character", character, {0.0f, -1.0f, 4.2f}, kThreeQuarters, Vector3(1.0f), size);
}

void RegisterRacer(ModelRenderManager& manager, Vector2Int size) {
    const Quaternion threeQuarters = kThreeQuarters;
    RegisterCharacter(manager, size);
    manager.RegisterModel("Car", Vehicle(TransportType::Ground), {-0.6f, -0.9f, 6.4f}, threeQuarters,
                          Vector3(1.0f), size);
    // At 8 units the same view spans about 5.8 units, against 4.7 for the car at 6.4.
    manager.RegisterModel("Boat", Vehicle(TransportType::Water), {0.0f, -0.6f, 8.0f}, threeQuarters,
                          Vector3(1.0f), size);
    manager.RegisterModel("Flyer", Vehicle(TransportType::Fly), {0.0f, -0.6f, 9.0f}, threeQuarters,
                          Vector3(1.0f), size);
}

}  // namespace game::ModelCaptures
