// Messenger shares through the activity stand-in: the native call's arguments, the first
// answer winning, "false" failing, and silence succeeding after 3 seconds.

#include "features/social/tests/platform/PlatformSocialFixture.h"

#include "features/social/FacebookMessengerUtils.h"

namespace game::test {
namespace {

// The virtual clock is stepped by RunFor, so the three-second wait costs no real time. Each
// outcome is kept in order, which lets a test show both what was answered and that nothing was
// answered twice.
class MessengerShareTest : public PlatformSocialTest {
protected:
    struct Outcome {
        bool isSucc;
        std::string info;
        bool operator==(const Outcome&) const = default;
    };
    FacebookMessengerReceiver::ShareCallbackType Record() {
        return [this](bool isSucc, const std::string& info) { outcomes_.push_back({isSucc, info}); };
    }
    void Share() { FacebookMessengerUtils::ShareToMessengerNormal(Record(), "main", "sub", "pic", "button", "link"); }
    // Delivers an answer as a message to the named receiver. The receiver must take the message
    // even when no share waits any more, as for the late answer in the silence test.
    static void Answer(const char* text) {
        EXPECT_TRUE(platform::AndroidActivityHeadless::SendMessage(FacebookMessengerUtils::ReceiverName, "OnShareResult", text));
    }
    std::vector<Outcome> outcomes_;
};

TEST_F(MessengerShareTest, TheNativeCallCarriesTitlesLinkAndTheFixedCode) {
    Share();
    ASSERT_EQ(activity_->Calls().size(), 1u);
    EXPECT_EQ(activity_->Calls()[0].method, "ShareToMessengerNative");
    // Of the five texts given to the share only the two titles and the link go out; the picture
    // and the button text are dropped, and 208 follows.
    EXPECT_EQ(activity_->Calls()[0].args, (std::vector<std::string>{"main", "sub", "link", "208"}));
}

TEST_F(MessengerShareTest, AnAnswerOtherThanTrueFailsAndStopsTheTimer) {
    Share();
    engine().RunFor(1.0);
    Answer("false");
    EXPECT_EQ(outcomes_, (std::vector<Outcome>{{false, "false"}}));
    // Now 4.0 seconds after the share, past the moment when silence would have succeeded; a timer
    // still running would add a second outcome.
    engine().RunFor(3.0);
    EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(MessengerShareTest, SilenceSucceedsAtThreeSecondsAndALateAnswerIsIgnored) {
    Share();
    // 2.9 and then 3.1 seconds bracket the limit, so the test does not depend on the exact frame.
    engine().RunFor(2.9);
    EXPECT_TRUE(outcomes_.empty());
    engine().RunFor(0.2);
    EXPECT_EQ(outcomes_, (std::vector<Outcome>{{true, "true"}}));
    engine().RunFor(2.0);
    Answer("false");
    EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(MessengerShareTest, TheFirstTimerCompletesASecondShareStartedMeanwhile) {
    std::vector<Outcome> first;
    FacebookMessengerUtils::ShareToMessengerNormal(
        [&](bool isSucc, const std::string& info) { first.push_back({isSucc, info}); }, "a", "b", "", "", "l1");
    // The first timer is due at 3.0 seconds and the second at 4.0. At 3.1 the waiting callback is
    // the second share's, so that one gets the success and the first is never called.
    engine().RunFor(1.0);
    Share();
    engine().RunFor(2.1);  // the first share's timer fires
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(outcomes_, (std::vector<Outcome>{{true, "true"}}));
    engine().RunFor(2.0);  // the second timer was stopped
    EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(MessengerShareTest, AnAnswerDuringTheCallWins) {
    activity_->SetMessageAnswer("ShareToMessengerNative", FacebookMessengerUtils::ReceiverName, "OnShareResult", "true");
    Share();
    EXPECT_EQ(outcomes_, (std::vector<Outcome>{{true, "true"}}));
    activity_->SetMessageAnswer("ShareToMessengerNative", FacebookMessengerUtils::ReceiverName, "OnShareResult", "false");
    Share();
    EXPECT_EQ(outcomes_.back(), (Outcome{false, "false"}));
    // Runs past the time of both timers; an answer given during the call must leave none behind.
    engine().RunFor(4.0);
    EXPECT_EQ(outcomes_.size(), 2u);
}

TEST_F(MessengerShareTest, AMessengerShareOfTheManagerFailsOnFalseWithItsOwnTip) {
    SetRows({{"KillBoss", "2"}});
    Text("ShareToMessenger.Result.Failed", "messenger failed");
    std::vector<PlatformSocialResultFlag> results;
    auto record = [&](const PlatformSocialResult& r) { results.push_back(r.Flag); };
    activity_->SetMessageAnswer("ShareToMessengerNative", FacebookMessengerUtils::ReceiverName, "OnShareResult", "false");
    // Either on a row of way 2 alone goes to Messenger.
    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Default, ShareWay::Either, ShareActive::Invite, record));
    EXPECT_EQ(results, (std::vector<PlatformSocialResultFlag>{PlatformSocialResultFlag::Fail}));
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"messenger failed"}));
    // Without the prepared answer the next share meets silence, which becomes a success after
    // three seconds.
    activity_->ClearMessageAnswer("ShareToMessengerNative");
    mgr_->Share(ShareParam(ShareType::KillBoss, ShareOpenType::Default, ShareWay::ShareAll, ShareActive::Invite, record));
    engine().RunFor(3.1);
    EXPECT_EQ(results.back(), PlatformSocialResultFlag::Succ);
}

}  // namespace
}  // namespace game::test
