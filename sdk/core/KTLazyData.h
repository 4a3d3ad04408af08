#pragma once
// A keyed store of values computed on first read from registered factories (device
// facts that are costly to obtain). Safe from any thread: a key's factory runs once,
// and a reader arriving meanwhile waits for the value it stores. A value read as
// another type than it was stored as throws std::bad_any_cast.

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "sdk/core/ConstructorFactory.h"

namespace pivotra {

class KTLazyData {
public:
    // The stored value, else the one `factory` makes (and stores).
    template <class T>
    T GetOrCreate(std::string_view key, IFactory<T>& factory) {
        return GetOrCreate<T>(key, [&factory] { return factory.Create(); });
    }
    template <class T, class F>
        requires std::is_invocable_r_v<T, F&>
    T GetOrCreate(std::string_view key, F factoryFunc) {
        Slot& slot = SlotFor(key);
        std::lock_guard lock(slot.mutex);
        if (!slot.value.has_value()) {
            slot.value = T(factoryFunc());
            slot.factory = nullptr;
        }
        return std::any_cast<T>(slot.value);
    }

    // The stored value, else the registered factory's (run once), else `defaultValue`.
    template <class T>
    T Get(std::string_view key, T defaultValue = T()) {
        Slot* slot = FindSlot(key);
        if (!slot) return defaultValue;
        std::lock_guard lock(slot->mutex);
        if (!slot->value.has_value()) {
            if (!slot->factory) return defaultValue;
            // A throwing factory stays registered, so a later read tries again.
            slot->value = slot->factory();
            slot->factory = nullptr;
        }
        return std::any_cast<T>(slot->value);
    }

    // Registers how to make `key`'s value; ignored when the key has a value or a
    // factory already (the first registration wins).
    template <class T>
    void AddLazy(std::string_view key, std::shared_ptr<IFactory<T>> factory) {
        AddLazy<T>(key, [factory] { return factory->Create(); });
    }
    template <class T, class F>
        requires std::is_invocable_r_v<T, F&>
    void AddLazy(std::string_view key, F factoryFunc) {
        Slot& slot = SlotFor(key);
        std::lock_guard lock(slot.mutex);
        if (slot.value.has_value() || slot.factory) return;
        slot.factory = [f = std::move(factoryFunc)]() mutable { return std::any(T(f())); };
    }

private:
    struct Slot {
        std::mutex mutex;
        std::any value;
        std::function<std::any()> factory;
    };

    Slot& SlotFor(std::string_view key) {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(std::string(key));
        if (it == slots_.end()) it = slots_.emplace(std::string(key), std::make_unique<Slot>()).first;
        return *it->second;
    }
    Slot* FindSlot(std::string_view key) {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(std::string(key));
        return it == slots_.end() ? nullptr : it->second.get();
    }

    std::mutex mutex_;
    // Slots are never removed, so a reference stays valid once the map lock is gone.
    std::unordered_map<std::string, std::unique_ptr<Slot>> slots_;
};

}  // namespace pivotra
