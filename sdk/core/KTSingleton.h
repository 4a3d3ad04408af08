#pragma once
// A process-wide registry holding one instance per class, made on first request. When
// two threads ask for a missing class at once, both may make one; every caller gets
// the one that was stored. Makers run outside the registry's lock, so a constructor
// may itself ask for other singletons.

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "sdk/core/ConstructorFactory.h"

namespace pivotra {

class KTSingleton {
public:
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        return GetInstance<T>([](std::type_index) { return std::make_shared<T>(); });
    }
    template <class T>
    static std::shared_ptr<T> GetInstance(IFactory<std::shared_ptr<T>>& factory) {
        return GetInstance<T>([&factory](std::type_index) { return factory.Create(); });
    }
    template <class T>
    static std::shared_ptr<T> GetInstance(const std::function<std::shared_ptr<T>(std::type_index)>& make) {
        if (auto found = Find(typeid(T))) return std::static_pointer_cast<T>(found);
        return std::static_pointer_cast<T>(Add(typeid(T), make(typeid(T))));
    }
    template <class T, class F>
        requires std::is_invocable_r_v<std::shared_ptr<T>, F&, std::type_index>
    static std::shared_ptr<T> GetInstance(F make) {
        return GetInstance<T>(std::function<std::shared_ptr<T>(std::type_index)>(std::move(make)));
    }

    // Removes T's entry and returns the instance, or null. The instance is not stopped.
    template <class T>
    static std::shared_ptr<T> DestroySingleton() {
        return std::static_pointer_cast<T>(Remove(typeid(T)));
    }
    template <class T>
    static bool HasInstance() {
        return Find(typeid(T)) != nullptr;
    }

    // Forgets every instance (tests).
    static void Reset();

private:
    static std::shared_ptr<void> Find(std::type_index type);
    // Stores `made` unless an instance got there first; returns the stored one.
    static std::shared_ptr<void> Add(std::type_index type, std::shared_ptr<void> made);
    static std::shared_ptr<void> Remove(std::type_index type);
};

}  // namespace pivotra
