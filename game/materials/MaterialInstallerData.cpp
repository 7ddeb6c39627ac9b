/*
 * Stores, for each labelled property, one material list per pattern, along with the names of the
 * patterns. Writing goes by label: a known field has the list of one pattern replaced, and an
 * unknown label gets a new field in a free slot. Fields grow when a higher pattern index is
 * written or a pattern is added, and they do not shrink. Readers that apply materials use
 * MaterialsFor, where a null result means that the renderer keeps what it has.
 */
#include "game/materials/MaterialInstallerData.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace game::MatEditor {

using PropertyField = MaterialInstallerData::PropertyField;
using MaterialsArray = PropertyField::MaterialsArray;

void MaterialsArray::Replace(const MaterialRef& from, MaterialRef to) {
    // Only the first match is replaced, so a material assigned to two slots keeps its second one.
    // If there is no match, nothing changes.
    auto it = std::find(_assignedMaterials.begin(), _assignedMaterials.end(), from);
    if (it != _assignedMaterials.end()) *it = std::move(to);
}

void MaterialsArray::Replace(int index, MaterialRef to) {
    if (index >= 0 && index < Size()) _assignedMaterials[static_cast<size_t>(index)] = std::move(to);
}

void MaterialsArray::ChangeArraySize(int newSize) {
    // A negative size counts as zero and empties the list. Shrinking drops materials from the end,
    // and growing adds default entries there.
    _assignedMaterials.resize(static_cast<size_t>(std::max(0, newSize)));
}

PropertyField::PropertyField(std::string lable, int initialIndex,
                             const std::vector<MaterialRef>& loadMaterials)
    : _objectFullName(std::move(lable)) {
    initialIndex = std::max(0, initialIndex);
    // The list needs a slot for every index up to this one: an initial index of 2 makes three
    // slots, and only the last receives the given materials.
    Grow(initialIndex + 1);
    _materialsScheme[static_cast<size_t>(initialIndex)] = MaterialsArray(loadMaterials);
}

void PropertyField::Grow(int count) {
    // Growing only, so a smaller count can't discard materials that are already stored.
    if (SupportSchemes() < count) _materialsScheme.resize(static_cast<size_t>(count));
}

// Not a pure read: an index past the end creates the missing slots, and a negative one is taken as
// 0. WriteArray relies on this to store at a new index.
MaterialsArray& PropertyField::ReadArray(int customIndex) {
    customIndex = std::max(0, customIndex);
    Grow(customIndex + 1);
    return _materialsScheme[static_cast<size_t>(customIndex)];
}

void PropertyField::WriteArray(const std::vector<MaterialRef>& array, int index) {
    ReadArray(index) = MaterialsArray(array);
}

void PropertyField::UpdateWithMax(int max) {
    Grow(max);
}

const std::vector<MaterialRef>* PropertyField::MaterialsFor(int patternIndex,
                                                            const std::string& context) const {
    // Unlike ReadArray, this lookup is const and neither clamps nor grows: a bad index is reported
    // and gives null.
    if (patternIndex < 0 || patternIndex >= SupportSchemes()) {
        Debug::LogError("Pattern " + std::to_string(patternIndex) + " has no materials for \"" +
                        _objectFullName + "\" (" + std::to_string(SupportSchemes()) + " patterns stored); " +
                        context + " keeps its materials");
        return nullptr;
    }
    const auto& list = _materialsScheme[static_cast<size_t>(patternIndex)].materials();
    // An empty list would strip the renderer of every material: treated as a missing entry.
    if (list.empty()) {
        Debug::LogError("Pattern " + std::to_string(patternIndex) + " has an empty material list for \"" +
                        _objectFullName + "\"; " + context + " keeps its materials");
        return nullptr;
    }
    // Points into this field's own storage, so it should be used before the field is changed.
    return &list;
}

MaterialInstallerData::MaterialInstallerData() : listName{{0, "Default"}} {}

PropertyField* MaterialInstallerData::Read(const std::string& lable) {
    // Removed slots stay in the list as empty entries, so each one must be checked before its
    // label is read.
    for (auto& f : allProps)
        if (f && !f->Lable().empty() && f->Lable() == lable) return &*f;
    return nullptr;
}

PropertyField* MaterialInstallerData::Read(int index) {
    if (index < 0 || index >= static_cast<int>(allProps.size())) return nullptr;
    auto& f = allProps[static_cast<size_t>(index)];
    return f && !f->Lable().empty() ? &*f : nullptr;
}

int MaterialInstallerData::ReadPropertyIndex(const PropertyField* field) const {
    if (PropertyField::IsNullOrEmpty(field)) return -1;
    for (size_t i = 0; i < allProps.size(); ++i)
        if (allProps[i] && &*allProps[i] == field) return static_cast<int>(i);
    return -1;
}

bool MaterialInstallerData::RemoveProperty(int index) {
    if (!Read(index)) return false;
    // The slot is emptied rather than erased, so the indexes of the properties after it stay
    // valid. InsertNewPropField fills the gap later.
    allProps[static_cast<size_t>(index)].reset();
    return true;
}

int MaterialInstallerData::Write(const std::string& lable, const std::vector<MaterialRef>& mats,
                                 int selectedIndex) {
    // For a known label only the list at the selected pattern is replaced; its lists for other
    // patterns stay. In both branches a negative pattern index ends up as 0.
    if (auto* field = Read(lable)) {
        field->WriteArray(mats, selectedIndex);
        return ReadPropertyIndex(field);
    }
    return InsertNewPropField(PropertyField(lable, selectedIndex, mats));
}

int MaterialInstallerData::InsertNewPropField(PropertyField field) {
    for (size_t i = 0; i < allProps.size(); ++i)
        if (!allProps[i] || allProps[i]->Lable().empty()) {
            allProps[i] = std::move(field);
            return static_cast<int>(i);
        }
    allProps.emplace_back(std::move(field));
    return static_cast<int>(allProps.size()) - 1;
}

std::string MaterialInstallerData::ReadIndex(int index) const {
    if (!SupportPatternIndex(index)) return "Unknow pattern";
    const std::string& name = listName[static_cast<size_t>(index)].name;
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return "[null]";
    return name;
}

void MaterialInstallerData::WriteIndex(int index, const std::string& name) {
    for (auto& entry : listName)
        if (entry.index == index) {
            entry.name = name;
            return;
        }
    listName.push_back({index, name});
    CheckProps();
}

void MaterialInstallerData::WriteIndex(const std::string& name) {
    for (auto& entry : listName)
        if (entry.name == name) return;
    listName.push_back({SupportPatternsCount(), name});
    CheckProps();
}

// Run after a pattern is added, so that each labelled field has a slot for it. The new slot holds
// no materials until they are written, and MaterialsFor reports it as empty until then.
void MaterialInstallerData::CheckProps() {
    for (auto& f : allProps)
        if (f && !f->Lable().empty()) f->UpdateWithMax(SupportPatternsCount());
}

bool MaterialInstallerData::ClearIndex(int index) {
    auto it =
        std::find_if(listName.begin(), listName.end(), [&](const IndexName& e) { return e.index == index; });
    if (it == listName.end()) return false;
    // Only the name entry goes: the other entries keep their index values, and the fields keep
    // their material lists.
    listName.erase(it);
    return true;
}

}  // namespace game::MatEditor
