#pragma once
// Base of every scene object and component. A destroyed object is deleted at the
// end of the frame; `Ref<T>` is a weak reference that turns null when that happens,
// which is how callers test whether an object they hold is still alive.

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
struct ObjectControl {
    Object* object;
};
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // True once Destroy has been called; the object lives until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    template <class T>
    friend class Ref;
    friend void Destroy(Object* object, double delaySeconds);

    std::shared_ptr<detail::ObjectControl> control_;
    int instanceId_;
    bool destroyPending_ = false;
};

// Marks an object (a GameObject with its children, or one component) for destruction
// at the end of the frame, or once `delaySeconds` of game time have passed.
void Destroy(Object* object, double delaySeconds = 0);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* object)          // NOLINT: a raw pointer converts, like the engine's references
        : ptr_(object), control_(object ? static_cast<const Object*>(object)->control_ : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : ptr_(o.get()), control_(o.get() ? o.control_ : nullptr) {}  // NOLINT

    T* get() const { return control_ && control_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectControl> control_;
};

}  // namespace engine
