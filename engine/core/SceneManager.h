#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Connection.h"

namespace engine {

class GameObject;

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
    std::vector<GameObject*> GetRootGameObjects() const;
};

// Scenes are built by registered builders. LoadScene may be called from anywhere, a hook or a
// button callback included: the load happens at the start of the next frame, when no hook of the
// old scene is running.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using Listener = std::function<void(const Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static void LoadScene(int buildIndex);
    static const Scene& GetActiveScene();
    static bool loadPending();

    // Called before the old scene's objects are destroyed (stored settings flush here), and after
    // the new one is built, until the connection is dropped.
    static Connection AddUnloadingListener(Listener l);
    static Connection AddLoadedListener(Listener l);

    // For the frame loop.
    static void ApplyPendingLoad();
    static void Reset();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    static inline std::map<int, Entry> builders_;
    static inline Scene active_;
    static inline int pending_ = -1;
    static inline ListenerList<const Scene&> unloading_, loaded_;
};

}  // namespace engine
