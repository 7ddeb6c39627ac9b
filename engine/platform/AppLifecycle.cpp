#include "engine/platform/AppLifecycle.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::pair<int, AppLifecycle::Listener>> listeners;
    int nextId = 1;
    bool quitDelivered = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

int AppLifecycle::AddListener(Listener listener) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.listeners.emplace_back(r.nextId, std::move(listener));
    r.quitDelivered = false;
    return r.nextId++;
}

void AppLifecycle::RemoveListener(int id) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    std::erase_if(r.listeners, [id](const auto& p) { return p.first == id; });
}

void AppLifecycle::Notify(AppLifecycleEvent event) {
    Registry& r = registry();
    std::vector<Listener> copy;
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (event == AppLifecycleEvent::WillQuit) {
            if (r.quitDelivered) return;
            r.quitDelivered = true;
        }
        for (auto& [id, l] : r.listeners) copy.push_back(l);
    }
    for (auto& l : copy) l(event);
}

}  // namespace engine
