#pragma once
// The full C++ name of a type, as written in the source ("game::LevelManager",
// "game::Menus::GUIManager"), for messages.
#include <string>
#include <typeinfo>

namespace engine {

// Demangles a name from std::type_info::name(); returns it unchanged when it cannot.
std::string DemangledName(const char* mangled);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T).name());
}

// The dynamic type of an object.
template <class T>
std::string TypeNameOf(const T& object) {
    return DemangledName(typeid(object).name());
}

}  // namespace engine
