#pragma once
// One entry of the stored settings (engine/io/PlayerPrefs.h) mirrored in an observable
// value. The record format:
//   int          stored as an integer; reads the integer, or the default when absent
//   float        stored as a float; reads the float, or the default
//   std::string  stored as a text; reads the text, or the default
//   bool         stored as the integer 1 (true) or 0 (false); reads true exactly when the stored
//                integer is 1, the default when absent
//   other types  nothing is written; reads the in-memory value
// An entry stored with another type reads as absent. An int may have a range: a stored value
// outside it reads as the nearest bound (logged once per key and value) and stays stored as it is
// until the game sets the value, which is kept inside the range too.
//
//     PrefsValue<int> CoinsCount{"CoinsCount", 0};        // a field: no store access yet
//     CoinsCount.Value();                                 // first read: loads, notifies observers
//     CoinsCount.SetValue(CoinsCount.Value() + 5);       // notifies, then writes the store
//     CoinsCount.GetObservable().Subscribe({this, &CoinsText::Refresh});
#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "game/foundation/Game.h"
#include "game/foundation/ValueObservable.h"

namespace game {

// `value` within [min, max]; a stored value outside is logged once per key and value.
int BoundStoredInt(const std::string& key, int value, int min, int max);

template <class T>
class PrefsValue {
public:
    // Does not touch the store.
    PrefsValue(std::string key, T defaultValue)
        : key(std::move(key)), defaultValue(defaultValue), _value(std::move(defaultValue)) {}
    // An int from `min` to `max`.
    PrefsValue(std::string key, T defaultValue, int min, int max) requires std::is_same_v<T, int>
        : key(std::move(key)),
          defaultValue(defaultValue),
          min_(min),
          max_(max),
          _value(std::move(defaultValue)) {}

    // The first read loads the stored entry (absent: the default) into the observable, which
    // notifies its observers; later reads return the observable's value.
    const T& Value() {
        if (!isLoaded) {
            isLoaded = true;
            _value.SetValue(Read());
        }
        return _value.Value();
    }
    // Assigns the observable (observers are notified first), then writes the store. Does not
    // change isLoaded: a first read after a set reads back what was written and notifies again.
    void SetValue(T value) {
        if constexpr (std::is_same_v<T, int>) value = std::clamp(value, min_, max_);
        _value.SetValue(std::move(value));
        Write(_value.Value());
    }
    // Sets a value outright (a configured override): at the next save it replaces what another
    // game sharing the settings file stored, whatever the key's merge rule (engine/io/PrefsMerge.h).
    void SetAbsolute(T value) {
        SetValue(std::move(value));
        engine::PlayerPrefs::MarkAbsolute(key);
    }

    // The observable itself: assigning through it changes the in-memory value only.
    ValueObservable<T>& GetObservable() { return _value; }

    const std::string& Key() const { return key; }
    bool IsLoaded() const { return isLoaded; }

    // `count` values with the keys name_0, name_1, ... and the given default; none for count <= 0.
    static std::vector<PrefsValue> CreateArray(const std::string& name, const T& defaultValue, int count) {
        std::vector<PrefsValue> out;
        if (count <= 0) return out;
        out.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) out.emplace_back(name + "_" + std::to_string(i), defaultValue);
        return out;
    }

private:
    T Read() const {
        if constexpr (std::is_same_v<T, int>) {
            return BoundStoredInt(key, engine::PlayerPrefs::GetInt(key, defaultValue), min_, max_);
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::PlayerPrefs::GetFloat(key, defaultValue);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return engine::PlayerPrefs::GetString(key, defaultValue);
        } else if constexpr (std::is_same_v<T, bool>) {
            return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
        } else {
            return _value.Value();
        }
    }
    void Write(const T& value) const {
        if constexpr (std::is_same_v<T, int>) {
            engine::PlayerPrefs::SetInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            engine::PlayerPrefs::SetFloat(key, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            engine::PlayerPrefs::SetString(key, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
        } else {
            (void)value;  // not a stored type: nothing is written
        }
    }

    std::string key;
    bool isLoaded = false;
    T defaultValue;
    int min_ = INT_MIN, max_ = INT_MAX;  // for an int
    ValueObservable<T> _value;
};

}  // namespace game
