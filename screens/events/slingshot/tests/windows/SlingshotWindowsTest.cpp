// The slingshot game's windows from their code-built assets against the devserver: the
// reward window's claims (refused before the request at the limit or after the end; a
// paid extra shown as "1/2" then "2/2") and its report of the larger options' extra
// offers, the exchange boxes, and the friends' order.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "assets/TopTip.h"
#include "core/ReplyFields.h"
#include "engine/tests/TempDir.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "screens/events/slingshot/AngryBirdMessagePanel.h"
#include "screens/events/slingshot/SlingshotWindows.h"
#include "ui/VirtualList.h"
#include "ui/tests/PrefabWindowTest.h"
#include "ui/HangTagAnchor.h"
#include "sdk/core/KTHttpClient.h"
#include "report.pb.h"
#include "tools/devserver/DataCenter.h"

namespace game::test {
namespace {

using namespace slingshot;

// Runs the reward, exchange, friend and message windows against the devserver and checks what they
// show, send and report. Detail starts the game and loads its data into ctx_, which the windows
// read when they open, so it comes before OpenWin. Claim then runs the reward window's coroutine
// to its end, after which the recorded calls and ctx_->Data hold the outcome. The ordering and
// spacing rules are also checked directly on plain values, without a window.
class SlingshotWindowsTest : public PrefabWindowTest<SlingshotTest> {
protected:
    SlingshotWindowsTest() { popupCurves_ = false; }
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterSlingshotPrefabs();
        rewards_ = managers_->AddComponent<RewardMgr>();
    }
    // The argument's fields change the game the devserver starts with; with none it starts from
    // the defaults. The wait makes sure the data has been loaded when the helper returns.
    void Detail(const nlohmann::ordered_json& detail = nlohmann::ordered_json::object()) {
        StartGame(detail);
        auto routine = CoroutineProxy::Start(ctx_->RequestData(true));
        RunUntil([&] { return !routine.IsRunning(); });
    }
    int RewardCalls() {
        int n = 0;
        for (const auto& call : Calls()) n += call["path"] == "action/reward/";
        return n;
    }
    void Claim(AngryBirdRewardPanel* w, bool extra) {
        // Calls the claim directly, without a button press, and returns only when the coroutine
        // has ended, so a test can check at once that nothing was sent.
        auto routine = CoroutineProxy::Start(w->Reward(extra));
        RunUntil([&] { return !routine.IsRunning(); });
    }
    // The data centre's user-action records: modules, action and prop id of each.
    static std::vector<std::vector<std::string>> ActionRecords(const devserver::DataCenter& centre) {
        std::vector<std::vector<std::string>> out;
        for (const auto& record : centre.Records()) {
            const auto c = record.Columns();
            // Column 22 is the highest one read, so a shorter record is passed over before any
            // index is used. Columns 18 to 20 are the modules, 21 the action and 22 the prop id.
            if (c.size() > 22 && c[0] == "t_user_action") out.push_back({c[18], c[19], c[20], c[21], c[22]});
        }
        return out;
    }

    RewardMgr* rewards_ = nullptr;
};

// A window is a copy of its asset: every part it holds is the copy's own, so its buttons
// and lists are the ones on the screen.
TEST_F(SlingshotWindowsTest, EachWindowHoldsItsOwnParts) {
    Detail();
    const auto own = [](const engine::Component& w, const auto&... parts) {
        // The fold stops at the first part that fails, and a null part fails before it is
        // dereferenced, so this also proves that each part is set.
        return ((parts && parts->transform().IsChildOf(w.transform())) && ...);
    };
    auto* reward = OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, 0);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(own(*reward, reward->_rewardBtn, reward->_extraRewardBtn, reward->_closeBtn, reward->_extraRewardNodeGo,
                    reward->_extraRewardPriceText, reward->rewardItemGo, reward->_layoutGroup));
    auto* exchange = OpenWin<AngryBirdExchangePanel>(AngryBirdExchangePanel::AssetPath);
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(own(*exchange, exchange->exchangeCountText, exchange->_closeBtn, exchange->_tradeBtn, exchange->_tradeMsgBtn,
                    exchange->msgRedPoint, exchange->_containerPopup, exchange->_sceneSubsidyHangTag));
    // Checked before the loops below, which would pass without testing anything on an empty list.
    for (const auto& parts : {exchange->propCounts.size(), exchange->friendSendSprites.size(), exchange->items.size()})
        EXPECT_GT(parts, 0u);
    for (const auto& item : exchange->items) EXPECT_TRUE(own(*exchange, item));
    for (const auto& count : exchange->propCounts) EXPECT_TRUE(own(*exchange, count));
    for (const auto& mark : exchange->friendSendSprites) EXPECT_TRUE(own(*exchange, mark));
    auto* friends = OpenWin<AngryBirdFriendPanel>(AngryBirdFriendPanel::AssetPath);
    ASSERT_NE(friends, nullptr);
    EXPECT_TRUE(own(*friends, friends->loading, friends->_closeBtn, friends->msgBtn, friends->friendList, friends->addFriend,
                    friends->shotMsgGo, friends->noFriendsGo, friends->_inviteFriendButtonGO));
    auto* messages = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath);
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(own(*messages, messages->_loading, messages->_noShotMsg, messages->_vList, messages->_closeBtn,
                    messages->_noTradeMsg));
}

TEST_F(SlingshotWindowsTest, ClaimAtTheLimitOrAfterTheEndSendsNothing) {
    // One each of pictures 1 to 3 pays for the option, so the pictures are no reason for a
    // refusal; three rewards taken of three allowed are the limit.
    Detail({{"pic", {{"1", 1}, {"2", 1}, {"3", 1}}}, {"rewardCount", 3}, {"rewardLimit", 3}});
    auto* w = OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, 0);
    ASSERT_NE(w, nullptr);
    Claim(w, false);  // the event is not listed: over
    // Listed only after the first claim, so each claim meets a different refusal: the first the
    // ended event, the second the limit.
    ListEvent("slingshot");
    Claim(w, false);  // listed, but at the limit
    EXPECT_EQ(RewardCalls(), 0);
    EXPECT_TRUE(w->IsOpened());
}

TEST_F(SlingshotWindowsTest, PaidExtraShowsTwoPresentations) {
    Detail({{"pic", {{"1", 1}, {"2", 1}, {"3", 1}}}});
    ListEvent("slingshot");
    auto* w = OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, 0);
    ASSERT_NE(w, nullptr);
    // The pictures' ids joined by underscores; the claim sends the same key as its options.
    EXPECT_EQ(w->RewardKey(), "1_2_3");
    EXPECT_TRUE(w->_extraRewardNodeGo->activeSelf());
    EXPECT_EQ(w->_extraRewardPriceText->text(), "60");
    EXPECT_EQ(w->Cells(), 1u);
    std::vector<std::shared_ptr<RewardDisplayInfo>> shown;
    // The listener writes to a local vector by reference, so it has to be removed under the same
    // owner, this, before the test returns.
    EventCenter::AddListener(EventNames::OnConstructGotReward,
                             [&](const std::shared_ptr<RewardDisplayInfo>& info) { shown.push_back(info); }, this);
    Claim(w, true);
    const auto calls = Calls();
    ASSERT_EQ(RewardCalls(), 1);
    // The claim's request is the last call recorded, so its fields are read from the back.
    EXPECT_EQ(calls.back()["isPay"], "1");
    EXPECT_EQ(calls.back()["options"], "1_2_3");
    // A paid claim counts as one reward taken, not two, and uses up one of the extras.
    EXPECT_EQ(ctx_->Data.HasExchangeGiftCount, 1);
    EXPECT_EQ(ctx_->Data.ExtraRewardRemainCount, 1);
    // The second presentation is made only once the first has completed.
    const auto texts = [&] {
        std::vector<std::string> out;
        // Neighbours with the same tip are merged, so an event raised more than once for one
        // presentation still counts as one.
        for (const auto& info : shown)
            if (out.empty() || out.back() != info->customBottomTip) out.push_back(info->customBottomTip);
        return out;
    };
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front()->customBottomTip, "1/2");
    // The first presentation may already be complete here. If it is not, only "1/2" may have been
    // made; Finish then completes it, and the frames let the second one follow.
    if (!shown.front()->IsComplete()) {
        EXPECT_EQ(texts(), (std::vector<std::string>{"1/2"}));
        shown.front()->Finish();
        engine().RunFrames(2);
    }
    EXPECT_EQ(texts(), (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_FALSE(w->IsOpened());
    EventCenter::RemoveListenersOf(this);
    // The price of 60 is taken once: 500 before the claim leaves 440.
    EXPECT_EQ(nlohmann::json::parse(GetDev("/dev/slingshot/state"))["diamond"], 440);
}

TEST_F(SlingshotWindowsTest, ThePaidExtrasSecondPresentationReadsTheReplysPaidReward) {
    Detail({{"pic", {{"1", 1}, {"2", 1}, {"3", 1}}}});
    ListEvent("slingshot");
    auto* w = OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, 0);
    ASSERT_NE(w, nullptr);
    engine::test::TempDir dir{"reply-fields"};
    const std::string rowsFile = (dir.path() / "rows.txt").string();
    // Recording starts before the claim, so that the fields read from its reply land in the file.
    ReplyFields::Start(rowsFile);
    std::vector<std::shared_ptr<RewardDisplayInfo>> shown;
    EventCenter::AddListener(EventNames::OnConstructGotReward,
                             [&](const std::shared_ptr<RewardDisplayInfo>& info) { shown.push_back(info); }, this);
    Claim(w, true);
    ASSERT_FALSE(shown.empty());
    // The second presentation waits for the first to complete, and it is the one that reads the
    // paid reward, so without this step the rows could be missing.
    if (!shown.front()->IsComplete()) shown.front()->Finish();
    engine().RunFrames(2);
    EventCenter::RemoveListenersOf(this);
    ReplyFields::Start("");
    std::ifstream in(rowsFile);
    std::stringstream rows;
    rows << in.rdbuf();
    // Looks for whole rows, from "read" to the line end, with tabs between: the call's path and
    // the field. The newline keeps a longer field name from matching.
    for (const char* field : {"data.payReward[].type", "data.payReward[].num"})
        EXPECT_NE(rows.str().find(std::string("read\taction/reward/\t") + field + "\n"), std::string::npos)
            << field << "\n" << rows.str();
}

TEST_F(SlingshotWindowsTest, TheLargerOptionsReportTheirExtraOffersWhileExtrasRemain) {
    devserver::DataCenter centre(*server_);
    // Reports go to the local data centre, so the test can read the records that arrive.
    ReportHelper::SetReportApi(centre.Url());
    // Each frame waits for the reports in flight: a record sent arrives by the next frame.
    const int settler = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
    Detail();
    // The options report only while extras remain, so the starting count is made sure of first.
    ASSERT_EQ(ctx_->Data.ExtraRewardRemainCount, 2);
    for (int index = 0; index < AngryBirdData::OptionCount; ++index)
        ASSERT_NE(OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, index), nullptr);
    // Without extras left no option reports.
    ctx_->Data.ExtraRewardRemainCount = 0;
    // Opened once more with no extras: a record from this window would be a fourth one and break
    // the exact comparison below.
    ASSERT_NE(OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, 4), nullptr);
    const std::string action = std::to_string(static_cast<int>(ReportAction::ClickTrade));
    const auto row = [&](int prop) {
        return std::vector<std::string>{std::to_string(pb::ReportMod1Action), std::to_string(pb::ReportMod2GiftPackage),
                                        std::to_string(pb::ReportMod3AdditionalGiftBag), action, std::to_string(prop)};
    };
    // Waits for the three expected records, then runs five more frames, so that one too many has
    // time to arrive and be seen.
    RunUntil([&] { return centre.Records().size() >= 3; });
    engine().RunFrames(5);
    // The windows opened in index order, and the records are compared in the order they arrived.
    EXPECT_EQ(ActionRecords(centre), (std::vector<std::vector<std::string>>{row(121), row(120), row(117)}));
    engine().RemoveSettler(settler);
    ReportHelper::SetReportApi("");
}

TEST_F(SlingshotWindowsTest, RowSpacingByCells) {
    EXPECT_EQ(AngryBirdRewardPanel::SpacingFor(2, 7), 64);
    EXPECT_EQ(AngryBirdRewardPanel::SpacingFor(3, 7), 32);
    EXPECT_EQ(AngryBirdRewardPanel::SpacingFor(4, 7), 12);
    EXPECT_EQ(AngryBirdRewardPanel::SpacingFor(5, 7), 0);
    // A count without a spacing of its own gives back the second argument, here 7.
    EXPECT_EQ(AngryBirdRewardPanel::SpacingFor(1, 7), 7);
    Detail();
    auto* w = OpenWin<AngryBirdRewardPanel>(AngryBirdRewardPanel::AssetPath, 4);
    // The option at index 4 shows three cells, which the table above maps to 32.
    EXPECT_EQ(w->Cells(), 3u);
    EXPECT_EQ(w->Spacing(), 32);
}

TEST_F(SlingshotWindowsTest, ExchangeBoxesAndFriendMarks) {
    // Picture 4 is held twice and has a lock entry of 2; pictures 1 to 3 are held once, without
    // one.
    Detail({{"pic", {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 2}}}, {"lock", {{"4", 2}}}});
    auto* w = OpenWin<AngryBirdExchangePanel>(AngryBirdExchangePanel::AssetPath);
    ASSERT_NE(w, nullptr);
    // With these pictures the first two options are open (box2) and the other three closed (box1).
    EXPECT_EQ(w->Boxes(), (std::vector<std::string>{"box2", "box2", "box1", "box1", "box1"}));
    // The marks count from zero, so index 3 is picture 4, the one with the lock entry; picture 1
    // has none and shows no mark.
    EXPECT_TRUE(w->friendSendSprites[3]->activeSelf());
    EXPECT_FALSE(w->friendSendSprites[0]->activeSelf());
    EXPECT_TRUE(ctx_->Data.isOpenExchangePanel);
    // At the limit every box is closed.
    ctx_->Data.HasExchangeGiftCount = ctx_->Data.MaxExchangeGiftCount;
    // The count was changed directly in the data, so the window is told by hand to work out its
    // boxes again.
    w->UpdateProps();
    EXPECT_EQ(w->Boxes(), (std::vector<std::string>(5, "box1")));
}

TEST_F(SlingshotWindowsTest, FriendsThatCanBeShotComeFirst) {
    const auto row = [](int uid, bool canShot, std::int32_t gap) {
        return std::make_shared<AngryBirdFriendItemData>(Json{{"uid", uid}, {"canShot", canShot ? 1 : 0}, {"lastRefreshTime", 0}},
                                                         gap);
    };
    std::vector<std::shared_ptr<AngryBirdFriendItemData>> rows;
    // Every third row can be shot: 0, 3 and so on up to 39, which makes 14 of 40, spread through
    // the list. After ordering they must fill places 0 to 13.
    for (int i = 0; i < 40; ++i) rows.push_back(row(i, i % 3 == 0, 0));
    AngryBirdFriendPanel::Order(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->isCanShot, i < 14) << i;
    // A friend that can be shot never needs a recall, however old its refresh.
    EXPECT_FALSE(row(1, true, 10)->NeedCallback());
    // The refresh time 0 lies further back than the gap of 10, so a friend that cannot be shot
    // needs the recall.
    EXPECT_TRUE(row(1, false, 10)->NeedCallback());

    StartGame();
    auto* w = OpenWin<AngryBirdFriendPanel>(AngryBirdFriendPanel::AssetPath);
    // The friends come from the devserver, so the rows are there only some frames after the window
    // opens.
    RunUntil([&] { return w->Rows().size() == 2; });
    EXPECT_EQ(w->Rows()[0]->uid, 1001);
    EXPECT_TRUE(w->friendList->gameObject().activeSelf());
    EXPECT_FALSE(w->noFriendsGo->activeSelf());
}

TEST_F(SlingshotWindowsTest, MessageOrderIsByRankThenTime) {
    // Sets only the three fields the order depends on: type, trade state and time.
    const auto item = [](int type, FriendTradeType state, std::int64_t time) {
        AngryBirdMsgItemData d;
        d.msgType = type;
        d.tradeType = state;
        d.time = time;
        return d;
    };
    std::vector<AngryBirdMsgItemData> items = {
        item(1, FriendTradeType::None, 5),         item(4, FriendTradeType::TradeRecv, 1), item(2, FriendTradeType::None, 3),
        item(4, FriendTradeType::TradeSend, 9),    item(4, FriendTradeType::None, 7),      item(0, FriendTradeType::None, 3),
        item(4, FriendTradeType::TradeSucc, 2),    item(4, FriendTradeType::TradeExpire, 8), item(4, FriendTradeType::TradeRefuse, 4),
        item(2, FriendTradeType::TradeSend, 0),    item(4, FriendTradeType::TradeSend, 6)};
    // Two rows share time 3. The expected list keeps type 2 before type 0, as they were put in, so
    // equal rows must not change places.
    AngryBirdMsgItemData::Order(items);
    std::vector<std::pair<int, std::int64_t>> got;
    // No two rows share both type and time, so these pairs tell exactly which row went where.
    for (const auto& d : items) got.emplace_back(d.msgType, d.time);
    // Sent trades first, then received ones, then everything else by time, smaller first:
    // trades done, expired, refused or without a state among them, and a shot row, whose
    // state says sent, by its type.
    EXPECT_EQ(got, (std::vector<std::pair<int, std::int64_t>>{
                       {4, 6}, {4, 9}, {4, 1}, {2, 0}, {4, 2}, {2, 3}, {0, 3}, {4, 4}, {1, 5}, {4, 7}, {4, 8}}));
}

TEST_F(SlingshotWindowsTest, MessageListsAndTheirEmptyNotes) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["AngryBird.message.content_2"] = "<b>{0}</b> shot";
    texts["AngryBird.message.tip"] = "no shots";
    texts["AngrybirdMsgPanel.NoTrade"] = "no trades";
    nlohmann::ordered_json game = Fixture();
    // The later message is posted first, so finding 600 at the front shows that the window sorts
    // and does not keep the reply's order.
    game["shotMessages"] = {{{"fuid", 1001}, {"time", 7200}, {"type", 2}}, {{"fuid", 1002}, {"time", 600}, {"type", 2}}};
    ASSERT_EQ(PostDev("/dev/slingshot/state", game.dump()), 200);
    // The type given on opening chooses the shot list; opened without it, as further down, the
    // window lists the picture messages.
    auto* shots = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath, AngryBirdMsgType::GiftSteal);
    ASSERT_NE(shots, nullptr);
    RunUntil([&] { return !shots->Loading(); });
    ASSERT_EQ(shots->Items().size(), 2u);
    EXPECT_EQ(shots->Items()[0].time, 600);
    EXPECT_EQ(shots->Items()[0]._fuid, 1002);
    // The note stays empty as long as the list has items.
    EXPECT_EQ(shots->NoteText(), "");

    auto* pictures = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath);
    RunUntil([&] { return !pictures->Loading(); });
    ASSERT_EQ(pictures->Items().size(), 2u);
    EXPECT_EQ(pictures->Items()[0].msgType, 4);  // the trade the player sent first
    EXPECT_EQ(pictures->Items()[0].friendPropId, 4);
    EXPECT_TRUE(pictures->Items()[0].showRemainTime);

    // Failed requests: each list's own note.
    api_->Inject("slingshot/getShotMsg", devserver::Fault::Status(500), 2);  // and its one retry
    // Faults are set by path, so the two windows fail in different ways: one by its status, this
    // one by a reply that parses but holds no data.
    api_->Corrupt("slingshot/msgcenter/", devserver::ReplyFault::JsonWithoutData, 1);
    auto* failedShots = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath, AngryBirdMsgType::GiftSteal);
    auto* failedPictures = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath);
    // Loading has to end after a failure too, or this wait would never finish.
    RunUntil([&] { return !failedShots->Loading() && !failedPictures->Loading(); });
    EXPECT_EQ(failedShots->NoteText(), "no shots");
    EXPECT_EQ(failedPictures->NoteText(), "no trades");
}

}  // namespace
}  // namespace game::test
