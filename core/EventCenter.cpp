#include "core/EventCenter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/KTDebug.h"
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
    };

    void Add(const EventCenter::Listener& handler) {
        if (Find(handler) >= 0) return;
        if (freeList_ >= 0) {
            int slot = freeList_;
            freeList_ = slots_[slot].nextFree;
            slots_[slot] = {handler, true, -1};
        } else {
            slots_.push_back({handler, true, -1});
        }
        ++count_;
    }

    void Remove(const EventCenter::Listener& handler) {
        int slot = Find(handler);
        if (slot < 0) return;
        slots_[slot] = {{}, false, freeList_};
        freeList_ = slot;
        --count_;
    }

    // Empties the set. Slots are moved to `graveyard` rather than destroyed, because a
    // listener of this very set may be running (it called RemoveAll).
    void Clear(std::vector<std::vector<Slot>>& graveyard);

    int count() const { return count_; }

    // Delivery walks this by index: the set does not grow while it is delivered (its
    // changes are queued), and Clear leaves it empty.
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
    graveyard.push_back(std::move(slots_));
    slots_.clear();
    freeList_ = -1;
    count_ = 0;
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Node-based, so a set stays at its address while other events gain listeners.
using ListenerMap = std::unordered_map<std::string, ListenerSet, StringHash, std::equal_to<>>;

struct TypedAction {
    std::int32_t actionType;
    std::string listenerType;
    EventCenter::Listener handler;
};

struct State {
    std::unique_ptr<ListenerMap> eventListenerDict;
    // Names whose delivery is in progress, innermost last. The views point at the
    // arguments of the Invoke calls still on the stack.
    std::vector<std::string_view> invokingTypeList;
    std::vector<TypedAction> typedActionList;
    bool quitted = false;

    // Deliveries on the stack, and what RemoveAll/ClearOnAppQuit dropped under them:
    // kept until the outermost delivery ends so no running listener is destroyed.
    int deliveryDepth = 0;
    std::vector<std::unique_ptr<ListenerMap>> retiredMaps;
    std::vector<std::vector<ListenerSet::Slot>> retiredSlots;

    State() { Init(); }
    void Init() {
        eventListenerDict = InstantiateEventListenerDic();
        invokingTypeList.clear();
        invokingTypeList.reserve(8);
        typedActionList.clear();
        typedActionList.reserve(64);
    }
    static std::unique_ptr<ListenerMap> InstantiateEventListenerDic() {
        auto map = std::make_unique<ListenerMap>();
        map->reserve(256);
        return map;
    }
    bool IsInvoking(std::string_view type) const {
        return std::find(invokingTypeList.begin(), invokingTypeList.end(), type) != invokingTypeList.end();
    }
    void Retire(std::unique_ptr<ListenerMap> map) {
        if (!map) return;
        if (deliveryDepth > 0) retiredMaps.push_back(std::move(map));
    }
};

State& S() {
    static State state;
    return state;
}

void PrintInvokeDetail(std::string_view type, const ListenerSet& set) {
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

void Deliver(std::string_view type, const ListenerSet& set, const std::any& args) {
    const auto& slots = set.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        if (!slot.live) continue;
        try {
            slot.handler(args);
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
void ApplyQueued(std::string_view type) {
    auto& list = S().typedActionList;
    for (std::size_t i = 0; i < list.size();) {
        if (list[i].listenerType != type) {
            ++i;
            continue;
        }
        TypedAction action = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (action.actionType == EventCenter::ActionTypeRemove)
            EventCenter::RemoveListener(type, action.handler);
        else if (action.actionType == EventCenter::ActionTypeAdd)
            EventCenter::AddListener(type, action.handler);
    }
}

}  // namespace

void EventCenter::AddListener(std::string_view type, const Listener& handler) {
    auto& s = S();
    if (!handler || !s.eventListenerDict || s.quitted) return;
    if (s.IsInvoking(type)) {
        s.typedActionList.push_back({ActionTypeAdd, std::string(type), handler});
        return;
    }
    auto it = s.eventListenerDict->find(type);
    if (it == s.eventListenerDict->end()) it = s.eventListenerDict->emplace(std::string(type), ListenerSet{}).first;
    it->second.Add(handler);
}

void EventCenter::RemoveListener(std::string_view type, const Listener& handler) {
    auto& s = S();
    if (!handler || !s.eventListenerDict || s.quitted) return;
    if (s.IsInvoking(type)) {
        s.typedActionList.push_back({ActionTypeRemove, std::string(type), handler});
        return;
    }
    auto it = s.eventListenerDict->find(type);
    if (it != s.eventListenerDict->end()) it->second.Remove(handler);
}

void EventCenter::Invoke(std::string_view type, const std::any& args) {
    auto& s = S();
    if (!s.eventListenerDict) return;
    if (s.IsInvoking(type))
        throw std::logic_error(
            std::string("cyclic invocation of an event will lead to an application anr: ").append(type));

    s.invokingTypeList.push_back(type);
    ++s.deliveryDepth;
    auto it = s.eventListenerDict->find(type);
    if (it != s.eventListenerDict->end()) {
        const ListenerSet& set = it->second;
        if (KTDebug::Enabled && KTDebug::CanLogInfo()) PrintInvokeDetail(type, set);
        Deliver(type, set, args);
    }
    --s.deliveryDepth;

    // RemoveAll may have emptied the list under us; then there is nothing to take out.
    if (auto pos = std::find(s.invokingTypeList.begin(), s.invokingTypeList.end(), type);
        pos != s.invokingTypeList.end())
        s.invokingTypeList.erase(pos);
    if (s.deliveryDepth == 0) {
        s.retiredMaps.clear();
        s.retiredSlots.clear();
    }
    if (!s.typedActionList.empty()) ApplyQueued(type);
}

void EventCenter::RemoveAll() {
    auto& s = S();
    if (!s.eventListenerDict) return;
    for (auto& [name, set] : *s.eventListenerDict) set.Clear(s.retiredSlots);
    if (s.deliveryDepth == 0) s.retiredSlots.clear();
    s.Retire(std::move(s.eventListenerDict));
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

void EventCenter::Reset() {
    auto& s = S();
    if (s.eventListenerDict)
        for (auto& [name, set] : *s.eventListenerDict) set.Clear(s.retiredSlots);
    if (s.deliveryDepth == 0) s.retiredSlots.clear();
    s.Retire(std::move(s.eventListenerDict));
    s.Init();
    s.quitted = false;
}

}  // namespace game
