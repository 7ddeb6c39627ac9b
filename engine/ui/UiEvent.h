#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers a UI control calls (a button's click, a slider's new value). Handlers
// added or removed while it is invoked take effect from the next invocation.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Handler h) {
        handlers_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace engine
