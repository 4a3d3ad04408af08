// The puzzle's model against the devserver: the list reply and the placement kept in the
// preferences, the take, the reward and the send, the trade hand-ons and the two pushes,
// the red-point reasons and the message order.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReplyFields.h"
#include "engine/tests/TempDir.h"
#include "features/events/puzzle/PuzzleMsgData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/PushDispatch.h"

namespace game::test {
namespace {

using puzzle::PuzzleData;
using RP = PuzzleData::RedPointType;

// Adds a snapshot of the owned counts and a shortcut through a whole take; each test starts its
// own puzzle state.
class PuzzleDataTest : public PuzzleTest {
protected:
    // Copies the list, so a snapshot taken before an action stays as it was and compares directly
    // with a vector.
    std::vector<int> Owned() { return {Data()->TotalPuzzleList().begin(), Data()->TotalPuzzleList().end()}; }
    // Without a board the frame is placed without a take: the take runs here.
    void PlaceAllAndTake() {
        // Puts an ordinary, not a universal, piece on each of the nine slots; the ids run from 1
        // while the vectors are indexed from 0.
        for (int id = 1; id <= 9; ++id) Data()->PuzzleUse(id, true, false);
        Run(Data()->RequestComplete(false));
    }
};

TEST_F(PuzzleDataTest, TheListReplyFillsTheModel) {
    // Slot 3 has no piece and slot 2 has two, both counted as sent by friends; the checks below
    // lean on these two slots.
    StartPuzzle(PuzzleState({1, 2, 0, 1, 1, 1, 1, 1, 1}, {0, 2, 0, 0, 0, 0, 0, 0, 0}));
    PuzzleData& data = *Data();
    EXPECT_EQ(data.AssetBundleName(), "pic_spring");
    EXPECT_EQ(Owned(), (std::vector<int>{1, 2, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(data.TradeMsgValidTime, 1) << "7199 s is one whole hour";
    EXPECT_EQ(data.rewardLimit, 3);
    EXPECT_EQ(data.extraRewardID, 7);
    EXPECT_EQ(data.extraRewardPrice, 60);
    EXPECT_EQ(data.maxOwnWholeSet, 5);
    EXPECT_EQ(data.tradeCountDict.at(1002), 3);
    EXPECT_TRUE(data.IsCanSendPiece(static_cast<FriendType>(2)));
    EXPECT_EQ(data.Reward->DetailRwardList.size(), 1u);
    EXPECT_EQ(data.RemainTimeSpan(), 3600);
    // The remaining time follows the clock without a new reply: 3600 s less the 600 s advanced
    // leaves 3000.
    Advance(600);
    EXPECT_EQ(data.RemainTimeSpan(), 3000);
    // Slot 3 is empty: no set can be filled, so no canFillWith.
    EXPECT_FALSE(data.IsMarked(RP::canFillWith));
    // Slot 2 holds two pieces, both from friends.
    EXPECT_TRUE(data.IsAllFriendSendPuzzle(1));
    // The argument is an index from 0, so this is slot 1, whose single piece did not come from a
    // friend. GetPuzzleNum below takes an id from 1, so 10 lies past the last slot and counts 0.
    EXPECT_FALSE(data.IsAllFriendSendPuzzle(0));
    EXPECT_EQ(data.GetPuzzleNum(10), 0);
    EXPECT_TRUE(data.MakeForm().empty()) << "only the first list asks for the whole event";
    // A model that has had no reply still asks for the whole event, unlike the one filled above.
    EXPECT_FALSE(PuzzleData().MakeForm().empty());
}

TEST_F(PuzzleDataTest, ANewPictureResetsTheOldPicturesPlacementAndACompleteSetTheCurrentOnes) {
    // The last picture had slots placed.
    UserPrefs::SetString(UserPrefsKeys::PuzzleLastAssetBundleName, "pic_old");
    // Both pictures get all nine ordinary slots placed, so the test can tell a reset aimed at the
    // old picture from one that clears everything.
    for (int i = 0; i < 9; ++i) {
        UserPrefs::SetString(PuzzleData::GetUsePuzzlePrefsKey("pic_old", i, false), "True");
        UserPrefs::SetString(PuzzleData::GetUsePuzzlePrefsKey("pic_spring", i, false), "True");
    }
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    for (int i = 0; i < 9; ++i) {
        // The old picture's universal keys are checked too, although only its ordinary ones were
        // seeded: the reset covers both kinds for each slot.
        EXPECT_EQ(Pref("pic_old", i, false), "False") << i;
        EXPECT_EQ(Pref("pic_old", i, true), "False") << i;
        EXPECT_TRUE(Data()->IsOnFrame(i + 1)) << "the current picture's placement is read back";
    }
    // The stored name moves on to the current picture, so the next change of picture knows whose
    // keys to reset.
    EXPECT_EQ(UserPrefs::GetString(UserPrefsKeys::PuzzleLastAssetBundleName), "pic_spring");

    // A complete set in a later reply resets the current picture's eighteen keys.
    nlohmann::json complete = PuzzleState(std::vector<int>(9, 1));
    // Only the completion flag differs from the first state; the picture's name stays the same, so
    // the reset that follows comes from the complete set and not from a change of picture.
    complete["isComplete"] = 1;
    ASSERT_EQ(PostDev("/dev/pic/state", complete.dump()), 200);
    Run(Data()->Request());
    EXPECT_TRUE(Data()->IsComplete());
    EXPECT_TRUE(Data()->IsMarked(RP::complete));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Pref("pic_spring", i, false), "False") << i;
        EXPECT_EQ(Pref("pic_spring", i, true), "False") << i;
    }
}

TEST_F(PuzzleDataTest, AnEmptyStoredNameResetsNothingAndAnUnsafeNameIsRefused) {
    // Index 2 is slot 3. No last picture is stored here, so the first reply has no old placement
    // to clear and this key has to survive it.
    UserPrefs::SetString(PuzzleData::GetUsePuzzlePrefsKey("pic_spring", 2, false), "True");
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    EXPECT_EQ(Pref("pic_spring", 2, false), "True");

    // A name that is no plain bundle name leaves the puzzle without a picture.
    auto other = std::make_shared<PuzzleData>();
    // The reply is applied by hand to a second model, with no request to the server. Its picture
    // name contains a path step, which could lead out of the bundle folder if it were used as a
    // file name.
    nlohmann::json reply = {{"ret", 0}, {"data", PuzzleState(std::vector<int>(9, 1), std::vector<int>(9, 0), "../x")}};
    other->ApplyListReply(Json::parse(reply.dump()));
    EXPECT_EQ(other->AssetBundleName(), "");
    // StartPuzzle stored pic_spring as the last picture, so the second model treats it as the one
    // being replaced and resets its keys, even though the new name was refused.
    EXPECT_EQ(Pref("pic_spring", 2, false), "False") << "the picture before it is left behind";
}

TEST_F(PuzzleDataTest, PlacementSurvivesARestartThroughThePreferences) {
    // Slot 6 starts empty, so only a universal piece can cover it.
    StartPuzzle(PuzzleState({1, 1, 1, 1, 1, 0, 1, 1, 1}));
    Data()->PuzzleUse(1, true, false);
    Data()->PuzzleUse(6, true, true);  // a universal piece on the empty slot
    Data()->PuzzleUse(5, true, true);
    // Taking the piece off slot 5 again has to undo both the model and the stored key: the
    // formatted list then names slot 6 alone, and the key at index 4 reads "False".
    Data()->PuzzleUse(5, false, true);
    EXPECT_EQ(Data()->FormatSpecialPuzzleData(), "6");
    EXPECT_EQ(Pref("pic_spring", 0, false), "True");
    EXPECT_EQ(Pref("pic_spring", 5, true), "True");
    EXPECT_EQ(Pref("pic_spring", 4, true), "False");

    // A new login makes a new model: the placement comes back from the preferences.
    ListEvent("pic", 14);
    // Listing the event again replaces the model, so Data() is asked afresh in each pass instead
    // of keeping a pointer to the old one.
    RunUntil([&] { return Data()->IsDataBack; });
    EXPECT_TRUE(Data()->IsOnFrame(1));
    EXPECT_TRUE(Data()->IsOnFrame(6));
    EXPECT_TRUE(Data()->IsSpecialOnFrame(6));
    EXPECT_FALSE(Data()->IsOnFrame(5));
    // Slot 1 owns one piece and has it on the frame, which leaves 1 - 1 = 0 spare. The count
    // therefore depends on the restored placement as well as on the reply.
    EXPECT_EQ(Data()->GetPuzzleNum(1), 0) << "the placed piece is not spare";
}

TEST_F(PuzzleDataTest, AddPuzzleOutsideTheSlotsOrBeforeTheDataChangesNothing) {
    // This model has had no list reply, so it has no slots to raise; adding to it must not create
    // any.
    auto early = std::make_shared<PuzzleData>();
    early->AddPuzzle(1, 3);
    EXPECT_TRUE(early->TotalPuzzleList().empty());

    StartPuzzle(PuzzleState({0, 1, 1, 1, 1, 1, 1, 1, 1}));
    const std::vector<int> before = Owned();
    // The valid ids are 1 to 9. These are the neighbours on either side and a negative one, which
    // would index outside the list if they were let through.
    for (int id : {0, 10, -1}) {
        Data()->AddPuzzle(id, 2);
        EXPECT_EQ(Owned(), before) << id;
    }
    // Raising a slot from 0 marks getPiece and the new sign; lowering one marks nothing.
    Data()->MarkRedPoint(RP::getPiece, false);
    // Slot 1 goes from 0 to 1, the case in which the player gains a piece not owned before.
    Data()->AddPuzzle(1, 1);
    EXPECT_EQ(Owned()[0], 1);
    EXPECT_TRUE(Data()->IsMarked(RP::getPiece));
    EXPECT_TRUE(Data()->IsShowNewPuzzleSign(1));
    Data()->MarkRedPoint(RP::getPiece, false);
    // The mark left by the raise was cleared just above, so a mark found after this change could
    // only come from lowering slot 2.
    Data()->PuzzleChange(2, 0);
    EXPECT_FALSE(Data()->IsMarked(RP::getPiece));
}

TEST_F(PuzzleDataTest, ATakeLowersEverySlotNotCoveredWhateverItSays) {
    // Slot 6 is empty and gets a universal piece; slot 9 has a spare. Together they show which
    // slots a take lowers and by how much.
    nlohmann::json state = PuzzleState({1, 1, 1, 1, 1, 0, 1, 1, 2}, {1, 0, 0, 0, 0, 0, 0, 0, 1});
    // The server accepts the take but answers that the set is not complete. The client still has
    // to lower its counts, and it notes that it needs fresh data.
    state["takeComplete"] = false;
    StartPuzzle(state);
    Data()->PuzzleUse(6, true, true);
    // Slot 6 is left out because its universal piece already covers it.
    for (int id : {1, 2, 3, 4, 5, 7, 8, 9}) Data()->PuzzleUse(id, true, false);
    Run(Data()->RequestComplete(false));
    ASSERT_EQ(Calls("pic/take"), 1);
    const nlohmann::json call = nlohmann::json::parse(GetDev("/dev/pic/calls")).back();
    // The form names the slots covered by universal pieces, here slot 6 alone.
    EXPECT_EQ(call["form"]["picMulti"], "6");
    EXPECT_FALSE(Data()->IsComplete());
    EXPECT_TRUE(Data()->NeedFreshData);
    // Each slot with an ordinary piece loses one: slot 1 goes from 1 to 0 and slot 9 from 2 to 1.
    // Slot 6 stays at 0, as the universal piece paid for it.
    EXPECT_EQ(Owned(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The friends' counts fall along with the owned ones: slots 1 and 9 go from 1 to 0, and the
    // rest stay at 0.
    EXPECT_EQ(Data()->friendSentPuzzleList, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PuzzleDataTest, ARefusedTakeChangesNothing) {
    StartPuzzle(PuzzleState({1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The server's state is changed after the client has read its list, so the client still
    // believes slot 1 is filled and sends a take that the server turns down.
    nlohmann::json state = DevState();
    state["pic"][0] = 0;  // the server holds less than the client believes
    ASSERT_EQ(PostDev("/dev/pic/state", state.dump()), 200);
    PlaceAllAndTake();
    EXPECT_FALSE(Data()->IsComplete());
    EXPECT_FALSE(Data()->NeedFreshData);
    // The counts may only be lowered once the server has accepted, so all nine are still 1.
    EXPECT_EQ(Owned(), std::vector<int>(9, 1));
}

TEST_F(PuzzleDataTest, ARewardLowersFriendSentCountsNeverBelowZero) {
    // Slots 1, 2 and 9 start with 2, 1 and 3 pieces from friends. The take leaves 1, 0 and 2, and
    // the reward 0, 0 and 1: slot 2 is already at 0 by then and must not become -1.
    StartPuzzle(PuzzleState(std::vector<int>(9, 2), {2, 1, 0, 0, 0, 0, 0, 0, 3}));
    PlaceAllAndTake();
    ASSERT_TRUE(Data()->IsMarked(RP::complete));
    EXPECT_EQ(Data()->friendSentPuzzleList, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 2}));
    int called = 0;
    // The callback counts its calls, so the refused second request can be told from the accepted
    // first by the same counter.
    Run(Data()->RequestReward([&called] { ++called; }, false));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Data()->IsComplete());
    EXPECT_EQ(Data()->rewardCount, 1);
    EXPECT_FALSE(Data()->IsMarked(RP::complete));
    EXPECT_EQ(Data()->friendSentPuzzleList, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));

    // A refused reward (no set taken) changes nothing and calls nothing back.
    Run(Data()->RequestReward([&called] { ++called; }, false));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Data()->rewardCount, 1);
    EXPECT_EQ(Data()->friendSentPuzzleList, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(PuzzleDataTest, APaidRewardsTwoPresentationsReadTheReplysRewards) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    PlaceAllAndTake();
    engine::test::TempDir dir{"reply-fields"};
    const std::string rowsFile = (dir.path() / "rows.txt").string();
    // From here the fields read from replies are recorded as rows in a file, which lets the test
    // see what the client read and not just what it showed.
    ReplyFields::Start(rowsFile);
    std::vector<std::shared_ptr<RewardDisplayInfo>> shown;
    EventCenter::AddListener(EventNames::OnConstructGotReward,
                             [&](const std::shared_ptr<RewardDisplayInfo>& info) { shown.push_back(info); }, this);
    // The second argument asks for the paid reward as well, whose contents come in a separate part
    // of the reply.
    int called = 0;
    Run(Data()->RequestReward([&called] { ++called; }, true));
    EXPECT_EQ(called, 1);
    ASSERT_FALSE(shown.empty());
    // The second presentation waits for the first to end, so the first is finished by hand unless
    // it is already done, and two frames are run for the second to appear.
    if (!shown.front()->IsComplete()) shown.front()->Finish();
    engine().RunFrames(2);
    EXPECT_GE(shown.size(), 2u) << "the paid reward shows once the first has";
    // The listener holds references to locals of this test, so it has to go before they do.
    EventCenter::RemoveListenersOf(this);
    ReplyFields::Start("");
    std::ifstream in(rowsFile);
    std::stringstream rows;
    rows << in.rdbuf();
    // Both rewards need their type and number read. The line break after the field makes the
    // search match a whole field name, not the start of a longer one.
    for (const char* field : {"data.reward[].type", "data.reward[].num", "data.payReward.reward[].type",
                              "data.payReward.reward[].num"})
        EXPECT_NE(rows.str().find(std::string("read\tpic/reward/\t") + field + "\n"), std::string::npos)
            << field << "\n" << rows.str();
}

TEST_F(PuzzleDataTest, CanFillWithIsNeverMarkedAtTheRewardLimitYetTheNoticeRefreshes) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    // PuzzleState sets a limit of 3 rewards, so a count of 3 is exactly at the limit.
    state["rewardCount"] = 3;
    StartPuzzle(state);
    // Starting the puzzle may raise notices of its own, so the count is taken here and only the
    // change after it matters.
    const int notices = events_;
    Data()->MarkRedPoint(RP::canFillWith, true);
    EXPECT_FALSE(Data()->IsMarked(RP::canFillWith));
    EXPECT_GT(events_, notices);
    // Only trades light the message dot.
    puzzle::PuzzleBoard::SetMsgRedPointShow(false);
    // The message dot was switched off first; marking these three types must leave it off, so the
    // trade mark below is what turns it on.
    for (RP type : {RP::complete, RP::getPiece, RP::canFillWith}) Data()->MarkRedPoint(type, true);
    EXPECT_FALSE(puzzle::PuzzleBoard::MsgRedPointShow());
    Data()->MarkRedPoint(RP::tradePiece, true);
    EXPECT_TRUE(puzzle::PuzzleBoard::MsgRedPointShow());
    EXPECT_TRUE(Data()->IsRedPoint());
}

TEST_F(PuzzleDataTest, ASendLowersTheSlotAndAnEmptyReplyChangesNothing) {
    // Slot 2 has three pieces, so one send leaves 2 and the slot is not emptied by it.
    StartPuzzle(PuzzleState({1, 3, 1, 1, 1, 1, 1, 1, 1}));
    int sent = 0;
    EventCenter::AddListener(EventNames::OnSendPuzzleSuccess, [&sent] { ++sent; }, this);
    std::vector<std::tuple<bool, int, int>> answers;
    // Keeps each answer in order, so the accepted and the refused send can be compared after both
    // have run.
    auto callback = [&answers](bool ok, std::int32_t ret, std::int32_t ctb) { answers.emplace_back(ok, ret, ctb); };
    Run(Data()->SendPuzzle(1002, 2, "friend", callback, "m1"));
    EXPECT_EQ(Owned()[1], 2);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(TipShown("UI.Puzzle.SentToptip"));
    const nlohmann::json call = nlohmann::json::parse(GetDev("/dev/pic/calls")).back();
    EXPECT_EQ(call["form"]["puid"], "1002");
    EXPECT_EQ(call["form"]["fysendMsgID"], "m1");
    // Slot 6 has nothing the server lets go: refused, the callback still hears it.
    nlohmann::json state = DevState();
    // Index 5 is slot 6. Only the server's count is changed, so the client still offers the piece
    // and the refusal comes from the server.
    state["pic"][5] = 0;
    ASSERT_EQ(PostDev("/dev/pic/state", state.dump()), 200);
    Run(Data()->SendPuzzle(1002, 6, "friend", callback, ""));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::make_tuple(true, 0, 0));
    EXPECT_EQ(std::get<0>(answers[1]), false);
    EXPECT_EQ(std::get<1>(answers[1]), 123004);
    // The client keeps its own count of 1 after the refusal, though the server's is 0: a refused
    // send does not correct the model.
    EXPECT_EQ(Owned()[5], 1);

    // The reply handler is called directly with data that has no fields; the success event must
    // not be raised a second time.
    Data()->OnRequestSendSuc(Json::parse(R"({"ret": 0, "data": {}})"), 1002);
    EXPECT_EQ(sent, 1) << "an empty reply raises nothing";
}

TEST_F(PuzzleDataTest, TradeHandOnsMoveThePieces) {
    StartPuzzle(PuzzleState({2, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The trade system reaches the puzzle through the handler found under its source, so the
    // counts below are read through that interface and not from the model.
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::Puzzle);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->OwnedCount(1), 2);
    EXPECT_EQ(hub->PropKindCount(), 9);
    EXPECT_EQ(hub->ValidHour(), 1);
    // Slot 1 goes from 2 to 1 as soon as the trade is asked for, so the same piece can't be
    // offered twice.
    hub->OnExchangeRequested(nullptr, 1);
    EXPECT_EQ(Owned()[0], 1) << "the offered piece is held by the trade";
    // Withdrawn: it comes back; a refused request of a friend gives nothing back.
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeSend, 3, TradeSource::Puzzle, 0), false);
    EXPECT_EQ(Owned()[0], 2);
    // This differs from the call before only in the trade's direction. Nothing was held for a
    // request that a friend made, so the count stays at 2.
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeRecv, 3, TradeSource::Puzzle, 0), false);
    EXPECT_EQ(Owned()[0], 2);
    // Accepted: one of mine for one of the friend's.
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeRecv, 3, TradeSource::Puzzle, 0), true);
    EXPECT_EQ(Owned()[0], 1);
    // Accepting gives away piece 1 (2 to 1) and brings in piece 3 (1 to 2), which also counts as
    // sent by a friend.
    EXPECT_EQ(Owned()[2], 2);
    EXPECT_EQ(Data()->FriendSentCount(3), 1);
    EXPECT_TRUE(Data()->IsShowNewPuzzleSign(3));
}

TEST_F(PuzzleDataTest, PushesOfPiecesAndTrades) {
    StartPuzzle(PuzzleState({1, 1, 1, 1, 1, 0, 1, 1, 1}));
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "Action", "type": "pic", "picId": 6})"));
    // The push names piece 6, so the empty slot at index 5 goes from 0 to 1 and its count from
    // friends rises with it.
    EXPECT_EQ(Owned()[5], 1);
    EXPECT_EQ(Data()->FriendSentCount(6), 1);
    EXPECT_TRUE(Data()->IsMarked(RP::tradePiece));
    EXPECT_TRUE(TipShown("piece 6"));
    // Out of range (or absent): the dot lights, no count moves, no tip.
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "Action", "type": "pic", "picId": 12})"));
    // A push without a piece id is handled like one outside the slots, and the tip for piece 0
    // must not appear either.
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "Action", "type": "pic"})"));
    EXPECT_EQ(Owned(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(TipShown("piece 12"));
    EXPECT_FALSE(TipShown("piece 0"));
    // Another kind of action is not the puzzle's.
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "Action", "type": "other", "picId": 2})"));
    EXPECT_EQ(Owned()[1], 1);

    // The dot is still lit from the pushes above and is cleared, so the next check shows whether a
    // cancelled trade lights it.
    Data()->MarkRedPoint(RP::tradePiece, false);
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "picChange", "type": 200, "id": 2, "expId": 3, "fuid": 1002})"));
    EXPECT_EQ(Owned()[1], 2) << "a cancelled trade gives the offered piece back";
    EXPECT_FALSE(Data()->IsMarked(RP::tradePiece));
    // The same trade with type 1 is an accepted one: the wanted piece 3 arrives, from 1 to 2, and
    // the dot lights, while the cancelled one above returned piece 2.
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "picChange", "type": 1, "id": 2, "expId": 3, "fuid": 1002})"));
    EXPECT_EQ(Owned()[2], 2);
    EXPECT_EQ(Data()->FriendSentCount(3), 1);
    EXPECT_TRUE(Data()->IsMarked(RP::tradePiece));
}

// Needs neither server nor puzzle state: the rows are parsed straight from JSON. Rows of type 4
// are trades, and their change type decides the group.
TEST(PuzzleMsgOrder, OpenSentThenOpenReceivedThenTheRestEachByTime) {
    auto row = [](int type, int changeType, std::int64_t time) {
        nlohmann::json j = {{"uid", 0}, {"type", type}, {"time", time}, {"picId", 1}};
        // A negative change type leaves the field out, which is how rows that are no trades, and
        // the bare trade at the end, are made.
        if (changeType >= 0) j["changeType"] = changeType;
        return j;
    };
    nlohmann::json data = nlohmann::json::array({row(1, -1, 5), row(4, 1, 9), row(4, 0, 30), row(4, 0, 10),
                                                 row(4, 2, 1), row(4, 1, 2), row(2, -1, 5)});
    const auto list = puzzle::PuzzleMsgData::ParseList(Json::parse(nlohmann::json{{"ret", 0}, {"data", data}}.dump()));
    std::vector<std::int64_t> times;
    for (const auto& msg : list) times.push_back(msg.time);
    // Change type 0 comes first with 10 and 30, then change type 1 with 2 and 9. The rest follow
    // by time, so the closed trade of time 1 stands after the open ones despite being the earliest
    // row.
    EXPECT_EQ(times, (std::vector<std::int64_t>{10, 30, 2, 9, 1, 5, 5}));
    // Equal rows compare equal both ways: a strict weak order.
    EXPECT_FALSE(puzzle::PuzzleMsgData::SortMsg(list[5], list[6]));
    EXPECT_FALSE(puzzle::PuzzleMsgData::SortMsg(list[6], list[5]));
    // A trade without "changeType" has no state and no description.
    const puzzle::PuzzleMsgData bare(Json::parse(row(4, -1, 1).dump()));
    // The row has the trade's type but no change type; it must not be taken for change type 0,
    // which is an open trade.
    EXPECT_EQ(bare.tradeType, FriendTradeType::None);
    EXPECT_EQ(bare.DescriptionKey(), "");
    EXPECT_TRUE(puzzle::PuzzleMsgData::ParseList(Json::parse(R"({"ret": 0})")).empty());
}

}  // namespace
}  // namespace game::test
