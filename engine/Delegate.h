#pragma once
// A callable with an identity, so that a listener can be removed by naming it again:
// two delegates bound to the same object and member function (or to the same free
// function) compare equal; a delegate made from a lambda or other callable equals only
// its own copies. A delegate does not own the object it is bound to.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = R (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: an empty delegate, as a null function pointer

    Delegate(Function fn) {  // NOLINT: free functions convert implicitly
        if (!fn) return;
        call_ = std::make_shared<const std::function<R(Args...)>>(fn);
        Identify(&kBinding<Function>, nullptr, fn);
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(T* object, R (C::*method)(Args...)) {
        if (!object || !method) return;
        C* self = object;
        call_ = std::make_shared<const std::function<R(Args...)>>(
            [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); });
        Identify(&kBinding<decltype(method)>, self, method);
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(const T* object, R (C::*method)(Args...) const) {
        if (!object || !method) return;
        const C* self = object;
        call_ = std::make_shared<const std::function<R(Args...)>>(
            [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); });
        Identify(&kBinding<decltype(method)>, self, method);
    }

    // Any other callable (lambda, functor, std::function): its identity is this
    // delegate and its copies.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& f)  // NOLINT: callables convert implicitly, like the original's method groups
        : call_(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(f))) {
        if (!*call_) call_.reset();  // an empty std::function makes an empty delegate
    }

    // A delegate that runs `call` and is the same delegate as `identity`, one of another
    // signature: an adapter compares, and so is removed, as what it adapts. Empty when
    // `identity` is.
    template <class Sig, class F>
    static Delegate Adapting(const Delegate<Sig>& identity, F&& call) {
        Delegate adapted;
        if (!identity) return adapted;
        adapted.call_ = std::make_shared<const std::function<R(Args...)>>(std::forward<F>(call));
        if (identity.binding_) {
            adapted.binding_ = identity.binding_;
            adapted.object_ = identity.object_;
            adapted.method_ = identity.method_;
        } else {
            adapted.binding_ = &kAdapted;
            adapted.object_ = identity.call_.get();
        }
        return adapted;
    }

    R operator()(Args... args) const {
        if (!call_) throw std::bad_function_call();
        return (*call_)(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return call_ != nullptr; }

    // The object a member delegate is bound to, else null.
    const void* target() const { return binding_ == &kAdapted ? nullptr : object_; }

    bool operator==(const Delegate& o) const {
        if (binding_ || o.binding_)
            return binding_ == o.binding_ && object_ == o.object_ && method_ == o.method_;
        return call_ == o.call_;
    }
    bool operator==(std::nullptr_t) const { return !call_; }

private:
    template <class>
    friend class Delegate;

    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    // The binding of an adapted callable, whose identity is the adapted one's call_.
    static inline const char kAdapted = 0;
    // One address per kind of binding, so equal bytes of different pointer types differ.
    template <class M>
    static inline const char kBinding = 0;

    template <class M>
    void Identify(const char* binding, const void* object, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "member pointer larger than expected");
        binding_ = binding;
        object_ = object;
        std::memcpy(method_.data(), &method, sizeof(M));
    }

    std::shared_ptr<const std::function<R(Args...)>> call_;
    const char* binding_ = nullptr;  // null for callables, whose identity is call_
    const void* object_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
};

}  // namespace engine
