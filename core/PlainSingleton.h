#pragma once
// Base of the managers that are plain objects: the first Instance() creates the one T,
// and joins ProcessState so that one reset forgets it. Reset forgets it and the next read
// makes a fresh one.
//
// Instance() hands it out shared by default: callers that still hold the old one keep it
// alive, so a manager may reset itself mid-call. With Handout::Reference it hands out T&,
// for managers whose callers write `X::Instance().Call()`; a reset destroys that one.
// Engine thread only.

#include <memory>
#include <typeinfo>

#include "core/ProcessState.h"

namespace game {

enum class Handout { Shared, Reference };

template <class T, Handout H = Handout::Shared>
class PlainSingleton {
public:
    static decltype(auto) Instance() {
        if (!s_instance) {
            [[maybe_unused]] static const bool joined = ProcessState::Join(typeid(T).name(), &Reset);
            s_instance = std::make_shared<T>();
        }
        if constexpr (H == Handout::Shared)
            return std::shared_ptr<T>(s_instance);
        else
            return static_cast<T&>(*s_instance);
    }
    // Whether the one T exists (without making it).
    static bool HasInstance() { return s_instance != nullptr; }
    static void Reset() {
        // Released after the slot is empty: its destructor may ask for a new one.
        auto old = std::move(s_instance);
    }

protected:
    PlainSingleton() = default;

private:
    static inline std::shared_ptr<T> s_instance;
};

}  // namespace game
