#include "core/Services.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/KTDebug.h"
#include "core/ProcessState.h"

namespace game {

namespace {

constexpr std::string_view kTag = "Services";

// A missing call by interface and method, compared without joining the two: a null
// object's method asks on every call whether it has been logged.
struct MissingCall {
    std::string service, method;
};
struct MissingCallOrder {
    using is_transparent = void;
    using View = std::pair<std::string_view, std::string_view>;
    static View Of(const MissingCall& c) { return {c.service, c.method}; }
    static View Of(const View& v) { return v; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Of(a) < Of(b);
    }
};

struct Registry {
    // A deque keeps every slot where it is: each interface caches its slot's address.
    std::deque<Services::Slot> slots;
    std::vector<std::pair<std::string, Services::OwnerScope>> scopes;
    std::set<MissingCall, MissingCallOrder> logged;
    std::set<std::string, std::less<>> refused;
};

Registry& registry() {
    static Registry* r = new Registry();  // never destroyed: null objects may log during exit
    [[maybe_unused]] static const bool joined = [] {
        ProcessState::JoinLowerLayers();
        return ProcessState::Join("Services", &Services::ResetForTests);
    }();
    return *r;
}

}  // namespace

Services::Slot& Services::Enrol(std::string_view name) {
    auto& slots = registry().slots;
    for (Slot& s : slots)
        if (s.name == name) return s;
    Slot slot;
    slot.name = name;
    return slots.emplace_back(std::move(slot));
}

bool Services::Set(Slot& slot, void* impl, const void* owner, std::shared_ptr<void> keep) {
    if (slot.impl) {
        KTDebug::LogError(kTag, std::string(slot.name) + " is provided already; the second provider is refused");
        registry().refused.emplace(slot.name);
        return false;
    }
    slot.impl = impl;
    slot.owner = owner;
    slot.keep = std::move(keep);
    return true;
}

void Services::Clear(Slot& slot) {
    slot.impl = nullptr;
    slot.owner = nullptr;
    // Released last: the service's destructor may ask for services itself.
    auto keep = std::move(slot.keep);
}

void Services::RemoveAllFor(Owner owner) {
    if (!owner) return;
    for (Slot& s : registry().slots)
        if (s.impl && s.owner == owner.get()) Clear(s);
    // A scope may add or remove scopes; run over a copy.
    auto scopes = registry().scopes;
    for (auto& [name, scope] : scopes) {
        try {
            scope(owner);
        } catch (const std::exception& e) {
            KTDebug::LogException(kTag, e);
        }
    }
}

void Services::AddOwnerScope(std::string_view name, OwnerScope scope) {
    auto& scopes = registry().scopes;
    for (auto& entry : scopes)
        if (entry.first == name) {
            entry.second = std::move(scope);
            return;
        }
    scopes.emplace_back(std::string(name), std::move(scope));
}

std::vector<std::string> Services::Missing() {
    std::vector<std::string> names;
    for (const Slot& s : registry().slots)
        if (!s.impl) names.emplace_back(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Services::Provided() {
    std::vector<std::string> names;
    for (const Slot& s : registry().slots)
        if (s.impl) names.emplace_back(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Services::Registered() {
    std::vector<std::string> names;
    for (const Slot& s : registry().slots) names.emplace_back(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

void Services::LogMissing(std::string_view service, std::string_view method) {
    auto& logged = registry().logged;
    const MissingCallOrder::View call{service, method};
    auto at = logged.lower_bound(call);
    if (at != logged.end() && MissingCallOrder::Of(*at) == call) return;
    logged.insert(at, MissingCall{std::string(service), std::string(method)});
    KTDebug::LogWarning(kTag, std::string(service).append(".").append(method).append(
                                  " is not provided; answering as an idle feature would"));
}

void Services::ResetForTests() {
    for (Slot& s : registry().slots) Clear(s);
    registry().logged.clear();
    registry().refused.clear();
}

std::vector<std::string> Services::Refused() {
    return {registry().refused.begin(), registry().refused.end()};
}

}  // namespace game

namespace game {

OwnerToken::~OwnerToken() {
    // Nothing registered through the token: the object may still have registered as
    // itself, and by now its address is what is left to go by.
    Services::RemoveAllFor(static_cast<Owner>(*this));
}

}  // namespace game
