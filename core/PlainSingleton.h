#pragma once
// Base of the managers that are plain objects: the first Instance() creates the one T.
// Reset forgets it and the next read makes a fresh one; callers that still hold the old
// one keep it alive (shared ownership), so a manager may reset itself mid-call.
// Engine thread only.

#include <memory>

namespace game {

template <class T>
class PlainSingleton {
public:
    static std::shared_ptr<T> Instance() {
        if (!s_instance) s_instance = std::make_shared<T>();
        return s_instance;
    }
    static void Reset() { s_instance.reset(); }

protected:
    PlainSingleton() = default;

private:
    static inline std::shared_ptr<T> s_instance;
};

}  // namespace game
