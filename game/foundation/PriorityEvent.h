#pragma once
// Events whose subscribers are called by descending priority, first come first among
// equals. PriorityEvent<> takes callbacks without arguments, PriorityEvent<T> callbacks taking a T.
// GlobalEvent<...> is the same behaviour under a type of its own, which marks a game-wide event
// (EventableComponent never disposes one).
//
//     EventManager::OnStartGame.Subscribe({this, &PlayerController::StartMove});
//     EventManager::OnEndGame.Subscribe({this, &GameManager::OnEndGame});   // takes EndGameStatus
//     onHit.Invoke();
//
// Invoke walks the list by position, reading its length anew at each step, without a copy: a
// subscription made during the pass that lands after the current position is called in the same
// pass; removing the current or an earlier pair shifts the later ones forward, so the pair that
// moves into the current position is skipped in this pass; Dispose during the pass ends it after
// the current callback. A callback that throws ends the pass (the exception goes to the caller).
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/Action.h"
#include "game/foundation/IDisposable.h"

namespace game {

template <class... Args>
class PriorityEvent : public IDisposable {
public:
    using Callback = Action<Args...>;

    PriorityEvent() = default;
    ~PriorityEvent() override = default;

    // No operation of the game sets or reads it.
    std::string ownerClassName;

    // Inserts the pair before the first pair of a strictly lower priority, else at the end. The same
    // callback subscribed twice gives two entries. An empty callback is ignored.
    void Subscribe(Callback callback, int priority = 0) {
        if (!callback) return;
        for (size_t i = 0; i < subscribersList.size(); ++i) {
            if (subscribersList[i].second < priority) {
                subscribersList.insert(subscribersList.begin() + static_cast<std::ptrdiff_t>(i),
                                       {std::move(callback), priority});
                return;
            }
        }
        subscribersList.emplace_back(std::move(callback), priority);
    }

    // Removes every pair whose callback equals `callback` (see Action.h); nothing when there is none.
    void Unsubscribe(const Callback& callback) {
        std::erase_if(subscribersList, [&](const auto& pair) { return pair.first == callback; });
    }

    // Removes all pairs; the event stays usable.
    void Dispose() override { subscribersList.clear(); }

    // Calls the callbacks in list order, each with `args`.
    virtual void Invoke(Args... args) {
        for (size_t position = 0; position < subscribersList.size(); ++position) {
            Callback callback = subscribersList[position].first;  // the pair may go during the call
            callback(args...);
        }
    }

    int Count() const { return static_cast<int>(subscribersList.size()); }
    const std::vector<std::pair<Callback, int>>& subscribers() const { return subscribersList; }

protected:
    // Pairs (callback, priority); priorities never increase along the list.
    std::vector<std::pair<Callback, int>> subscribersList;
};

// A game-wide event: exactly the behaviour of PriorityEvent, under its own type.
template <class... Args>
class GlobalEvent : public PriorityEvent<Args...> {
public:
    void Dispose() override { PriorityEvent<Args...>::Dispose(); }
    void Invoke(Args... args) override { PriorityEvent<Args...>::Invoke(args...); }
};

}  // namespace game
