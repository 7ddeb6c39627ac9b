#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;
class GameObject;
class Transform;
struct Prefab;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LiveToken {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything the world owns: game objects and their components.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<detail::LiveToken>& liveToken() const { return token_; }

    // Builds a copy of the template; its components get Awake and OnEnable before this returns.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of the frame, or
    // `delay` seconds of game time later. Destroying twice is harmless.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys now. Avoid inside hooks of the object itself; Destroy is the safe form.
    static void DestroyImmediate(Object* object);
    // Keeps the root of this object's hierarchy alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

private:
    std::shared_ptr<detail::LiveToken> token_;
    int instanceId_;
};

}  // namespace engine
