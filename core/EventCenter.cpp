#include "core/EventCenter.h"
#include "core/EventCenterCensus.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/StringUtils.h"

namespace game {

namespace {

// A set of listeners that iterates in insertion order, except that an added listener
// takes the slot the most recent removal vacated (slots in an array with a free list).
// Callers rely on that order, so it is kept exactly.
class ListenerSet {
public:
    struct Slot {
        EventCenter::Listener handler;
        bool live = false;
        int nextFree = -1;
        const void* owner = nullptr;
    };

    void Add(const EventCenter::Listener& handler, Owner owner) {
        if (Find(handler) >= 0) return;
        if (freeList_ >= 0) {
            int slot = freeList_;
            freeList_ = slots_[slot].nextFree;
            slots_[slot] = {handler, true, -1, owner.get()};
        } else {
            slots_.push_back({handler, true, -1, owner.get()});
        }
        ++count_;
    }

    void Remove(const EventCenter::Listener& handler) {
        int slot = Find(handler);
        if (slot < 0) return;
        slots_[slot] = {{}, false, freeList_, nullptr};
        freeList_ = slot;
        --count_;
    }

    // Empties the set. Slots are moved to `graveyard` rather than destroyed, because a
    // listener of this very set may be running (it called RemoveAll).
    void Clear(std::vector<std::vector<Slot>>& graveyard);

    int count() const { return count_; }

    // Delivery walks this from its first slot to its last as they were when it began:
    // the set does not grow while it is delivered (its changes are queued), and Clear
    // marks every slot dead before it hands the array to the graveyard.
    const std::vector<Slot>& slots() const { return slots_; }

private:
    int Find(const EventCenter::Listener& handler) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live && slots_[i].handler == handler) return static_cast<int>(i);
        return -1;
    }

    std::vector<Slot> slots_;
    int freeList_ = -1;
    int count_ = 0;
};

void ListenerSet::Clear(std::vector<std::vector<Slot>>& graveyard) {
    // A delivery walking these slots passes the rest by, as it would an emptied set.
    for (Slot& slot : slots_) slot.live = false;
    graveyard.push_back(std::move(slots_));
    slots_.clear();
    freeList_ = -1;
    count_ = 0;
}

// Listener sets by event name, looked up by the name's precomputed hash: open addressing
// over a power-of-two table, so a raise costs a multiply, a probe and one text compare
// (no division, no rehashing of the name). Equal hashes of different names simply probe
// on. Sets live in a deque, so a set stays at its address while other events gain
// listeners; names are never taken out, an emptied set stays.
class ListenerMap {
public:
    explicit ListenerMap(std::size_t names) { Resize(std::bit_ceil(names * 2)); }

    ListenerSet* Find(const EventKey& key) {
        for (std::size_t i = Home(key.hash());; i = (i + 1) & mask_) {
            const Bucket& bucket = buckets_[i];
            if (!bucket.entry) return nullptr;
            if (bucket.hash == key.hash() && bucket.entry->Is(key)) return &bucket.entry->set;
        }
    }

    ListenerSet& FindOrAdd(const EventKey& key) {
        if (ListenerSet* set = Find(key)) return *set;
        if ((entries_.size() + 1) * 2 > buckets_.size()) Resize(buckets_.size() * 2);
        const char* literal = key.constant() ? key.name().data() : nullptr;
        Entry& entry = entries_.emplace_back(Entry{std::string(key.name()), {}, literal, key.hash()});
        Place({key.hash(), &entry});
        return entry.set;
    }

    template <class F>
    void ForEachSet(F&& f) {
        for (Entry& entry : entries_) f(entry.set);
    }
    template <class F>
    void ForEachNamed(F&& f) const {
        for (const Entry& entry : entries_) f(entry.name, entry.set);
    }
    // f(name, hash, set), for sets that may change under f: entries stay where they are.
    template <class F>
    void ForEachEntry(F&& f) {
        for (std::size_t i = 0; i < entries_.size(); ++i) f(entries_[i].name, entries_[i].hash, entries_[i].set);
    }

private:
    struct Entry {
        std::string name;
        ListenerSet set;
        // The literal of a constant seen naming this event: the same address and
        // length is the same text, so raising by constant reads no text.
        const char* literal = nullptr;
        std::uint32_t hash = 0;

        bool Is(const EventKey& key) {
            std::string_view text = key.name();
            if (text.data() == literal && text.size() == name.size()) return true;
            if (text != name) return false;
            if (key.constant()) literal = text.data();
            return true;
        }
    };
    struct Bucket {
        std::uint32_t hash = 0;
        Entry* entry = nullptr;  // null: free
    };

    // Fibonacci hashing: the top bits of the product, which every bit of the hash feeds.
    std::size_t Home(std::uint32_t hash) const { return (hash * 2654435769u) >> shift_; }

    void Place(Bucket bucket) {
        std::size_t i = Home(bucket.hash);
        while (buckets_[i].entry) i = (i + 1) & mask_;
        buckets_[i] = bucket;
    }

    void Resize(std::size_t size) {
        std::vector<Bucket> old = std::exchange(buckets_, std::vector<Bucket>(size));
        mask_ = size - 1;
        shift_ = 32 - std::countr_zero(size);
        for (const Bucket& bucket : old)
            if (bucket.entry) Place(bucket);
    }

    std::vector<Bucket> buckets_;
    std::deque<Entry> entries_;
    std::size_t mask_ = 0;
    int shift_ = 0;
};

struct TypedAction {
    std::int32_t actionType;
    std::string listenerType;
    EventCenter::Listener handler;
    const void* owner = nullptr;
};

struct State {
    std::unique_ptr<ListenerMap> eventListenerDict;
    // Names whose delivery is in progress, innermost last. The views point at the
    // arguments of the Invoke calls still on the stack.
    std::vector<EventKey> invokingTypeList;
    std::vector<TypedAction> typedActionList;
    bool quitted = false;
    // The set last raised by a constant, by the constant's literal: a game raises a few
    // events over and over, and a literal names one event for good. Sets keep their
    // address until the map goes, and the map's replacement forgets this.
    const char* hotLiteral = nullptr;
    std::size_t hotSize = 0;
    const ListenerSet* hotSet = nullptr;

    // Deliveries on the stack, and what RemoveAll/ClearOnAppQuit dropped under them:
    // kept until the outermost delivery ends so no running listener is destroyed.
    int deliveryDepth = 0;
    std::vector<std::unique_ptr<ListenerMap>> retiredMaps;
    std::vector<std::vector<ListenerSet::Slot>> retiredSlots;
    // Either of the two holds something: one flag for the raise to test.
    bool retired = false;

    // Constant-initialised, so the raise reads the state without a guard; the first call
    // that needs the map makes it (Init).
    constexpr State() = default;
    void Init() {
        eventListenerDict = InstantiateEventListenerDic();
        hotLiteral = nullptr;
        hotSize = 0;
        hotSet = nullptr;
        invokingTypeList.clear();
        invokingTypeList.reserve(8);
        typedActionList.clear();
        typedActionList.reserve(64);
    }
    static std::unique_ptr<ListenerMap> InstantiateEventListenerDic() {
        return std::make_unique<ListenerMap>(256);
    }
    bool IsInvoking(const EventKey& type) const {
        for (const EventKey& invoking : invokingTypeList)
            if (invoking == type) return true;
        return false;
    }
    void Retire(std::unique_ptr<ListenerMap> map) {
        hotLiteral = nullptr;
        hotSet = nullptr;
        if (!map) return;
        if (deliveryDepth > 0) {
            retiredMaps.push_back(std::move(map));
            retired = true;
        }
    }
    // Drops every listener and the map; slots a delivery on the stack still runs wait
    // for it to end.
    void ClearListeners() {
        if (eventListenerDict)
            eventListenerDict->ForEachSet([&](ListenerSet& set) { set.Clear(retiredSlots); });
        if (deliveryDepth == 0)
            retiredSlots.clear();
        else if (!retiredSlots.empty())
            retired = true;
        Retire(std::move(eventListenerDict));
    }
};

// Never destroyed: listeners leave the bus from destructors that run at exit in any order.
union StateStorage {
    constexpr StateStorage() : state() {}
    ~StateStorage() {}
    State state;
};
constinit StateStorage storage;

State& S() {
    return storage.state;
}

[[gnu::noinline]] void PrintInvokeDetail(std::string_view type, const ListenerSet& set) {
    std::string text =
        StringUtils::Format("eventcenter invoke event, event={0}, listener count={1}:", type, set.count());
    // A delegate knows its owner but not its method's name; the owner's address tells
    // which object listens.
    for (const auto& slot : set.slots()) {
        if (!slot.live || !slot.handler.target()) continue;
        char address[2 + 2 * sizeof(void*) + 1];
        std::snprintf(address, sizeof address, "%p", slot.handler.target());
        text.append("\n").append(address);
    }
    KTDebug::LogInfo(EventCenter::Tag, text, false);
}

[[gnu::always_inline]] inline void Deliver(std::string_view type, const ListenerSet& set, const std::any& args) {
    const auto& slots = set.slots();
    for (const ListenerSet::Slot *slot = slots.data(), *end = slot + slots.size(); slot != end; ++slot) {
        if (!slot->live) continue;
        try {
            slot->handler(args);
        } catch (const std::exception& e) {
            KTDebug::LogError(EventCenter::Tag, std::string("exception raise on invoke event:").append(type));
            KTDebug::LogException(EventCenter::Tag, e);
        } catch (...) {
            KTDebug::LogError(EventCenter::Tag, std::string("exception raise on invoke event:").append(type));
        }
    }
}

// Applies, in queue order, the changes queued for `type`; the others wait for the end
// of their own event's delivery.
[[gnu::noinline]] void ApplyQueued(EventKey type) {
    auto& list = S().typedActionList;
    for (std::size_t i = 0; i < list.size();) {
        if (list[i].listenerType != type.name()) {
            ++i;
            continue;
        }
        TypedAction action = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (action.actionType == EventCenter::ActionTypeRemove)
            EventCenter::RemoveListener(type, action.handler);
        else if (action.actionType == EventCenter::ActionTypeAdd)
            EventCenter::AddListener(type, action.handler, Owner::FromAddress(action.owner));
    }
}

// The end of a delivery: the name leaves the list, what RemoveAll retired under the
// outermost delivery goes, and the changes queued for this event are applied.
[[gnu::always_inline]] inline void FinishDelivery(const EventKey& type) {
    auto& s = S();
    // RemoveAll may have emptied the list under us; then there is nothing to take out.
    // A name is in the list at most once, and as a rule it is the innermost.
    auto& invoking = s.invokingTypeList;
    if (!invoking.empty() && invoking.back() == type) [[likely]]
        invoking.pop_back();
    else if (auto pos = std::find(invoking.begin(), invoking.end(), type); pos != invoking.end())
        invoking.erase(pos);
    if (s.retired && s.deliveryDepth == 0) [[unlikely]] {
        s.retiredMaps.clear();
        s.retiredSlots.clear();
        s.retired = false;
    }
    if (!s.typedActionList.empty()) [[unlikely]] ApplyQueued(type);
}

// Registered once, before any listener can be added: RemoveAllFor clears the owner's
// listeners with everything else it holds.
[[maybe_unused]] const bool kOwnerScope =
    (Services::AddOwnerScope("EventCenter", [](Owner owner) { EventCenter::RemoveListenersOf(owner); }), true);

}  // namespace

void EventCenter::AddListener(EventKey type, const Listener& handler, Owner owner) {
    auto& s = S();
    if (!handler || s.quitted) return;
    if (!s.eventListenerDict) s.Init();
    if (s.IsInvoking(type)) {
        s.typedActionList.push_back({ActionTypeAdd, std::string(type.name()), handler, owner.get()});
        return;
    }
    s.eventListenerDict->FindOrAdd(type).Add(handler, owner);
}

void EventCenter::RemoveListener(EventKey type, const Listener& handler) {
    auto& s = S();
    if (!handler || !s.eventListenerDict || s.quitted) return;
    if (s.IsInvoking(type)) {
        s.typedActionList.push_back({ActionTypeRemove, std::string(type.name()), handler});
        return;
    }
    if (ListenerSet* set = s.eventListenerDict->Find(type)) set->Remove(handler);
}

void EventCenter::RemoveListenersOf(Owner owner) {
    auto& s = S();
    if (!owner || !s.eventListenerDict || s.quitted) return;
    // Queued additions go too: each becomes an addition followed by its removal.
    std::vector<std::pair<std::string, Listener>> queued;
    for (const TypedAction& action : s.typedActionList)
        if (action.actionType == ActionTypeAdd && action.owner == owner.get())
            queued.emplace_back(action.listenerType, action.handler);
    for (auto& [name, handler] : queued)
        s.typedActionList.push_back({ActionTypeRemove, std::move(name), std::move(handler), nullptr});
    std::vector<Listener> handlers;
    s.eventListenerDict->ForEachEntry([&](const std::string& name, std::uint32_t hash, ListenerSet& set) {
        handlers.clear();
        for (const auto& slot : set.slots())
            if (slot.live && slot.owner == owner.get()) handlers.push_back(slot.handler);
        if (handlers.empty()) return;
        const EventKey key(name, hash);
        for (const Listener& handler : handlers) RemoveListener(key, handler);
    });
}

std::size_t EventCenter::ListenerCountOf(Owner owner) {
    const auto& s = S();
    std::size_t count = 0;
    if (!owner || !s.eventListenerDict) return count;
    s.eventListenerDict->ForEachNamed([&](const std::string&, const ListenerSet& set) {
        for (const auto& slot : set.slots())
            if (slot.live && slot.owner == owner.get()) ++count;
    });
    return count;
}

namespace {

// The full raise: any state of the bus, a delivery in progress or changes queued.
[[gnu::noinline]] void InvokeWithBookkeeping(EventKey type, const std::any& args) {
    auto& s = S();
    if (!s.eventListenerDict) return;
    if (s.IsInvoking(type))
        throw std::logic_error(
            std::string("cyclic invocation of an event will lead to an application anr: ").append(type.name()));

    s.invokingTypeList.push_back(type);
    ++s.deliveryDepth;
    if (const ListenerSet* set = s.eventListenerDict->Find(type)) {
        if (KTDebug::Enabled && KTDebug::CanLogInfo()) PrintInvokeDetail(type.name(), *set);
        Deliver(type.name(), *set, args);
    }
    --s.deliveryDepth;
    FinishDelivery(type);
}

}  // namespace

void EventCenter::Invoke(EventKey type, const std::any& args) {
    auto& s = S();
    // The common raise: nothing is being delivered, so no cycle is possible and nothing
    // waits to be applied (changes are queued only under a delivery, and applied when it
    // ends). It marks the event as being delivered, as the rules need, and leaves
    // everything else to the full path.
    if (s.deliveryDepth == 0 && s.eventListenerDict) [[likely]] {
        const std::string_view name = type.name();
        const ListenerSet* set;
        if (type.constant() && name.data() == s.hotLiteral && name.size() == s.hotSize) [[likely]] {
            set = s.hotSet;
        } else {
            set = s.eventListenerDict->Find(type);
            if (!set) return;  // nothing runs, so nothing can change
            if (type.constant()) {
                s.hotLiteral = name.data();
                s.hotSize = name.size();
                s.hotSet = set;
            }
        }
        if (!KTDebug::Enabled.load(std::memory_order_relaxed) || !KTDebug::CanLogInfo()) [[likely]] {
            s.invokingTypeList.push_back(type);  // within the reserved capacity
            ++s.deliveryDepth;
            Deliver(type.name(), *set, args);
            --s.deliveryDepth;
            // The list held nothing before: now it holds this raise alone (nested raises
            // took themselves out), or nothing if RemoveAll emptied it.
            s.invokingTypeList.clear();
            if (s.retired && s.deliveryDepth == 0) [[unlikely]] {
                s.retiredMaps.clear();
                s.retiredSlots.clear();
                s.retired = false;
            }
            if (!s.typedActionList.empty()) [[unlikely]] ApplyQueued(type);
            return;
        }
    }
    InvokeWithBookkeeping(type, args);
}

void EventCenter::ThrowPayloadMismatch(const std::type_info& expected, const std::type_info& got) {
    throw std::invalid_argument(std::string("event payload is ")
                                    .append(got == typeid(void) ? "empty" : got.name())
                                    .append(", the listener takes ")
                                    .append(expected.name()));
}

void EventCenter::RemoveAll() {
    auto& s = S();
    if (s.quitted) return;
    if (!s.eventListenerDict) s.Init();
    s.ClearListeners();
    KTDebug::LogInfo(Tag, "remove all event listeners", false);
    s.Init();
    Cleared().Invoke();
}

engine::Event<>& EventCenter::Cleared() {
    static engine::Event<> event;
    return event;
}

void EventCenter::ClearOnAppQuit() {
    auto& s = S();
    s.Retire(std::move(s.eventListenerDict));
    s.quitted = true;
}

ISLAND_PROCESS_STATE("EventCenter", &EventCenter::Reset);

void EventCenter::Reset() {
    auto& s = S();
    s.ClearListeners();
    s.Init();
    s.quitted = false;
}

std::map<std::string, std::size_t> EventCenterCensus::ListenerCounts() {
    std::map<std::string, std::size_t> counts;
    const State& s = S();
    if (!s.eventListenerDict) return counts;
    s.eventListenerDict->ForEachNamed([&counts](const std::string& name, const ListenerSet& set) {
        if (set.count() > 0) counts[name] = static_cast<std::size_t>(set.count());
    });
    return counts;
}

}  // namespace game
