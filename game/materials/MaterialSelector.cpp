/*
 * Keeps the scene's selected pattern and passes each change on to the registered setters, at once
 * or one per frame. The static calls reach the instance through Self(), which caches it. Setters
 * pull their materials themselves and read the selected index while doing so, so the index has to
 * be stored before they are told to apply.
 */
#include "game/materials/MaterialSelector.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game::MatEditor {

MaterialSelector* MaterialSelector::Self() {
    // The world is searched only while the cached reference is empty, for example before the
    // selector's Awake has run.
    if (_self) return _self.get();
    if (!engine::Engine::HasCurrent()) return nullptr;
    if (auto* found = engine::Engine::Current().world().FindObjectOfType<MaterialSelector>())
        _self = Ref(found);
    return _self.get();
}

int MaterialSelector::SelectedIndex() {
    auto* self = Self();
    return self ? self->selectedIndex : 0;
}

std::string MaterialSelector::SelectedPattern() {
    auto* self = Self();
    return self && self->data ? self->data->ReadIndex(self->selectedIndex) : std::string();
}

bool MaterialSelector::Enabled() {
    // Reads the cache directly, without the search in Self(), so the answer is false until Awake
    // or an earlier Self() call has filled it.
    return _self && _self->enabled_;
}

void MaterialSelector::ReportMissing() {
    // One line, not one per setter; a selector that wakes arms it again.
    if (missingReported_) return;
    missingReported_ = true;
    Debug::LogError("No MaterialSelector in the scene: material setters keep their materials");
}

bool MaterialSelector::SupportPatternIndex(int index) {
    auto* self = Self();
    return self && self->data && self->data->SupportPatternIndex(index);
}

void MaterialSelector::ChangeGlobalIndex(int newValue, bool asyncChange) {
    auto* self = Self();
    if (!self) {
        ReportMissing();
        return;
    }
    // Checked before anything changes, so a throw leaves the selection and the materials as they
    // were. A selector without a store supports no index and throws here too.
    if (!SupportPatternIndex(newValue)) throw std::out_of_range("Unsupported pattern index");
    self->selectedIndex = newValue;
    if (asyncChange) {
        self->internal_StartChangeMaterialsAsync();
    } else {
        // Walks a copy, so a setter registered during the loop cannot invalidate the iteration.
        for (auto& setter : std::vector<Ref<MaterialSetter>>(self->allSetters))
            if (setter) setter->ApplyAllMaterials();
    }
    // After an asynchronous change the listeners may hear of the new index while some setters
    // still show the old materials.
    self->OnSelectedIndexChangeHandler.Invoke(newValue);
}

void MaterialSelector::Rehash() {
    std::vector<Ref<MaterialSetter>> fresh;
    for (auto& setter : allSetters)
        if (setter) fresh.push_back(setter);
    allSetters.clear();
    // ToHash re-registers each setter through AssignNewHash, which appends to the list just
    // emptied and records the renderers' current materials under the selected pattern. References
    // that have gone empty are dropped on the way.
    for (auto& setter : fresh) setter->ToHash();
    allSetters = std::move(fresh);
}

void MaterialSelector::LoadMaterialsPattern() {
    if (allSetters.empty()) {
        Debug::Log("Empty register. Add MaterialSetters in Scene", this);
        return;
    }
    if (!data || selectedIndex >= data->SupportPatternsCount()) {
        Debug::LogError("Selected index has unregistred pattern. Use the MatEditor to register new pattern",
                        this);
        return;
    }
    for (auto& setter : std::vector<Ref<MaterialSetter>>(allSetters))
        if (setter) setter->ApplyAllMaterials();
}

void MaterialSelector::AssignNewHash(MaterialSetter*& setter, int& index, std::vector<MaterialRef>& mat) {
    auto* self = Self();
    if (!self || !self->data) {
        ReportMissing();
        return;
    }
    bool listed = false;
    // Registering a setter again refreshes its stored materials and index without listing it
    // twice.
    for (auto& s : self->allSetters) listed = listed || s.get() == setter;
    if (!listed) self->allSetters.emplace_back(setter);
    index = self->data->Write(setter->Lable(), mat, self->selectedIndex);
}

void MaterialSelector::internal_StartChangeMaterialsAsync() {
    // Ends a change still in progress, so two routines don't walk the setters at the same time.
    StopCoroutine(asyncChangeRoutine);
    asyncChangeRoutine = StartCoroutine(ChangeMaterialsAsync());
}

engine::Routine MaterialSelector::ChangeMaterialsAsync() {
    // A copy: setters registered meanwhile wait for the next change.
    std::vector<Ref<MaterialSetter>> setters = allSetters;
    for (auto& setter : setters) {
        // Each setter reads the selected index when its turn comes. With 10 entries the work is
        // spread over 10 frames, as an empty reference uses up its frame too.
        if (setter) setter->ApplyAllMaterials();
        co_await engine::NextFrame{};
    }
}

void MaterialSelector::Awake() {
    // The selector already cached wins, and a second one removes itself without touching the
    // shared state.
    if (_self && _self.get() != this) {
        Object::Destroy(this);
        return;
    }
    _self = Ref(this);
    missingReported_ = false;
}

}  // namespace game::MatEditor
