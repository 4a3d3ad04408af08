#pragma once
// Base of the managers that are plain objects: the first Instance() creates the one T,
// and joins ProcessState so that one reset forgets it. Reset forgets it and the next read
// makes a fresh one.
//
// Instance() hands it out shared by default: callers that still hold the old one keep it
// alive, so a manager may reset itself mid-call. With Handout::Reference it hands out T&,
// for managers whose callers write `X::Instance().Call()`; a reset destroys that one.
//
// A T that is not simply default-made (settings read from a file) declares
// `static std::unique_ptr<T> Make()` (or shared), which the first Instance() calls; what
// it throws reaches the caller and the slot stays empty. Replace puts a ready-made one in
// the slot (tests, a command line). Engine thread only.

#include <memory>
#include <utility>
#include <typeinfo>

#include "core/ProcessState.h"

namespace game {

enum class Handout { Shared, Reference };

template <class T, Handout H = Handout::Shared>
class PlainSingleton {
public:
    static decltype(auto) Instance() {
        if (!InstanceSlot()) {
            JoinOnce();
            if constexpr (requires { T::Make(); })
                InstanceSlot() = T::Make();
            else
                InstanceSlot() = std::make_shared<T>();
        }
        if constexpr (H == Handout::Shared)
            return std::shared_ptr<T>(InstanceSlot());
        else
            return static_cast<T&>(*InstanceSlot());
    }
    // Whether the one T exists (without making it).
    static bool HasInstance() { return InstanceSlot() != nullptr; }
    static void Reset() {
        // Released after the slot is empty: its destructor may ask for a new one.
        auto old = std::move(InstanceSlot());
    }
    // Null forgets the one T, as Reset does.
    static void Replace(std::shared_ptr<T> instance) {
        JoinOnce();
        auto old = std::exchange(InstanceSlot(), std::move(instance));
    }

protected:
    PlainSingleton() = default;

private:
    static void JoinOnce() { [[maybe_unused]] static const bool joined = ProcessState::Join(typeid(T).name(), &Reset); }
    // Never destroyed: what the one T takes off in its destructor (listeners on the event
    // bus) may be gone by the time static objects are.
    static std::shared_ptr<T>& InstanceSlot() {
        static auto* slot = new std::shared_ptr<T>();
        return *slot;
    }
};

}  // namespace game
