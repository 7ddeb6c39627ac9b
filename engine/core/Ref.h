#pragma once
// Ref<T>: a weak reference to a world object. It reads as empty once the object is destroyed,
// which is the engine's liveness test: `if (ref)` is true only while the object lives.
#include <compare>
#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From an object, or from an interface implemented by one (the owner gives the liveness). No
    // constraint on T here: a compiler may settle one where T is still incomplete and keep the
    // answer for the whole file; the body asks only where it is used, with T complete.
    Ref(T* p) : ptr_(p), token_(p ? p->liveToken() : nullptr) {
        static_assert(std::derived_from<T, Object>, "Ref(T*) needs an engine object; pass the owner too");
    }
    Ref(T* p, const Object* owner) : ptr_(p), token_(p && owner ? owner->liveToken() : nullptr) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), token_(other.get() ? other.token() : nullptr) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    const std::shared_ptr<detail::LiveToken>& token() const { return token_; }

    // A destroyed object compares equal to null, as the liveness test reads (defined here, found
    // only through a Ref operand).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LiveToken> token_;
};

}  // namespace engine
