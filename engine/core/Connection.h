#pragma once
// Listener lists and the connection that keeps a listener registered. Every list of the engine
// (log listeners, app lifecycle, scene loads, UI events) hands out a Connection:
//
//     Connection closed_ = GUIManager::OnCloseMenuHandler().AddListener([this](IUIMenu* m) { ... });
//     // dropping closed_ (or its owner) ends the registration; Disconnect() ends it at once
//     button->onClick.AddListener(callback).Detach();  // lives as long as the button's list
//
// - A connection is move-only; it ends its registration when dropped, moved over or disconnected.
//   It may outlive its list: ending it is then a no-op.
// - Invoke calls the listeners in the order they were added. A listener added during an invocation
//   is first called by the next one; a listener ended during an invocation is not called after
//   that, in that invocation either.
// - Lists may be used from several threads (the log is); a listener is called on the invoking
//   thread, outside the list's lock, so it may add or end listeners, its own included.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct ConnectionSlot {
    std::atomic<bool> connected{true};
};
}  // namespace detail

class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::ConnectionSlot> slot) : slot_(std::move(slot)) {}
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Ends the registration; harmless when it has ended or the list is gone.
    void Disconnect() {
        if (auto slot = std::exchange(slot_, {}).lock()) slot->connected = false;
    }
    // Lets go of the handle and leaves the listener registered for as long as its list lives.
    void Detach() { slot_.reset(); }
    bool connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::ConnectionSlot> slot_;
};

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    Connection AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->listener = std::move(listener);
        std::lock_guard lock(mutex_);
        Prune();
        entries_.push_back(entry);
        return Connection(std::weak_ptr<detail::ConnectionSlot>(entry));
    }
    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        for (auto& e : entries_) e->connected = false;
        entries_.clear();
    }
    int listenerCount() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& e : entries_) n += e->connected ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            Prune();
            snapshot = entries_;
        }
        for (auto& e : snapshot)
            if (e->connected) e->listener(args...);
    }

private:
    struct Entry : detail::ConnectionSlot {
        Listener listener;  // kept until the entry goes: an invocation on another thread may be in it
    };
    void Prune() const {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->connected; });
    }

    mutable std::mutex mutex_;
    mutable std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
