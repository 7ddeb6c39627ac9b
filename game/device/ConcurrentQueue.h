#pragma once
#include <mutex>
#include <utility>
#include <vector>

namespace game {

// A first-in-first-out queue shared between threads under one lock.
template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(queueLock);
        queue.push_back(std::move(item));
    }
    bool TryDequeue(T& result) {
        std::lock_guard lock(queueLock);
        if (queue.empty()) {
            result = T{};
            return false;
        }
        result = std::move(queue.front());
        queue.erase(queue.begin());
        return true;
    }
    // Everything queued so far, in order, at once: a reader that drains a batch per frame cannot be
    // kept busy by writers that never stop.
    std::vector<T> TakeAll() {
        std::vector<T> batch;
        std::lock_guard lock(queueLock);
        batch.swap(queue);
        return batch;
    }

private:
    std::vector<T> queue;
    std::mutex queueLock;
};

}  // namespace game
