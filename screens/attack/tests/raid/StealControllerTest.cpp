/*
 * Plays raids against the dev server and checks the controller's status, picks, money, events and
 * requests. A raid goes from Inactive through Prepare to Ready; the first pick sends the one steal
 * request, and its reply serves the later picks as well. The third pick makes it Stole, and the
 * result leads through Backing to Inactive. Tests therefore wait for StealTimes() to reach 1
 * before they pick again, as a pick during the request is dropped. Prepared replies and faults
 * must be set before the pick they are meant for, and events recorded before the step that raises
 * them. The second group makes the steal fail and compares the client with what the server holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/StealData.h"
#include "core/URLs.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "screens/attack/tests/raid/RaidFixture.h"
#include "state/IGameRefresh.h"
#include "tools/devserver/LostReplies.h"

namespace game::attack::test {
namespace {

TEST_F(RaidTest, AnIncompleteTargetIsRefused) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*strip)(pb::SlotStealTarget&);
    };
    const Case cases[] = {
        {"no profile", [](pb::SlotStealTarget& t) { t.clear_profile(); }},
        {"no info", [](pb::SlotStealTarget& t) { t.mutable_profile()->clear_info(); }},
        {"no property", [](pb::SlotStealTarget& t) { t.mutable_profile()->clear_property(); }},
        {"no planet", [](pb::SlotStealTarget& t) { t.mutable_profile()->mutable_property()->clear_planetinfo(); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one case's cleared field does not carry over into the
        // next.
        pb::SlotStealTarget target = StealTarget();
        c.strip(target);
        EXPECT_FALSE(controller_->Initialize(target)) << c.name;
        // A refusal must also leave no target behind, or a later step could take the raid for a
        // prepared one.
        EXPECT_FALSE(controller_->Target()) << c.name;
    }
    // Runs after the four refusals on the same controller, which shows that they do not block a
    // complete target.
    EXPECT_TRUE(controller_->Initialize(StealTarget()));
    ASSERT_TRUE(controller_->Target());
    EXPECT_EQ(controller_->Multiple(), 2);
    EXPECT_EQ(controller_->Target()->DisplayMoney, 250000);
}

TEST_F(RaidTest, TheControllerIsTheSlotsRaidHandOver) {
    // The cast yields the address of the interface part of the controller, which is what the
    // service registry hands out, so the two pointers can be compared.
    EXPECT_EQ(&Services::Get<ISlotStealHandOver>(), static_cast<ISlotStealHandOver*>(controller_));
}

TEST_F(RaidTest, ARaidRunsFromTheSpinToItsResult) {
    // Recorded ahead of StartRaid, which already raises Prepare and Ready. The references keep
    // filling as the raid goes on.
    auto& statuses = Record(EventNames::StealStatus);
    auto& statistics = Record(EventNames::ActivityStatistic);
    auto& buy = Record(EventNames::UIMainBuyActive);
    StartRaid();
    EXPECT_EQ(rig_->status, CameraStatus::StealPrepare);
    EXPECT_TRUE(controller_->island->Visible());
    Tap(0);
    // The first pick counts only when its reply arrives. The two after it are answered from that
    // reply, so they need no wait.
    RunUntil([&] { return controller_->StealTimes() == 1; });
    Tap(1);
    Tap(2);
    // Checked without running a frame: the third pick changes the status at once.
    EXPECT_EQ(controller_->Status(), StealStatus::Stole);
    EXPECT_EQ(controller_->StealTimes(), 3);
    ConfirmPanel* result = WaitForResult();
    ASSERT_NE(result, nullptr);
    // (2,000 + 0 + 5,000) x 2; the name cut to six.
    EXPECT_EQ(controller_->TotalMoney(), 14000);
    EXPECT_EQ(result->ShownText(), "You took 14,000 from Kingsley th..!");
    EXPECT_FALSE(result->ShareShown());
    EXPECT_TRUE(Panel()->NeedPlayBet());
    EXPECT_EQ(Panel()->GetMoneyNum(), 14000);
    EXPECT_EQ(Panel()->MoneyOnShow(), 14000);
    EXPECT_EQ(user_->Money()->RealValue(), 150000);
    result->confirmButton->Press();
    RunUntil([&] { return controller_->Status() == StealStatus::Inactive; });
    EXPECT_EQ(rig_->status, CameraStatus::Main);
    EXPECT_FALSE(controller_->Target());
    EXPECT_EQ(Panel(), nullptr);
    // Three picks, one request.
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), 1u);

    std::vector<StealStatus> seen;
    // any_cast throws if an event carries another type, so the payload's type is checked along
    // with its value.
    for (const auto& s : statuses) seen.push_back(std::any_cast<StealStatus>(s));
    // Stealing appears once although three picks were made, so the event marks a change of status
    // and not a pick.
    EXPECT_EQ(seen, (std::vector<StealStatus>{StealStatus::Prepare, StealStatus::Ready, StealStatus::Stealing,
                                              StealStatus::Stole, StealStatus::Backing, StealStatus::Inactive}));
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(statistics[0]), "StealNormal");
    ASSERT_EQ(buy.size(), 2u);
    // Switched off during the raid and on again by its end, in that order.
    EXPECT_FALSE(std::any_cast<bool>(buy[0]));
    EXPECT_TRUE(std::any_cast<bool>(buy[1]));
}

TEST_F(RaidTest, TapsCountOnlyWhileReadyOrStealing) {
    EventCenter::Invoke(EventNames::IslandButtonClick, 0);
    EXPECT_EQ(controller_->Status(), StealStatus::Inactive);
    ASSERT_TRUE(controller_->Initialize(StealTarget()));
    RunUntil([&] { return controller_->IsInitialized(); });
    // StartRaid would run on to Ready, so the steps are taken by hand to stop at Prepare.
    EventCenter::Invoke(EventNames::ToSteal);
    RunUntil([&] { return controller_->Status() == StealStatus::Prepare; });
    EventCenter::Invoke(EventNames::IslandButtonClick, 0);
    EXPECT_EQ(controller_->Status(), StealStatus::Prepare);
    RunUntil([&] { return controller_->Status() == StealStatus::Ready; });
    // Neither early tap was kept for later: reaching Ready sends nothing.
    EXPECT_TRUE(CallsOf(pb::CMD_SLOT_STEAL_REQ).empty());

    EventCenter::Invoke(EventNames::IslandButtonClick, 0);
    // The tap changes the status and starts the request within the event call, so no frame is
    // needed before these checks.
    EXPECT_EQ(controller_->Status(), StealStatus::Stealing);
    EXPECT_TRUE(controller_->IsRequesting());
    EventCenter::Invoke(EventNames::IslandButtonClick, 1);  // a second tap in flight
    RunUntil([&] { return !controller_->IsRequesting(); });
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), 1u);
    // The tap made during the request was dropped and not queued, or this would be 2.
    EXPECT_EQ(controller_->StealTimes(), 1);
    EXPECT_EQ(controller_->Status(), StealStatus::Stealing);
}

TEST_F(RaidTest, ASecondToStealIsLoggedAndIgnored) {
    StartRaid();
    EventCenter::Invoke(EventNames::ToSteal);
    // The first ToSteal is the valid one, so exactly one line is expected. It names the state at
    // the time of the second.
    EXPECT_EQ(Logged("Steal at error status. StealStatus: Ready CameraStatus: StealPrepare"), 1);
    EXPECT_EQ(controller_->Status(), StealStatus::Ready);
}

TEST_F(RaidTest, AToStealAwayFromTheWheelIsIgnored) {
    ASSERT_TRUE(controller_->Initialize(StealTarget()));
    wheel_.onWheel = false;
    EventCenter::Invoke(EventNames::ToSteal);
    EXPECT_EQ(Logged("Steal at error status. StealStatus: Inactive CameraStatus: Main"), 1);
    // There is no condition to wait for when nothing should happen, so a fixed run of frames gives
    // a late start the chance to show.
    RunFrames(30);
    EXPECT_EQ(controller_->Status(), StealStatus::Inactive);
}

TEST_F(RaidTest, ARefusalGoesBackToReadyAndTheNextTapAsksAgain) {
    StartRaid();
    ASSERT_EQ(PostDev("/dev/attack/steal", R"({"Head": {"Code": 128500}})"), 200);
    // Cleared so that the later check sees only tips raised by the refused pick.
    tips_.clear();
    Tap(0);
    RunUntil([&] { return !controller_->IsRequesting(); });
    EXPECT_EQ(controller_->Status(), StealStatus::Ready);
    // A refused pick is not counted, so the player still has all three.
    EXPECT_EQ(controller_->StealTimes(), 0);
    EXPECT_FALSE(tips_.empty());
    // The prepared refusal served one request; this one gets the server's normal reply.
    Tap(1);
    RunUntil([&] { return controller_->StealTimes() == 1; });
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), 2u);
}

TEST_F(RaidTest, TwoResultsRevealNothingOnTheThirdPick) {
    // Two results for three picks, so the last pick has nothing to reveal. With multiple 1 the
    // total is (1000 + 3000) x 1 = 4000.
    ASSERT_EQ(PostDev("/dev/attack/steal", R"({"ResultList": [{"Type": 2, "Money": 1000},
        {"Type": 1, "Money": 3000}], "MoneyAmount": 104000, "IsSelectedCK": true,
        "CK": {"Profile": {"Uid": 700, "Info": {"Name": "Me"}}, "LockMoney": 90000}})"),
              200);
    auto& statistics = Record(EventNames::ActivityStatistic);
    auto& kings = Record(EventNames::CashKingChange);
    StartRaid(StealTarget(1));
    for (int i = 0; i < 3; ++i) {
        Tap(i);
        // Only the first pick waits, as it is the one that sends a request.
        if (i == 0) RunUntil([&] { return controller_->StealTimes() == 1; });
    }
    ConfirmPanel* result = WaitForResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(controller_->TotalMoney(), 4000);
    EXPECT_EQ(Panel()->MoneyOnShow(), 4000);
    // At multiple 1 there is nothing to multiply on show; the raid at multiple 2 expects true
    // here.
    EXPECT_FALSE(Panel()->NeedPlayBet());
    // The reply's IsSelectedCK changes the reported kind; the default raid reports StealNormal.
    // at() throws if no event came, where operator[] would be undefined.
    EXPECT_EQ(std::any_cast<std::string>(statistics.at(0)), "StealCashKing");
    // The CK in the reply raises a single change.
    EXPECT_EQ(kings.size(), 1u);
    EXPECT_TRUE(controller_->IsSelectedCK());
}

TEST_F(RaidTest, APickAfterTheThirdIsIgnored) {
    StartRaid();
    for (int i = 0; i < 3; ++i) {
        controller_->OnSelect(i);  // as a pet skill picks
        if (i == 0) RunUntil([&] { return controller_->StealTimes() == 1; });
    }
    EXPECT_EQ(controller_->Status(), StealStatus::Stole);
    // Goes straight to the controller, so it is the controller's own count that must hold the
    // fourth pick back, not a disabled button.
    controller_->OnSelect(3);
    EXPECT_EQ(controller_->Status(), StealStatus::Stole);
    EXPECT_EQ(controller_->StealTimes(), 3);
    ConfirmPanel* result = WaitForResult();
    ASSERT_NE(result, nullptr);
    // Ends the raid by calling the panel's handler, without its button.
    result->OnConfirm(false);
    RunUntil([&] { return controller_->Status() == StealStatus::Inactive; });
}

TEST_F(RaidTest, TheResultClosesItselfAndTheRaidEnds) {
    StartRaid();
    for (int i = 0; i < 3; ++i) {
        Tap(i);
        if (i == 0) RunUntil([&] { return controller_->StealTimes() == 1; });
    }
    ASSERT_NE(WaitForResult(), nullptr);
    // Nobody confirms here, so the raid can reach Inactive only if the panel closes by itself.
    RunUntil([&] { return controller_->Status() == StealStatus::Inactive; }, 2000);
}

TEST_F(RaidTest, AResumeInStoleReturnsToTheWheel) {
    StartRaid();
    for (int i = 0; i < 3; ++i) {
        Tap(i);
        if (i == 0) RunUntil([&] { return controller_->StealTimes() == 1; });
    }
    ASSERT_EQ(controller_->Status(), StealStatus::Stole);
    controller_->OnApplicationPause(true);
    // Going into the background marks nothing; only the return does, and only then is the way back
    // pending.
    EXPECT_FALSE(controller_->ResumePending());
    controller_->OnApplicationPause(false);
    EXPECT_TRUE(controller_->ResumePending());
    // Accepts Inactive too, in case Backing has already passed when the condition is looked at.
    RunUntil([&] { return controller_->Status() == StealStatus::Backing || controller_->Status() == StealStatus::Inactive; });
    RunUntil([&] { return controller_->Status() == StealStatus::Inactive; });
}

TEST_F(RaidTest, CashKingChangesFromTheReplyAndThePush) {
    auto& kings = Record(EventNames::CashKingChange);
    // A reply without a cash king passes null, which must raise no event.
    controller_->ChangeCashKing(nullptr);
    EXPECT_TRUE(kings.empty());
    pb::SlotStealCK ck;
    ck.mutable_profile()->set_uid(9);
    controller_->ChangeCashKing(&ck);
    ASSERT_EQ(kings.size(), 1u);
    const auto param = std::any_cast<CashKingUpdateParam>(kings[0]);
    // The change is to be shown with its animation and not applied at once.
    EXPECT_FALSE(param.UpdateImmediately());
    EXPECT_TRUE(param.WithAnim());
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::CKChange));
    Json frame = {{"msgType", "CKChange"}, {"message", "CgQKAggJ"}};  // CK {Profile {Uid 9}}
    PushDispatch::Dispatch(frame);
    EXPECT_EQ(kings.size(), 2u);
    // Destroying the managers takes the controller with them, and its push handler must go too.
    // The pointer is nulled so that nothing uses the dead object, and controller_ must not be
    // touched from here on.
    engine::Destroy(managers_);
    managers_ = nullptr;
    RunFrames(1);
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::CKChange));
}

}  // namespace
}  // namespace game::attack::test

namespace game::attack::test {
namespace {

// The game controller's refresh as it reads "game/update/", counted.
class ServerRefresh final : public IGameRefresh {
public:
    explicit ServerRefresh(UserData& user) : user_(user) {}
    engine::Routine UpdateGame() override {
        // Counted before the request goes out, so a refresh that fails is counted as well.
        ++refreshes;
        auto op = HTTP::Submit(URLs::GameUpdate, false);
        co_await op;
        // The user's data changes only on a reply that was read and carries no error; otherwise it
        // keeps its old values.
        if (const auto& json = op->GetJsonData(); json && op->ErrorCode == 0) user_.ParseFromUpdateGame(*json);
    }
    int refreshes = 0;

private:
    // Not owned: the user data must outlive this object.
    UserData& user_;
};

class RaidFailureTest : public RaidTest {
protected:
    void SetUp() override {
        RaidTest::SetUp();
        // The request layer may choose any of the three texts, so all get the same readable one
        // and the tip check does not depend on the choice.
        texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
        Services::Provide<IGameRefresh>(refresh_, this);
    }
    // A spin that gives the player a raid at the server, and the raid started on it.
    void SpinARaid() {
        ASSERT_EQ(PostDev("/dev/slot/plays", R"({"replies": [{"Result": {"Item": {"Type": "steal"}},
            "StealTarget": {"LockMoney": 250000, "Multiple": 2}}]})"),
                  200);
        // The spin is sent as a bare request and not through the wheel, so the prepared reply puts
        // the raid at the server without playing a spin.
        auto spin = HTTP::SubmitProto(pb::CMD_SLOT_PLAY_REQ, pb::SlotPlayRpcReq(), false);
        Finish(*spin);
        // Confirmed before the raid starts, so that a later "no raid" can only mean that it was
        // used up.
        ASSERT_TRUE(ServerHoldsRaid());
        ASSERT_NO_FATAL_FAILURE(StartRaid());
    }
    bool ServerHoldsRaid() {
        auto detail = HTTP::SubmitProto(pb::CMD_SLOT_DETAIL_REQ, pb::SlotDetailRpcReq(), false);
        Finish(*detail);
        const auto* rsp = detail->GetProtoData<pb::SlotDetailRpcRsp>();
        // False also when the reply could not be read, so a false counts as proof only while the
        // server can be reached.
        return rsp && rsp->unusedtype() == "steal" && rsp->has_unusedsteal();
    }
    std::int64_t ServerMoney() {
        // Asks the server directly and not through refresh_, so reading the balance does not raise
        // the refresh count.
        auto update = HTTP::Submit(URLs::GameUpdate, false);
        Finish(*update);
        const auto& json = update->GetJsonData();
        // -1 stands for no reply or no money field, a value that no real balance equals.
        return json ? JsonUtils::GetLong(*json, "money", -1) : -1;
    }
    // The player taps again and a pet skill picks, as they could once the first pick ended.
    void PickAgain() {
        // Uses both ways in, the button's event and the direct call, since each must be held back
        // by the controller.
        EventCenter::Invoke(EventNames::IslandButtonClick, 1);
        controller_->OnSelect(2);
    }

    // Initialized while the fixture is constructed, before SetUp, so user_ must already be set by
    // then.
    ServerRefresh refresh_{*user_};
};

TEST_F(RaidFailureTest, AFailedFirstPickShowsOneReadableTipAndTheNextTapAsksAgain) {
    struct Case {
        const char* name;
        const char* reply;  // posted for the steal, or none: the server cannot be reached
    };
    // 128500 has no text of its own: the request layer shows a network text for it.
    const Case cases[] = {{"refused with a text", R"({"Head": {"Code": 128501}})"},
                          {"refused without a text", R"({"Head": {"Code": 128500}})"},
                          {"unreachable", nullptr}};
    texts_["E.128501"] = "The raid is over";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(SpinARaid());
        // The recorded calls pile up over the loop, so each case compares against its own starting
        // count.
        const std::size_t steals = CallsOf(pb::CMD_SLOT_STEAL_REQ).size();
        if (c.reply) {
            ASSERT_EQ(PostDev("/dev/attack/steal", c.reply), 200);
        } else {
            Unreachable();
        }
        tips_.clear();
        Tap(0);
        RunUntil([&] { return !controller_->IsRequesting(); });
        // Lets a second tip appear, if there is one, before exactly one is required.
        RunFrames(2);
        EXPECT_EQ(controller_->Status(), StealStatus::Ready);
        EXPECT_EQ(controller_->StealTimes(), 0);
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        // The unreachable case must stay last in the table: the rest of the body needs a server
        // that answers.
        if (!c.reply) break;  // the server stays out of reach
        EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), steals + 1);
        EXPECT_TRUE(ServerHoldsRaid());
        Tap(1);
        RunUntil([&] { return controller_->StealTimes() == 1; });
        Tap(0);
        Tap(2);
        ConfirmPanel* result = WaitForResult();
        ASSERT_NE(result, nullptr);
        result->confirmButton->Press();
        RunUntil([&] { return controller_->Status() == StealStatus::Inactive; });
        // One refused request and one that worked; the two picks that followed added none.
        EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), steals + 2);
        EXPECT_FALSE(ServerHoldsRaid());
        EXPECT_EQ(user_->Money()->RealValue(), ServerMoney());
    }
    // None of these failures leads to a refetch of the game's data, unlike a lost reply.
    EXPECT_EQ(refresh_.refreshes, 0);
}

TEST_F(RaidFailureTest, ARaidWhoseReplyIsLostIsStolenOnceAndEndsAsTheServerHasIt) {
    // One list serves all faults, so each pass looks at how much it has grown.
    auto& kings = Record(EventNames::CashKingChange);
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ASSERT_NO_FATAL_FAILURE(SpinARaid());
        const std::size_t steals = CallsOf(pb::CMD_SLOT_STEAL_REQ).size();
        const int refreshes = refresh_.refreshes;
        const std::size_t kingChanges = kings.size();
        tips_.clear();
        // Set after SpinARaid, because the spin and the detail query use the same gateway and one
        // of them would lose its reply instead of the steal.
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        Tap(0);
        RunUntil([&] { return !controller_->IsRequesting(); });
        // The request has ended but the steal may not be sent again, as the server has already
        // carried it out.
        PickAgain();
        RunUntil([&] { return controller_->Status() == StealStatus::Inactive; });
        // Repeated after the raid has ended, when a pick must not bring it back to life.
        PickAgain();
        RunFrames(30);
        // Stolen once; the server holds no raid any more, so none is offered, and the
        // player's coins are the server's.
        EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), steals + 1);
        EXPECT_EQ(controller_->Status(), StealStatus::Inactive);
        EXPECT_EQ(controller_->StealTimes(), 0);
        EXPECT_FALSE(ServerHoldsRaid());
        // One refetch in each pass brings the balance and the raid's end over from the server.
        EXPECT_EQ(refresh_.refreshes, refreshes + 1);
        EXPECT_EQ(user_->Money()->RealValue(), ServerMoney());
        EXPECT_EQ(user_->Money()->RealValue(), 150000);
        EXPECT_EQ(kings.size(), kingChanges + 1) << "the server's cash king is shown";
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        // Turned on again so that the next fault starts from the same server setting.
        api_->SetDeduplication(true);
        // ASSERTs in helpers such as Tap return only from the helper, so the loop has to look for
        // a fatal failure itself.
        if (HasFatalFailure()) return;
    }
}

TEST_F(RaidFailureTest, ARaidWhoseReplyIsUnreadableIsOfferedAgainWhileTheServerHoldsIt) {
    // The server refused the steal, so it still holds the raid, but the reply does not read.
    ASSERT_NO_FATAL_FAILURE(SpinARaid());
    ASSERT_EQ(PostDev("/dev/attack/steal", R"({"Head": {"Code": 128500}})"), 200);
    tips_.clear();
    // The refusal and the damage meet in one reply: the server refuses the steal, and then the
    // bytes that say so are spoiled on their way.
    api_->Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto);
    Tap(0);
    RunUntil([&] { return !controller_->IsRequesting(); });
    RunFrames(2);
    // The raid stays open here, while a steal that was carried out and lost its reply ends it. The
    // difference is whether the server still holds the raid.
    EXPECT_EQ(controller_->Status(), StealStatus::Ready);
    EXPECT_EQ(refresh_.refreshes, 0);
    EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
    EXPECT_TRUE(ServerHoldsRaid());
    Tap(1);
    RunUntil([&] { return controller_->StealTimes() == 1; });
    // The spoiled request and the one that worked.
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_STEAL_REQ).size(), 2u);
    EXPECT_FALSE(ServerHoldsRaid());
    EXPECT_EQ(user_->Money()->RealValue(), ServerMoney());
}

}  // namespace
}  // namespace game::attack::test
