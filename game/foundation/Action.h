#pragma once
// Action<Args...>: a callback that can be compared, so that events and observable values can
// remove "the same function on the same object" (Unsubscribe, UnSubscribe).
//
// Equality follows what the callback is made from:
//   - a free function, a static member function or a lambda without captures: equal to every
//     Action made from the same function (for a lambda: the same lambda expression);
//       Action<> a = &Reset;            Action<> b = Reset;         // a == b
//   - a member function bound to an object: equal to every Action of the same member function on
//     the same object (a derived object and its base pointer are the same object);
//       Action<> c{this, &Hud::Refresh};                          // c == Action<>{this, &Hud::Refresh}
//   - any other callable (a lambda with captures, a std::function): one identity per Action made,
//     shared by its copies only; keep the Action to unsubscribe it later.
//       Action<int> d = [this](int v) { Show(v); };                // d == copy of d only
//   - Action<>::Tied(owner, callable): like the previous, but it does nothing once `owner` is
//     destroyed.
// A member function bound to an engine object (a component) does nothing once that object has been
// destroyed, instead of calling into freed memory; the engine's liveness test decides.
//
// An empty Action (default-made, or from nullptr) does nothing when called and equals only an empty
// Action.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "game/foundation/Game.h"

namespace game {

namespace detail {

template <class M>
struct MemberFunctionClass;
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...) const> {
    using type = const C;
};
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...) noexcept> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...) const noexcept> {
    using type = const C;
};

}  // namespace detail

template <class... Args>
class Action {
    struct Impl {
        virtual ~Impl() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool Same(const Impl& other) const = 0;
        virtual bool Alive() const { return true; }
    };

    using Function = void (*)(Args...);

    template <class P>  // a pointer to a function
    struct FunctionImpl final : Impl {
        explicit FunctionImpl(P f) : fn(f) {}
        P fn;
        void Call(Args... args) const override { fn(std::forward<Args>(args)...); }
        bool Same(const Impl& other) const override {
            auto* o = dynamic_cast<const FunctionImpl*>(&other);
            return o && o->fn == fn;
        }
    };

    template <class C, class M>
    struct MemberImpl final : Impl {
        MemberImpl(C* o, M m, std::shared_ptr<engine::detail::LiveToken> t)
            : object(o), method(m), token(std::move(t)) {}
        C* object;
        M method;
        std::shared_ptr<engine::detail::LiveToken> token;  // set when the object is an engine object
        bool Alive() const override { return !token || token->object != nullptr; }
        void Call(Args... args) const override {
            if (Alive()) std::invoke(method, object, std::forward<Args>(args)...);
        }
        bool Same(const Impl& other) const override {
            auto* o = dynamic_cast<const MemberImpl*>(&other);
            return o && o->object == object && o->method == method;
        }
    };

    template <class F>
    struct CallableImpl final : Impl {
        CallableImpl(F f, std::shared_ptr<engine::detail::LiveToken> t)
            : fn(std::move(f)), token(std::move(t)) {}
        mutable F fn;
        std::shared_ptr<engine::detail::LiveToken> token;  // Tied: the owner
        bool Alive() const override { return !token || token->object != nullptr; }
        void Call(Args... args) const override {
            if (Alive()) fn(std::forward<Args>(args)...);
        }
        bool Same(const Impl& other) const override { return &other == this; }
    };

    template <class O>
    static std::shared_ptr<engine::detail::LiveToken> TokenOf(O* object) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<O>>)
            return object ? object->liveToken() : nullptr;
        else
            return nullptr;
    }

public:
    Action() = default;
    Action(std::nullptr_t) {}

    // A member function of `object` (or of one of its bases).
    template <class O, class M>
    requires std::is_member_function_pointer_v<M> &&
        std::is_convertible_v<O*, typename detail::MemberFunctionClass<M>::type*>&&
            std::is_invocable_v<M, O*, Args...>
            Action(O* object, M method) {
        using C = typename detail::MemberFunctionClass<M>::type;
        if (object && method)
            impl_ = std::make_shared<MemberImpl<C, M>>(static_cast<C*>(object), method, TokenOf(object));
    }

    // A free function or a static member function (any result is ignored), or any other callable.
    // A lambda without captures counts as its function.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Action> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>) Action(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            D function = f;
            if (function) impl_ = std::make_shared<FunctionImpl<D>>(function);
        } else if constexpr (std::is_convertible_v<D, Function> && std::is_empty_v<D>) {
            impl_ = std::make_shared<FunctionImpl<Function>>(static_cast<Function>(f));
        } else {
            if constexpr (std::is_constructible_v<bool, const D&>)
                if (!static_cast<bool>(f)) return;  // an empty std::function
            impl_ = std::make_shared<CallableImpl<D>>(std::forward<F>(f), nullptr);
        }
    }

    // A callable that does nothing once `owner` is destroyed. A new identity, as for captures.
    template <class F>
    requires std::is_invocable_v < std::decay_t<F>
    &, Args... > static Action Tied(const engine::Object* owner, F&& f) {
        Action a;
        a.impl_ = std::make_shared<CallableImpl<std::decay_t<F>>>(std::forward<F>(f),
                                                                  owner ? owner->liveToken() : nullptr);
        return a;
    }

    // Calls the callback; nothing when empty or when its object is gone.
    void operator()(Args... args) const {
        if (impl_) impl_->Call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return impl_ != nullptr; }
    // False once the engine object it is bound (or tied) to has been destroyed.
    bool alive() const { return impl_ && impl_->Alive(); }

    friend bool operator==(const Action& a, const Action& b) {
        if (a.impl_ == b.impl_) return true;
        return a.impl_ && b.impl_ && a.impl_->Same(*b.impl_);
    }
    friend bool operator==(const Action& a, std::nullptr_t) { return !a.impl_; }

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace game
