#pragma once
// A list that is walked while the callbacks of its entries change it: they add entries and end
// any entry, the one being visited included. The runners of timers, routines, tweens and repeating
// calls keep their work in one.
//
// - Entries are held by pointer, so an entry stays put while the list grows under a walk.
// - Ending an entry only marks it (its `ended` flag); the marked entries are dropped once no walk
//   is running, never under one, so an index or a pointer taken in a walk stays good to its end.
// - A walk visits the entries in the order they were added, those added during the walk included,
//   and skips the ended ones. Walks may nest (a callback that walks the same list).
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// T may be incomplete where the list is declared; it needs a `bool ended` where the list is used.
template <class T, class Ptr = std::shared_ptr<T>>
class ReentrantList {
public:
    ReentrantList() = default;
    ReentrantList(const ReentrantList&) = delete;
    ReentrantList& operator=(const ReentrantList&) = delete;

    T& Add(Ptr entry) {
        T& added = *entry;
        entries_.push_back(std::move(entry));
        return added;
    }

    // Marks the entry ended; false when it already was. The caller does the rest of the ending.
    bool End(T& entry) {
        static_assert(std::is_same_v<decltype(entry.ended), bool>, "an entry needs a `bool ended`");
        if (entry.ended) return false;
        entry.ended = true;
        ++ended_;
        return true;
    }

    // Calls visit(T&) on every entry not yet ended; visit may add and end entries.
    template <class F>
    void Walk(F&& visit) {
        WalkGuard guard(*this);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            T* entry = entries_[i].get();
            if (!entry->ended) visit(*entry);
        }
    }

    // Every entry the list holds, ended ones included, for reading.
    const std::vector<Ptr>& entries() const { return entries_; }
    // Entries not yet ended.
    int count() const { return static_cast<int>(entries_.size()) - ended_; }
    bool walking() const { return walking_ > 0; }

    // Drops the ended entries, unless a walk is running (its end does it then).
    void Compact() {
        if (walking_ || ended_ == 0) return;
        auto live =
            std::stable_partition(entries_.begin(), entries_.end(), [](const Ptr& e) { return !e->ended; });
        std::vector<Ptr> dropped(std::make_move_iterator(live), std::make_move_iterator(entries_.end()));
        entries_.erase(live, entries_.end());
        ended_ = 0;
        // The dropped entries go last: their callbacks' destructors may end or add entries.
    }

private:
    struct WalkGuard {
        explicit WalkGuard(ReentrantList& l) : list(l) { ++list.walking_; }
        ~WalkGuard() {
            --list.walking_;
            list.Compact();
        }
        ReentrantList& list;
    };

    std::vector<Ptr> entries_;
    int ended_ = 0;
    int walking_ = 0;
};

}  // namespace engine
