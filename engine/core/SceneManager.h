#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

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
    // the new one is built.
    static int AddUnloadingListener(Listener l);
    static int AddLoadedListener(Listener l);
    static void RemoveListener(int id);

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
    static inline std::vector<std::pair<int, Listener>> unloading_, loaded_;
    static inline int nextListener_ = 1;
};

}  // namespace engine
