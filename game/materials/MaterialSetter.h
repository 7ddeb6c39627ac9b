#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/Game.h"
#include "game/materials/InitializeMode.h"

namespace game::MatEditor {

class MaterialInstallerData;

// Gives the mesh renderers of its object the materials of the selected pattern, from the store
// field it is registered with.
class MaterialSetter : public Component {
public:
    int index = -1;  // position of the setter's field in the store; -1: not registered
    InitializeMode _InitializeMode = InitializeMode::OnCreate;
    std::vector<Ref<engine::MeshRenderer>> allRenderers;
    std::string lable;

    const std::string& Lable() const { return lable; }

    // Registration as an editing step: records the renderers' current materials as the selected
    // pattern's materials in the selector's store.
    void ToHash();
    // Registration as the game does it while building a level: the renderers and the label as
    // ToHash takes them, and the position of the store's field with that label, without writing the
    // store. False (index -1) when the store has no field for the label.
    bool LookUp(MaterialInstallerData& store);
    void ApplyAllMaterials();

    // Gives `object` a setter registered with the scene's selector when the pattern store has
    // materials for its label; otherwise leaves it as it is. Returns `object`, for chaining in
    // builders.
    static GameObject* Follow(GameObject* object);

    // "Level/Props/Wall::MeshRenderer" for a Wall under Props under Level.
    static std::string LabelOf(GameObject& object);

    void Awake() override;
    void Start() override;

private:
    void TakeRenderers();
};

}  // namespace game::MatEditor
