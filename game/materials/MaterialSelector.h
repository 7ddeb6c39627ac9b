#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"
#include "game/foundation/PriorityEvent.h"
#include "game/materials/MaterialInstallerData.h"
#include "game/materials/MaterialSetter.h"

namespace game::MatEditor {

// The scene's selected pattern and the setters that follow it.
class MaterialSelector : public engine::MonoBehaviour {
public:
    int selectedIndex = 0;
    std::shared_ptr<MaterialInstallerData> data;
    std::vector<Ref<MaterialSetter>> allSetters;
    PriorityEvent<int> OnSelectedIndexChangeHandler;

    static MaterialSelector* Self();
    static int SelectedIndex();
    static std::string SelectedPattern();
    static bool Enabled();
    void SetEnabled(bool value) { enabled_ = value; }

    MaterialInstallerData* Data() const { return data.get(); }
    MaterialInstallerData::PropertyField* Read(int index) const { return data ? data->Read(index) : nullptr; }

    static bool SupportPatternIndex(int index);
    // Throws std::out_of_range("Unsupported pattern index") for a pattern the store lacks.
    static void ChangeGlobalIndex(int newValue, bool asyncChange = false);
    void Rehash();
    void LoadMaterialsPattern();
    static void AssignNewHash(MaterialSetter*& setter, int& index, std::vector<MaterialRef>& mat);
    void internal_StartChangeMaterialsAsync();

    // Logged once per selector-less scene: setters then keep their materials.
    static void ReportMissing();

    void Awake() override;

private:
    engine::Routine ChangeMaterialsAsync();
    bool enabled_ = true;
    engine::Coroutine asyncChangeRoutine;
    static inline Ref<MaterialSelector> _self;
    static inline bool missingReported_ = false;
};

}  // namespace game::MatEditor
