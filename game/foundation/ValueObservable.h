#pragma once
// A value that calls its observers on every assignment, also when the new value equals
// the old one. Observers take no argument; they read Value() themselves.
//
//     ValueObservable<int> price(10);
//     price.Subscribe({this, &PriceText::Refresh});
//     price.SetValue(12);   // Refresh runs
//
// SetValue takes the current observers, stores the value, then calls each observer of that set in
// subscription order: observers added during the calls are first called at the next assignment,
// observers removed during them are still called in this one.
#include <memory>
#include <utility>
#include <vector>

#include "game/foundation/Action.h"
#include "game/foundation/Game.h"

namespace game {

template <class T>
class ValueObservable {
public:
    using Observer = Action<>;

    explicit ValueObservable(T value = T{}) : _value(std::move(value)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        std::shared_ptr<const std::vector<Observer>> observers = observers_;  // the set of step 1
        _value = std::move(value);
        if (!observers) return;
        for (const Observer& o : *observers) o();
    }

    // Appends `onChange` to the observers (the same observer twice is called twice). An empty
    // callback is ignored.
    void Subscribe(Observer onChange) {
        if (!onChange) return;
        auto next = observers_ ? std::make_shared<std::vector<Observer>>(*observers_)
                               : std::make_shared<std::vector<Observer>>();
        next->push_back(std::move(onChange));
        observers_ = std::move(next);
    }
    // Removes the most recently added occurrence of `onChange` (equality as in Action.h), if any.
    void UnSubscribe(const Observer& onChange) {
        if (!observers_) return;
        for (size_t i = observers_->size(); i-- > 0;) {
            if ((*observers_)[i] == onChange) {
                auto next = std::make_shared<std::vector<Observer>>(*observers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                observers_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }
    // Removes all observers.
    void Reset() { observers_.reset(); }

    int ObserverCount() const { return observers_ ? static_cast<int>(observers_->size()) : 0; }

private:
    // Copied on change, never changed in place, so an assignment in progress keeps its own set.
    std::shared_ptr<const std::vector<Observer>> observers_;
    T _value;
};

}  // namespace game
