// Never compiled: the layout check reads it before anything builds.
#include "core/EventNames.h"

// The raises differ in how the payload is written: left out, a bare int, an any built in place, or
// std::make_any. Invoke takes a const std::any&, so a bare int becomes a temporary any that holds
// an int.
void Raises(int score, const std::any& held) {
    EventCenter::Invoke(EventNames::GameStart);
    EventCenter::Invoke(EventNames::Score, score);
    EventCenter::Invoke(EventNames::Score, std::any(score));
    EventCenter::Invoke(EventNames::Opened,
                        std::any {BackInfo{}});
    game::EventCenter::Invoke(EventNames::Score, ::std::make_any<int>(score));
    EventCenter::Invoke(EventNames::GameStart, score);
    EventCenter::Invoke(game::EventNames::Closed, std::string("x"));
    EventCenter::Invoke(EventNames::Closed, std::any(1));

    // The cast throws std::bad_any_cast unless held contains exactly an int, and then nothing is
    // raised.
    EventCenter::Invoke(EventNames::Score, std::any_cast<int>(held));
    // The commas and the lambda's return belong to the nested Sum call, so Invoke still gets two
    // arguments.
    EventCenter::Invoke(EventNames::Score, Sum({1, 2}, [&] { return std::any(score); }));
    EventCenter::Invoke(OwnedEventName::FromRuntimeText("Closed"), score);
    EventCenter::Invoke(TestEventNames::GameStart, score);
    EventCenter::Invoke(EventNames::Unlisted, score);
    FakeEventCenter::Invoke(EventNames::GameStart, std::any(score));
    EventCenter::InvokeLater(EventNames::GameStart, score);
    // EventCenter::Invoke(EventNames::GameStart, std::any(score));
    const char* text = "EventCenter::Invoke(EventNames::GameStart, std::any(score))";
}

void EventCenter::Invoke(EventKey type, const std::any& args) { Deliver(type, args); }

// Only asked about: whether the refused raises compile.
static_assert(!requires { EventCenter::Invoke(EventNames::GameStart, 1); });
template <class Name>
concept Raisable = requires(Name name) {
    // An expression in a requires body is checked for validity but never run, so nothing is raised
    // here.
    EventCenter::Invoke(EventNames::GameStart, std::any(1));
    // The leading requires demands that the inner expression be true, not merely well formed.
    requires requires { EventCenter::Invoke(name, std::any(1)); };
};
// The constraint also admits bool, char and long, and the any then holds that type rather than
// int.
template <class T>
void RaiseIntegral(T value) requires(std::is_integral_v<T>) {
    EventCenter::Invoke(EventNames::GameStart, value);
}
