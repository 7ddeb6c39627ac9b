#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/foundation/Game.h"

namespace game::MatEditor {

using MaterialRef = std::shared_ptr<engine::Material>;

// The store of alternative material sets (patterns): per registered setter label, one material
// list per pattern. Positions of fields never shift, so setters can keep theirs.
class MaterialInstallerData {
public:
    struct IndexName {
        int index = 0;
        std::string name;
    };

    class PropertyField {
    public:
        class MaterialsArray {
        public:
            MaterialsArray() = default;
            explicit MaterialsArray(std::vector<MaterialRef> materials)
                : _assignedMaterials(std::move(materials)) {}

            int Size() const { return static_cast<int>(_assignedMaterials.size()); }
            void Replace(const MaterialRef& from, MaterialRef to);
            void Replace(int index, MaterialRef to);
            void ChangeArraySize(int newSize);
            const std::vector<MaterialRef>& materials() const { return _assignedMaterials; }
            auto begin() const { return _assignedMaterials.begin(); }
            auto end() const { return _assignedMaterials.end(); }

        private:
            std::vector<MaterialRef> _assignedMaterials;
        };

        PropertyField(std::string lable, int initialIndex, const std::vector<MaterialRef>& loadMaterials);

        const std::string& Lable() const { return _objectFullName; }
        int SupportSchemes() const { return static_cast<int>(_materialsScheme.size()); }
        static bool IsNullOrEmpty(const PropertyField* field) {
            return !field || field->_objectFullName.empty();
        }

        MaterialsArray& ReadArray(int customIndex);
        void WriteArray(const std::vector<MaterialRef>& array, int index);
        void UpdateWithMax(int max);
        // The materials of pattern `patternIndex`, or nothing (logged with `context`) when the field
        // has no usable list for it; the caller's renderer then keeps its materials.
        const std::vector<MaterialRef>* MaterialsFor(int patternIndex, const std::string& context) const;

        auto begin() const { return _materialsScheme.begin(); }
        auto end() const { return _materialsScheme.end(); }

    private:
        void Grow(int count);
        std::string _objectFullName;
        std::vector<MaterialsArray> _materialsScheme;
    };

    MaterialInstallerData();

    // The first non-empty field with exactly this label; nothing when there is none.
    PropertyField* Read(const std::string& lable);
    // The field at a position; nothing outside the list or for an empty slot.
    PropertyField* Read(int index);
    int ReadPropertyIndex(const PropertyField* field) const;
    bool RemoveProperty(int index);
    // Stores a setter's materials for pattern `selectedIndex` under `lable`; returns the field's
    // position. An editing step: the game only reads the store.
    int Write(const std::string& lable, const std::vector<MaterialRef>& mats, int selectedIndex);
    int InsertNewPropField(PropertyField field);

    std::string ReadIndex(int index) const;
    int SupportPatternsCount() const { return static_cast<int>(listName.size()); }
    bool SupportPatternIndex(int index) const { return index >= 0 && index < SupportPatternsCount(); }
    void WriteIndex(int index, const std::string& name);
    void WriteIndex(const std::string& name);
    void CheckProps();
    bool ClearIndex(int index);
    const std::vector<IndexName>& EnumerateIndexes() const { return listName; }

    auto begin() const { return allProps.begin(); }
    auto end() const { return allProps.end(); }

private:
    std::vector<IndexName> listName;
    std::vector<std::optional<PropertyField>> allProps;  // empty slots keep positions stable
};

}  // namespace game::MatEditor
