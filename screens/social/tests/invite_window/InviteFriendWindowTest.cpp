// The invite-friends window made from its asset builder over the invitation manager
// against the devserver, on the virtual clock: the presentations of a run and where they
// stop (stages 3, 5, 10 from 2 invited with three new inviters), the total reward applied
// once, a picture that never comes or fails, the limit row, all stages done, and the
// stage listener's removal with the window.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/social/PlatformSocialHandlerBase.h"
#include "features/social/PlatformSocialMgr.h"
#include "screens/reward/RewardBox.h"
#include "screens/social/InvitePrefabs.h"
#include "screens/social/UIInviteFriend.h"
#include "screens/social/tests/WindowCopy.h"
#include "state/GameStateMgr.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

using activity::InviteMgr;

// A channel whose head pictures answer only when the test says so.
class HeadChannel final : public PlatformSocialHandlerBase {
public:
    // With failAtOnce the callback runs inside this very call, before the requester gets control
    // back, and carries no picture. Otherwise it is only stored, and the request stays open until
    // a test calls it.
    void RequestHeadTexture(const std::string& platformId, HeadTextureCallback callback, int) override {
        asked.push_back(platformId);
        if (failAtOnce) {
            callback(std::nullopt);
            return;
        }
        pending.push_back(std::move(callback));
    }
    // Platform ids in the order of the requests, one entry per request, so a picture asked for
    // twice would show as a repeated id.
    std::vector<std::string> asked;
    std::vector<HeadTextureCallback> pending;
    bool failAtOnce = true;
};

// Stages are numbered from 1 in the order of the needs, and each pays as much money as it needs
// inviters: {3, 5} gives stage 1 at 3 with 3 money and stage 2 at 5 with 5 money.
nlohmann::json StageRows(const std::vector<int>& needs) {
    nlohmann::json rows = nlohmann::json::array();
    int stage = 0;
    for (int need : needs)
        rows.push_back({{"rewardStage", ++stage}, {"needNums", need}, {"inviteReward", {{{"type", "money"}, {"num", need}}}}});
    return rows;
}

// The count in InviteNum does not include the new inviters: Info(2, 3) ends at 5 once all three
// have been presented. Names and picture ids run in step, friend0 with "1000", friend1 with
// "1001", which lets a test tell from the requests who was presented.
nlohmann::json Info(int invited, int newInviters) {
    nlohmann::json invites = nlohmann::json::array();
    for (int i = 0; i < newInviters; ++i)
        invites.push_back({{"Name", "friend" + std::to_string(i)}, {"FbPic", std::to_string(1000 + i)}});
    return {{"Head", {{"Code", 0}}}, {"SendFbTimes", 0}, {"SendMessageTimes", 0}, {"InviteNum", invited}, {"Invites", invites}};
}

bool InputOn() { return GameStateMgr::Instance()->InputEnabled().Value(); }

// Joins the real invitation manager and social manager to a channel under the test's control, and
// records what leaves the window: closes, stage events and applied rewards.
class InviteWindowTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        InstallPopupCurves();
        RegisterInviteFriendPrefabs();
        invite_ = managers_->AddComponent<InviteMgr>();
        social_ = managers_->AddComponent<PlatformSocialMgr>();
        auto channel = std::make_unique<HeadChannel>();
        // Ownership of the channel passes to social_ on the next line; this plain pointer stays
        // only for reading the requests and switching failAtOnce.
        channel_ = channel.get();
        social_->SetHandler(std::move(channel));
        texts_["InviteFriend.InviteReward"] = "each {0}";
        texts_["InviteFriend.InviteNewReward"] = "new {0}";
        // Stands at the end of the reward path: every "tili" reward applied is added to applied_.
        // The total served is 30, so 30 means applied once and 60 means twice.
        RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
            "tili", [this](const RewardDetailData& reward) { applied_ += reward.Num(); }, this);
        EventCenter::AddListener(EventNames::CheckInviteStageReward,
                                 {this, &InviteWindowTest::OnStage}, this);
    }
    // The listener and the reward action both lead back to this fixture, so they must be gone
    // before it is. The window is destroyed in between and given a frame, as destruction takes
    // effect only when a frame has run.
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::CheckInviteStageReward, {this, &InviteWindowTest::OnStage});
        if (window_) engine::Destroy(&window_->gameObject());
        engine().RunFrame();
        RewardDataStageEventHandler::Instance().Clear();
        WheelTest::TearDown();
    }
    void OnStage(const bool& reached) { stages_.push_back(reached); }

    // Stages, the invited count and new inviters; the total reward of the new inviters.
    void Serve(const std::vector<int>& needs, int invited, int inviters, int limit = 20) {
        // The tables, the invite info and the reward are all in place before Load, and the wait
        // below ends only when the manager has its invite info. A test can therefore open the
        // window right after Serve.
        PublishTables({{"InviteReward.bytes",
                        nlohmann::json::array({{{"minIsland", 1}, {"maxIsland", 10}, {"inviteReward", {{{"type", "money"}, {"num", 7}}}}}})},
                       {"InviteStageReward.bytes", StageRows(needs)},
                       {"UserInviteBase.bytes",
                        nlohmann::json::array({{{"InviteLimit", limit},
                                                {"FBSendInviteLimit", 2},
                                                {"MessageSendInviteLimit", 1},
                                                {"FBSendReward", {{"type", "tili"}, {"num", 5}}},
                                                {"MessageSendReward", {{"type", "tili"}, {"num", 3}}}}})}});
        ASSERT_EQ(PostDev("/dev/invite/info", Info(invited, inviters).dump()), 200);
        nlohmann::json reward = {{"Head", {{"Code", 0}}}, {"TotalReward", {{"reward", {{{"type", "tili"}, {"num", 30}}}}}}};
        ASSERT_EQ(PostDev("/dev/invite/reward", reward.dump()), 200);
        ServeRows({{.id = "inviteNew", .location = "2"}});
        Load();
        RunUntil([&] { return invite_->InviteInfoDataBack(); });
        for (int i = 0; i < 30; ++i) engine().RunFrame();
    }
    // The reference in window_ turns empty when the window is destroyed, which TearDown relies on
    // to skip a window already gone.
    UIInviteFriend* Make() {
        window_ = ActiveWindowCopyOf<UIInviteFriend>(UIInviteFriend::AssetPath);
        return window_.get();
    }
    // Opens (or opens again, as the window manager does after a stage reward).
    void Open(ShareType type = ShareType::None) {
        // Each Open hands over a new close callback. A close without a result is recorded as an
        // empty optional, so the size of closes_ counts closes of either kind.
        window_->gameObject().SetActive(true);
        window_->Open([this](const WinClosed<bool>& closed) { closes_.push_back(closed.result ? std::optional(*closed.result) : std::nullopt); },
                      std::any(type));
    }
    // Wait for presenting() to become true before calling this; otherwise the first wait is over
    // at once and nothing has been played. The two seconds after it leave time for what follows a
    // run, such as the close and the reward.
    void RunPresentation() {
        RunUntil([&] { return !window_->presenting(); }, 20000);
        engine().RunFor(2);
    }

    InviteMgr* invite_ = nullptr;
    PlatformSocialMgr* social_ = nullptr;
    HeadChannel* channel_ = nullptr;
    engine::Ref<UIInviteFriend> window_;
    std::vector<std::optional<bool>> closes_;
    // One entry per stage event, true when it reports a stage as reached.
    std::vector<bool> stages_;
    std::int64_t applied_ = 0;
};

// While stages remain, a run is the smaller of what the stage still lacks and the inviters
// waiting: need 3 at 2 gives 1 of three, need 10 at 5 lacks 5 but only 2 wait, so 2. A stage
// already full gives 0. With all stages done the limit falls away and all 4 inviters count.
TEST(InviteWindowRules, TheLoopTimeStopsAtTheEndOfTheCurrentStage) {
    struct Case {
        bool allDone;
        int need, cur, inviters, loops;
    };
    for (const Case& c : {Case{false, 3, 2, 3, 1}, Case{false, 5, 3, 2, 2}, Case{false, 10, 5, 2, 2}, Case{true, 10, 12, 4, 4},
                          Case{false, 3, 3, 2, 0}})
        EXPECT_EQ(UIInviteFriend::LoopTime(c.allDone, c.need, c.cur, c.inviters), c.loops)
            << c.need << " " << c.cur << " " << c.inviters;
}

// Values outside the bar are cut to its ends: 7 of 5 gives 1 and -1 of 5 gives 0. A need of 0
// counts as full, which keeps 0 / 0 from turning into a fill that is not a number.
TEST(InviteWindowRules, TheProgressFractionStaysInsideTheBar) {
    EXPECT_FLOAT_EQ(UIInviteFriendsProgress::Fraction(2, 4), 0.5f);
    EXPECT_FLOAT_EQ(UIInviteFriendsProgress::Fraction(7, 5), 1.0f);
    EXPECT_FLOAT_EQ(UIInviteFriendsProgress::Fraction(-1, 5), 0.0f);
    EXPECT_FLOAT_EQ(UIInviteFriendsProgress::Fraction(0, 0), 1.0f);
}

TEST_F(InviteWindowTest, ThreeInvitersFromTwoPresentOneCloseForTheStageThenTwoAndApplyTheTotalOnce) {
    Serve({3, 5, 10}, 2, 3);
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    EXPECT_EQ(window_->loopTime(), 1);
    EXPECT_EQ(window_->needInviteNum(), 3);
    // Input is locked for the length of a run and must be free again once the window has closed
    // for the stage.
    EXPECT_FALSE(InputOn());
    RunPresentation();
    // One presentation (3 - 2) reached stage 1: the window closed for the stage reward.
    EXPECT_EQ(stages_, (std::vector<bool>{true}));
    EXPECT_EQ(invite_->InvitedNum, 3);
    EXPECT_TRUE(window_->hasStageUp());
    EXPECT_EQ(window_->curStage(), 1);
    EXPECT_FALSE(window_->IsOpened());
    // The run took one of the three inviters; the other two stay with the window for its next
    // opening. The total is held back as long as they wait, so applied_ is still 0.
    EXPECT_EQ(window_->pendingInviters().size(), 2u);
    EXPECT_EQ(applied_, 0);
    EXPECT_TRUE(InputOn());
    ASSERT_EQ(closes_.size(), 1u);

    // Opened again: the other two (5 - 3) complete stage 2 in a run of two.
    Open();
    RunUntil([&] { return window_->presenting(); });
    EXPECT_EQ(window_->loopTime(), 2);
    RunPresentation();
    // The first entry is left from the run before. This run adds false for the fourth inviter, who
    // falls short of 5, and true for the fifth.
    EXPECT_EQ(stages_, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(invite_->InvitedNum, 5);
    EXPECT_EQ(invite_->NewInvitedNum, 0);
    EXPECT_TRUE(window_->pendingInviters().empty());
    EXPECT_EQ(applied_, 30);  // by FinishGetAllReward, not again by the stage display
    // One request per inviter over both runs: opening the window again does not ask for the first
    // picture a second time.
    EXPECT_EQ(channel_->asked, (std::vector<std::string>{"1000", "1001", "1002"}));

    // A third opening finds nobody new: the instructions show, nothing more is applied.
    ASSERT_EQ(PostDev("/dev/invite/info", Info(5, 0).dump()), 200);
    Open();
    engine().RunFor(3);
    EXPECT_FALSE(window_->presenting());
    EXPECT_TRUE(window_->_instructionsTrans->gameObject().activeSelf());
    EXPECT_EQ(applied_, 30);
}

// The stage reward is shown out of the window's own chest: a skeletal chest with the
// three animations the reward window plays and the node the cards start from.
TEST_F(InviteWindowTest, TheStageRewardComesOutOfTheWindowsOwnChest) {
    std::vector<RewardDisplayInfoPtr> shown;
    auto onShown = [&shown](const RewardDisplayInfoPtr& info) { shown.push_back(info); };
    // Registered under the address of the local list, which also serves as the key for removal.
    // The listener writes into that list, so it has to go before the list does.
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, onShown, &shown);
    Serve({3, 5}, 2, 1);
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    RunPresentation();
    EventCenter::RemoveListenersOf(&shown);
    RewardDisplayInfoPtr stage;
    // Other rewards may be displayed in the same run; the stage reward is the one that asks for a
    // box.
    for (const auto& info : shown)
        if (info && info->ShowBox) stage = info;
    ASSERT_NE(stage, nullptr);
    engine::GameObject* chest = stage->CustomBoxPrefab.get();
    ASSERT_NE(chest, nullptr);
    // The same object as the window's own chest, not a copy of it, so the cards start from where
    // the player sees the chest.
    EXPECT_EQ(chest, window_->_rewardBoxGo.get());
    ASSERT_NE(chest->GetComponent<RewardBoxSpine>(), nullptr);
    EXPECT_NE(chest->transform().Find("StartPos"), nullptr);
    auto* spine = chest->GetComponent<engine::anim::SkeletonGraphic>();
    ASSERT_NE(spine, nullptr);
    ASSERT_NE(spine->skeletonDataAsset(), nullptr);
    for (const char* name : {RewardBoxSpine::animShow, RewardBoxSpine::animOpen, RewardBoxSpine::animLoop})
        EXPECT_NE(spine->skeletonDataAsset()->FindAnimation(name), nullptr) << name;
}

// The one inviter takes the count from 2 to 3, which completes stage 1 and leaves nobody waiting.
// Stage display and total fall together here, and the total must still arrive exactly once.
TEST_F(InviteWindowTest, ARunOfOneThatCompletesTheStageLeavesTheTotalToTheStageDisplay) {
    Serve({3, 5}, 2, 1);
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    RunPresentation();
    EXPECT_EQ(stages_, (std::vector<bool>{true}));
    EXPECT_EQ(invite_->NewInvitedNum, 0);
    EXPECT_EQ(applied_, 30);
    ASSERT_EQ(closes_.size(), 1u);
}

TEST_F(InviteWindowTest, ALaterRunWithoutAStageStillAppliesItsTotal) {
    Serve({3, 10}, 2, 1);
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    RunPresentation();
    ASSERT_EQ(applied_, 30);
    // A new invitee later: one presentation, no stage; the lasting stage mark must not
    // keep the total back.
    ASSERT_EQ(PostDev("/dev/invite/info", Info(3, 1).dump()), 200);
    Open();
    // The count goes from 3 to 4 while the next stage needs 10, so this run ends without a stage
    // reward and the window stays open.
    RunUntil([&] { return window_->presenting(); }, 600);
    RunPresentation();
    EXPECT_TRUE(window_->hasStageUp());
    // 30 from the first run and 30 from this one, even though hasStageUp() is still true from the
    // first.
    EXPECT_EQ(applied_, 60);
    EXPECT_TRUE(window_->IsOpened());
}

TEST_F(InviteWindowTest, APictureThatNeverComesLetsThePresentationFinishWithInputReleased) {
    Serve({3, 5}, 0, 2);
    // Must be switched before the window opens, since a request made with the default setting
    // would be answered at once.
    channel_->failAtOnce = false;
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    EXPECT_FALSE(InputOn());
    RunPresentation();
    EXPECT_EQ(channel_->asked.size(), 2u);
    // Both inviters are counted although neither picture came: the stage needs 3, so the run takes
    // both and ends at 2.
    EXPECT_EQ(invite_->InvitedNum, 2);
    EXPECT_TRUE(window_->pendingInviters().empty());
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(applied_, 30);
    // A late answer to a finished presentation changes nothing.
    for (auto& answer : channel_->pending) answer(std::string("late"));
    // The stored callbacks ran after their presentation was over, so the picture they bring must
    // not land in the window.
    EXPECT_EQ(window_->_headPicImg->sprite(), nullptr);
}

TEST_F(InviteWindowTest, AFailedPictureGoesOnAtOnce) {
    Serve({3, 5}, 0, 1);
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    RunPresentation();
    EXPECT_EQ(invite_->InvitedNum, 1);
    EXPECT_TRUE(InputOn());
    // The failure costs only the picture; the name is shown and the inviter is counted.
    EXPECT_EQ(window_->_newInviterName->text(), "friend0");
}

TEST_F(InviteWindowTest, AtTheInviteLimitTheRewardRowHidesAndAllStagesDoneShowsNoPresentation) {
    // The limit equals the 2 already invited, so the row that promises a reward per invite is
    // hidden. The waiting inviter is still presented and brings the count to 3.
    Serve({3, 5}, 2, 1, 2);
    Make();
    Open(ShareType::InviteShare);
    RunUntil([&] { return window_->presenting(); });
    EXPECT_FALSE(window_->_inviteRewardNum->transform().parent()->gameObject().activeSelf());
    RunPresentation();
    EXPECT_EQ(invite_->InvitedNum, 3);

    // Every stage done: the box hides, the instructions show, nobody is presented.
    window_->CloseWithoutParam();
    engine().RunFor(1);
    ASSERT_EQ(PostDev("/dev/invite/info", Info(5, 2).dump()), 200);
    // Clears the mark left by the earlier reward request, so that the opening below does not pass
    // over the two new inviters merely because of it.
    invite_->SetHasRequestInviteReward(false);
    Open();
    engine().RunFor(3);
    EXPECT_FALSE(window_->presenting());
    EXPECT_FALSE(window_->_boxSpine->gameObject().activeSelf());
    EXPECT_TRUE(window_->_instructionsTrans->gameObject().activeSelf());
    EXPECT_FALSE(window_->_headInfoTrans->gameObject().activeSelf());
    // At 5 the last stage is full, and the two new inviters do not push the text past its need.
    EXPECT_EQ(window_->_progress->_progressText->text(), "5/5");
}

TEST_F(InviteWindowTest, TheProgressTextAndTheStageRewardPreview) {
    Serve({3, 5}, 1, 0);
    Make();
    Open(ShareType::FriendInvite);
    engine().RunFor(1);
    EXPECT_EQ(window_->shareType(), ShareType::FriendInvite);
    EXPECT_EQ(window_->_progress->_progressText->text(), "1/3");
    EXPECT_FLOAT_EQ(window_->_progress->_progress->fillAmount(), 1.0f / 3);
    // The text "each {0}" filled with the 7 money of the InviteReward row.
    EXPECT_EQ(window_->_inviteRewardNum->text(), "each 7");
    ASSERT_NE(window_->curStageRewardData(), nullptr);
    EXPECT_EQ(window_->curStageRewardData()->RewardCount(), 1);
    // The preview is closed at first and appears only on request.
    EXPECT_FALSE(window_->_tapShowItem->activeSelf());
    window_->ShowRewardPreview();
    EXPECT_TRUE(window_->_tapShowItem->activeSelf());
    // A kind of 0 keeps the last one.
    window_->CloseWithoutParam();
    engine().RunFor(1);
    Open(ShareType::None);
    EXPECT_EQ(window_->shareType(), ShareType::FriendInvite);
}

TEST_F(InviteWindowTest, TheStageListenerGoesWithTheWindow) {
    Serve({3, 5}, 2, 0);
    Make();
    Open(ShareType::InviteShare);
    engine().RunFor(1);
    const int stage = window_->curStage();
    engine::Destroy(&window_->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(window_);
    // Heard by nobody but the test: a destroyed window would be called here.
    invite_->CheckStageReward();
    EXPECT_EQ(stages_, (std::vector<bool>{true}));
    // With 2 invited and 3 needed no stage had been reached, which reads as 0. It was stored in a
    // local because the window can no longer be asked.
    EXPECT_EQ(stage, 0);
}

}  // namespace
}  // namespace game::test
