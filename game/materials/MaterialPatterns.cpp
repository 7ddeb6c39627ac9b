/*
 * Builds a pattern store and its optional sky gradients from one JSON document. The names go in
 * first, because the number of patterns they leave in the store then limits the gradients and
 * fixes how many lists a label must have. Every other top-level key is taken as a label and parsed
 * in full before its first write, so a rejected label leaves nothing half-stored.
 */
#include "game/materials/MaterialPatterns.h"

#include <optional>

#include "engine/core/Debug.h"
#include "game/content/GradientReader.h"
#include "game/content/HexColor.h"

namespace game::MatEditor {
namespace {

using nlohmann::json;

// Accepts both slot forms: for a plain string `color` points at the value itself, for an object at
// its "color" member. Nothing comes back when that is absent, not a string or not a readable
// colour. A "lit" or "transparent" that is not a boolean is ignored, and the material keeps the
// value it was constructed with.
std::optional<MaterialRef> Slot(const json& v, const std::string& name) {
    const json* color = v.is_object() ? (v.contains("color") ? &v["color"] : nullptr) : &v;
    auto c = color && color->is_string() ? ParseHexColor(color->get<std::string>()) : std::nullopt;
    if (!c) return std::nullopt;
    auto m = std::make_shared<engine::Material>(name, *c);
    if (v.is_object()) {
        if (v.contains("lit") && v["lit"].is_boolean()) m->lit = v["lit"].get<bool>();
        if (v.contains("transparent") && v["transparent"].is_boolean())
            m->transparent = v["transparent"].get<bool>();
    }
    return m;
}

}  // namespace

MaterialPatterns MaterialPatterns::FromJson(const json& doc, const std::string& file) {
    MaterialPatterns out;
    if (doc.is_null()) return out;
    if (!doc.is_object()) {
        Debug::LogError(file + ": expected an object with \"patterns\"; only the default pattern is kept");
        return out;
    }
    auto names = doc.find("patterns");
    if (names == doc.end() || !names->is_array() || names->empty() || !(*names)[0].is_string() ||
        (*names)[0].get<std::string>() != "Default") {
        Debug::LogError(file +
                        ": \"patterns\" should list the pattern names, the first \"Default\"; only the "
                        "default pattern is kept");
        return out;
    }
    // Starts at 1 because the store already has "Default". A bad name ends the loop instead of
    // being skipped: in ["Default", "A", 5, "B"], skipping would put B at index 2 while its
    // gradient and materials stand at position 3.
    for (size_t i = 1; i < names->size(); ++i) {
        if (!(*names)[i].is_string()) {
            Debug::LogError(file + ": patterns[" + std::to_string(i) +
                            "] should be a name; later patterns are left out");
            break;
        }
        out.store->WriteIndex((*names)[i].get<std::string>());
    }
    // Asked of the store rather than the array, so after a cut list of names the labels must match
    // the patterns that were kept.
    int count = out.store->SupportPatternsCount();
    if (auto g = doc.find("gradients"); g != doc.end()) {
        // Gradients past the last pattern are ignored, and a value that is not an array gives no
        // rounds at all.
        for (size_t i = 0; g->is_array() && i < g->size() && static_cast<int>(i) < count; ++i) {
            if ((*g)[i].is_null()) {
                // The empty entry holds the place, so that later gradients stay at their pattern's
                // index.
                out.gradients.emplace_back();
                continue;
            }
            auto gradient = ParseGradient((*g)[i]);
            if (!gradient) {
                Debug::LogError(
                    file + ": gradients[" + std::to_string(i) +
                    "] should be a list of {\"color\": \"#rrggbb\", \"time\": 0..1}; this and later "
                    "patterns keep the configured sky");
                break;
            }
            out.gradients.push_back(gradient);
        }
    }
    for (auto& [label, perPattern] : doc.items()) {
        if (label == "patterns" || label == "gradients") continue;
        if (!perPattern.is_array() || static_cast<int>(perPattern.size()) != count) {
            Debug::LogError(file + ": \"" + label + "\" should hold one list of materials per pattern (" +
                            std::to_string(count) + "); it is left out");
            continue;
        }
        bool ok = true;
        std::vector<std::vector<MaterialRef>> lists;
        // `ok` stands in both loop conditions, so the first bad slot ends the parsing of the whole
        // label.
        for (int p = 0; ok && p < count; ++p) {
            const json& slots = perPattern[static_cast<size_t>(p)];
            std::vector<MaterialRef> list;
            ok = slots.is_array() && !slots.empty();
            for (size_t s = 0; ok && s < slots.size(); ++s) {
                // Slots of one list share a name made of label and pattern, such as
                // "Level/Road::MeshRenderer Sunset".
                auto m = Slot(slots[s], label + " " + out.store->ReadIndex(p));
                ok = m.has_value();
                if (ok) list.push_back(*m);
            }
            if (ok) lists.push_back(std::move(list));
        }
        if (!ok) {
            Debug::LogError(
                file + ": \"" + label +
                "\" should give each pattern a list of colours \"#rrggbb\" or {\"color\", \"lit\", "
                "\"transparent\"}; it is left out");
            continue;
        }
        for (int p = 0; p < count; ++p) out.store->Write(label, lists[static_cast<size_t>(p)], p);
    }
    return out;
}

}  // namespace game::MatEditor
