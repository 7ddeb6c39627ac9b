/*
 * Ties the mesh renderers of one object to a store field, found by a label built from the object's
 * place in the hierarchy. Registration, through ToHash or LookUp, collects the renderers and sets
 * the index. ApplyAllMaterials depends on both: it fetches the field at that index, checks the
 * label and copies the selected pattern's list to the renderers.
 */
#include "game/materials/MaterialSetter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/materials/MaterialInstallerData.h"
#include "game/materials/MaterialSelector.h"

namespace game::MatEditor {

std::string MaterialSetter::LabelOf(GameObject& object) {
    // Built from the object outwards, with each parent's name put in front. Renaming or moving any
    // object on the path changes the label, and the setter then no longer matches a field stored
    // under the old one. Without a mesh renderer the label ends in "::".
    std::string label = object.name + "::";
    // Only mesh renderers are registered: a setter hands one list of slots to renderers alike.
    if (auto* r = object.GetComponent<engine::MeshRenderer>()) label += r->typeName();
    for (Transform* t = object.transform()->parent(); t; t = t->parent())
        label = t->gameObject()->name + "/" + label;
    return label;
}

GameObject* MaterialSetter::Follow(GameObject* object) {
    auto* selector = MaterialSelector::Self();
    if (!selector || !selector->Data() || !selector->Data()->Read(LabelOf(*object))) return object;
    auto* setter = object->AddComponent<MaterialSetter>();
    setter->LookUp(*selector->Data());
    // Added to the list directly instead of through AssignNewHash, which would write to the store.
    selector->allSetters.emplace_back(setter);
    return object;
}

void MaterialSetter::TakeRenderers() {
    allRenderers.clear();
    for (auto* r : gameObject()->GetComponents<engine::MeshRenderer>()) allRenderers.emplace_back(r);
    lable = LabelOf(*gameObject());
}

void MaterialSetter::ToHash() {
    TakeRenderers();
    std::vector<MaterialRef> materials;
    // The first renderer speaks for all of them, since applying gives every renderer the same
    // list.
    if (!allRenderers.empty()) materials = allRenderers.front()->sharedMaterials;
    // AssignNewHash takes the pointer by reference, and `this` cannot be bound to one, hence the
    // named variable. `index` is also passed by reference and is left unchanged when there is no
    // selector or store.
    MaterialSetter* self = this;
    MaterialSelector::AssignNewHash(self, index, materials);
    Debug::Log("New Setter was inited with parametrs: " + lable + "\nIndex: " + std::to_string(index), this);
}

bool MaterialSetter::LookUp(MaterialInstallerData& store) {
    TakeRenderers();
    // A label without a field sends null through ReadPropertyIndex, and a negative result means
    // not registered.
    index = store.ReadPropertyIndex(store.Read(lable));
    return index >= 0;
}

void MaterialSetter::ApplyAllMaterials() {
    if (index < 0) {
        Debug::LogError("Invalid material index. Use ToHash previosly for registration item", this);
        return;
    }
    auto* selector = MaterialSelector::Self();
    if (!selector) {
        MaterialSelector::ReportMissing();
        return;
    }
    auto* field = selector->Read(index);
    // A slot reused by another label after this setter's field was removed is not this setter's.
    if (!field || field->Lable() != lable) {
        Debug::LogError(
            "Unknow index [" + std::to_string(index) +
                "]. Maybe you delete this item in MatEditor? Please, reuse ToCash or reassign valid index",
            this);
        return;
    }
    auto* materials =
        field->MaterialsFor(MaterialSelector::SelectedIndex(), "\"" + gameObject()->name + "\"");
    if (!materials) return;
    // Each renderer gets its own copy of the list, but the materials in it are shared with the
    // store.
    for (auto& r : allRenderers)
        if (r) r->sharedMaterials = *materials;
}

void MaterialSetter::Awake() {
    if (_InitializeMode == InitializeMode::OnCreate) ApplyAllMaterials();
}

void MaterialSetter::Start() {
    if (_InitializeMode == InitializeMode::OnFirstFrame) ApplyAllMaterials();
}

}  // namespace game::MatEditor
