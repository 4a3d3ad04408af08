// The slingshot game's controller against the devserver: entering, friends' windbells,
// the windbell refresh, and the push channel's frames.

#include <gtest/gtest.h>

#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "net/PushDispatch.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using namespace slingshot;
using Json = nlohmann::ordered_json;

class AngryBirdContextTest : public SlingshotTest {
protected:
    int ShownGifts() {
        int n = 0;
        for (int i = 0; i < GiftCount; ++i) n += ctx_->View->windbell->GetGiftActive(i);
        return n;
    }
    UserId Self() { return ctx_->Data.selfWindbellData().UserId(); }
};

TEST_F(AngryBirdContextTest, EntersWithTheDetailAndLeaves) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->IsEntered());
    ASSERT_TRUE(ctx_->View);
    EXPECT_TRUE(ctx_->Data.IsDataBack);
    EXPECT_EQ(ctx_->Data.ShotBirdCount(), 5);
    EXPECT_EQ(ShownGifts(), 12);
    EXPECT_EQ(ctx_->View->windbell->SuperGift(), 2);
    CoroutineProxy::Start(ctx_->Exit());
    RunUntil([&] { return !ctx_->View; });
    EXPECT_FALSE(ctx_->IsEntered());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"action/detail/"}));
}

TEST_F(AngryBirdContextTest, AFailedFirstDetailLeavesAgain) {
    Json game = Fixture();
    game["detail"].erase("rewardInfo");
    ASSERT_EQ(PostDev("/dev/slingshot/state", game.dump()), 200);
    Enter();
    EXPECT_FALSE(ctx_->IsEntered());
    EXPECT_FALSE(ctx_->View);
}

TEST_F(AngryBirdContextTest, FriendIdWithGuidedShotsStaysOnTheOwnWindbell) {
    StartGame({{"newbie", 3}});
    Enter(1001);
    ASSERT_TRUE(ctx_->IsEntered());
    EXPECT_TRUE(ctx_->Data.isSelfSecne);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"action/detail/"}));

    CoroutineProxy::Start(ctx_->Exit());
    RunUntil([&] { return !ctx_->View; });
    StartGame({{"newbie", 0}});
    Enter(1001);
    EXPECT_FALSE(ctx_->Data.isSelfSecne);
    EXPECT_EQ(ctx_->Data.windbellData().UserId(), 1001);
    EXPECT_EQ(ShownGifts(), 2);  // the friend's two gifts
}

TEST_F(AngryBirdContextTest, FailedFriendDetailReturnsToTheOwnWindbell) {
    StartGame();
    Enter();
    auto routine = CoroutineProxy::Start(ctx_->EnterFriend(4040, false));
    RunUntil([&] { return !routine.IsRunning(); });
    EXPECT_TRUE(ctx_->Data.isSelfSecne);
    EXPECT_EQ(ShownGifts(), 12);

    routine = CoroutineProxy::Start(ctx_->EnterFriend(1001, false));
    RunUntil([&] { return !routine.IsRunning(); });
    EXPECT_FALSE(ctx_->Data.isSelfSecne);
    EXPECT_EQ(ShownGifts(), 2);
    routine = CoroutineProxy::Start(ctx_->ExitFriend());
    RunUntil([&] { return !routine.IsRunning() && Calls().size() == 4; });
    EXPECT_TRUE(ctx_->Data.isSelfSecne);
    EXPECT_EQ(ShownGifts(), 12);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3]["path"], "slingshot/quitFriend/");
    EXPECT_EQ(calls[3]["fuid"], "1001");
}

TEST_F(AngryBirdContextTest, StealFrames) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    const auto steal = [&](int id, int next = 0, UserId fuid = 0) {
        PushDispatch::Dispatch(Json{{"msgType", "slingshot"}, {"type", "steal"}, {"fuid", fuid ? fuid : Self()},
                                    {"id", id}, {"nextMagicTime", next}});
    };
    // 0, 13 and another windbell's owner: nothing.
    steal(0);
    steal(13);
    steal(3, 0, 999);
    EXPECT_EQ(ctx_->View->slingshot->FlyingFriendBirds(), 0);
    // 100: every hanging gift is shot at; the flags stay.
    steal(100);
    EXPECT_EQ(ctx_->View->slingshot->FlyingFriendBirds(), 12);
    engine().RunFor(1.1f);
    EXPECT_EQ(ShownGifts(), 0);
    EXPECT_TRUE(ctx_->Data.windbellData().HasGifts());
    EXPECT_EQ(std::count(ctx_->Data.windbellData().windbellGifts.begin(), ctx_->Data.windbellData().windbellGifts.end(), true), 12);
    // One gift: its flag goes and the clock starts; without a next time it stays as it was.
    EXPECT_FALSE(ctx_->Data.showWindbellRefreshTime);
    steal(4, 0);
    EXPECT_FALSE(ctx_->Data.windbellData().windbellGifts[3]);
    EXPECT_FALSE(ctx_->Data.showWindbellRefreshTime);
    steal(5, 600);
    EXPECT_TRUE(ctx_->Data.showWindbellRefreshTime);
    // A gift that no longer hangs: no bird.
    steal(5, 600);
    EXPECT_EQ(ctx_->View->slingshot->FlyingFriendBirds(), 2);
}

TEST_F(AngryBirdContextTest, StealIsDroppedOutsideTheEvent) {
    StartGame();
    PushDispatch::Dispatch(Json{{"msgType", "slingshot"}, {"type", "steal"}, {"fuid", 0}, {"id", 100}});
    EXPECT_FALSE(ctx_->View);
}

TEST_F(AngryBirdContextTest, RefreshReplaysOrAsksForTheBox) {
    StartGame();
    Enter();
    // Gifts still hang: only the refresh animation.
    PushDispatch::Dispatch(Json{{"msgType", "slingshot"}, {"type", "canshot"}});
    engine().RunFrames(3);
    EXPECT_EQ(ctx_->View->windbell->animation, "shuaxin");
    EXPECT_EQ(Paths().size(), 1u);
    // None left: the server's box.
    ctx_->Data.selfWindbellData().windbellGifts = {};
    ctx_->OnRefreshGifts();
    EXPECT_EQ(ShownGifts(), 0);
    PushDispatch::Dispatch(Json{{"msgType", "slingshot"}, {"type", "canshot"}});
    RunUntil([&] { return ShownGifts() == 12; });
    EXPECT_EQ(Paths().back(), "slingshot/getBox/");
    EXPECT_EQ(Calls().back()["uid"], std::to_string(Self()));
}

TEST_F(AngryBirdContextTest, PictureFramesChangeTheCounts) {
    StartGame();
    auto routine = CoroutineProxy::Start(ctx_->RequestData(true));
    RunUntil([&] { return !routine.IsRunning(); });
    ASSERT_TRUE(ctx_->Data.IsDataBack);
    int updates = 0;
    EventCenter::AddListener(EventNames::AngryBirdUpdateProp, [&] { ++updates; }, this);
    const auto change = [&](int type, int id, int expId) {
        PushDispatch::Dispatch(Json{{"msgType", "slingshotChange"}, {"type", type}, {"id", id}, {"expId", expId}, {"fuid", 1001}});
    };
    change(200, 3, 0);  // the offered picture back
    EXPECT_EQ(ctx_->Data.OwnedCount(3), 2);
    change(1, 1, 4);  // accepted: the friend's picture arrives
    EXPECT_EQ(ctx_->Data.OwnedCount(4), 1);
    EXPECT_EQ(ctx_->Data.friendSendProps[3], 1);
    ctx_->Data.isOpenMsgPanel = true;
    change(0, 1, 4);  // a request: the trade red point
    EXPECT_TRUE(ctx_->Data.RedPoint(AngryBirdData::HasMsgStatus::TradeMsg));
    EXPECT_FALSE(ctx_->Data.isOpenMsgPanel);
    PushDispatch::Dispatch(Json{{"msgType", "slingshot"}, {"type", "receive"}, {"id", 2},
                                {"pic", {{"1", 1}, {"2", 3}}}, {"lock", {{"2", 2}}}});
    EXPECT_EQ(ctx_->Data.OwnedCount(2), 3);
    EXPECT_EQ(ctx_->Data.friendSendProps[1], 2);
    EXPECT_TRUE(ctx_->Data.RedPoint(AngryBirdData::HasMsgStatus::SendMsg));
    EXPECT_EQ(updates, 3);
    EventCenter::RemoveListenersOf(this);
}

TEST_F(AngryBirdContextTest, SendsAPictureAndPutsItBackOnFailure) {
    StartGame();
    auto routine = CoroutineProxy::Start(ctx_->RequestData(true));
    RunUntil([&] { return !routine.IsRunning(); });
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::AngryBird);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->OwnedCount(1), 1);
    EXPECT_EQ(hub->ReceivedCount(2), 1);
    bool ok = false, answered = false;
    auto send = CoroutineProxy::Start(hub->SendGift(1001, 1, "2", [&](bool success, int, int) { ok = success, answered = true; }, "7"));
    EXPECT_EQ(hub->OwnedCount(1), 0);  // it leaves at once
    RunUntil([&] { return answered; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(hub->OwnedCount(1), 0);
    // The server refuses: the picture comes back.
    ASSERT_EQ(PostDev("/dev/uniondonate/ret", R"({"path": "slingshot/send/", "ret": 1, "times": 1})"), 200);
    answered = false;
    ctx_->Data.selfProps[0] = 1;
    send = CoroutineProxy::Start(hub->SendGift(1001, 1, "2", [&](bool success, int, int) { ok = success, answered = true; }, "8"));
    RunUntil([&] { return answered; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(hub->OwnedCount(1), 1);
    const auto sends = api_->Calls("slingshot/send/");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].Field("target"), "1001");
    EXPECT_EQ(sends[0].Field("picId"), "1");
    EXPECT_EQ(sends[0].Field("src"), "2");
    EXPECT_EQ(sends[1].Field("fysendMsgID"), "8");
}

// A send whose reply was lost may have been made: the picture is not put back, and the
// player's pictures are read from the server. Here the read fails too, so what shows is
// what the client did with the send itself.
TEST_F(AngryBirdContextTest, APictureWhoseSendLostItsReplyIsNotPutBack) {
    StartGame();
    auto routine = CoroutineProxy::Start(ctx_->RequestData(true));
    RunUntil([&] { return !routine.IsRunning(); });
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::AngryBird);
    ASSERT_NE(hub, nullptr);
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ctx_->Data.selfProps[0] = 1;
        const std::size_t sends = api_->Calls("slingshot/send/").size();
        const std::size_t details = api_->Calls("action/detail/").size();
        devserver::LoseNextReply(*api_, "slingshot/send/", fault);
        api_->Inject("action/detail/", devserver::Fault::Status(488));
        bool ok = true, answered = false;
        auto send = CoroutineProxy::Start(
            hub->SendGift(1001, 1, "2", [&](bool success, int, int) { ok = success, answered = true; }, "9"));
        RunUntil([&] { return answered && !ReadBacks::Running(); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(api_->Calls("slingshot/send/").size(), sends + 1);
        EXPECT_EQ(api_->Calls("action/detail/").size(), details + 1) << "the pictures are read back";
        EXPECT_EQ(hub->OwnedCount(1), 0);
        api_->SetDeduplication(true);
    }
}

// A union member's request is answered by the picture the request named, to its
// requester; the contribution comes back with the reply.
TEST_F(AngryBirdContextTest, DonatesAPictureToAUnionRequest) {
    StartGame({{"pic", {{"1", 2}, {"3", 1}}}, {"lock", Json::object()}});
    auto routine = CoroutineProxy::Start(ctx_->RequestData(true));
    RunUntil([&] { return !routine.IsRunning(); });
    ASSERT_EQ(PostDev("/dev/uniondonate/request", R"({"uid": 1001, "mode": "baby", "subKey": 1, "msgId": "d1"})"), 200);
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::AngryBird);
    ASSERT_NE(hub, nullptr);
    struct Case {
        const char* name;
        std::int32_t picId;
        bool ok;
        std::int32_t contribution;
    };
    // Another picture than the one asked is refused; the asked one is given once.
    for (const Case& c : {Case{"other picture", 3, false, 0}, Case{"asked picture", 1, true, 5}, Case{"given already", 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        bool ok = !c.ok, answered = false;
        std::int32_t earned = -1;
        const std::int32_t before = hub->OwnedCount(c.picId);
        auto send = CoroutineProxy::Start(hub->SendGift(1001, c.picId, "family", [&](bool success, int, int contribution) {
            ok = success, earned = contribution, answered = true;
        }, "d1"));
        RunUntil([&] { return answered; });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(earned, c.contribution);
        EXPECT_EQ(hub->OwnedCount(c.picId), c.ok ? before - 1 : before);
    }
}

TEST_F(AngryBirdContextTest, TradeResultsMoveThePictures) {
    StartGame({{"pic", {{"1", 2}, {"2", 1}}}, {"lock", Json::object()}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::AngryBird);
    ASSERT_NE(hub, nullptr);
    hub->OnExchangeRequested(nullptr, 1);  // offered: one picture 1 leaves
    EXPECT_EQ(hub->OwnedCount(1), 1);
    // Accepted: the friend's picture 4 arrives as a friend's, the own 2 leaves.
    hub->OnExchangeAnswered(TradeInfo(2, nullptr, FriendTradeType::TradeRecv, 4, TradeSource::AngryBird, 0), true);
    EXPECT_EQ(hub->OwnedCount(4), 1);
    EXPECT_EQ(hub->ReceivedCount(4), 1);
    EXPECT_EQ(hub->OwnedCount(2), 0);
    EXPECT_TRUE(hub->IsAllFriendSendProp(3));
    // The player withdraws an own request: the offered picture comes back; refusing a
    // friend's leaves the counts.
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeSend, 5, TradeSource::AngryBird, 0), false);
    EXPECT_EQ(hub->OwnedCount(1), 2);
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeRecv, 5, TradeSource::AngryBird, 0), false);
    EXPECT_EQ(hub->OwnedCount(1), 2);
    EXPECT_EQ(hub->PropKindCount(), 6);
}

// An answer to a picture trade whose reply is lost may have moved pictures on the
// server: the hub hands the read-back to the game, which reads the player's pictures as
// the server holds them and tells its windows.
TEST_F(AngryBirdContextTest, ATradeWhoseReplyIsLostReadsThePicturesBack) {
    managers_->AddComponent<TradeSystemMgr>();
    StartGame({{"pic", {{"1", 2}}}, {"lock", Json::object()}});
    auto routine = CoroutineProxy::Start(ctx_->RequestData(true));
    RunUntil([&] { return !routine.IsRunning(); });
    ITradeSourceHandler* source = TradeSystemMgr::Handler(TradeSource::AngryBird);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->OwnedCount(1), 2);
    int shown = 0;
    EventCenter::AddListener(EventNames::AngryBirdUpdateProp, [&shown] { ++shown; }, &shown);
    int pictures = 2;
    for (devserver::LostReply fault : {devserver::LostReply::HeldPastTimeout, devserver::LostReply::Garbage}) {
        SCOPED_TRACE(devserver::Name(fault));
        tips_.clear();
        // The server made the trade: a picture 1 for a picture 2.
        --pictures;
        StartGame({{"pic", {{"1", pictures}, {"2", 3 - pictures}}}, {"lock", Json::object()}});
        const std::size_t answers = api_->Calls("slingshot/changeState").size();
        const std::size_t details = api_->Calls("action/detail/").size();
        const int shownBefore = shown;
        devserver::LoseNextReply(*api_, "slingshot/changeState", fault);
        TradeSystemMgr::Instance()->ChangTradeStatus(
            TradeInfo(1, nullptr, FriendTradeType::TradeRecv, 2, TradeSource::AngryBird, 0), true, "baby");
        engine().RunFor(devserver::kHeldSeconds + 5);
        EXPECT_EQ(api_->Calls("slingshot/changeState").size(), answers + 1);
        EXPECT_EQ(api_->Calls("action/detail/").size(), details + 1) << "the pictures are read back";
        EXPECT_EQ(source->OwnedCount(1), pictures);
        EXPECT_EQ(source->OwnedCount(2), 3 - pictures);
        EXPECT_GT(shown, shownBefore) << "the windows are told";
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
    EventCenter::RemoveListenersOf(&shown);
}

}  // namespace
}  // namespace game::test
