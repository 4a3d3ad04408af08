/*
 * Runs the friend help against the devserver: the list of received gifts and their claims, the
 * dealt cards with their countdown, the target panel, the swipe and request that use a card, and
 * an offer taken up again at the game start. Most offers enter through ReadyForHelp with a
 * document from HelpInfo; StartHelp then deals the cards, or ShowOffersIsland puts up the island
 * before a use. PostDev sets the server's answers, api_ injects transport faults and records the
 * requests. FriendHelpMgr carries the state from step to step, so the tests wait for its routines
 * before they read it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "features/attack/FriendHelpMgr.h"
#include "screens/attack/HelpCards.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/IPopupState.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "tools/devserver/LostReplies.h"
#include "ui/VirtualList.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"

namespace game::attack::test {
namespace {

// A help-info document: the offer's type and limit, its default target (uid 30010 on
// island 1 with a damaged building 2 and 4) and friends.
Json HelpInfo(int type, int limitType = 0, const std::vector<Json>& friends = {}) {
    // The two damaged buildings have the same hp but different levels, 2 and 4, so a test can tell
    // which of them a repair chooses.
    const Json buildings = Json::array({Json{{"lv", 3}, {"hp", 1}}, Json{{"lv", 2}, {"hp", 0.5}}, Json{{"lv", 1}, {"hp", 1}},
                                        Json{{"lv", 4}, {"hp", 0.5}}, Json{{"lv", 1}, {"hp", 1}}});
    Json target = {{"uid", 30010}, {"name", "Randolph"}, {"planet", {{"cur_planet", 1}, {"building", buildings}}}};
    Json doc = {{"type", type}, {"limitType", limitType}, {"fireTarget", target}, {"friend", Json::array()}};
    for (const Json& f : friends) doc["friend"].push_back(f);
    doc["data"] = {{"reward", Json::array({Json{{"type", "money"}, {"num", 300}}})}};
    return doc;
}

// The defaults describe a friend who left 10 seconds ago, has no limit and has something to
// repair, so a test names only the values it varies.
Json Target(UserId uid, int helpScore = 0, std::int64_t leave = 10, int limit = 0, int canRepair = 1,
            int helpType = 0) {
    return {{"uid", uid},       {"name", "T" + std::to_string(uid)}, {"helpScore", helpScore}, {"leaveTime", leave},
            {"limit", limit}, {"canRepair", canRepair},            {"type", helpType}};
}

class FriendHelpTest : public AttackFlowTest {
protected:
    void SetUp() override {
        AttackFlowTest::SetUp();
        // Tips are compared by their text, so each key gets a wording of its own.
        texts_["WheelHelp.NoReward"] = "nothing to claim";
        texts_["WheelHelp.limitType.1"] = "no friend";
        texts_["WheelHelp.limitType.2"] = "nothing to fix";
        texts_["WheelHelp.limitType.3"] = "helped enough";
        help_ = managers_->AddComponent<FriendHelpMgr>();
        RunFrames(1);
    }
    std::vector<devserver::GameCall> Calls(const std::string& path) { return api_->Calls(path); }
    std::string Field(const devserver::GameCall& call, const std::string& key) {
        for (const auto& [k, v] : call.form)
            if (k == key) return v;
        return "<none>";
    }
    bool HasField(const devserver::GameCall& call, const std::string& key) { return Field(call, key) != "<none>"; }
    void LoadList() {
        engine::RoutineHandle h = help_->StartRoutine(help_->RequestHelpList());
        RunUntil([&] { return !h.IsRunning(); });
    }
    // The optional stays empty until the callback answers, which keeps a refusal (false) apart
    // from no answer yet. Index -1 claims everything at once.
    std::optional<bool> Claim(int index) {
        auto answer = std::make_shared<std::optional<bool>>();
        help_->Reward([answer](bool ok) { *answer = ok; }, index);
        RunUntil([&] { return answer->has_value(); });
        return *answer;
    }
    std::vector<std::int64_t> GiftUids() {
        std::vector<std::int64_t> out;
        for (const auto& g : help_->HelpGiftList()) out.push_back(g.Uid());
        return out;
    }

    // Reads the manager's current offer, so ReadyForHelp must have accepted one before this is
    // called; a dropped offer leaves Data() null.
    void StartRoutineOnPanel() {
        engine::RoutineHandle h = attack_->StartRoutine(
            AttackTargetPanel::ShowHelp(0, help_->Data(), help_->Data()->IsRandomStranger, help_->Data()->randomTargetData));
        RunUntil([&] { return !h.IsRunning(); });
    }
    // The offer's island shown, as the flight to it leaves it.
    void ShowOffersIsland() {
        attack_->IslandMgr()->ShowIsland(help_->Data()->randomIslandData);
        RunUntil([&] { return attack_->IslandMgr()->CurrentIslandData() != nullptr; });
    }
    devserver::GameCall Use() {
        const std::size_t before = Calls("friendHelp/help").size();
        engine::RoutineHandle h = help_->StartRoutine(help_->RequestUsage());
        RunUntil([&] { return !h.IsRunning(); }, 1200);
        // A fatal assertion returns void and so cannot stand directly in a function that returns a
        // value. The lambda gives it a void scope, and a failure leaves the lambda only, not Use.
        [&] { ASSERT_EQ(Calls("friendHelp/help").size(), before + 1); }();
        return Calls("friendHelp/help").back();
    }

    // Null when no container is up as well as when it is of another kind, because a dynamic_cast
    // of a null pointer is null. Tests rely on this to see that the cards are gone.
    HelpCardAniController* Cards() const { return dynamic_cast<HelpCardAniController*>(help_->Action()->Container()); }
    FriendHelpMgr* help_ = nullptr;
};

TEST_F(FriendHelpTest, TheGiftListPutsClaimableGiftsFirstAndLightsTheDot) {
    // The recorder has to be in place before the list is loaded, or the event sent during the load
    // would be missed.
    auto& dots = Record(EventNames::RefreshFriendHelpRedDot);
    LoadList();
    EXPECT_EQ(GiftUids(), (std::vector<std::int64_t>{30001, 30004, 30002}));
    EXPECT_TRUE(help_->NeedNoticeClaim());
    EXPECT_FALSE(help_->NeedRequestHelpList);
    EXPECT_EQ(dots.size(), 1u);
    // Index -1 asks about the list as a whole, while 2 is the third gift, 30002, which is already
    // claimed and therefore sorted last.
    EXPECT_TRUE(help_->CanClaim(-1));
    EXPECT_FALSE(help_->CanClaim(2));
    // An index past the end gives a gift with uid 0 and does not fail.
    EXPECT_EQ(help_->GetHelpGiftData(7).Uid(), 0);
    // An empty "list" with claimed gifts only: the dot goes out.
    ASSERT_EQ(PostDev("/dev/friendhelp/msg",
                      R"({"ret": 0, "isFull": 1, "list": [], "passList": [{"uid": 8589934592, "type": 2}]})"),
              200);
    LoadList();
    // The uid is 2^33, which would turn into 0 if it passed through a 32-bit integer on the way.
    EXPECT_EQ(GiftUids(), (std::vector<std::int64_t>{8589934592}));  // 64-bit uids
    EXPECT_FALSE(help_->NeedNoticeClaim());
    EXPECT_TRUE(help_->IsGiftFull);
    EXPECT_FALSE(help_->CanClaim(-1));
}

TEST_F(FriendHelpTest, ARefusedListIsAskedForAgainAfterTheNextGoodRequest) {
    ASSERT_EQ(PostDev("/dev/friendhelp/msg", R"({"ret": 5})"), 200);
    LoadList();
    EXPECT_TRUE(help_->HelpGiftList().empty());
    EXPECT_TRUE(help_->NeedRequestHelpList);
    EventCenter::Invoke(EventNames::RequestSuccess);
    EventCenter::Invoke(EventNames::RequestSuccess);  // one retry only
    // Three is the size of the devserver's usual list, so the refusal posted above answered a
    // single request and the retry got the normal reply.
    RunUntil([&] { return help_->MsgCount() == 3; });
    // The extra frames give an unwanted second retry time to show up in the recorded calls.
    RunFrames(30);
    EXPECT_EQ(Calls("friendHelp/msg").size(), 2u);
}

// However many failed lists asked for the retry meanwhile, the next good request asks
// once more, and the one after it does not. The failures are the transport's (a reply
// that gets through is a good request of its own).
class FriendHelpRetryTest : public FriendHelpTest, public ::testing::WithParamInterface<int> {};

TEST_P(FriendHelpRetryTest, FailedListsAreAskedForOnceAfterTheNextGoodRequest) {
    const int failures = GetParam();
    // Each failure: the request and its one retry.
    api_->Inject("friendHelp/msg", devserver::Fault::Status(500), 2 * failures);
    for (int i = 0; i < failures; ++i) LoadList();
    ASSERT_TRUE(help_->HelpGiftList().empty());
    // The baseline is taken after the failures, so the checks below count only what the good
    // requests set off, however often the failing ones were sent.
    const std::size_t asked = Calls("friendHelp/msg").size();
    EventCenter::Invoke(EventNames::RequestSuccess);
    EventCenter::Invoke(EventNames::RequestSuccess);
    RunUntil([&] { return help_->MsgCount() == 3; });
    RunFrames(30);
    EXPECT_EQ(Calls("friendHelp/msg").size(), asked + 1);
    // A third good request must find nobody listening: the retry uses up its registration.
    EventCenter::Invoke(EventNames::RequestSuccess);
    RunFrames(30);
    EXPECT_EQ(Calls("friendHelp/msg").size(), asked + 1) << "heard once";
}

// One failure is the plain case. Two catch a registration made anew for each failed list, which
// would ask twice on the next good request.
INSTANTIATE_TEST_SUITE_P(Failures, FriendHelpRetryTest, ::testing::Values(1, 2));

TEST_F(FriendHelpTest, AClaimMovesTheGiftBehindTheClaimableOnesAndTheLastClearsTheDot) {
    ASSERT_EQ(PostDev("/dev/friendhelp/msg", R"({"ret": 0, "isFull": 0,
        "list": [{"uid": 1, "type": 1}, {"uid": 2, "type": 2}, {"uid": 3, "type": 3}],
        "passList": [{"uid": 4, "type": 1}, {"uid": 5, "type": 4}]})"),
              200);
    LoadList();
    EXPECT_EQ(Claim(1), std::optional<bool>(true));
    // The claimable part 1, 2, 3 loses its second entry, and that gift goes to the front of the
    // claimed part 4, 5, which gives 1, 3, 2, 4, 5.
    EXPECT_EQ(GiftUids(), (std::vector<std::int64_t>{1, 3, 2, 4, 5}));
    const auto claim = Calls("friendHelp/reward/").back();
    EXPECT_EQ(Field(claim, "index"), "1");
    EXPECT_EQ(Field(claim, "fuid"), "2");
    EXPECT_FALSE(HasField(claim, "speed"));
    EXPECT_TRUE(help_->NeedNoticeClaim());
    // The same index serves twice because the list closes up: the first claim takes uid 1, after
    // which uid 3 stands at index 0.
    EXPECT_EQ(Claim(0), std::optional<bool>(true));
    EXPECT_EQ(Claim(0), std::optional<bool>(true));
    EXPECT_FALSE(help_->NeedNoticeClaim());
    EXPECT_FALSE(help_->CanClaim(-1));
    // Nothing left: no request, a tip, a failure.
    const std::size_t sent = Calls("friendHelp/reward/").size();
    tips_.clear();
    EXPECT_EQ(Claim(-1), std::optional<bool>(false));
    EXPECT_EQ(Calls("friendHelp/reward/").size(), sent);
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(tips_.messages().back(), "nothing to claim");
}

TEST_F(FriendHelpTest, ClaimingAllSendsSpeedAndAnEmptyListCountsAsDone) {
    LoadList();
    // Although ret is not 0, this answer counts as a success for the caller: the claim reports
    // true, the gifts stop being claimable and the tip is shown. The 7 further down takes the
    // ordinary path of a refusal.
    ASSERT_EQ(PostDev("/dev/friendhelp/reward", R"({"ret": 144908})"), 200);
    tips_.clear();
    EXPECT_EQ(Claim(-1), std::optional<bool>(true));
    const auto claim = Calls("friendHelp/reward/").back();
    // Claiming all is told apart by its fields: speed is sent without index and fuid, whereas a
    // single claim sends those two without speed.
    EXPECT_EQ(Field(claim, "speed"), "1");
    EXPECT_FALSE(HasField(claim, "index"));
    EXPECT_FALSE(HasField(claim, "fuid"));
    EXPECT_FALSE(help_->CanClaim(-1));
    EXPECT_FALSE(help_->NeedNoticeClaim());
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(tips_.messages().back(), "nothing to claim");
    // Another refusal is a failure that changes nothing.
    LoadList();
    ASSERT_EQ(PostDev("/dev/friendhelp/reward", R"({"ret": 7})"), 200);
    EXPECT_EQ(Claim(0), std::optional<bool>(false));
    EXPECT_TRUE(help_->CanClaim(0));
}

TEST(FriendHelpLimits, LimitTypesMapToTheirFailTypes) {
    struct Case {
        int limitType;
        FriendHelpFailType fail;
    };
    // Types 2 and 4 share a result, as do 3 and 5. The unknown 9 falls back to the same result as
    // 1.
    const Case cases[] = {{1, FriendHelpFailType::Nofriend},      {2, FriendHelpFailType::NobuildingFix},
                          {3, FriendHelpFailType::HelpLimit},     {4, FriendHelpFailType::NobuildingFix},
                          {5, FriendHelpFailType::HelpLimit},     {9, FriendHelpFailType::Nofriend}};
    for (const Case& c : cases) EXPECT_EQ(FailTypeOf(c.limitType), c.fail) << c.limitType;
}

TEST_F(FriendHelpTest, AGiftsTimeTextCountsFromTheDevicesClockNotTheMachines) {
    auto& dict = LanguageController::Instance()->LanguageDict();
    dict["UI.msg.hour"] = "{0} h";
    dict["UI.msg.day"] = "{0} d";
    // The gift keeps its time stamp and works out the text on each call, so the same object can be
    // asked again after the clock has moved.
    const FriendHelpGiftData gift(Json{{"uid", 30001}, {"type", 1}, {"time", NewDays::LocalTimeStamp() - 2 * 3600}}, true);
    EXPECT_EQ(gift.HelpTimeText(), "2 h");
    engine::VirtualClock* clock = engine().virtualClock();
    ASSERT_NE(clock, nullptr);
    // The gift is now 3 days and 2 hours old, 74 hours, of which the text shows the whole days
    // only. The 64-bit factor is needed because the step is 259,200,000,000 microseconds, beyond
    // the range of a 32-bit integer.
    clock->SetUtcNowMicros(clock->UtcNowMicros() + std::int64_t{3} * 86400 * 1'000'000);
    EXPECT_EQ(gift.HelpTimeText(), "3 d");
    // The dictionary belongs to a shared instance, so the entries are taken out again to keep them
    // from later tests.
    dict.erase("UI.msg.hour");
    dict.erase("UI.msg.day");
}

TEST_F(FriendHelpTest, TheFriendSortIsAStrictOrder) {
    FriendHelpInfoData info(HelpInfo(2, 0,
                                     {Target(1, 9, 700000), Target(2, 1, 10), Target(3, 5, 10, 1), Target(4, 5, 10),
                                      Target(5, 5, 10, 0, 1, 3), Target(6, 1, 10), Target(7, 0, 800000)}));
    info.SortFriendList();
    std::vector<std::int64_t> order;
    for (const auto& t : info.friendList) order.push_back(t->Uid());
    // Helpable by score then help type; the limited one after them; a week away last,
    // the longer away later; 2 and 6 are equal and keep the order they came in.
    ASSERT_EQ(order.size(), 7u);
    // Friends 5 and 4 both score 5, and 5 goes first by its help type, 3 against 0. Friend 3 has
    // that score too but is limited, so it falls behind 2 and 6 with their score of 1. Friend 1
    // has the best score, 9, yet 700000 seconds exceed a week's 604800, so only 7 with 800000
    // comes after it.
    EXPECT_EQ(order[0], 5);
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ((std::set<std::int64_t>{order[2], order[3]}), (std::set<std::int64_t>{2, 6}));
    EXPECT_EQ((std::vector<std::int64_t>{order[4], order[5], order[6]}), (std::vector<std::int64_t>{3, 1, 7}));
    const auto& two = *info.friendList[2];
    const auto& six = *info.friendList[3];
    // Equal entries must compare false both ways. A comparison that said true for both would break
    // the strict weak ordering that the standard sorts require, and their behaviour would be
    // undefined.
    EXPECT_FALSE(FriendHelpOrder(two, six, FriendHelpType::Money));
    EXPECT_FALSE(FriendHelpOrder(six, two, FriendHelpType::Money));
    // 700000 s away sorts behind 10 s whatever the scores.
    EXPECT_TRUE(FriendHelpOrder(*info.friendList[1], *info.friendList[5], FriendHelpType::Money));
    EXPECT_FALSE(FriendHelpOrder(*info.friendList[5], *info.friendList[1], FriendHelpType::Money));
    EXPECT_TRUE(info.IsRandomStranger);
    EXPECT_FALSE(info.IsLimit());
}

TEST_F(FriendHelpTest, ARepairSkipsTargetsWithNothingToRepairAndALimitNeverHelps) {
    struct Case {
        int type, limit, canRepair;
        bool helpable;
    };
    // The canRepair flag matters for a repair (type 4) alone: a type 2 offer still helps a target
    // with 0 there. A limit of 1 blocks both types, even when there is something to repair.
    const Case cases[] = {{4, 0, 0, false}, {4, 0, 1, true}, {2, 0, 0, true}, {2, 1, 1, false}, {4, 1, 1, false}};
    for (const Case& c : cases) {
        // CanHelp judges the target against the type of the current offer, so the offer is set
        // anew for each case.
        help_->ReadyForHelp(HelpInfo(c.type), 1);
        InteractTargetDataBase target;
        target.Parse(Target(9, 0, 10, c.limit, c.canRepair));
        EXPECT_EQ(help_->CanHelp(target), c.helpable) << c.type << " " << c.limit << " " << c.canRepair;
    }
}

TEST_F(FriendHelpTest, AnOfferWithoutATargetIsDropped) {
    Json doc = HelpInfo(2);
    doc.erase("fireTarget");
    help_->ReadyForHelp(doc, 1);
    EXPECT_EQ(help_->Data(), nullptr);
    EXPECT_EQ(Logged("a help offer without a target: dropped"), 1);
    // A limited offer needs none.
    doc["limitType"] = 3;
    // The target is still missing from this document; the limit type alone decides that the offer
    // is kept.
    help_->ReadyForHelp(doc, 1);
    ASSERT_NE(help_->Data(), nullptr);
    EXPECT_EQ(help_->GetFailType(), FriendHelpFailType::HelpLimit);
}

TEST_F(FriendHelpTest, ThePickedCardShowsTheOffersTypeAndTheOthersTheRest) {
    help_->ReadyForHelp(HelpInfo(2), 1);
    // The picked position must be set before the sort, which puts the offer's type there and
    // spreads the other three around it.
    help_->SelectIndex = 2;
    // The order of the other cards is random, so several rounds are run, and those cards are
    // compared only after sorting.
    for (int round = 0; round < 5; ++round) {
        help_->RandomSort();
        const auto& cards = help_->CardList();
        ASSERT_EQ(cards.size(), 4u);
        EXPECT_EQ(cards[2], FriendHelpType::Money);
        std::vector<FriendHelpType> others{cards[0], cards[1], cards[3]};
        std::sort(others.begin(), others.end());
        EXPECT_EQ(others, (std::vector<FriendHelpType>{FriendHelpType::Spin, FriendHelpType::Minishield,
                                                       FriendHelpType::Repair}));
    }
    // Valid positions are 0 to 3, so 4 is the first one beyond the list.
    EXPECT_EQ(help_->GetTypeInList(4), FriendHelpType::None);
}

TEST_F(FriendHelpTest, UntouchedCardsPickTheFirstAfterTenSeconds) {
    help_->ReadyForHelp(HelpInfo(3), 1);
    help_->StartHelp();
    RunUntil([&] { return help_->CountingDown(); });
    HelpCardAniController* cards = Cards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->CountDownText(), "10s");
    EXPECT_TRUE(cards->CountDownShown());
    RunUntil([&] { return !help_->CountingDown(); }, 1200);
    EXPECT_EQ(help_->SelectIndex, 0);
    EXPECT_FALSE(cards->CountDownShown());
    // 10, 9, ..., 0 and the pick's 0.
    EXPECT_EQ(sounds_.Count("FriendHelp_countdown.mp3"), 12);
    ASSERT_EQ(help_->CardList().size(), 4u);
    EXPECT_EQ(help_->CardList()[0], FriendHelpType::Minishield);
    // The type is waited for, since the pick is made before the card's face is filled in.
    RunUntil([&] { return cards->Items()[0] && cards->Items()[0]->Type() == FriendHelpType::Minishield; });
    EXPECT_TRUE(cards->Items()[0]->RareShown());
}

TEST_F(FriendHelpTest, ATapStopsTheCountdownAndTheTappedCardRevealsTheOffer) {
    help_->ReadyForHelp(HelpInfo(1), 1);
    help_->StartHelp();
    RunUntil([&] { return help_->CountingDown(); });
    HelpCardAniController* cards = Cards();
    ASSERT_NE(cards, nullptr);
    // Taps in the middle of the countdown, so that stopping it differs from never having started
    // it and from its running out.
    RunUntil([&] { return cards->CountDownText() == "4s"; }, 1200);
    FriendHelpCardItem* third = cards->Items()[2].get();
    ASSERT_TRUE(third->Clickable());
    third->_btn3D->Press();
    EXPECT_FALSE(help_->CountingDown());
    EXPECT_FALSE(cards->CountDownShown());
    EXPECT_EQ(help_->SelectIndex, 2);
    // Only the first pick counts.
    EXPECT_FALSE(cards->Items()[1]->Clickable());
    // The press goes straight to the button of a card that is no longer clickable, which checks
    // that the pick itself holds against a second press.
    cards->Items()[1]->_btn3D->Press();
    EXPECT_EQ(help_->SelectIndex, 2);
    RunUntil([&] { return third->Type() == FriendHelpType::Spin; });
    EXPECT_FALSE(third->RareShown());
}

TEST_F(FriendHelpTest, ALimitedOfferPaysItsCompensationWithoutLeavingTheWheel) {
    // Limit type 4 maps to NobuildingFix, so the cards are dealt and one can be picked, but no
    // island is visited.
    help_->ReadyForHelp(HelpInfo(2, 4), 1);
    help_->StartHelp();
    RunUntil([&] { return help_->CountingDown(); });
    ASSERT_NE(Cards(), nullptr);
    Cards()->Items()[0]->_btn3D->Press();
    RunUntil([&] { return !help_->Helping(); }, 1200);
    EXPECT_EQ(Cards(), nullptr);
    EXPECT_FALSE(help_->Action()->IsInitial());
    EXPECT_NE(rig_->status, CameraStatus::Help);
    // The compensation is paid without a use request, since no friend is helped.
    EXPECT_TRUE(Calls("friendHelp/help").empty());
}

TEST_F(FriendHelpTest, OnlyAnUpwardSwipeFromTheBottomOnTheIslandUsesTheCard) {
    help_->ReadyForHelp(HelpInfo(2), 1);
    struct Case {
        const char* name;
        HelpSwipe swipe;
        CameraStatus camera;
        bool listOpen;
        bool used;
    };
    // Each refused case differs from the accepted last one in a single condition: the direction,
    // the starting height, the camera or the open list. A wrong result therefore points at the
    // check that failed.
    const Case cases[] = {
        {"sideways", {{100, 100}, {300, 50}}, CameraStatus::Help, false, false},
        {"from the upper part", {{100, 500}, {0, 300}}, CameraStatus::Help, false, false},
        {"away from the island", {{100, 100}, {0, 300}}, CameraStatus::Main, false, false},
        {"list unfolded", {{100, 100}, {0, 300}}, CameraStatus::Help, true, false},
        {"upward from the bottom", {{100, 100}, {0, 300}}, CameraStatus::Help, false, true},
    };
    StartRoutineOnPanel();
    for (const Case& c : cases) {
        rig_->status = c.camera;
        AttackTargetPanel::Instance()->SelectTabIndex(c.listOpen ? AttackTargetPanel::FriendPageIndex
                                                                 : AttackTargetPanel::InvalidPageIndex);
        // An accepted swipe takes the listener off and a refused one leaves it on for another try.
        // Adding it before each swipe gives each case the same start.
        help_->AddEvent();
        EXPECT_EQ(help_->OnFingerSwipe(c.swipe, 1000), c.used) << c.name;
        EXPECT_EQ(help_->SwipeListened(), !c.used) << c.name;
    }
}

// The help's target panel as a player presses it: one tab, the friends', listing the
// offer's stranger before the friends; a friend's row shows that friend's island and
// touches no attack.
TEST_F(FriendHelpTest, TheHelpPanelListsTheStrangerFirstAndARowPressedSwitchesTheIsland) {
    engine::GameObject* canvas = game::test::MakeGameCanvas({"Content"}, engine::Vector2{1080, 1920});
    game::test::InstallPopupCurves()->_curves = {
        {"sliderPanelShow", engine::anim::AnimationCurve::Linear(0, 0, 1, 1)},
        {"sliderPanelHide", engine::anim::AnimationCurve::Linear(0, 1, 1, 0)}};
    rig_->status = CameraStatus::Help;
    help_->ReadyForHelp(HelpInfo(2, 0, {Target(30001), Target(30004)}), 1);
    StartRoutineOnPanel();
    AttackTargetPanel& panel = *AttackTargetPanel::Instance();
    engine::Transform* strip = panel.transform().Find("Container/Title/container/Tab/TabGroup");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->Find("Revenge")->gameObject().activeInHierarchy()) << "no revenge in a help";
    Tap(strip->Find("Friends/Button")->gameObject());
    EXPECT_EQ(panel.SelectedTab(), AttackTargetPanel::FriendPageIndex);
    std::map<int, VirtualListItem> rows;
    // The list is virtual and builds its rows over some frames, so the test waits for all three:
    // the stranger and two friends.
    RunUntil([&] {
        rows = panel._virtualList->shownItems();
        return rows.size() == 3;
    });
    std::vector<std::int64_t> listed;
    for (const auto& [index, item] : rows) listed.push_back(item.itemObject->GetComponent<AttackTargetListItem>()->Data()->Uid());
    EXPECT_EQ(listed.front(), 30010) << "the stranger first";
    // The two friends have equal scores, so their order among themselves is left open. The row of
    // 30001 is looked up below for the same reason.
    EXPECT_EQ(std::set<std::int64_t>(listed.begin() + 1, listed.end()), (std::set<std::int64_t>{30001, 30004}));

    const int pal = listed[1] == 30001 ? 1 : 2;
    engine::GameObject& button = rows.at(pal).itemObject->transform().Find("AttackButton")->gameObject();
    // The button can be tapped only when nothing lies over it any more.
    RunUntil([&] { return Cover(button).empty(); });
    Tap(button);
    RunUntil([&] { return !panel.SwitchRunning(); });
    EXPECT_EQ(CallsOf(pb::CMD_PLANET_INFO_REQ).size(), 1u);
    EXPECT_EQ(panel.CurrentTargetUser()->Uid(), 30001);
    EXPECT_EQ(panel.SelectedTab(), AttackTargetPanel::InvalidPageIndex) << "the list folds";
    EXPECT_EQ(attack_->CurrentTargetData(), nullptr) << "a help switches no attack's target";
    AttackTargetPanel::Destroy();
    engine::Destroy(canvas);
}

TEST_F(FriendHelpTest, TheUseRequestNamesTheCardTheOwnerAndForARepairTheBuilding) {
    // The cases go up to 4 so that the repair comes last: the result checks after the loop read
    // the state it leaves behind.
    for (int type = 1; type <= 4; ++type) {
        help_->ReadyForHelp(HelpInfo(type), 1);
        ShowOffersIsland();
        const auto call = Use();
        EXPECT_EQ(Field(call, "type"), std::to_string(type));
        EXPECT_EQ(Field(call, "fUid"), "30010");
        // Buildings 2 (level 2) and 4 (level 4) are damaged; 4 costs more.
        EXPECT_EQ(Field(call, "index"), type == 4 ? "4" : "<none>") << type;
    }
    // The selected index counts from 0 while the request's index counts from 1, so the fourth
    // building is 3 here and "4" on the wire.
    EXPECT_EQ(help_->SelectBuildingIndex, 3);
    ASSERT_NE(help_->ResultData(), nullptr);
    // The money comes from the reply to the use and not from the offer, which names 300.
    EXPECT_EQ(help_->ResultData()->rewardMoney, 5000);
    EXPECT_FALSE(help_->ResultData()->isFriend);
}

TEST_F(FriendHelpTest, ARefusedUseEndsTheHelpAnUnreadOneLetsThePlayerSwipeAgainAndALostOneIsReadBack) {
    texts_["WheelHelp.FailToUseCommonTip"] = "could not help";
    help_->ReadyForHelp(HelpInfo(2), 1);
    ShowOffersIsland();
    ASSERT_EQ(PostDev("/dev/friendhelp/help", R"({"ret": 3})"), 200);
    tips_.clear();
    Use();
    EXPECT_EQ(Logged("FailToUseCard :3"), 1);
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(tips_.messages().back(), "could not help");
    EXPECT_EQ(help_->ResultData(), nullptr);
    // A use the server never read (an error status): the player may swipe again.
    api_->Inject("friendHelp/help", devserver::Fault::Status(503), -1);
    // With the listener off beforehand, finding it on afterwards shows that the failed use put it
    // back.
    help_->RemoveEvent();
    engine::RoutineHandle h = help_->StartRoutine(help_->RequestUsage());
    RunUntil([&] { return !h.IsRunning(); }, 1200);
    EXPECT_TRUE(help_->SwipeListened());
    EXPECT_EQ(help_->Action()->CurrentStage(), FriendHelpActionStage::readyToUse);
    // The error status would otherwise meet the next use as well, and that one has to reach the
    // server.
    server_->ClearFaults();

    // One it read, whose reply was lost: the card may have been used, so no second swipe
    // and the help goes back; the offer the server still holds is offered again.
    Json held = HelpInfo(2);
    held["ret"] = 0;
    ASSERT_EQ(PostDev("/dev/friendhelp/target", held.dump()), 200);
    // Both counts are taken before the lost use, so the checks below can show exactly one more
    // read-back and one more use.
    const std::size_t targets = Calls("friendHelp/getTarget").size();
    const std::size_t uses = Calls("friendHelp/help").size();
    help_->RemoveEvent();
    devserver::LoseNextReply(*api_, "friendHelp/help", devserver::LostReply::CutMidBody);
    h = help_->StartRoutine(help_->RequestUsage());
    RunUntil([&] { return !h.IsRunning(); }, 1200);
    EXPECT_FALSE(help_->SwipeListened());
    RunUntil([&] { return !ReadBacks::Running(); }, 1200);
    // The read-back may have run by itself by now. It is started by hand only if it has not, so
    // exactly one getTarget is expected on either path.
    if (Calls("friendHelp/getTarget").size() == targets) {
        ASSERT_TRUE(ReadBacks::OnOutcomeUnknown("friendHelp/help"));
    }
    RunUntil([&] { return !ReadBacks::Running(); }, 1200);
    EXPECT_EQ(Calls("friendHelp/getTarget").size(), targets + 1);
    EXPECT_TRUE(help_->Helping()) << "the offer the server holds";
    EXPECT_EQ(Calls("friendHelp/help").size(), uses + 1) << "sent once";
    api_->SetDeduplication(true);
}

TEST_F(FriendHelpTest, ARepairRestoresTheBuildingBeforeTheResult) {
    help_->ReadyForHelp(HelpInfo(4), 1);
    ShowOffersIsland();
    // The island's data is taken before the use, so the check looks at the very island that was
    // damaged.
    const auto island = attack_->IslandMgr()->CurrentIslandData();
    Use();
    RunUntil([&] { return ConfirmPanel::Instance() && ConfirmPanel::Instance()->Visible(); }, 1200);
    // Entry 3 is the fourth building, which began at 0.5. It must be full by the time the result
    // panel is visible, so the wait above ends on the panel and not on the building.
    EXPECT_FLOAT_EQ(island->buildingDataList[3].hp, 1.0f);
    EXPECT_EQ(sounds_.Count("UpgradeBuildDone5.mp3"), 1);
}

TEST_F(FriendHelpTest, AFriendHelpFrameLightsTheDotAndRebuildsTheOwnIsland) {
    auto& dots = Record(EventNames::RefreshFriendHelpRedDot);
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::FrdHelp));
    // The frame as the devserver's "/dev/friendhelp/push" sends it.
    const Json frame = {{"msgType", "frdHelp"},
                        {"message", {{"name", "Rowena"}, {"helpType", 4}, {"isFull", 1},
                                     {"planet", {{"star", 77}, {"cur_planet", 1},
                                                 {"building", Json::array({Json{{"lv", 2}, {"hp", 1}}})}}}}}};
    PushDispatch::Dispatch(frame);
    ASSERT_FALSE(dots.empty());
    EXPECT_TRUE(help_->NeedNoticeClaim());
    // The frame carries no gift list. It only marks the list as outdated, and the dot is lit
    // without waiting for a new one.
    EXPECT_TRUE(help_->NeedRequestHelpList);
    EXPECT_TRUE(help_->IsGiftFull);
    // The planet inside the frame is the player's own, so its star count replaces the user's.
    EXPECT_EQ(user_->Star()->Value(), 77);
}

}  // namespace
}  // namespace game::attack::test

namespace game::attack::test {
namespace {

TEST(FriendHelpResume, OnlyAGoodReplyWithAHelpTypeHoldsAnOffer) {
    struct Case {
        const char* doc;
        bool offer;
    } cases[] = {
        {R"({"ret": 0, "type": 2})", true},  {R"({"ret": 0, "type": 4})", true},
        {R"({"ret": 0})", false},            {R"({"ret": 0, "type": 0})", false},
        {R"({"ret": 0, "type": 5})", false}, {R"({"ret": 3, "type": 2})", false},
        {R"({"type": 2})", false},           {R"([1, 2])", false},
    };
    for (const Case& c : cases) {
        // An offer needs a ret that is present and 0 together with a type from 1 to 4. A missing
        // ret, the types 0 and 5 and a document that is no object all count as no offer, as does a
        // null pointer for an absent reply.
        const Json doc = Json::parse(c.doc);
        EXPECT_EQ(FriendHelpMgr::HoldsOffer(&doc), c.offer) << c.doc;
    }
    EXPECT_FALSE(FriendHelpMgr::HoldsOffer(nullptr));
}

TEST_F(FriendHelpTest, AnOfferLeftOverFromTheLastGameIsDealtAgainAtTheGameStart) {
    // The start-up windows hold the task queue: the offer, whose countdown picks a card by
    // itself, waits under them.
    struct StartupWindows final : IPopupState {
        bool open = true;
        bool IsPopupActive() override { return open; }
    } windows;
    Services::Provide<IPopupState>(windows, &windows);
    if (!GameStateMgr::Instance()) managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<TaskManager>();
    // Nothing held: the start asks and deals nothing.
    EventCenter::Invoke(EventNames::GameStart);
    RunUntil([&] { return Calls("friendHelp/getTarget").size() == 1; });
    // The reply has to be handled before its lack of effect can be checked, hence the frames after
    // the request is seen.
    RunFrames(30);
    EXPECT_FALSE(help_->Helping());
    EXPECT_EQ(help_->Data(), nullptr);

    Json held = HelpInfo(1);
    held["ret"] = 0;
    ASSERT_EQ(PostDev("/dev/friendhelp/target", held.dump()), 200);
    EventCenter::Invoke(EventNames::GameStart);
    RunUntil([&] { return Calls("friendHelp/getTarget").size() == 2; });
    // The offer has been asked for by now, but its dealing sits in the task queue while
    // IsPopupActive is true. The long run shows that it does not slip through, which would let the
    // countdown pick a card unseen.
    RunFrames(600);
    EXPECT_FALSE(help_->Helping()) << "dealt under the start-up windows";
    EXPECT_FALSE(help_->CountingDown());
    // Closing the windows is the only change made here, so the countdown that follows comes from
    // the queued offer and not from another request.
    windows.open = false;
    RunUntil([&] { return help_->CountingDown(); }, 1200);
    EXPECT_TRUE(help_->Helping());
    EXPECT_EQ(help_->SelectType(), FriendHelpType::Spin);
    EXPECT_NE(Cards(), nullptr);
}

}  // namespace
}  // namespace game::attack::test
