#pragma once
// The listener list of a UI control (a button's onClick, a toggle's onValueChanged).
// Listeners belong to the objects they were added for, so a copy made by Instantiate
// starts with none; whoever builds the copy adds its own.

#include "engine/Delegate.h"
#include "engine/Event.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    void AddListener(Listener l) { event_.Add(std::move(l)); }
    // A listener of its own, which the connection takes off (Event::Connect).
    Connection Connect(const Listener& l) { return event_.Connect(l); }
    bool RemoveListener(const Listener& l) { return event_.Remove(l); }
    void RemoveAllListeners() { event_.Clear(); }
    int listenerCount() const { return static_cast<int>(event_.Count()); }
    // A listener's exception reaches the caller (the event system logs it).
    void Invoke(Args... args) const { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};

}  // namespace engine::ui
