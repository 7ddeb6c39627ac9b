/*
 * Turns the colour sets of a JSON document into materials for the bots. FromJson checks one set at
 * a time and keeps it whole or not at all, so later sets move up when one is dropped. operator[]
 * then hands out a set's six materials as one list in slot order.
 */
#include "game/config/BotsColoristics.h"

#include "engine/core/Debug.h"
#include "game/content/HexColor.h"

namespace game {

const std::vector<std::shared_ptr<Material>>& BotMaterials::GetMaterialsArray() {
    // Built once and kept: slot pointers changed after the first call do not show in the list.
    if (materials.empty()) materials = {Pants, Head, Body, Hands, Boots, Wrists};
    return materials;
}

const std::vector<std::shared_ptr<Material>>& BotsColoristics::operator[](int index) {
    // at() throws std::out_of_range past the last set; a negative index becomes a huge size_t and
    // throws too.
    return BotsColoristicsMaterials.at(static_cast<size_t>(index)).GetMaterialsArray();
}

BotsColoristics BotsColoristics::FromJson(const nlohmann::json& doc, const std::string& file) {
    BotsColoristics out;
    if (doc.is_null()) return out;
    auto sets = doc.is_object() ? doc.find("colorSets") : doc.end();
    if (!doc.is_object() || sets == doc.end() || !sets->is_array()) {
        Debug::LogError(file + ": expected {\"colorSets\": [...]}; the bots keep the default look");
        return out;
    }
    static const char* const kSlots[] = {"Pants", "Head", "Body", "Hands", "Boots", "Wrists"};
    for (size_t i = 0; i < sets->size(); ++i) {
        const auto& set = (*sets)[i];
        std::shared_ptr<Material> slots[6];
        bool ok = set.is_object();
        for (int s = 0; ok && s < 6; ++s) {
            auto it = set.find(kSlots[s]);
            auto color =
                it != set.end() && it->is_string() ? ParseHexColor(it->get<std::string>()) : std::nullopt;
            ok = color.has_value();
            if (ok) slots[s] = std::make_shared<Material>(std::string("Bot") + kSlots[s], *color);
        }
        if (!ok) {
            Debug::LogError(
                file + ": colorSets[" + std::to_string(i) +
                "] should give \"#rrggbb\" for Pants, Head, Body, Hands, Boots and Wrists; it is left out");
            continue;
        }
        // The trailing {} leaves the cached list empty, which is what makes GetMaterialsArray fill
        // it.
        out.BotsColoristicsMaterials.push_back(
            {slots[0], slots[1], slots[2], slots[3], slots[4], slots[5], {}});
    }
    return out;
}

}  // namespace game
