// Passing a friend in stars, against the devserver's friend list on the virtual clock:
// the friends counted ahead (ties ahead, platform friends only), the rows of a rise and
// the popup's task, the rank lowered while a guide holds the popup back, and the popup
// made from its asset builder: the row sets with their triggers, the ranks after the
// motion, the hidden share button, and the share that closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "features/social/FriendMgr.h"
#include "features/rank/BeyondFriendController.h"
#include "assets/tests/GameNetFixture.h"
#include "screens/social/BeyondFriendPanel.h"
#include "screens/social/BeyondFriendPrefabs.h"
#include "screens/social/tests/WindowCopy.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/ShareTypes.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {
namespace {

using ordered_json = nlohmann::ordered_json;
// The signed-in player's uid. It must differ from the friends' uids (601 to 605), since the row
// checks tell the player from the friends by uid alone.
constexpr int kPlayer = 500;

// A guide that holds until the test ends.
class Holding final : public GuideBase {
public:
    Holding() : GuideBase(GuideID::Pet) {}
    // Waits a frame at a time and has no way out of the loop, so the guide is still running
    // whenever the test asks.
    engine::Routine Start() override {
        while (true) co_await engine::NextFrame{};
    }
};

// The usual course of a test: Friends loads a list, Stars and InitData fix the rank to start from,
// Stars again raises the player, and ShowBeyondFriendRank compares the two. InitData has to come
// before the second Stars, or there is no lower rank to rise from.
class BeyondFriendTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(kPlayer);
        player_.Hold(user_);
        // The handler reads reply_ when a request comes in, so a test changes the answer by
        // assigning reply_ before the next request.
        api_->HandleForm(FriendMgr::FriendListPath, [this](const devserver::GameCall&) { return reply_; });
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        tasks_ = managers_->AddComponent<TaskManager>();
        friends_ = managers_->AddComponent<FriendMgr>();
        InstallPopupCurves();
        RegisterBeyondFriendPrefabs();
    }
    // The window goes before the managers and the held player it was opened over, and a frame runs
    // before the player is restored.
    void TearDown() override {
        if (window_) engine::Destroy(&window_->gameObject());
        // Asks HasInstance first, because only the guide test starts a guide; the endless one ends
        // here with its manager.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine::Destroy(managers_);
        engine().RunFrame();
        // A static that outlives the fixture: left true by the share test, it would hide the share
        // button in whatever runs next.
        Global::IsHideShareEntry = false;
        player_.Restore();
        GameNetTest::TearDown();
    }

    // Friends by uid with their stars and sources ("1" platform, "11" invited, "101" union).
    void Friends(const std::vector<std::tuple<int, int, std::string>>& list) {
        // The reply is an object keyed by uid, so a uid listed twice keeps only its last entry.
        ordered_json data = ordered_json::object();
        for (const auto& [uid, stars, src] : list)
            data[std::to_string(uid)] =
                ordered_json{{"uid", uid}, {"name", "f" + std::to_string(uid)}, {"star", stars}, {"frdSrc", src}};
        reply_ = ordered_json{{"ret", 0}, {"data", data}};
        friends_->StartRoutine(friends_->RequestFriendBaseData(0));
        // Bounded to 600 frames, so a request that hangs fails the check below and does not stall
        // the run. That ASSERT leaves only this helper; the calling test goes on.
        for (int i = 0; i < 600 && friends_->IsRequestingFriendList(); ++i) engine().RunFrame();
        ASSERT_FALSE(friends_->IsRequestingFriendList());
    }
    // A, B, C with 900, 700 and 500 stars.
    void ThreeFriends() { Friends({{601, 900, "1"}, {602, 700, "1"}, {603, 500, "1"}}); }
    void Stars(int stars) { user_->Star()->set_RealValue(stars); }
    BeyondFriendController& Controller() { return *BeyondFriendController::Instance(); }
    // One row of the controller's data in comparable form; the defaulted equality lets a whole
    // list be checked at once, order included. A row without BaseData gets uid -1.
    struct Row {
        UserId uid, rank, oldRank;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows() {
        std::vector<Row> out;
        for (const auto& row : Controller().GetRankData())
            out.push_back({row.BaseData ? row.BaseData->Uid : -1, row.rank, row.oldRank});
        return out;
    }
    bool Queued() const { return tasks_->IsTaskInvoke(GameTaskNames::BeyondFriend); }

    // Opens a fresh copy and counts its closings in closes_. The row-set test calls this once and
    // then reopens the same copy with empty callbacks, so closes_ does not count those later
    // closings.
    BeyondFriendPanel* OpenPanel() {
        window_ = ActiveWindowCopyOf<BeyondFriendPanel>(BeyondFriendPanel::AssetPath);
        window_->Open([this](const WinClosed<>&) { ++closes_; }, {});
        return window_.get();
    }
    // The ranks as displayed at this moment, from the top slot down, with "-" for a hidden slot.
    // Calling it before and after the motion shows the change of text.
    std::vector<std::string> SlotRanks() {
        std::vector<std::string> out;
        for (const auto& item : window_->_friendItemList)
            out.push_back(item->gameObject().activeSelf() ? item->_rankText->text() : "-");
        return out;
    }
    // Which friend each slot holds, whatever its rank text says; -1 marks a slot without data.
    std::vector<UserId> SlotUids() {
        std::vector<UserId> out;
        for (const auto& item : window_->_friendItemList)
            out.push_back(item->rankData() && item->rankData()->BaseData ? item->rankData()->BaseData->Uid : -1);
        return out;
    }

    // Until a test sets its own friends, the server answers with success and an empty list.
    ordered_json reply_ = ordered_json{{"ret", 0}, {"data", ordered_json::object()}};
    HeldPlayer player_;
    engine::GameObject* managers_ = nullptr;
    TaskManager* tasks_ = nullptr;
    FriendMgr* friends_ = nullptr;
    engine::Ref<BeyondFriendPanel> window_;
    int closes_ = 0;
};

TEST_F(BeyondFriendTest, FriendsAtOrAboveThePlayersStarsCountAheadAndOnlyPlatformFriendsCount) {
    // 604 and 605 have the most stars but the sources "11" and "101", so counting them would make
    // the first case 5 instead of 3.
    Friends({{601, 900, "1"}, {602, 700, "1"}, {603, 500, "1"}, {604, 2000, "11"}, {605, 3000, "101"}});
    struct Case {
        int stars, ahead;
    };
    // Each pair steps over a friend's score: at 500 the friend with 500 still counts ahead (3), at
    // 501 no longer (2).
    for (const Case c : {Case{100, 3}, Case{500, 3}, Case{501, 2}, Case{700, 2}, Case{701, 1}, Case{901, 0}}) {
        Stars(c.stars);
        EXPECT_EQ(Controller().GetBeyondMyFriendMinRankNum(), c.ahead) << c.stars;
    }
    // 900 and 700 are ahead of 600, so the rank is two friends plus one.
    Stars(600);
    Controller().InitData();
    EXPECT_EQ(Controller().currLeaderboardRank(), 3);
    // A friend-list change recomputes it.
    Stars(800);
    // The new list arrives without another InitData. At 800 only the friend with 900 is ahead,
    // which gives rank 2.
    Friends({{601, 900, "1"}, {602, 700, "1"}});
    EXPECT_EQ(Controller().currLeaderboardRank(), 2);
}

TEST_F(BeyondFriendTest, ARiseToSecondPassesOneFriendAndQueuesThePopup) {
    ThreeFriends();
    Stars(600);
    Controller().InitData();
    Stars(750);
    Controller().ShowBeyondFriendRank();
    // From 600 to 750 the player passes only 602 with 700. The rows run from the top rank down and
    // place the player between the friend still ahead and the one just passed.
    EXPECT_EQ(Rows(), (std::vector<Row>{{601, 1, 0}, {kPlayer, 2, 2}, {602, 3, 0}}));
    ASSERT_NE(Controller().GetMyRankData(), nullptr);
    EXPECT_TRUE(Controller().GetMyRankData()->IsSelf);
    EXPECT_EQ(Controller().currLeaderboardRank(), 2);
    EXPECT_TRUE(Queued());
}

TEST_F(BeyondFriendTest, RisesThatShowNothing) {
    struct Case {
        const char* name;
        int from, to;
    };
    // At 700 the tie keeps 602 ahead, so the rank stays 3; from 950 to 1000 it stays 1; 650 passes
    // nobody. The list is loaded again each round and InitData sets the starting rank anew.
    for (const Case c : {Case{"equal to B stays behind", 600, 700}, Case{"already first", 950, 1000},
                         Case{"no rise", 600, 650}}) {
        ThreeFriends();
        Stars(c.from);
        Controller().InitData();
        const int before = Controller().currLeaderboardRank();
        Stars(c.to);
        Controller().ShowBeyondFriendRank();
        EXPECT_TRUE(Controller().GetRankData().empty()) << c.name;
        EXPECT_EQ(Controller().currLeaderboardRank(), before) << c.name;
        EXPECT_FALSE(Queued()) << c.name;
    }
    // No platform friends at all, and a single one still ahead.
    Friends({{604, 100, "11"}});
    // The only friend came by invitation and is not counted, so even 5000 stars against 100 pass
    // nobody.
    Controller().InitData();
    Stars(5000);
    Controller().ShowBeyondFriendRank();
    EXPECT_TRUE(Controller().GetRankData().empty());
    Friends({{601, 900, "1"}});
    Stars(100);
    Controller().InitData();
    // 800 is a large gain but still below 900: rank 2 before and after.
    Stars(800);
    Controller().ShowBeyondFriendRank();
    EXPECT_TRUE(Controller().GetRankData().empty());
}

TEST_F(BeyondFriendTest, AGuideHoldsThePopupBackButTheRankIsLowered) {
    ThreeFriends();
    Stars(600);
    Controller().InitData();
    GuideMgr::Instance().StartGuide(GuideBase::Make<Holding>());
    // Without a running guide the rise below would queue the popup, and the checks would fail for
    // the wrong reason.
    ASSERT_TRUE(GuideMgr::Instance().IsGuideing());
    Stars(950);
    Controller().ShowBeyondFriendRank();
    // The stored rank moves from 3 to 1 although nothing is shown, so the rise is used up and not
    // kept for when the guide ends.
    EXPECT_EQ(Controller().currLeaderboardRank(), 1);
    EXPECT_TRUE(Controller().GetRankData().empty());
    EXPECT_FALSE(Queued());
}

TEST_F(BeyondFriendTest, TheRowSetsAndTheirTriggers) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, std::string>> friends;
        int from, to;
        const char* trigger;
        std::vector<UserId> uids;             // slots 0, 1, 2 from the top
        std::vector<std::string> before;   // the ranks shown first
        std::vector<std::string> after;    // after the motion
        int up, down;                      // the slots that rise and fall
    };
    // The trigger follows from the old and new rank: third to second is Friend01, second to first
    // Friend02, third to first Friend03. Slots are filled in the old order and keep their friends;
    // only the rank texts change. From 600 to 950, slot 2 goes from 3 to 1 while 601 and 602 each
    // drop one.
    const Case cases[] = {
        {"to second", {{601, 900, "1"}, {602, 700, "1"}, {603, 500, "1"}}, 600, 750, "Friend01",
         {601, 602, kPlayer}, {"1", "2", "3"}, {"1", "3", "2"}, 2, 1},
        {"to first from third", {{601, 900, "1"}, {602, 700, "1"}, {603, 500, "1"}}, 600, 950, "Friend03",
         {601, 602, kPlayer}, {"1", "2", "3"}, {"2", "3", "1"}, 2, 0},
        {"to first past the only friend", {{601, 500, "1"}}, 400, 600, "Friend02",
         {601, kPlayer, -1}, {"1", "2", "-"}, {"2", "1", "-"}, 1, 0},
        {"to first from second", {{601, 900, "1"}, {602, 700, "1"}}, 800, 950, "Friend02",
         {601, kPlayer, 602}, {"1", "2", "3"}, {"2", "1", "3"}, 1, 0},
    };
    for (const Case& c : cases) {
        Friends(c.friends);
        Stars(c.from);
        Controller().InitData();
        Stars(c.to);
        Controller().ShowBeyondFriendRank();
        ASSERT_TRUE(Queued()) << c.name;
        // Only the first case makes the window. The later ones reopen the same copy, so they also
        // check that a close leaves nothing behind for the next opening.
        if (!window_) {
            OpenPanel();
        } else {
            window_->gameObject().SetActive(true);
            window_->Open({}, {});
        }
        BeyondFriendPanel* panel = window_.get();
        EXPECT_EQ(panel->playAnimatorName(), c.trigger) << c.name;
        EXPECT_EQ(SlotUids(), c.uids) << c.name;
        EXPECT_EQ(panel->upRankItem(), panel->_friendItemList[static_cast<std::size_t>(c.up)].get()) << c.name;
        EXPECT_EQ(panel->downRankItem(), panel->_friendItemList[static_cast<std::size_t>(c.down)].get()) << c.name;
        // One second in, the old ranks must still be up; by four seconds in all, the motion has
        // ended and the new ones are shown.
        engine().RunFor(1.0);
        EXPECT_EQ(SlotRanks(), c.before) << c.name;
        engine().RunFor(3.0);
        EXPECT_EQ(SlotRanks(), c.after) << c.name;
        EXPECT_EQ(panel->_friendAnimator->currentStateName(), c.trigger) << c.name;
        EXPECT_TRUE(panel->_topsBgkeleton->gameObject().activeSelf()) << c.name;
        // The scale of the button's parent has reached its full size by now, so the button has
        // finished appearing.
        EXPECT_FLOAT_EQ(panel->_sureButton->transform().parent()->localScale().x, 1) << c.name;
        // OK closes, and the next opening starts from the hidden slots.
        panel->_sureButton->onClick().Invoke();
        engine().RunFor(1.0);
        EXPECT_FALSE(panel->IsOpened()) << c.name;
        EXPECT_FALSE(panel->_friendItemList[0]->gameObject().activeSelf()) << c.name;
        EXPECT_FALSE(panel->_topsBgkeleton->gameObject().activeSelf()) << c.name;
        // Clears the queued task, so that Queued in the next case can only be true through that
        // case's own rise.
        tasks_->ClearDataAndStatus();
    }
}

TEST_F(BeyondFriendTest, TheShareButtonHidesWithShareEntriesAndAShareClosesWithoutAReward) {
    // Set before the panel opens, since the button's visibility is checked right after OpenPanel
    // with no frame run between.
    Global::IsHideShareEntry = true;
    ThreeFriends();
    Stars(600);
    Controller().InitData();
    Stars(750);
    Controller().ShowBeyondFriendRank();
    BeyondFriendPanel* panel = OpenPanel();
    EXPECT_FALSE(panel->_shareButton->gameObject().activeSelf());
    // No share reward is known: the hint stays off.
    EXPECT_FALSE(panel->IsRewardEnable());
    EXPECT_FALSE(panel->_tipNode->gameObject().activeSelf());
    panel->OnShareResult(PlatformSocialResult(true, false));
    EXPECT_FALSE(panel->IsOpened());
    // Exactly one closing is reported for the share, so the close callback is not run twice.
    EXPECT_EQ(closes_, 1);
}

}  // namespace
}  // namespace game::test
