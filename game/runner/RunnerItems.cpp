#include "game/runner/RunnerItems.h"

#include "game/content/LevelItemRegistry.h"

namespace game {

void RegisterRunnerItems() {
    using K = FieldRule::Kind;
    LevelItemRegistry::Register(
        {"transportGate", {{"at", {K::Fraction, true, {}}}, {"kind", {K::Text, false, {}}}}, {}, {}});
    LevelItemRegistry::Register(
        {"road",
         {{"from", {K::Fraction, true, {}}}, {"to", {K::Fraction, true, {}}}},
         {},
         [](const LevelData&, const LevelItem& item) -> std::optional<LevelError> {
             if (item.Number("from") > item.Number("to"))
                 return LevelError{{}, item.path + ".to", "must not be before \"from\""};
             return std::nullopt;
         }});
}

}  // namespace game
