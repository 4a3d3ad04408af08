#include "core/EventCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/EventCenterCensus.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "core/SubOwner.h"
#include "core/tests/TestEventNames.h"
#include "core/tests/services/ServicesFixture.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// A listener with an identity of its own: its object and method. It hears the constant
// events, which carry nothing, and names from data, whose payload it keeps.
struct Probe {
    std::string name;
    std::vector<std::string>* trace = nullptr;
    std::function<void()> body;
    std::vector<std::any> heard;  // the payloads given to untyped()

    void On() {
        trace->push_back(name);
        if (body) body();
    }
    void OnAny(const std::any& args) {
        heard.push_back(args);
        On();
    }
    EventCenter::SignalListener listener() { return {this, &Probe::On}; }
    EventCenter::Listener untyped() { return {this, &Probe::OnAny}; }
};

class EventCenterTest : public ServicesTest {
public:  // the case scripts drive the bus through these
    Probe& P(const std::string& name) {
        auto& p = probes_[name];
        p.name = name;
        p.trace = &trace_;
        return p;
    }
    void Add(const EventName& type, const std::string& name) {
        EventCenter::AddListener(type, P(name).listener(), this);
    }
    void Remove(const EventName& type, const std::string& name) {
        EventCenter::RemoveListener(type, P(name).listener());
    }
    // Names from data take the untyped listener.
    void Add(const OwnedEventName& type, const std::string& name) {
        EventCenter::AddListener(type, P(name).untyped(), this);
    }
    void Remove(const OwnedEventName& type, const std::string& name) {
        EventCenter::RemoveListener(type, P(name).untyped());
    }
    // Raises and returns who was called, in order.
    std::vector<std::string> Raise(const EventName& type) {
        trace_.clear();
        EventCenter::Invoke(type);
        return trace_;
    }
    std::vector<std::string> Raise(const OwnedEventName& type, const std::any& args = {}) {
        trace_.clear();
        EventCenter::Invoke(type, args);
        return trace_;
    }

    // A name made at run time, kept for as long as the bus may view it.
    const OwnedEventName& Named(const std::string& text) {
        auto& name = runtimeNames_[text];
        if (name.empty()) name = OwnedEventName::FromRuntimeText(text);
        return name;
    }

    std::map<std::string, Probe> probes_;
    std::map<std::string, OwnedEventName> runtimeNames_;
    std::vector<std::string> trace_;
};

struct BusCase {
    const char* name;
    // Sets listeners up, raises events; returns the call orders of the raises that matter.
    std::function<std::vector<std::vector<std::string>>(EventCenterTest&)> run;
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> logLines;  // each logged exactly once
};

}  // namespace

// The bus's documented edge cases, each as a script and the deliveries it must give.
TEST_F(EventCenterTest, EdgeCases) {
    using Calls = std::vector<std::vector<std::string>>;
    const std::vector<BusCase> cases = {
        {"the same owner and method is one listener",
         [](EventCenterTest& t) {
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "a");  // wrapped anew: still the same listener
             Calls calls{t.Raise(TestEventNames::X)};
             t.Remove(TestEventNames::X, "a");
             calls.push_back(t.Raise(TestEventNames::X));
             return calls;
         },
         {{"a"}, {}},
         {}},
        {"an added listener takes the slot the latest removal vacated",
         [](EventCenterTest& t) {
             for (auto n : {"a", "b", "c", "d"}) t.Add(TestEventNames::X, n);
             t.Remove(TestEventNames::X, "b");
             t.Remove(TestEventNames::X, "d");
             t.Add(TestEventNames::X, "e");  // d's slot
             t.Add(TestEventNames::X, "f");  // b's slot
             t.Add(TestEventNames::X, "g");  // appended
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a", "f", "c", "e", "g"}},
         {}},
        {"removing a listener that is not there changes nothing",
         [](EventCenterTest& t) {
             t.Add(TestEventNames::X, "a");
             t.Remove(TestEventNames::X, "b");
             t.Remove(TestEventNames::Y, "a");
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a"}},
         {}},
        {"a listener removed during delivery still runs; one added does not",
         [](EventCenterTest& t) {
             t.P("a").body = [&t] {
                 t.Remove(TestEventNames::X, "b");
                 t.Add(TestEventNames::X, "c");
             };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             Calls calls{t.Raise(TestEventNames::X)};
             calls.push_back(t.Raise(TestEventNames::X));  // b gone, c in b's slot
             return calls;
         },
         {{"a", "b"}, {"a", "c"}},
         {}},
        {"a change queued for X while X raises Y waits for the end of X",
         [](EventCenterTest& t) {
             t.P("a").body = [] { EventCenter::Invoke(TestEventNames::Y); };
             t.P("y").body = [&t] { t.Add(TestEventNames::X, "c"); };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             t.Add(TestEventNames::Y, "y");
             Calls calls{t.Raise(TestEventNames::X)};  // c is not called even though Y ended before b ran
             calls.push_back(t.Raise(TestEventNames::X));
             return calls;
         },
         {{"a", "y", "b"}, {"a", "y", "b", "c"}},
         {}},
        {"a listener raising its own event gets the cyclic error; the others run",
         [](EventCenterTest& t) {
             t.P("a").body = [] { EventCenter::Invoke(TestEventNames::X); };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a", "b"}},
         {"exception raise on invoke event:X", "cyclic invocation of an event will lead to an application anr: X"}},
        {"a cycle through a nested event is logged under the nested event",
         [](EventCenterTest& t) {
             t.P("a").body = [] { EventCenter::Invoke(TestEventNames::Y); };
             t.P("y").body = [] { EventCenter::Invoke(TestEventNames::X); };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             t.Add(TestEventNames::Y, "y");
             t.Add(TestEventNames::Y, "z");
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a", "y", "z", "b"}},
         {"exception raise on invoke event:Y", "cyclic invocation of an event will lead to an application anr: X"}},
        {"an error in one listener never stops the others",
         [](EventCenterTest& t) {
             t.P("a").body = [] { throw std::runtime_error("boom"); };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a", "b"}},
         {"exception raise on invoke event:X", "boom"}},
        {"RemoveAll drops every listener and every queued change",
         [](EventCenterTest& t) {
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::Y, "y");
             EventCenter::RemoveAll();
             Calls calls{t.Raise(TestEventNames::X), t.Raise(TestEventNames::Y)};
             t.Add(TestEventNames::X, "a");  // registering again works
             calls.push_back(t.Raise(TestEventNames::X));
             return calls;
         },
         {{}, {}, {"a"}},
         {"remove all event listeners"}},
        {"RemoveAll during delivery ends it and forgets what it queued",
         [](EventCenterTest& t) {
             t.P("a").body = [&t] {
                 t.Add(TestEventNames::X, "c");  // queued, then dropped
                 EventCenter::RemoveAll();
             };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             return Calls{t.Raise(TestEventNames::X), t.Raise(TestEventNames::X)};
         },
         {{"a"}, {}},
         {"remove all event listeners"}},
        {"after RemoveAll during delivery, a nested raise reaches the listeners added since",
         [](EventCenterTest& t) {
             t.P("a").body = [&t] {
                 EventCenter::RemoveAll();
                 t.Add(TestEventNames::Y, "y");
                 EventCenter::Invoke(TestEventNames::Y);
             };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a", "y"}},
         {"remove all event listeners"}},
        {"after quit, adding, removing and raising do nothing",
         [](EventCenterTest& t) {
             t.Add(TestEventNames::X, "a");
             EventCenter::ClearOnAppQuit();
             t.Add(TestEventNames::X, "b");
             t.Remove(TestEventNames::X, "a");
             Calls calls{t.Raise(TestEventNames::X)};
             EventCenter::RemoveAll();
             calls.push_back(t.Raise(TestEventNames::X));
             return calls;
         },
         {{}, {}},
         {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventCenter::Reset();
        probes_.clear();
        ClearLogs();
        EXPECT_EQ(c.run(*this), c.calls);
        for (const auto& line : c.logLines) EXPECT_EQ(Logged(line), 1) << line;
    }
}

TEST_F(EventCenterTest, CyclicErrorReachesTheRaiser) {
    std::string message;
    P("a").body = [&] {
        try {
            EventCenter::Invoke(TestEventNames::X);
        } catch (const std::logic_error& e) {
            message = e.what();
        }
    };
    Add(TestEventNames::X, "a");
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("a"));
    EXPECT_EQ(message, "cyclic invocation of an event will lead to an application anr: X");
    EXPECT_EQ(Logged("exception raise on invoke event"), 0);
}

// A listener of a name from data hears whatever the raise carried.
TEST_F(EventCenterTest, PayloadIsDeliveredAsIs) {
    const OwnedEventName& name = Named("FromData");
    Add(name, "a");
    Raise(name);
    Raise(name, 5);
    Raise(name, std::string("mineShell/list/"));
    const std::vector<std::any>& seen = P("a").heard;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(std::any_cast<int>(seen[1]), 5);
    EXPECT_EQ(std::any_cast<std::string>(seen[2]), "mineShell/list/");
}

TEST_F(EventCenterTest, DiagnosticLines) {
    struct Owner {
        void On() {}
    } owner;
    EventCenter::Invoke(TestEventNames::Nobody);
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);

    EventCenter::SignalListener listener(&owner, &Owner::On);
    EventCenter::AddListener(TestEventNames::X, listener, this);
    EventCenter::AddListener(TestEventNames::X, [] {}, this);  // no owner: no line
    EventCenter::Invoke(TestEventNames::X);
    EXPECT_EQ(Logged("eventcenter invoke event, event=X, listener count=2:"), 1);

    EventCenter::RemoveListener(TestEventNames::X, listener);
    ClearLogs();
    EventCenter::Invoke(TestEventNames::X);
    EXPECT_EQ(Logged("listener count=1:"), 1);

    // Diagnostics follow the facade's switch.
    KTDebug::Enabled = false;
    ClearLogs();
    EventCenter::Invoke(TestEventNames::X);
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);
    KTDebug::Enabled = true;
}

TEST_F(EventCenterTest, EmptiedSetWritesOnlyTheHeader) {
    Add(TestEventNames::X, "a");
    Remove(TestEventNames::X, "a");
    EventCenter::Invoke(TestEventNames::X);
    EXPECT_EQ(Logged("eventcenter invoke event, event=X, listener count=0:"), 1);
}

TEST_F(EventCenterTest, EmptyListenersAreIgnored) {
    EventCenter::AddListener(TestEventNames::X, EventCenter::SignalListener(nullptr), this);
    EventCenter::RemoveListener(TestEventNames::X, EventCenter::SignalListener(nullptr));
    EventCenter::AddListener(Named("FromData"), nullptr, this);
    EventCenter::Invoke(TestEventNames::X);
    EventCenter::Invoke(Named("FromData"));
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);  // no set was made for either
}

// Two names with one hash (FNV-1a) are still two events.
TEST_F(EventCenterTest, NamesSharingAHashStayApart) {
    constexpr EventName kA = TestEventNames::HashTwinA;
    constexpr EventName kB = TestEventNames::HashTwinB;
    static_assert(EventKey(kA).hash() == EventKey(kB).hash());
    // At run time: comparing two literals' addresses is no constant expression.
    EXPECT_FALSE(EventKey(kA) == EventKey(kB));

    Add(kA, "a");
    Add(kB, "b");
    EXPECT_THAT(Raise(kA), ElementsAre("a"));
    EXPECT_THAT(Raise(kB), ElementsAre("b"));

    // Raising one inside the other's delivery is no cycle; a change queued for one
    // waits for the end of its own delivery only.
    P("a").body = [&] {
        Add(kA, "a2");
        EventCenter::Invoke(kB);
    };
    P("b").body = [&] { Add(kB, "b2"); };
    EXPECT_THAT(Raise(kA), ElementsAre("a", "b"));
    EXPECT_EQ(Logged("cyclic invocation"), 0);
    P("a").body = nullptr;
    P("b").body = nullptr;
    EXPECT_THAT(Raise(kA), ElementsAre("a", "a2"));
    EXPECT_THAT(Raise(kB), ElementsAre("b", "b2"));

    Remove(kA, "a");
    EXPECT_THAT(Raise(kB), ElementsAre("b", "b2"));
}

// A constant and the same text made at run time are one event, whichever side each is on.
TEST_F(EventCenterTest, ConstantsAndTextsNameTheSameEvent) {
    EventCenter::AddListener(EventNames::GameStart, P("a").listener(), this);
    const OwnedEventName text = OwnedEventName::FromRuntimeText("GameStart");
    Add(text, "b");
    for (EventKey key : {EventKey(EventNames::GameStart), EventKey(text)}) {
        trace_.clear();
        EventCenter::Invoke(key);
        EXPECT_THAT(trace_, ElementsAre("a", "b")) << key.name();
    }

    // The in-delivery guard and the queue see through the form too.
    P("a").body = [&] {
        Remove(text, "b");  // queued: b still runs this time
        EventCenter::Invoke(text);
    };
    EXPECT_THAT(Raise(EventNames::GameStart), ElementsAre("a", "b"));
    EXPECT_EQ(Logged("cyclic invocation of an event will lead to an application anr: GameStart"), 1);
    P("a").body = nullptr;
    trace_.clear();
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_THAT(trace_, ElementsAre("a"));
}

// Only the table's constants and the names made from them (or from data, explicitly)
// reach the bus: free text does not compile. A constant becomes a key only explicitly, so
// the untyped overloads never take it by accident.
static_assert(!std::is_convertible_v<EventName, EventKey>);
static_assert(std::is_constructible_v<EventKey, EventName>);
static_assert(std::is_convertible_v<const OwnedEventName&, EventKey>);
static_assert(!std::is_convertible_v<const char*, EventKey>);
static_assert(!std::is_convertible_v<std::string, EventKey>);
static_assert(!std::is_convertible_v<std::string_view, EventKey>);
static_assert(!std::is_constructible_v<EventName, const char*>);

TEST(EventNamesTest, PatternsTakeTheirArgument) {
    const TypedOwnedEventName<std::int64_t> money = EventNames::AfterPropertyChanged.With("money");
    EXPECT_EQ(money.str(), "AfterPropertyChanged_money");
    EXPECT_EQ(money.hash(), EventName::Hash("AfterPropertyChanged_money"));
    EXPECT_EQ(EventKey(money.untyped()).name(), "AfterPropertyChanged_money");
    EXPECT_FALSE(EventKey(money.untyped()).constant());
    const OwnedEventName appended = EventNames::GameStart.With("X");  // no placeholder: appended
    EXPECT_EQ(appended.str(), "GameStartX");
    EXPECT_TRUE(money.untyped() == OwnedEventName::FromRuntimeText("AfterPropertyChanged_money"));
    EXPECT_TRUE(money == EventNames::AfterPropertyChanged.With("money"));
    EXPECT_FALSE(money == EventNames::AfterPropertyChanged.With("gold"));
}

// Raised again and again by one constant, an event still follows every change to its
// listeners and every clear of the bus, and a second constant stays its own event.
TEST_F(EventCenterTest, RepeatedRaisesByConstantFollowChangesAndClears) {
    auto raise = [&](const EventName& name) {
        trace_.clear();
        EventCenter::Invoke(name);
        return trace_;
    };
    EventCenter::AddListener(EventNames::GameStart, P("a").listener(), this);
    EventCenter::AddListener(EventNames::UpdateNoticeNum, P("n").listener(), this);
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a"));
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a"));
    EXPECT_THAT(raise(EventNames::UpdateNoticeNum), ElementsAre("n"));
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a"));
    Add(EventNames::GameStart, "b");
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a", "b"));
    Remove(EventNames::GameStart, "a");
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("b"));

    EventCenter::RemoveAll();
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre());
    EventCenter::AddListener(EventNames::GameStart, P("c").listener(), this);
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("c"));

    EventCenter::Reset();
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre());
    EventCenter::AddListener(EventNames::GameStart, P("d").listener(), this);
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("d"));

    EventCenter::ClearOnAppQuit();
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre());
    EventCenter::Reset();
}

// Everything one owner added goes in one call, of every event; another owner's listener
// of the same event stays.
TEST_F(EventCenterTest, RemoveAllForTakesOnlyThatOwnersListeners) {
    struct Manager {
        virtual ~Manager() = default;
    };
    struct Panel : Manager {
        int base = 0;
    };
    Panel mine, other;
    const Manager* seenAsBase = &mine;
    EventCenter::AddListener(TestEventNames::X, P("a").listener(), &mine);
    EventCenter::AddListener(TestEventNames::Y, P("b").listener(), seenAsBase);  // one owner, either way seen
    EventCenter::AddListener(TestEventNames::X, P("o").listener(), &other);
    EXPECT_EQ(EventCenter::ListenerCountOf(&mine), 2u);

    Services::RemoveAllFor(&mine);
    EXPECT_EQ(EventCenter::ListenerCountOf(&mine), 0u);
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("o"));
    EXPECT_THAT(Raise(TestEventNames::Y), ElementsAre());
    EXPECT_EQ(EventCenter::ListenerCountOf(&other), 1u);
}

// Under a delivery the removals queue like any other: the rest of this delivery still
// reaches the owner's later listeners, the next one does not, and an addition queued
// before goes too.
TEST_F(EventCenterTest, RemoveAllForDuringDeliveryQueues) {
    struct Owned {
        int id = 0;
    } owned;
    P("a").body = [&] {
        EventCenter::AddListener(TestEventNames::X, P("late").listener(), &owned);  // queued
        EventCenter::RemoveListenersOf(&owned);
    };
    Add(TestEventNames::X, "a");
    EventCenter::AddListener(TestEventNames::X, P("b").listener(), &owned);
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("a", "b"));
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("a"));
    EXPECT_EQ(EventCenter::ListenerCountOf(&owned), 0u);
}

// A member token takes its object's listeners when the object goes.
TEST_F(EventCenterTest, OwnerTokenTakesListenersWithIt) {
    struct Component {
        explicit Component(Probe& probe) { EventCenter::AddListener(TestEventNames::X, probe.listener(), this); }
        OwnerToken owner{this};
    };
    Add(TestEventNames::X, "kept");
    {
        Component component(P("c"));
        EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("kept", "c"));
    }
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("kept"));
}

// A part of an object's listeners goes on its own: the object's removal leaves it, its
// Clear or its going takes it, and a copy of the part owns nothing.
TEST_F(EventCenterTest, SubOwnerTakesOnlyItsPart) {
    struct Window {
        Window(Probe& shown, Probe& always) {
            EventCenter::AddListener(TestEventNames::X, shown.listener(), this);
            EventCenter::AddListener(TestEventNames::Y, always.listener(), acrossHides);
        }
        virtual ~Window() = default;
        SubOwner acrossHides;
    };
    auto window = std::make_unique<Window>(P("shown"), P("always"));
    EXPECT_EQ(EventCenter::ListenerCountOf(window.get()), 1u);
    EXPECT_EQ(EventCenter::ListenerCountOf(window->acrossHides), 1u);

    EventCenter::RemoveListenersOf(window.get());  // hidden
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre());
    EXPECT_THAT(Raise(TestEventNames::Y), ElementsAre("always"));

    {
        const SubOwner copy(window->acrossHides);
        EXPECT_NE(Owner(copy), Owner(window->acrossHides));
    }
    EXPECT_THAT(Raise(TestEventNames::Y), ElementsAre("always"));

    window->acrossHides.Clear();
    EXPECT_THAT(Raise(TestEventNames::Y), ElementsAre());
    EventCenter::AddListener(TestEventNames::Y, P("again").listener(), window->acrossHides);
    window.reset();
    EXPECT_THAT(Raise(TestEventNames::Y), ElementsAre());
}

TEST_F(EventCenterTest, ManyNamesEachReachTheirOwnListeners) {
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("Event" + std::to_string(i));
    for (const auto& n : names) Add(Named(n), n);
    for (const auto& n : names) ASSERT_THAT(Raise(Named(n)), ElementsAre(n));
}

// Events first heard during a delivery grow the table under it; the delivered set stays.
TEST_F(EventCenterTest, NewEventsDuringDeliveryKeepItIntact) {
    P("a").body = [&] {
        for (int i = 0; i < 600; ++i) Add(Named("Grown" + std::to_string(i)), "g");
    };
    Add(TestEventNames::X, "a");
    Add(TestEventNames::X, "b");
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("a", "b"));
    EXPECT_THAT(Raise(Named("Grown599")), ElementsAre("g"));
}

TEST(EventNamesTest, ValuesAreTheirNamesButTwelve) {
    struct Entry {
        std::string_view name, value;
    };
    std::vector<Entry> all;
#define ENTRY(name, value, ...) all.push_back({#name, value});
    GAME_EVENT_NAMES(ENTRY)
#undef ENTRY
    EXPECT_EQ(all.size(), 262u);

    std::map<std::string_view, std::string_view> differing;
    std::set<std::string_view> values;
    for (const auto& e : all) {
        if (e.name != e.value) differing[e.name] = e.value;
        EXPECT_TRUE(values.insert(e.value).second) << "two events share " << e.value;
    }
    const std::map<std::string_view, std::string_view> expected = {
        {"OpenWindow", "WindowChange"},
        {"OnLineLoss", "OnlineLoss"},
        {"AfterPropertyChanged", "AfterPropertyChanged_{0}"},
        {"PlatformDelivery", "PaymentDelivery"},
        {"FriendListChanged", "OnRefreshFriendList"},
        {"ChatNewMsg", "MyFriendNewMsg"},
        {"UpdateMessageSize", "UpdateUIMessageSize"},
        {"MoveToActivityItem", "ToActivityItem"},
        {"MapGoldClaim", "GoldClaim"},
        {"RefreshSceneSubsidyStatus", "RefreshSceneSubsidy"},
        {"CheckInviteStageReward", "GetInviteStageReward"},
        {"GuideEventWheelPlaying", "GuideEvent.WheelPlaying"},
    };
    EXPECT_EQ(differing, expected);
    EXPECT_EQ(all.front().name, "RequestSuccess");
    EXPECT_EQ(all.back().name, "TaskCenterRecallShown");
    EXPECT_STREQ(EventNames::GameStart, "GameStart");
    EXPECT_EQ(EventNames::OnRewardDisplayComplete.name(), "OnRewardDisplayComplete");
    EXPECT_EQ(EventNames::OnRewardDisplayComplete.hash(), EventName::Hash("OnRewardDisplayComplete"));
}

// Code that took the constants for plain texts keeps doing so.
TEST(EventNamesTest, ConstantsReadAsTexts) {
    constexpr const char* text = EventNames::FriendListChanged;
    EXPECT_STREQ(text, "OnRefreshFriendList");
    const std::string copied = EventNames::FriendListChanged;
    EXPECT_EQ(copied, "OnRefreshFriendList");
    std::string_view view = EventNames::FriendListChanged;
    EXPECT_EQ(view, "OnRefreshFriendList");
    EXPECT_TRUE(EventNames::FriendListChanged == "OnRefreshFriendList");
    EXPECT_TRUE(EventNames::FriendListChanged == copied);
    EXPECT_FALSE(EventNames::FriendListChanged == EventNames::RefreshFriendStatus);
    EXPECT_EQ(StringUtils::Format(std::string_view(EventNames::AfterPropertyChanged), "money"),
              "AfterPropertyChanged_money");
}

// The census counts live listeners by event: removed ones and emptied events drop out,
// a listener added twice counts once, and RemoveAll leaves none.
TEST_F(EventCenterTest, CensusCountsTheLiveListenersOfEachEvent) {
    using Counts = std::map<std::string, std::size_t>;
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), Counts{});
    Add(TestEventNames::Spin, "a");
    Add(TestEventNames::Spin, "b");
    Add(TestEventNames::Spin, "b");
    Add(EventNames::GameStart, "a");
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), (Counts{{"GameStart", 1}, {"Spin", 2}}));
    Remove(EventNames::GameStart, "a");
    Remove(TestEventNames::Spin, "a");
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), (Counts{{"Spin", 1}}));
    EventCenter::RemoveAll();
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), Counts{});
}

// ---- events that carry nothing ----

namespace {
int gFreeSignalCalls = 0;
void FreeSignalListener() { ++gFreeSignalCalls; }
}  // namespace

// Member delegates, callables and free functions taking nothing hear such an event; each
// is one listener however often it is added, and the same delegate takes it off.
TEST_F(EventCenterTest, SignalListenersGoByTheirDelegate) {
    int lambdaCalls = 0;
    const EventCenter::SignalListener lambda = [&] { ++lambdaCalls; };
    gFreeSignalCalls = 0;
    for (int i = 0; i < 2; ++i) {
        EventCenter::AddListener(TestEventNames::X, {&P("m"), &Probe::On}, this);
        EventCenter::AddListener(TestEventNames::X, lambda, this);
        EventCenter::AddListener(TestEventNames::X, &FreeSignalListener, this);
    }
    EXPECT_EQ(EventCenter::ListenerCountOf(this), 3u);
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("m"));
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(gFreeSignalCalls, 1);

    EventCenter::RemoveListener(TestEventNames::X, P("m").listener());
    EventCenter::RemoveListener(TestEventNames::X, lambda);
    EventCenter::RemoveListener(TestEventNames::X, &FreeSignalListener);
    EXPECT_EQ(EventCenter::ListenerCountOf(this), 0u);
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre());
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(gFreeSignalCalls, 1);
}

// A raise of the same text from data may carry something: the listeners of the constant
// still hear it, the payload unread and nothing logged.
TEST_F(EventCenterTest, ANameFromDataWithAPayloadReachesSignalListeners) {
    Add(TestEventNames::X, "s");
    const OwnedEventName& text = Named("X");
    EXPECT_THAT(Raise(text, 5), ElementsAre("s"));
    EXPECT_THAT(Raise(text, std::string("unread")), ElementsAre("s"));
    EXPECT_THAT(Raise(text), ElementsAre("s"));
    EXPECT_EQ(Logged("exception raise on invoke event"), 0);
    Remove(TestEventNames::X, "s");
    EXPECT_THAT(Raise(text, 5), ElementsAre());
}

// ---- events that carry a record ----

namespace {

// A typed listener with an identity of its own, writing what it heard to a trace.
struct RecordProbe {
    std::string name;
    std::vector<std::string>* trace = nullptr;
    std::function<void(const TestRecord&)> body;

    void On(const TestRecord& record) {
        trace->push_back(name + ":" + std::to_string(record.id));
        if (body) body(record);
    }
    EventCenter::TypedListener<TestRecord> listener() { return {this, &RecordProbe::On}; }
};

int gFreeListenerCalls = 0;
void FreeRecordListener(const TestRecord&) { ++gFreeListenerCalls; }

// A record a TestRecord converts to: a listener taking it still takes the wrong type.
struct Convertible {
    Convertible(const TestRecord&) {}  // NOLINT
};
struct Untyped {
    void On(const std::any&) {}
    void OnInt(const int&) {}
};
inline constexpr auto kTakesRecord = [](const TestRecord&) {};
inline constexpr auto kTakesRecordByValue = [](TestRecord) {};
inline constexpr auto kTakesAny = [](const std::any&) {};
inline constexpr auto kTakesConvertible = [](const Convertible&) {};
inline constexpr auto kTakesAnything = [](const auto&) {};
inline constexpr auto kTakesNothing = [] {};

template <class Name, class Payload>
concept CanRaise = requires(const Name& name, Payload payload) { EventCenter::Invoke(name, payload); };
template <class Name>
concept CanRaiseEmpty = requires(const Name& name) { EventCenter::Invoke(name); };
template <class Name, class Handler>
concept CanListen = requires(const Name& name, Handler handler, Owner owner) {
    EventCenter::AddListener(name, handler, owner);
};
template <class Name, class Handler>
concept CanRemove = requires(const Name& name, Handler handler) { EventCenter::RemoveListener(name, handler); };

using RecordName = TypedEventName<TestRecord>;
using RecordOfName = TypedOwnedEventName<TestRecord>;

}  // namespace

// A typed name is raised only with its payload, and heard only by listeners that take it.
static_assert(CanRaise<RecordName, TestRecord>);
static_assert(CanRaise<RecordName, const TestRecord&>);
static_assert(!CanRaise<RecordName, std::any>);
static_assert(!CanRaise<RecordName, int>);
static_assert(!CanRaise<RecordName, std::string>);
static_assert(!CanRaiseEmpty<RecordName>);
static_assert(CanListen<RecordName, EventCenter::TypedListener<TestRecord>>);
static_assert(CanListen<RecordName, decltype(kTakesRecord)>);
static_assert(CanListen<RecordName, decltype(kTakesRecordByValue)>);
static_assert(CanListen<RecordName, decltype(kTakesAnything)>);
static_assert(CanListen<RecordName, void (*)(const TestRecord&)>);
static_assert(!CanListen<RecordName, EventCenter::Listener>);
static_assert(!CanListen<RecordName, EventCenter::TypedListener<int>>);
static_assert(!CanListen<RecordName, decltype(kTakesAny)>);
static_assert(!CanListen<RecordName, decltype(kTakesConvertible)>);
static_assert(!CanListen<RecordName, void (*)(const int&)>);
static_assert(CanRemove<RecordName, EventCenter::TypedListener<TestRecord>>);
static_assert(!CanRemove<RecordName, EventCenter::Listener>);
// A member of the wrong payload makes no typed delegate, and the name is no untyped key.
static_assert(!std::is_constructible_v<EventCenter::TypedListener<TestRecord>, Untyped*, void (Untyped::*)(const std::any&)>);
static_assert(!std::is_constructible_v<EventCenter::TypedListener<TestRecord>, Untyped*, void (Untyped::*)(const int&)>);
static_assert(!std::is_convertible_v<RecordName, EventKey>);
static_assert(!std::is_convertible_v<RecordName, EventName>);
// A typed pattern's concrete name is as typed as the pattern.
static_assert(CanRaise<RecordOfName, TestRecord>);
static_assert(!CanRaise<RecordOfName, std::any>);
static_assert(!CanRaiseEmpty<RecordOfName>);
static_assert(CanListen<RecordOfName, EventCenter::TypedListener<TestRecord>>);
static_assert(CanListen<RecordOfName, decltype(kTakesRecordByValue)>);
static_assert(!CanListen<RecordOfName, EventCenter::Listener>);
static_assert(!CanListen<RecordOfName, decltype(kTakesAny)>);
static_assert(CanRemove<RecordOfName, EventCenter::TypedListener<TestRecord>>);
static_assert(!CanRemove<RecordOfName, EventCenter::Listener>);
static_assert(!std::is_convertible_v<RecordOfName, EventKey>);
static_assert(!std::is_convertible_v<RecordOfName, OwnedEventName>);
// A constant that carries nothing is raised bare and heard by listeners taking nothing:
// a payload, or a listener that would read one, does not compile.
static_assert(CanRaiseEmpty<EventName>);
static_assert(!CanRaise<EventName, std::any>);
static_assert(!CanRaise<EventName, int>);
static_assert(!CanRaise<EventName, std::string>);
static_assert(CanListen<EventName, EventCenter::SignalListener>);
static_assert(CanListen<EventName, decltype(kTakesNothing)>);
static_assert(CanListen<EventName, void (*)()>);
static_assert(!CanListen<EventName, EventCenter::Listener>);
static_assert(!CanListen<EventName, decltype(kTakesAny)>);
static_assert(!CanListen<EventName, decltype(kTakesAnything)>);
static_assert(!CanListen<EventName, EventCenter::TypedListener<TestRecord>>);
static_assert(CanRemove<EventName, EventCenter::SignalListener>);
static_assert(!CanRemove<EventName, EventCenter::Listener>);
// Names from data keep the untyped raise and listener.
static_assert(CanRaise<OwnedEventName, std::any>);
static_assert(CanRaiseEmpty<OwnedEventName>);
static_assert(CanListen<OwnedEventName, EventCenter::Listener>);
static_assert(CanRemove<OwnedEventName, EventCenter::Listener>);

class TypedEventTest : public EventCenterTest {
public:
    RecordProbe& R(const std::string& name) {
        auto& p = recordProbes_[name];
        p.name = name;
        p.trace = &trace_;
        return p;
    }
    std::vector<std::string> RaiseRecord(int id, const RecordName& name = TestEventNames::Record) {
        trace_.clear();
        EventCenter::Invoke(name, TestRecord{id, "r"});
        return trace_;
    }

    std::map<std::string, RecordProbe> recordProbes_;
};

// Member delegates, callables and free functions all hear the record, as it was raised.
TEST_F(TypedEventTest, DeliversTheRecordToEveryKindOfListener) {
    std::vector<std::string> texts;
    EventCenter::AddListener(TestEventNames::Record, R("m").listener(), this);
    EventCenter::AddListener(
        TestEventNames::Record, [&](const TestRecord& r) { texts.push_back(r.text); }, this);
    EventCenter::AddListener(TestEventNames::Record, &FreeRecordListener, this);
    gFreeListenerCalls = 0;
    EXPECT_THAT(RaiseRecord(3), ElementsAre("m:3"));
    EXPECT_THAT(texts, ElementsAre("r"));
    EXPECT_EQ(gFreeListenerCalls, 1);
    // Another typed event of the same payload is another event.
    EXPECT_THAT(RaiseRecord(4, TestEventNames::OtherRecord), ElementsAre());
}

// A typed listener is the delegate it was made from: wrapped anew it is still one listener,
// and removing the delegate takes it off.
TEST_F(TypedEventTest, IdentityIsTheTypedDelegates) {
    EventCenter::AddListener(TestEventNames::Record, R("a").listener(), this);
    EventCenter::AddListener(TestEventNames::Record, R("a").listener(), this);
    const EventCenter::TypedListener<TestRecord> lambda = [&](const TestRecord&) { trace_.push_back("l"); };
    EventCenter::AddListener(TestEventNames::Record, lambda, this);
    EventCenter::AddListener(TestEventNames::Record, lambda, this);
    EXPECT_THAT(RaiseRecord(1), ElementsAre("a:1", "l"));
    EXPECT_EQ(EventCenter::ListenerCountOf(this), 2u);

    EventCenter::RemoveListener(TestEventNames::Record, R("a").listener());
    EXPECT_THAT(RaiseRecord(2), ElementsAre("l"));
    EventCenter::RemoveListener(TestEventNames::Record, lambda);
    EXPECT_THAT(RaiseRecord(3), ElementsAre());
}

// Changes during a typed delivery queue, a typed listener's error is logged and the
// others still run, and raising the event from its own delivery is the raiser's error.
TEST_F(TypedEventTest, KeepsTheBusRules) {
    std::string cyclic;
    R("a").body = [&](const TestRecord& r) {
        if (r.id != 1) return;
        EventCenter::RemoveListener(TestEventNames::Record, R("b").listener());  // b still runs
        EventCenter::AddListener(TestEventNames::Record, R("c").listener(), this);  // c does not
        try {
            EventCenter::Invoke(TestEventNames::Record, TestRecord{9, "again"});
        } catch (const std::logic_error& e) {
            cyclic = e.what();
        }
    };
    R("t").body = [](const TestRecord&) { throw std::runtime_error("typed boom"); };
    EventCenter::AddListener(TestEventNames::Record, R("a").listener(), this);
    EventCenter::AddListener(TestEventNames::Record, R("t").listener(), this);
    EventCenter::AddListener(TestEventNames::Record, R("b").listener(), this);
    EXPECT_THAT(RaiseRecord(1), ElementsAre("a:1", "t:1", "b:1"));
    EXPECT_EQ(cyclic, "cyclic invocation of an event will lead to an application anr: Record");
    EXPECT_EQ(Logged("exception raise on invoke event:Record"), 1);
    EXPECT_EQ(Logged("typed boom"), 1);
    EXPECT_THAT(RaiseRecord(2), ElementsAre("a:2", "t:2", "c:2"));
}

// Removal by owner takes typed listeners with the rest, queued additions included.
TEST_F(TypedEventTest, GoWithTheirOwner) {
    struct Owned {
        int id = 0;
    } owned;
    EventCenter::AddListener(TestEventNames::Record, R("kept").listener(), this);
    EventCenter::AddListener(TestEventNames::Record, R("o").listener(), &owned);
    EventCenter::AddListener(TestEventNames::X, P("x").listener(), &owned);
    EXPECT_EQ(EventCenter::ListenerCountOf(&owned), 2u);
    R("kept").body = [&](const TestRecord& r) {
        if (r.id != 1) return;
        EventCenter::AddListener(TestEventNames::Record, R("late").listener(), &owned);  // queued
        Services::RemoveAllFor(&owned);
    };
    EXPECT_THAT(RaiseRecord(1), ElementsAre("kept:1", "o:1"));
    EXPECT_THAT(RaiseRecord(2), ElementsAre("kept:2"));
    EXPECT_EQ(EventCenter::ListenerCountOf(&owned), 0u);

    {
        struct Component {
            explicit Component(RecordProbe& probe) {
                EventCenter::AddListener(TestEventNames::Record, probe.listener(), this);
            }
            OwnerToken owner{this};
        } component(R("c"));
        EXPECT_THAT(RaiseRecord(3), ElementsAre("kept:3", "c:3"));
    }
    EXPECT_THAT(RaiseRecord(4), ElementsAre("kept:4"));
}

// A name that comes as data reaches the same event: an untyped listener of it sees the
// record as the payload, and a raise of it with another payload is an error the bus logs
// for each typed listener it reaches.
TEST_F(TypedEventTest, NamesFromDataMeetTypedListeners) {
    const OwnedEventName& text = Named("Record");
    const std::vector<std::any>& seen = P("u").heard;
    Add(text, "u");
    EventCenter::AddListener(TestEventNames::Record, R("t").listener(), this);
    trace_.clear();
    EventCenter::Invoke(TestEventNames::Record, TestRecord{5, "five"});
    EXPECT_THAT(trace_, ElementsAre("u", "t:5"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<TestRecord>(seen[0]).text, "five");

    ClearLogs();
    EXPECT_THAT(Raise(text, std::string("not a record")), ElementsAre("u"));
    EXPECT_EQ(Logged("exception raise on invoke event:Record"), 1);
    EXPECT_EQ(Logged("event payload is"), 1);
    EXPECT_THAT(Raise(text), ElementsAre("u"));
    EXPECT_EQ(Logged("event payload is empty"), 1);
}

// A typed pattern's concrete names are typed events of their own: each hears its own raises
// with the record, a name made again or the text from data is the same event, and the same
// delegate takes a listener off.
TEST_F(TypedEventTest, PatternNamesAreTypedEvents) {
    const RecordOfName first = TestEventNames::RecordOf.With("first");
    const RecordOfName second = TestEventNames::RecordOf.With("second");
    EXPECT_EQ(first.str(), "RecordOf_first");
    EventCenter::AddListener(first, R("f").listener(), this);
    EventCenter::AddListener(first, R("f").listener(), this);  // once
    EventCenter::AddListener(
        second, [&](TestRecord r) { trace_.push_back("s:" + std::to_string(r.id)); }, this);
    trace_.clear();
    EventCenter::Invoke(first, TestRecord{1, "one"});
    EventCenter::Invoke(TestEventNames::RecordOf.With("second"), TestRecord{2, "two"});
    EXPECT_THAT(trace_, ElementsAre("f:1", "s:2"));

    Add(Named("RecordOf_first"), "u");
    trace_.clear();
    EventCenter::Invoke(first, TestRecord{3, "three"});
    EXPECT_THAT(trace_, ElementsAre("f:3", "u"));
    ASSERT_EQ(P("u").heard.size(), 1u);
    EXPECT_EQ(std::any_cast<TestRecord>(P("u").heard[0]).text, "three");

    EventCenter::RemoveListener(first, R("f").listener());
    trace_.clear();
    EventCenter::Invoke(first, TestRecord{4, "four"});
    EXPECT_THAT(trace_, ElementsAre("u"));
}

// An empty typed delegate is ignored, as an empty untyped one is.
TEST_F(TypedEventTest, EmptyListenersAreIgnored) {
    EventCenter::AddListener(TestEventNames::Record, EventCenter::TypedListener<TestRecord>(), this);
    EventCenter::RemoveListener(TestEventNames::Record, EventCenter::TypedListener<TestRecord>());
    EXPECT_EQ(EventCenter::ListenerCountOf(this), 0u);
    EXPECT_THAT(RaiseRecord(1), ElementsAre());
}

// A one-shot is heard by the first delivery only; asked for again while it waits it is
// still one listener; asked for again by its own call it waits for the next delivery; its
// delegate takes it off unheard, and its owner's scope takes it with the rest.
TEST_F(TypedEventTest, OneShotsAreHeardOnce) {
    EventCenter::AddOneShot(TestEventNames::X, P("once").listener(), this);
    EventCenter::AddOneShot(TestEventNames::X, P("once").listener(), this);
    EventCenter::AddListener(TestEventNames::X, P("always").listener(), this);
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("once", "always"));
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("always"));

    int again = 0;
    P("again").body = [&] {
        if (++again < 3) EventCenter::AddOneShot(TestEventNames::X, P("again").listener(), this);
    };
    EventCenter::AddOneShot(TestEventNames::X, P("again").listener(), this);
    for (int i = 0; i < 3; ++i) EXPECT_THAT(Raise(TestEventNames::X), UnorderedElementsAre("always", "again"));
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("always"));

    EventCenter::AddOneShot(TestEventNames::X, P("dropped").listener(), this);
    EventCenter::RemoveListener(TestEventNames::X, P("dropped").listener());
    SubOwner step;
    EventCenter::AddOneShot(TestEventNames::X, P("stepped").listener(), step);
    step.Clear();
    EXPECT_THAT(Raise(TestEventNames::X), ElementsAre("always"));

    EventCenter::AddOneShot(TestEventNames::Record, R("r").listener(), this);
    EventCenter::AddOneShot(TestEventNames::Record, R("r").listener(), this);
    EXPECT_THAT(RaiseRecord(1), ElementsAre("r:1"));
    EXPECT_THAT(RaiseRecord(2), ElementsAre());
}

}  // namespace game::test
