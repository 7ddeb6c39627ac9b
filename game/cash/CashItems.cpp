#include "game/cash/CashItems.h"

#include "game/content/LevelItemRegistry.h"

namespace game {

void RegisterCashItems() {
    using K = FieldRule::Kind;
    LevelItemRegistry::Register({"bills",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"offset", {K::Number, false, {}}},
                                  {"count", {K::Count, true, {}}},
                                  {"spacing", {K::PositiveNumber, false, {}}}},
                                 {},
                                 {}});
    LevelItemRegistry::Register({"cashGate",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"offset", {K::Number, false, {}}},
                                  {"effect", {K::Text, true, {"Plus", "Minus", "Multiply"}}},
                                  {"value", {K::Count, true, {}}}},
                                 {},
                                 {}});
    LevelItemRegistry::Register({"cashHolder",
                                 {{"at", {K::Fraction, true, {}}},
                                  {"offset", {K::Number, false, {}}},
                                  {"count", {K::Count, false, {}}}},
                                 {},
                                 {}});
}

}  // namespace game
