#pragma once
// Who a registration with a lower layer belongs to (a provided service, a push handler,
// an event listener), so that everything one component or manager registered goes in one
// call: Services::RemoveAllFor(owner), or the destruction of its OwnerToken.
//
//   class MyMgr : public ComponentSingleton<MyMgr> {
//       OwnerToken _owner{this};                        // last registrations go with it
//       void Awake() { Services::Provide<IGuide>(*this, _owner); }
//   };
//
// An owner is the address of the whole object, whichever base or pointer it was made
// from, so a manager seen through two of its interfaces is one owner. Engine thread only.

#include <cstddef>
#include <functional>
#include <type_traits>

namespace game {

class Owner {
public:
    // Implicit: `this` is the usual owner.
    template <class T>
        requires(!std::is_void_v<T>)
    Owner(const T* object) noexcept : p_(Normalise(object)) {}  // NOLINT
    // An untyped address cannot be normalised, so it cannot name an owner.
    Owner(const void*) = delete;
    Owner(std::nullptr_t) = delete;

    const void* get() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(Owner a, Owner b) noexcept { return a.p_ == b.p_; }

    // An owner made from an address that is already the whole object's (stored owners).
    static Owner FromAddress(const void* whole) noexcept { return Owner(whole, 0); }

private:
    Owner(const void* whole, int) noexcept : p_(whole) {}
    template <class T>
    static const void* Normalise(const T* object) noexcept {
        if constexpr (std::is_polymorphic_v<T>)
            return object ? dynamic_cast<const void*>(object) : nullptr;
        else
            return object;
    }
    const void* p_;
};

// One per component or manager, as a member: when it goes, so does everything registered
// under its object. A copy (a component instantiated from a prefab) stands for the copy's
// object, found at the same distance from the token.
class OwnerToken {
public:
    template <class T>
        requires(!std::is_void_v<T>)
    explicit OwnerToken(const T* self) noexcept
        : offset_(reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(self)),
          normalise_([](const void* p) { return Owner(static_cast<const T*>(p)).get(); }) {}
    OwnerToken(const OwnerToken& other) noexcept : offset_(other.offset_), normalise_(other.normalise_) {}
    OwnerToken& operator=(const OwnerToken&) noexcept { return *this; }  // stays its own object's
    ~OwnerToken();

    // Normalised on first use, once the object is whole; kept for the destructor, when it
    // no longer is.
    operator Owner() const noexcept {  // NOLINT
        if (!cached_) cached_ = normalise_(reinterpret_cast<const char*>(this) - offset_);
        return Owner::FromAddress(cached_);
    }

private:
    std::ptrdiff_t offset_;
    const void* (*normalise_)(const void*);
    mutable const void* cached_ = nullptr;
};

}  // namespace game

template <>
struct std::hash<game::Owner> {
    std::size_t operator()(game::Owner o) const noexcept { return std::hash<const void*>()(o.get()); }
};
