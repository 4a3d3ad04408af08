#pragma once
// The base of an interface's null object (IGuide.Null.cpp): each method reports that
// nothing provides the interface (logged once per method, see Services::LogMissing) and
// answers as an idle feature would.
//
//   class NullGuide final : public NullService<IGuide> {
//   public:
//       bool IsGuiding() override { return Missing("IsGuiding", false); }
//       void Stop() override { Missing("Stop"); }
//   };
//   IGuide& IGuide::Null() { return NullInstance<NullGuide>(); }

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/Routine.h"

namespace game {

template <class I>
class NullService : public I {
protected:
    static void Missing(std::string_view method) { Services::LogMissing(I::ServiceName, method); }
    // Logs and hands back `answer`.
    template <class T>
    static T Missing(std::string_view method, T answer) {
        Missing(method);
        return answer;
    }
    // Logs and hands back an empty T.
    template <class T>
    static T Missing(std::string_view method) {
        Missing(method);
        return T{};
    }
    // Logs and ends at once.
    static engine::Routine MissingRoutine(std::string_view method) {
        Missing(method);
        co_return;
    }
};

// The one null object of its kind, made on first use. It joins under its address: null
// classes of different files' anonymous namespaces may share a name.
template <class Null>
Null& NullInstance() {
    static Null instance;
    [[maybe_unused]] static const bool joined = ProcessState::Join(
        "NullInstance " + std::to_string(reinterpret_cast<std::uintptr_t>(&instance)), [] { instance = Null{}; });
    return instance;
}

}  // namespace game
