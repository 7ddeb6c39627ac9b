#pragma once
// The game's namespace. Game code is declared inside `namespace game` (the reusable kits become
// nested namespaces, e.g. game::Menus) and sees the engine's names unqualified.
namespace engine {}
namespace game {
using namespace engine;
}
