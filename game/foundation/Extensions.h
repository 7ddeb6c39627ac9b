#pragma once
// Small stateless helpers, and the operations that combine observable values.
//
// Extensions is a namespace, not a class, so that other Parts add their own operations to it in
// their own headers (localization's Localize and SetLocalizedText); call them as Extensions::Name(...).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/foundation/Action.h"
#include "game/foundation/Game.h"
#include "game/foundation/ValueObservable.h"

namespace game::Extensions {

// ---- Observable values. Lists hold pointers to the observables (or the observables).

namespace detail {
template <class E>
auto& Deref(E& e) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<E>>)
        return *e;
    else
        return e;
}
}  // namespace detail

// Subscribe(action) on every element, in list order (the same Action, so UnSubscribe(action) on an
// element removes it again).
template <class List>
void SubscribeAll(List& list, const Action<>& action) {
    for (auto& e : list) detail::Deref(e).Subscribe(action);
}
template <class T>
void SubscribeAll(std::initializer_list<ValueObservable<T>*> list, const Action<>& action) {
    for (auto* e : list) e->Subscribe(action);
}

// Counts the elements that are true now, then subscribes one observer to each element (in list
// order); every notification of any element adds 1 to the count, and `action` runs at the
// notification that makes the count exactly equal to the list length. The count counts
// notifications, not distinct true values, and never goes down; when all elements are true at the
// call (or the list is empty) `action` never runs.
template <class List>
void WhenAll(List& list, Action<> action) {
    int size = 0;
    auto counter = std::make_shared<int>(0);
    for (auto& e : list) {
        ++size;
        if (detail::Deref(e).Value()) ++*counter;
    }
    for (auto& e : list)
        detail::Deref(e).Subscribe([counter, size, action] {
            if (++*counter == size) action();
        });
}
inline void WhenAll(std::initializer_list<ValueObservable<bool>*> list, Action<> action) {
    std::vector<ValueObservable<bool>*> v(list);
    WhenAll(v, std::move(action));
}

// Calls `action` at each notification of `observable` while its value equals `value`; never at
// subscription time, even when the value already matches.
inline void WhenEqual(ValueObservable<int>& observable, int value, Action<> action) {
    ValueObservable<int>* o = &observable;
    observable.Subscribe([o, value, action] {
        if (o->Value() == value) action();
    });
}

// ---- Vectors: each returns a new vector.

inline Vector2 ToVector2(const Vector3& vec, bool zToY = true) {
    return zToY ? Vector2(vec.x, vec.z) : Vector2(vec.x, vec.y);
}
inline Vector3 ToVector3(const Vector2& vec, float z = 0.0f) {
    return Vector3(vec.x, vec.y, z);
}
// The 2D y goes to z: (x, y, vec.y).
inline Vector3 ToVector3Z(const Vector2& vec, float y = 0.0f) {
    return Vector3(vec.x, y, vec.y);
}
inline Vector3 SwapXZ(const Vector3& vec) {
    return Vector3(vec.z, vec.y, vec.x);
}
inline Vector3 SwapXY(const Vector3& vec) {
    return Vector3(vec.y, vec.x, vec.z);
}
inline Vector3 SwapYZ(const Vector3& vec) {
    return Vector3(vec.x, vec.z, vec.y);
}
inline Vector3 ChangeX(const Vector3& vec, float x = 0.0f) {
    return Vector3(x, vec.y, vec.z);
}
inline Vector3 ChangeY(const Vector3& vec, float y = 0.0f) {
    return Vector3(vec.x, y, vec.z);
}
inline Vector3 ChangeZ(const Vector3& vec, float z = 0.0f) {
    return Vector3(vec.x, vec.y, z);
}

// ---- Numbers and colours.

// Rounds toward zero: 2.7 gives 2, -2.7 gives -2.
int RoundSinged(float number);
// Red from bits 16-23, green 8-15, blue 0-7, alpha 24-31 (unsigned); each channel is the byte value
// itself as a float from 0 to 255, not divided by 255.
Color ToColor(std::int32_t HexVal);
// Each channel times 255, truncated toward zero; blue + green*256 + red*65536 + alpha*16777216 as a
// 32-bit integer (a channel above 1 carries into the next byte). 0xAARRGGBB for channels in 0..1.
std::int32_t ToHex(const Color& color);

// ---- Collections. Random numbers come from the engine's generator (integers exclude the top).

// The value under `key`, or the type's empty value (0, null, "") when the key is absent.
template <class Map, class Key>
typename Map::mapped_type Get(const Map& dict, const Key& key) {
    auto it = dict.find(key);
    if (it == dict.end()) return typename Map::mapped_type{};
    return it->second;
}

namespace detail {
[[noreturn]] void ThrowIndexOutOfRange();
template <class C>
int Count(const C& c) {
    return static_cast<int>(std::size(c));
}
}  // namespace detail

// (index, element) for a uniformly drawn index in [0, count). An empty collection throws
// std::out_of_range.
template <class C>
auto GetRandom(const C& collection) -> std::pair<int, std::remove_cvref_t<decltype(collection[0])>> {
    int n = detail::Count(collection);
    if (n <= 0) detail::ThrowIndexOutOfRange();
    int index = engine::Random::Range(0, n);
    return {index, collection[static_cast<size_t>(index)]};
}

// The element at a uniformly drawn index. An empty collection throws std::out_of_range.
template <class C>
auto GetRandomValue(const C& collection) -> std::remove_cvref_t<decltype(collection[0])> {
    int n = detail::Count(collection);
    if (n <= 0) detail::ThrowIndexOutOfRange();
    return collection[static_cast<size_t>(engine::Random::Range(0, n))];
}

// A uniformly drawn index in [0, count) that is not in `exclusive`: one draw when `exclusive` is
// empty, otherwise draws until the index is not excluded. The caller leaves at least one index
// free; when none is, an error is logged and -1 returned instead of drawing for ever.
int RandomIndexExcluding(int count, const std::vector<int>& exclusive);
template <class C>
int GetRandomIndex(const C& collection, const std::vector<int>& exclusive) {
    return RandomIndexExcluding(detail::Count(collection), exclusive);
}

// min(count, size) pairs (index, element) with distinct indices, in the order drawn: from the list
// of all indices, each entry draws a position in what remains and takes the index there.
template <class C>
auto GetRandomCollection(const C& collection, int count)
    -> std::vector<std::pair<int, std::remove_cvref_t<decltype(collection[0])>>> {
    std::vector<std::pair<int, std::remove_cvref_t<decltype(collection[0])>>> out;
    int n = detail::Count(collection);
    std::vector<int> remaining;
    remaining.reserve(static_cast<size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) remaining.push_back(i);
    int take = count < n ? count : n;
    for (int k = 0; k < take; ++k) {
        int position = engine::Random::Range(0, static_cast<int>(remaining.size()));
        int index = remaining[static_cast<size_t>(position)];
        remaining.erase(remaining.begin() + position);
        out.emplace_back(index, collection[static_cast<size_t>(index)]);
    }
    return out;
}

// ---- Transforms. Children in the engine's child order; the parent itself is never visited.

// The first descendant named exactly `childName`, depth first in pre-order (a child before its own
// children, its whole subtree before its next sibling); null when none.
Transform* RecursiveFindChild(const Transform* parent, std::string_view childName);
// `action` on every descendant, in the same pre-order.
void RecursiveIterateChildes(const Transform* parent, const std::function<void(Transform*)>& action);
// `action` on each direct child with its index, reading the child count anew at each step.
void IterateChildes(const Transform* parent, const std::function<void(Transform*, int)>& action);
// The direct children, in order.
std::vector<Transform*> GetChildes(const Transform* parent);

// ---- Time.

// A span of `value` seconds, rounded to whole milliseconds (half away from zero), for one-shot
// timers: Observable::Timer(Extensions::sec(0.3f)).
std::chrono::milliseconds sec(int value);
std::chrono::milliseconds sec(float value);
std::chrono::milliseconds sec(double value);

// C++ keeps no call stack to walk at run time, so the caller passes where it was called from: a
// method that wants the class of its own caller takes a std::source_location defaulted to
// std::source_location::current() and hands it on:
//
//     void Tracker::Report(std::source_location from = std::source_location::current()) {
//         Debug::Log("report from " + Extensions::NameOfCallingClass(from));
//     }
//
// The result is the scope that declares the calling function ("game::Menus::GUIManager" for a
// method of that class; a namespace for a free function, which C++ cannot tell from a class by
// name), or the function's own name for a function at global scope. Lambdas count as the function
// they are written in. Empty when the compiler gives no function name.
std::string NameOfCallingClass(const std::source_location& caller);
// The scope part of a compiler's function signature (what NameOfCallingClass reads), exposed for tests.
std::string ScopeOfFunctionSignature(std::string_view signature);

}  // namespace game::Extensions
