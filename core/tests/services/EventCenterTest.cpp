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

// A listener with an identity of its own: its object and method.
struct Probe {
    std::string name;
    std::vector<std::string>* trace = nullptr;
    std::function<void(const std::any&)> body;

    void On(const std::any& args) {
        trace->push_back(name);
        if (body) body(args);
    }
    EventCenter::Listener listener() { return {this, &Probe::On}; }
};

class EventCenterTest : public ServicesTest {
public:  // the case scripts drive the bus through these
    Probe& P(const std::string& name) {
        auto& p = probes_[name];
        p.name = name;
        p.trace = &trace_;
        return p;
    }
    void Add(EventKey type, const std::string& name) { EventCenter::AddListener(type, P(name).listener(), this); }
    void Remove(EventKey type, const std::string& name) { EventCenter::RemoveListener(type, P(name).listener()); }
    // Raises and returns who was called, in order.
    std::vector<std::string> Raise(EventKey type, const std::any& args = {}) {
        trace_.clear();
        EventCenter::Invoke(type, args);
        return trace_;
    }

    // A name made at run time, kept for as long as the bus may view it.
    EventKey Named(const std::string& text) {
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
             t.P("a").body = [&t](const std::any&) {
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
             t.P("a").body = [](const std::any&) { EventCenter::Invoke(TestEventNames::Y); };
             t.P("y").body = [&t](const std::any&) { t.Add(TestEventNames::X, "c"); };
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
             t.P("a").body = [](const std::any&) { EventCenter::Invoke(TestEventNames::X); };
             t.Add(TestEventNames::X, "a");
             t.Add(TestEventNames::X, "b");
             return Calls{t.Raise(TestEventNames::X)};
         },
         {{"a", "b"}},
         {"exception raise on invoke event:X", "cyclic invocation of an event will lead to an application anr: X"}},
        {"a cycle through a nested event is logged under the nested event",
         [](EventCenterTest& t) {
             t.P("a").body = [](const std::any&) { EventCenter::Invoke(TestEventNames::Y); };
             t.P("y").body = [](const std::any&) { EventCenter::Invoke(TestEventNames::X); };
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
             t.P("a").body = [](const std::any&) { throw std::runtime_error("boom"); };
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
             t.P("a").body = [&t](const std::any&) {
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
             t.P("a").body = [&t](const std::any&) {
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
    P("a").body = [&](const std::any&) {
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

TEST_F(EventCenterTest, PayloadIsDeliveredAsIs) {
    std::vector<std::any> seen;
    P("a").body = [&](const std::any& args) { seen.push_back(args); };
    Add(TestEventNames::X, "a");
    Raise(TestEventNames::X);
    Raise(TestEventNames::X, 5);
    Raise(TestEventNames::X, std::string("mineShell/list/"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(std::any_cast<int>(seen[1]), 5);
    EXPECT_EQ(std::any_cast<std::string>(seen[2]), "mineShell/list/");
}

TEST_F(EventCenterTest, DiagnosticLines) {
    struct Owner {
        void On(const std::any&) {}
    } owner;
    EventCenter::Invoke(TestEventNames::Nobody);
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);

    EventCenter::Listener listener(&owner, &Owner::On);
    EventCenter::AddListener(TestEventNames::X, listener, this);
    EventCenter::AddListener(TestEventNames::X, EventCenter::Listener([](const std::any&) {}),
                             this);  // no owner: no line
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
    EventCenter::AddListener(TestEventNames::X, nullptr, this);
    EventCenter::RemoveListener(TestEventNames::X, nullptr);
    EventCenter::Invoke(TestEventNames::X);
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);  // no set was made for X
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
    P("a").body = [&](const std::any&) {
        Add(kA, "a2");
        EventCenter::Invoke(kB);
    };
    P("b").body = [&](const std::any&) { Add(kB, "b2"); };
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
    Add(EventNames::GameStart, "b");
    const OwnedEventName text = OwnedEventName::FromRuntimeText("GameStart");
    for (EventKey key : {EventKey(EventNames::GameStart), EventKey(text)}) {
        trace_.clear();
        EventCenter::Invoke(key);
        EXPECT_THAT(trace_, ElementsAre("a", "b")) << key.name();
    }

    // The in-delivery guard and the queue see through the form too.
    P("a").body = [&](const std::any&) {
        Remove(text, "b");  // queued: b still runs this time
        EventCenter::Invoke(text);
    };
    EXPECT_THAT(Raise(text), ElementsAre("a", "b"));
    EXPECT_EQ(Logged("cyclic invocation of an event will lead to an application anr: GameStart"), 1);
    P("a").body = nullptr;
    trace_.clear();
    EventCenter::Invoke(EventNames::GameStart);
    EXPECT_THAT(trace_, ElementsAre("a"));
}

// Only the table's constants and the names made from them (or from data, explicitly)
// reach the bus: free text does not compile.
static_assert(std::is_convertible_v<EventName, EventKey>);
static_assert(std::is_convertible_v<const OwnedEventName&, EventKey>);
static_assert(!std::is_convertible_v<const char*, EventKey>);
static_assert(!std::is_convertible_v<std::string, EventKey>);
static_assert(!std::is_convertible_v<std::string_view, EventKey>);
static_assert(!std::is_constructible_v<EventName, const char*>);

TEST(EventNamesTest, PatternsTakeTheirArgument) {
    const OwnedEventName money = EventNames::AfterPropertyChanged.With("money");
    EXPECT_EQ(money.str(), "AfterPropertyChanged_money");
    EXPECT_EQ(money.hash(), EventName::Hash("AfterPropertyChanged_money"));
    EXPECT_EQ(EventKey(money).name(), "AfterPropertyChanged_money");
    EXPECT_FALSE(EventKey(money).constant());
    EXPECT_EQ(EventNames::GameStart.With("X").str(), "GameStartX");  // no placeholder: appended
    EXPECT_TRUE(money == OwnedEventName::FromRuntimeText("AfterPropertyChanged_money"));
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
    P("a").body = [&](const std::any&) {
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
    P("a").body = [&](const std::any&) {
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
#define ENTRY(name, value) all.push_back({#name, value});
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
}

// Code that took the constants for plain texts keeps doing so.
TEST(EventNamesTest, ConstantsReadAsTexts) {
    constexpr const char* text = EventNames::OpenWindow;
    EXPECT_STREQ(text, "WindowChange");
    const std::string copied = EventNames::OpenWindow;
    EXPECT_EQ(copied, "WindowChange");
    std::string_view view = EventNames::OpenWindow;
    EXPECT_EQ(view, "WindowChange");
    EXPECT_TRUE(EventNames::OpenWindow == "WindowChange");
    EXPECT_TRUE(EventNames::OpenWindow == copied);
    EXPECT_FALSE(EventNames::OpenWindow == EventNames::CloseWindow);
    EXPECT_EQ(StringUtils::Format(EventNames::AfterPropertyChanged, "money"), "AfterPropertyChanged_money");
}

// The census counts live listeners by event: removed ones and emptied events drop out,
// a listener added twice counts once, and RemoveAll leaves none.
TEST_F(EventCenterTest, CensusCountsTheLiveListenersOfEachEvent) {
    using Counts = std::map<std::string, std::size_t>;
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), Counts{});
    Add(TestEventNames::Spin, "a");
    Add(TestEventNames::Spin, "b");
    Add(TestEventNames::Spin, "b");
    Add(EventNames::Build, "a");
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), (Counts{{"Build", 1}, {"Spin", 2}}));
    Remove(EventNames::Build, "a");
    Remove(TestEventNames::Spin, "a");
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), (Counts{{"Spin", 1}}));
    EventCenter::RemoveAll();
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), Counts{});
}

}  // namespace game::test
