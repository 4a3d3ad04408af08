#include "core/EventCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventCenterCensus.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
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
    void Add(const std::string& type, const std::string& name) { EventCenter::AddListener(type, P(name).listener()); }
    void Remove(const std::string& type, const std::string& name) {
        EventCenter::RemoveListener(type, P(name).listener());
    }
    // Raises and returns who was called, in order.
    std::vector<std::string> Raise(const std::string& type, const std::any& args = {}) {
        trace_.clear();
        EventCenter::Invoke(type, args);
        return trace_;
    }

    std::map<std::string, Probe> probes_;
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
             t.Add("X", "a");
             t.Add("X", "a");  // wrapped anew: still the same listener
             Calls calls{t.Raise("X")};
             t.Remove("X", "a");
             calls.push_back(t.Raise("X"));
             return calls;
         },
         {{"a"}, {}},
         {}},
        {"an added listener takes the slot the latest removal vacated",
         [](EventCenterTest& t) {
             for (auto n : {"a", "b", "c", "d"}) t.Add("X", n);
             t.Remove("X", "b");
             t.Remove("X", "d");
             t.Add("X", "e");  // d's slot
             t.Add("X", "f");  // b's slot
             t.Add("X", "g");  // appended
             return Calls{t.Raise("X")};
         },
         {{"a", "f", "c", "e", "g"}},
         {}},
        {"removing a listener that is not there changes nothing",
         [](EventCenterTest& t) {
             t.Add("X", "a");
             t.Remove("X", "b");
             t.Remove("Y", "a");
             return Calls{t.Raise("X")};
         },
         {{"a"}},
         {}},
        {"a listener removed during delivery still runs; one added does not",
         [](EventCenterTest& t) {
             t.P("a").body = [&t](const std::any&) {
                 t.Remove("X", "b");
                 t.Add("X", "c");
             };
             t.Add("X", "a");
             t.Add("X", "b");
             Calls calls{t.Raise("X")};
             calls.push_back(t.Raise("X"));  // b gone, c in b's slot
             return calls;
         },
         {{"a", "b"}, {"a", "c"}},
         {}},
        {"a change queued for X while X raises Y waits for the end of X",
         [](EventCenterTest& t) {
             t.P("a").body = [](const std::any&) { EventCenter::Invoke("Y"); };
             t.P("y").body = [&t](const std::any&) { t.Add("X", "c"); };
             t.Add("X", "a");
             t.Add("X", "b");
             t.Add("Y", "y");
             Calls calls{t.Raise("X")};  // c is not called even though Y ended before b ran
             calls.push_back(t.Raise("X"));
             return calls;
         },
         {{"a", "y", "b"}, {"a", "y", "b", "c"}},
         {}},
        {"a listener raising its own event gets the cyclic error; the others run",
         [](EventCenterTest& t) {
             t.P("a").body = [](const std::any&) { EventCenter::Invoke("X"); };
             t.Add("X", "a");
             t.Add("X", "b");
             return Calls{t.Raise("X")};
         },
         {{"a", "b"}},
         {"exception raise on invoke event:X", "cyclic invocation of an event will lead to an application anr: X"}},
        {"a cycle through a nested event is logged under the nested event",
         [](EventCenterTest& t) {
             t.P("a").body = [](const std::any&) { EventCenter::Invoke("Y"); };
             t.P("y").body = [](const std::any&) { EventCenter::Invoke("X"); };
             t.Add("X", "a");
             t.Add("X", "b");
             t.Add("Y", "y");
             t.Add("Y", "z");
             return Calls{t.Raise("X")};
         },
         {{"a", "y", "z", "b"}},
         {"exception raise on invoke event:Y", "cyclic invocation of an event will lead to an application anr: X"}},
        {"an error in one listener never stops the others",
         [](EventCenterTest& t) {
             t.P("a").body = [](const std::any&) { throw std::runtime_error("boom"); };
             t.Add("X", "a");
             t.Add("X", "b");
             return Calls{t.Raise("X")};
         },
         {{"a", "b"}},
         {"exception raise on invoke event:X", "boom"}},
        {"RemoveAll drops every listener and every queued change",
         [](EventCenterTest& t) {
             t.Add("X", "a");
             t.Add("Y", "y");
             EventCenter::RemoveAll();
             Calls calls{t.Raise("X"), t.Raise("Y")};
             t.Add("X", "a");  // registering again works
             calls.push_back(t.Raise("X"));
             return calls;
         },
         {{}, {}, {"a"}},
         {"remove all event listeners"}},
        {"RemoveAll during delivery ends it and forgets what it queued",
         [](EventCenterTest& t) {
             t.P("a").body = [&t](const std::any&) {
                 t.Add("X", "c");  // queued, then dropped
                 EventCenter::RemoveAll();
             };
             t.Add("X", "a");
             t.Add("X", "b");
             return Calls{t.Raise("X"), t.Raise("X")};
         },
         {{"a"}, {}},
         {"remove all event listeners"}},
        {"after RemoveAll during delivery, a nested raise reaches the listeners added since",
         [](EventCenterTest& t) {
             t.P("a").body = [&t](const std::any&) {
                 EventCenter::RemoveAll();
                 t.Add("Y", "y");
                 EventCenter::Invoke("Y");
             };
             t.Add("X", "a");
             t.Add("X", "b");
             return Calls{t.Raise("X")};
         },
         {{"a", "y"}},
         {"remove all event listeners"}},
        {"after quit, adding, removing and raising do nothing",
         [](EventCenterTest& t) {
             t.Add("X", "a");
             EventCenter::ClearOnAppQuit();
             t.Add("X", "b");
             t.Remove("X", "a");
             Calls calls{t.Raise("X")};
             EventCenter::RemoveAll();
             calls.push_back(t.Raise("X"));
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
            EventCenter::Invoke("X");
        } catch (const std::logic_error& e) {
            message = e.what();
        }
    };
    Add("X", "a");
    EXPECT_THAT(Raise("X"), ElementsAre("a"));
    EXPECT_EQ(message, "cyclic invocation of an event will lead to an application anr: X");
    EXPECT_EQ(Logged("exception raise on invoke event"), 0);
}

TEST_F(EventCenterTest, PayloadIsDeliveredAsIs) {
    std::vector<std::any> seen;
    P("a").body = [&](const std::any& args) { seen.push_back(args); };
    Add("X", "a");
    Raise("X");
    Raise("X", 5);
    Raise("X", std::string("mineShell/list/"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].has_value());
    EXPECT_EQ(std::any_cast<int>(seen[1]), 5);
    EXPECT_EQ(std::any_cast<std::string>(seen[2]), "mineShell/list/");
}

TEST_F(EventCenterTest, DiagnosticLines) {
    struct Owner {
        void On(const std::any&) {}
    } owner;
    EventCenter::Invoke("Nobody");
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);

    EventCenter::Listener listener(&owner, &Owner::On);
    EventCenter::AddListener("X", listener);
    EventCenter::AddListener("X", EventCenter::Listener([](const std::any&) {}));  // no owner: no line
    EventCenter::Invoke("X");
    EXPECT_EQ(Logged("eventcenter invoke event, event=X, listener count=2:"), 1);

    EventCenter::RemoveListener("X", listener);
    ClearLogs();
    EventCenter::Invoke("X");
    EXPECT_EQ(Logged("listener count=1:"), 1);

    // Diagnostics follow the facade's switch.
    KTDebug::Enabled = false;
    ClearLogs();
    EventCenter::Invoke("X");
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);
    KTDebug::Enabled = true;
}

TEST_F(EventCenterTest, EmptiedSetWritesOnlyTheHeader) {
    Add("X", "a");
    Remove("X", "a");
    EventCenter::Invoke("X");
    EXPECT_EQ(Logged("eventcenter invoke event, event=X, listener count=0:"), 1);
}

TEST_F(EventCenterTest, EmptyListenersAreIgnored) {
    EventCenter::AddListener("X", nullptr);
    EventCenter::RemoveListener("X", nullptr);
    EventCenter::Invoke("X");
    EXPECT_EQ(Logged("eventcenter invoke event"), 0);  // no set was made for X
}

// Two names with one hash (FNV-1a) are still two events.
TEST_F(EventCenterTest, NamesSharingAHashStayApart) {
    constexpr const char* kA = "EvtyAZo";
    constexpr const char* kB = "EvtAcna";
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

// A constant and the same text typed out are one event, whichever side each is on.
TEST_F(EventCenterTest, ConstantsAndTextsNameTheSameEvent) {
    EventCenter::AddListener(EventNames::GameStart, P("a").listener());
    Add("GameStart", "b");
    const std::string text = "GameStart";
    for (EventKey key : {EventKey(EventNames::GameStart), EventKey(text), EventKey(std::string_view(text)),
                         EventKey(text.c_str())}) {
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

    EventCenter::Invoke(static_cast<const char*>(nullptr));  // read as the empty name, not dereferenced
}

// Raised again and again by one constant, an event still follows every change to its
// listeners and every clear of the bus, and a second constant stays its own event.
TEST_F(EventCenterTest, RepeatedRaisesByConstantFollowChangesAndClears) {
    auto raise = [&](const EventName& name) {
        trace_.clear();
        EventCenter::Invoke(name);
        return trace_;
    };
    EventCenter::AddListener(EventNames::GameStart, P("a").listener());
    EventCenter::AddListener(EventNames::UpdateNoticeNum, P("n").listener());
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a"));
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a"));
    EXPECT_THAT(raise(EventNames::UpdateNoticeNum), ElementsAre("n"));
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a"));
    Add("GameStart", "b");
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("a", "b"));
    Remove("GameStart", "a");
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("b"));

    EventCenter::RemoveAll();
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre());
    EventCenter::AddListener(EventNames::GameStart, P("c").listener());
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("c"));

    EventCenter::Reset();
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre());
    EventCenter::AddListener(EventNames::GameStart, P("d").listener());
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre("d"));

    EventCenter::ClearOnAppQuit();
    EXPECT_THAT(raise(EventNames::GameStart), ElementsAre());
    EventCenter::Reset();
}

TEST_F(EventCenterTest, ManyNamesEachReachTheirOwnListeners) {
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("Event" + std::to_string(i));
    for (const auto& n : names) Add(n, n);
    for (const auto& n : names) ASSERT_THAT(Raise(n), ElementsAre(n));
}

// Events first heard during a delivery grow the table under it; the delivered set stays.
TEST_F(EventCenterTest, NewEventsDuringDeliveryKeepItIntact) {
    P("a").body = [&](const std::any&) {
        for (int i = 0; i < 600; ++i) Add("Grown" + std::to_string(i), "g");
    };
    Add("X", "a");
    Add("X", "b");
    EXPECT_THAT(Raise("X"), ElementsAre("a", "b"));
    EXPECT_THAT(Raise("Grown599"), ElementsAre("g"));
}

TEST(EventNamesTest, ValuesAreTheirNamesButEleven) {
    struct Entry {
        std::string_view name, value;
    };
    std::vector<Entry> all;
#define ENTRY(name, value) all.push_back({#name, value});
    GAME_EVENT_NAMES(ENTRY)
#undef ENTRY
    EXPECT_EQ(all.size(), 258u);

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
    };
    EXPECT_EQ(differing, expected);
    EXPECT_EQ(all.front().name, "RequestSuccess");
    EXPECT_EQ(all.back().name, "GiftCodeRedeemed");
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
    Add("Spin", "a");
    Add("Spin", "b");
    Add("Spin", "b");
    Add("Build", "a");
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), (Counts{{"Build", 1}, {"Spin", 2}}));
    Remove("Build", "a");
    Remove("Spin", "a");
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), (Counts{{"Spin", 1}}));
    EventCenter::RemoveAll();
    EXPECT_EQ(EventCenterCensus::ListenerCounts(), Counts{});
}

}  // namespace game::test
