#pragma once
// How a lower layer calls up into a feature (or into a layer above it): through an
// interface it owns, provided at start-up by whoever implements it.
//
//   class IGuide {                                  // core/IGuide.h (or the lowest caller's folder)
//   public:
//       static constexpr std::string_view ServiceName = "IGuide";
//       static IGuide& Null();                      // IGuide.Null.cpp: answers as an idle guide
//       virtual ~IGuide() = default;
//       virtual bool IsGuiding() = 0;
//   };
//
//   Services::Get<IGuide>().IsGuiding();            // never null
//   Services::Provide<IGuide>(guideMgr, owner);     // the feature, at start-up
//   Services::RemoveAllFor(owner);                  // at logout, or when the owner goes
//
// Until a provider comes, Get returns the interface's null object, whose methods answer
// as an idle feature would and log once each (LogMissing) at warning level. A second
// provider is refused with an error, so two features can never both believe they serve.
// The null object's file registers the interface (ISLAND_SERVICE), so Missing() lists
// every interface the linked program can ask for and nobody provides.
//
// Callbacks a lower layer holds for an owner (event listeners, push handlers) join the
// same life cycle through AddOwnerScope: RemoveAllFor(owner) clears them too.
//
// Engine thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Owner.h"

namespace game {

class Services {
public:
    template <class I>
    static I& Get() {
        Slot& slot = SlotFor<I>();
        return slot.impl ? *static_cast<I*>(slot.impl) : I::Null();
    }

    // Whether a provider serves I (not the null object).
    template <class I>
    static bool Has() {
        return SlotFor<I>().impl != nullptr;
    }

    // `impl` must outlive its provision: its owner removes it (RemoveAllFor) before it
    // goes. Returns false, logging an error, when I is already provided.
    template <class I>
    static bool Provide(I& impl, Owner owner) {
        return Set(SlotFor<I>(), &impl, owner.get(), nullptr);
    }
    // The same, with the service kept alive by the registry until it is removed.
    template <class I>
    static bool Provide(std::shared_ptr<I> impl, Owner owner) {
        I* raw = impl.get();
        return raw && Set(SlotFor<I>(), raw, owner.get(), std::move(impl));
    }

    // Withdraws I, whoever provides it.
    template <class I>
    static void Remove() {
        Clear(SlotFor<I>());
    }

    // Withdraws every service `owner` provides and runs every owner scope for it.
    static void RemoveAllFor(Owner owner);

    // Registers a clean-up of callbacks held per owner (listeners, handlers), run by
    // RemoveAllFor. Kept across ResetForTests: scopes belong to the code, not to a run.
    using OwnerScope = std::function<void(Owner owner)>;
    static void AddOwnerScope(std::string_view name, OwnerScope scope);

    // The names of registered interfaces nobody provides, sorted.
    static std::vector<std::string> Missing();
    // The names of interfaces a provider serves, sorted.
    static std::vector<std::string> Provided();
    // The names of every registered interface, sorted.
    static std::vector<std::string> Registered();

    // The interfaces whose second provider was refused since the last reset, sorted: a
    // start-up step that ran twice, or two features that both believe they serve.
    static std::vector<std::string> Refused();

    // For null objects: logs, once per interface and method, that nothing provides it.
    static void LogMissing(std::string_view service, std::string_view method);

    // Withdraws every service and forgets which missing calls were logged and which
    // providers were refused.
    static void ResetForTests();

    // Used by ISLAND_SERVICE; registration is idempotent.
    template <class I>
    static bool Register() {
        SlotFor<I>();
        return true;
    }

    // Internal: one interface's entry.
    struct Slot {
        std::string_view name;
        void* impl = nullptr;
        const void* owner = nullptr;
        std::shared_ptr<void> keep;
    };

private:

    template <class I>
    static Slot& SlotFor() {
        static Slot& slot = Enrol(I::ServiceName);
        return slot;
    }

    static Slot& Enrol(std::string_view name);
    static bool Set(Slot& slot, void* impl, const void* owner, std::shared_ptr<void> keep);
    static void Clear(Slot& slot);
};

}  // namespace game

// In the interface's null-object file: makes the interface known to Missing() as soon as
// anything that can ask for it is linked.
#define ISLAND_SERVICE_CONCAT2(a, b) a##b
#define ISLAND_SERVICE_CONCAT(a, b) ISLAND_SERVICE_CONCAT2(a, b)
#define ISLAND_SERVICE(Interface)                                              \
    [[maybe_unused]] static const bool ISLAND_SERVICE_CONCAT(kRegistered_, __LINE__) = \
        ::game::Services::Register<Interface>()
