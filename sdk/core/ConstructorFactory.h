#pragma once
// The SDK's factory interface, and the factory that makes objects by calling a
// constructor with stored arguments.

#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

namespace pivotra {

template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T Create() = 0;
};

namespace detail {
template <class T>
struct PointerTraits {
    static constexpr bool isPointer = false;
};
template <class X>
struct PointerTraits<std::shared_ptr<X>> {
    static constexpr bool isPointer = true;
    template <class C, class... A>
    static std::shared_ptr<X> Make(A&&... a) {
        return std::make_shared<C>(std::forward<A>(a)...);
    }
};
template <class X>
struct PointerTraits<std::unique_ptr<X>> {
    static constexpr bool isPointer = true;
    template <class C, class... A>
    static std::unique_ptr<X> Make(A&&... a) {
        return std::make_unique<C>(std::forward<A>(a)...);
    }
};

template <class T, class Made>
struct MadeClass {
    using type = Made;
};
template <class T>
struct MadeClass<T, void> {
    using type = T;
};
template <class X>
struct MadeClass<std::shared_ptr<X>, void> {
    using type = X;
};
template <class X>
struct MadeClass<std::unique_ptr<X>, void> {
    using type = X;
};
}  // namespace detail

// T is the product: a value type, or a std::shared_ptr / std::unique_ptr to the made
// class. `Made` is the class whose constructor runs: T itself, or for a pointer the
// pointee unless another (derived) class is named.
template <class T, class Made = void>
class ConstructorFactory final : public IFactory<T> {
public:
    using MadeType = typename detail::MadeClass<T, Made>::type;

    // The constructor taking exactly these arguments (copied now, passed on every Create);
    // replaces earlier arguments.
    template <class... A>
    ConstructorFactory& WithArgs(A... args) {
        make_ = [stored = std::make_tuple(std::move(args)...)] {
            return std::apply([](const auto&... a) { return Construct(a...); }, stored);
        };
        return *this;
    }

    // Without WithArgs, the parameterless constructor.
    T Create() override {
        if (make_) return make_();
        if constexpr (std::is_default_constructible_v<MadeType>)
            return Construct();
        else
            throw std::logic_error("ConstructorFactory: the class has no parameterless constructor");
    }

private:
    template <class... A>
    static T Construct(const A&... a) {
        if constexpr (detail::PointerTraits<T>::isPointer)
            return detail::PointerTraits<T>::template Make<MadeType>(a...);
        else
            return T(MadeType(a...));
    }
    std::function<T()> make_;
};

}  // namespace pivotra
