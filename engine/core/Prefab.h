#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template: a builder that assembles a fresh object tree under `parent` and returns its root.
// Object::Instantiate runs it and then wakes the whole tree, so the builder may wire references
// between the new objects before any hook runs.
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
