#include "apps/island-client/EventAwaits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventCenterCensus.h"
#include "core/ProcessState.h"
#include "core/tests/TestEventNames.h"

namespace {

using Counts = std::map<std::string, std::size_t>;

std::string Text(const std::any& payload) {
    const auto* text = std::any_cast<std::string>(&payload);
    return text ? *text : std::string();
}

class EventAwaitsTest : public ::testing::Test {
protected:
    void SetUp() override { game::ProcessState::ResetAll(); }
    void TearDown() override { game::ProcessState::ResetAll(); }

    // Waits for EVENT (with PAYLOAD, when given); what it is told lands in `seen`.
    void Await(const std::string& event, std::optional<std::string> payload = std::nullopt) {
        awaits.Await(event, payload, [this, event](const std::string& text) { seen.push_back(event + ":" + text); });
    }

    island::EventAwaits awaits{&Text};
    std::vector<std::string> seen;
};

// A served wait leaves nothing on the bus: a script's earlier waits must not show in a
// census of the game's listeners.
TEST_F(EventAwaitsTest, AnEventListensOnlyWhileAWaitIsOpen) {
    Await("TextProbe");
    Await("TextProbe");
    Await("GameStart");
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), (Counts{{"GameStart", 1}, {"TextProbe", 1}}));

    game::EventCenter::Invoke(game::TestEventNames::TextProbe, "UIMain");
    EXPECT_THAT(seen, ::testing::ElementsAre("TextProbe:UIMain", "TextProbe:UIMain"));
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), (Counts{{"GameStart", 1}}));

    game::EventCenter::Invoke(game::EventNames::GameStart);
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), Counts{});
    game::EventCenter::Invoke(game::EventNames::GameStart);
    EXPECT_EQ(seen.size(), 3u);

    // Waited for again, the event is listened to again.
    Await("GameStart");
    game::EventCenter::Invoke(game::EventNames::GameStart);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), Counts{});
}

// A wait for one payload keeps listening through the event's other payloads.
TEST_F(EventAwaitsTest, AWaitForAPayloadListensUntilThatPayload) {
    Await("TextProbe", "Inactive");
    game::EventCenter::Invoke(game::TestEventNames::TextProbe, "Active");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), (Counts{{"TextProbe", 1}}));
    game::EventCenter::Invoke(game::TestEventNames::TextProbe, "Inactive");
    EXPECT_THAT(seen, ::testing::ElementsAre("TextProbe:Inactive"));
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), Counts{});
}

// A logout's clear of the bus takes every listener; an open wait is put back, a served
// one is not.
TEST_F(EventAwaitsTest, AClearOfTheBusKeepsTheOpenWaitsAlone) {
    Await("ChatJoinRoomSucc");
    game::EventCenter::Invoke(game::EventNames::ChatJoinRoomSucc, game::ChatRoomType{});
    Await("GameStart");
    game::EventCenter::RemoveAll();
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), (Counts{{"GameStart", 1}}));
    game::EventCenter::Invoke(game::EventNames::GameStart);
    EXPECT_THAT(seen, ::testing::ElementsAre("ChatJoinRoomSucc:", "GameStart:"));
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), Counts{});
}

// A waiter told of the event that waits for it again at once is there for its next raise:
// the removal queued under the delivery comes before the addition.
TEST_F(EventAwaitsTest, AWaitOpenedWhileTheEventIsDeliveredStays) {
    awaits.Await("Tick", std::nullopt, [this](const std::string&) {
        seen.push_back("first");
        Await("Tick");
    });
    game::EventCenter::Invoke(game::TestEventNames::Tick);
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), (Counts{{"Tick", 1}}));
    game::EventCenter::Invoke(game::TestEventNames::Tick);
    EXPECT_THAT(seen, ::testing::ElementsAre("first", "Tick:"));
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), Counts{});
}

// The sign-in's once-raised events are remembered with their first raise's frame until a
// logout, through a clear of the bus (every later game controller clears it); other
// events are not.
TEST_F(EventAwaitsTest, TheSignInsOnceRaisedEventsAreRememberedUntilALogout) {
    island::OnceASignIn once(&Text);
    EXPECT_FALSE(once.Raised("GameStart", std::nullopt));
    game::EventCenter::Invoke(game::EventNames::PreGameStartLoadingPhase2);
    game::EventCenter::Invoke(game::EventNames::GameStart);
    game::EventCenter::RemoveAll();
    game::EventCenter::Invoke(game::TestEventNames::TextProbe, "UIMain");
    ASSERT_TRUE(once.Raised("GameStart", std::nullopt));
    EXPECT_EQ(once.Raised("GameStart", std::nullopt)->seen, "");
    EXPECT_TRUE(once.Raised("PreGameStartLoadingPhase2", std::nullopt));
    EXPECT_FALSE(once.Raised("PreGameStartLoadingPhase3", std::nullopt));
    EXPECT_FALSE(once.Raised("GameStart", std::string("other"))) << "a payload the raise did not carry";
    EXPECT_FALSE(once.Raised("TextProbe", std::nullopt)) << "raised any number of times";

    game::EventCenter::Invoke(game::OwnedEventName::FromRuntimeText("Logout"));
    EXPECT_FALSE(once.Raised("GameStart", std::nullopt));
    EXPECT_FALSE(once.Raised("PreGameStartLoadingPhase2", std::nullopt));
    game::EventCenter::Invoke(game::EventNames::GameStart);
    EXPECT_TRUE(once.Raised("GameStart", std::nullopt)) << "the next sign-in's raise";
}

// A wait that ended otherwise takes its listener off the bus.
TEST_F(EventAwaitsTest, ACancelledWaitListensNoMore) {
    const long long id = awaits.Await("GameStart", std::nullopt, [this](const std::string&) { seen.push_back("raised"); });
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), (Counts{{"GameStart", 1}}));
    awaits.Cancel("GameStart", id);
    EXPECT_EQ(game::EventCenterCensus::ListenerCounts(), Counts{});
    game::EventCenter::Invoke(game::EventNames::GameStart);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
