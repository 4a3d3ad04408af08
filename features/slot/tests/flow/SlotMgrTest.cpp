// The spin manager against the devserver on the virtual clock: the bet charged at once,
// replies handed on by result type, refunds of failed spins, the refused multiple, the
// low-energy offer, the detail routine's attempts and the reel icons.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/PlayerBaseData.h"
#include "core/StealData.h"
#include "core/Services.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "features/ads/ISpinBet.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotHandOvers.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotPeers.h"
#include "interface.pb.h"
#include "net/ErrorCodeHelper.h"
#include "assets/tests/FeatureNetFixture.h"
#include "state/Button3D.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/IGuide.h"
#include "state/RaycastController.h"
#include "state/tests/IdleCamera.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::slot::test {
namespace {

using game::test::GameNetTest;

// Builds a spin reply whose `money`, `tili` and `shield` are the player's totals after the spin,
// not gains; `tili` is the energy. A `code` other than 0 makes it a failure. The item value is 100
// in every reply.
pb::SlotPlayRpcRsp Reply(const char* type, std::uint32_t param, std::int64_t money, std::int64_t tili,
                         std::int64_t shield = 0, std::int32_t code = 0) {
    pb::SlotPlayRpcRsp rsp;
    rsp.mutable_head()->set_code(code);
    auto* result = rsp.mutable_result();
    result->mutable_item()->set_type(type);
    result->mutable_item()->set_param(param);
    result->mutable_item()->set_value(100);
    result->mutable_amount()->set_money(money);
    result->mutable_amount()->set_tili(tili);
    result->mutable_amount()->set_shield(shield);
    return rsp;
}

// Reels that record what the manager asks and stop when told.
class RecordingReels final : public SlotReels {
public:
    // Only attack and steal results have an effect to prepare, and the answer is true just for the
    // first request of each type.
    bool InitEffect(std::string_view type) override {
        if (type != SlotResultType::Attack && type != SlotResultType::Steal) return false;
        return inited.insert(std::string(type)).second;
    }
    // Clearing `effectReady` holds back only types that were prepared; any other type still counts
    // as ready.
    bool IsEffectReady(std::string_view type) override { return effectReady || !inited.count(std::string(type)); }
    void PlaySlotResultEffect(const SlotResultData& result) override {
        // The suffix lets a test tell a result shown with its data from one whose hand-over
        // failed. The base class's own handling still runs afterwards.
        played.push_back(result.item.type() + (result.IsDataValid ? "" : " (not valid)"));
        SlotReels::PlaySlotResultEffect(result);
    }
    engine::Routine ShowGainEnergyText(std::int32_t count, std::int32_t multiple) override {
        // Records the product, so a refunded bet of 3 reads "+3" whichever of the two arguments
        // carries the 3.
        gains.push_back("+" + std::to_string(count * multiple));
        co_return;
    }
    void UpdateIcons() override { ++iconUpdates; }

    std::set<std::string> inited;
    bool effectReady = true;
    std::vector<std::string> played, gains;
    int iconUpdates = 0;
};

class FakeSubsidy final : public ISceneSubsidy {
public:
    bool IsTriggerAble(std::string_view) override { return triggerable; }
    std::string GetSceneData(std::string_view) override { return data; }
    void Trigger(std::string_view scene, const std::string& param, bool, std::function<void()>) override {
        triggers.push_back(std::string(scene) + ":" + param);
    }
    void TryTriggerNoEnergyScene() override { ++noEnergyAsks; }
    bool triggerable = true;
    // The energy limit as text, since a scene's parameter comes as a string and may not be a
    // number.
    std::string data = "20";
    std::vector<std::string> triggers;
    int noEnergyAsks = 0;
};

// Reel tables where every reel holds a coin, an energy and a shield icon and a score
// icon, and each of these results stops on three of its own.
void ApplyTables(SlotConfig& config) {
    pb::SlotIconTypesConfigAry types;
    for (auto [letter, name] : {std::pair{"A", "moneySmall"}, {"B", "tili"}, {"C", "shield"}, {"D", "score"}}) {
        auto* row = types.add_ary();
        row->set_letterid(letter);
        row->set_name(name);
    }
    config.ApplyIconTypes(&types);
    pb::SlotIconsConfigAry icons;
    for (int reel = 0; reel < 3; ++reel) {
        auto* row = icons.add_ary();
        row->set_index(reel);
        for (const char* letter : {"A", "B", "C", "D"}) row->add_sort(letter);
    }
    config.ApplyIcons(&icons);
    pb::SlotShowTypeConfigAry shows;
    // Both `money` 1 and 2 stop on AAA, but there is no row for `money` 5, nor for an attack or a
    // raid; the test of a reply without a stop pattern depends on that gap. Each result has a
    // single pattern, so its weighted draw has one outcome.
    for (auto [type, param, pattern] :
         {std::tuple{"money", 1u, "AAA"}, {"money", 2u, "AAA"}, {"tili", 0u, "BBB"}, {"shield", 0u, "CCC"},
          {"score", 0u, "DDD"}}) {
        auto* show = shows.add_ary();
        show->mutable_result()->set_type(type);
        show->mutable_result()->set_param(param);
        auto* out = show->add_showout();
        out->set_type(pattern);
        out->set_weight(1);
    }
    config.ApplyShowType(&shows);
    // One row with one animation leaves the weighted choice nothing to vary, which keeps the spins
    // repeatable.
    pb::SlotAnimWeightConfigAry anims;
    auto* row = anims.add_ary();
    row->set_result("111");
    auto* anim = row->add_anim();
    anim->set_type("1,1,1");
    anim->set_weight(1);
    anim->set_leasttime(500);
    config.ApplyAnimWeight(&anims);
}

class SlotMgrTest : public game::test::FeatureNetTest {
protected:
    // Puts a real SlotMgr on its own object, with recording reels and small tables in place of the
    // game's, so that requests, energy and events run through the manager's own code.
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        UseOwnGlobals();
        // The chosen bet is static and would otherwise carry over from the test before.
        BetData::SetMultiple(1);
        ServeFeatures();
        // The three variants share one text, so BadNetworkTips counts them together.
        texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "bad network";
        texts_["Bet.notUnlock.multiple"] = "x{0} is locked";

        managers_ = engine::GameObject::Create("Managers");
        mgr_ = managers_->AddComponent<SlotMgr>();
        auto reels = std::make_unique<RecordingReels>();
        // The manager takes ownership in the next line; this plain pointer is good only while the
        // manager keeps these reels.
        reels_ = reels.get();
        mgr_->SetReels(std::move(reels));
        ApplyTables(mgr_->SlotCfg);
        // The filter lets every icon through, so the reels start with all four letters, the score
        // icon included, until the detail or a refresh builds them again.
        mgr_->slotData.UpdateSlotReelItemData(mgr_->SlotCfg, [](const std::string&) { return true; });
        EventCenter::AddListener(EventNames::OnWheelRotateFinish, {this, &SlotMgrTest::OnFinish}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::OnWheelRotateFinish, {this, &SlotMgrTest::OnFinish});
        if (managers_) engine::Destroy(managers_);
        // One more frame lets the destruction finish while the test's globals are still in place;
        // restoring them first would leave the manager to go down among the wrong ones.
        engine().RunFrame();
        RestoreGlobals();
        GameNetTest::TearDown();
    }
    void OnFinish(const std::string& type) { finished_.push_back(type); }

    // The spin replies from here on, in order (instead of the devserver's list).
    void Script(std::vector<pb::SlotPlayRpcRsp> replies) {
        scripted_.assign(replies.begin(), replies.end());
        // Replaces the devserver's handler for the rest of the test. Each call takes the next
        // reply; once the list is used up, calls get an empty message with code 0. A later Script
        // call starts a new list.
        api_->HandleRpc(pb::CMD_SLOT_PLAY_REQ, [this](const devserver::GameCall&) {
            pb::SlotPlayRpcRsp rsp = scripted_.empty() ? pb::SlotPlayRpcRsp() : scripted_.front();
            if (!scripted_.empty()) scripted_.pop_front();
            return rsp.SerializeAsString();
        });
    }
    void SetEnergy(std::int64_t energy) { user_->Energy()->set_Value(energy); }
    std::int64_t Energy() const { return user_->Energy()->Value(); }
    std::int64_t ShownEnergy() const { return user_->Energy()->ShowValue(); }
    int BadNetworkTips() const { return static_cast<int>(tips_.Count("bad network")); }
    // Spins and runs until the spin has ended.
    void Spin(SlotSpin spin = {}) {
        ASSERT_TRUE(mgr_->PlaySlot(spin));
        // The frame limit makes a spin that hangs fail the assertion below instead of looping
        // forever. The assertions leave only this helper, so the calling test goes on after a
        // failure.
        for (int i = 0; i < 3000 && mgr_->IsPlaying(); ++i) engine().RunFrame();
        ASSERT_FALSE(mgr_->IsPlaying());
        engine().RunFor(1.0);
    }

    // A score event online while `online` holds, then the devserver's detail applied.
    void ProvideScoreEvent(const bool& online) {
        struct ScoreEvent final : IScoreEvent {
            const bool* online = nullptr;
            bool IsScoreEventOnline() override { return *online; }
        };
        static ScoreEvent event;
        // Keeps the address of the caller's flag, not its value: the caller can switch the event
        // on or off later without telling the manager, and the flag must live as long as the event
        // is asked.
        event.online = &online;
        Services::Provide<IScoreEvent>(event, this);
        // This event starts the detail request; three seconds on the virtual clock leave room for
        // the reply to be applied.
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase1);
        engine().RunFor(3.0);
    }

    std::deque<pb::SlotPlayRpcRsp> scripted_;
    engine::GameObject* managers_ = nullptr;
    SlotMgr* mgr_ = nullptr;
    RecordingReels* reels_ = nullptr;
    std::vector<std::string> finished_;
};

}  // namespace

// The bet of 3 takes 10 to 7 inside PlaySlot, before any frame has run. The reply's 7 is the total
// after the bet, so the energy must still be 7 at the end; a second charge would show as 4.
TEST_F(SlotMgrTest, TheBetIsChargedAtOnceAndAGoodReplyKeepsTheServersEnergy) {
    SetEnergy(10);
    Script({Reply("money", 2, 12345, 7)});
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{3}));
    EXPECT_EQ(Energy(), 7);
    EXPECT_EQ(ShownEnergy(), 7);
    EXPECT_TRUE(mgr_->IsPlaying());
    EXPECT_TRUE(Services::Get<ISlot>().IsPlaying());
    EXPECT_FALSE(mgr_->PlaySlot(SlotSpin{3})) << "a second spin while one runs";
    for (int i = 0; i < 600 && mgr_->IsPlaying(); ++i) engine().RunFrame();
    EXPECT_FALSE(mgr_->IsPlaying());
    EXPECT_EQ(Energy(), 7);
    EXPECT_EQ(user_->Money()->Value(), 12345);
    EXPECT_EQ(user_->Money()->ShowValue(), 12345);
    EXPECT_EQ(finished_, (std::vector<std::string>{"money"}));
    EXPECT_EQ(reels_->played, (std::vector<std::string>{"money"}));
    // The second call must be refused before it reaches the network, not merely ignored on return.
    const auto calls = CallsOf(pb::CMD_SLOT_PLAY_REQ);
    ASSERT_EQ(calls.size(), 1u) << "the refused second spin sent nothing";
    pb::SlotPlayRpcReq req;
    ASSERT_TRUE(req.ParseFromString(calls[0].body));
    EXPECT_EQ(req.multiple(), 3u);
}

// Records what the spin tells the guides of the reels.
class RotationGuide final : public IGuide {
public:
    bool IsGuidingIncludeOptional() override { return false; }
    bool IsNotNoviceGuideing() override { return false; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override {}
    void InvokeWheelRotating(bool rotating) override { rotations.push_back(rotating); }
    std::vector<bool> rotations;
};

// The guide hears `true` within PlaySlot itself and `false` when the reels stop, in pairs for good
// and failed spins alike. The guide is a local object, so it is taken out of Services before the
// test ends.
TEST_F(SlotMgrTest, TheGuidesHearTheReelsStartAndStop) {
    RotationGuide guide;
    Services::Provide<IGuide>(guide, this);
    SetEnergy(10);
    Script({Reply("money", 2, 12345, 9)});
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{}));
    EXPECT_EQ(guide.rotations, std::vector<bool>{true}) << "as the reels start, before the reply";
    for (int i = 0; i < 600 && mgr_->IsPlaying(); ++i) engine().RunFrame();
    EXPECT_EQ(guide.rotations, (std::vector<bool>{true, false}));
    // A failed spin stops the reels too.
    Unreachable();
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{}));
    // Waits for the fourth notice as well as the end of the spin, so the order of the two does not
    // matter.
    for (int i = 0; i < 600 && (mgr_->IsPlaying() || guide.rotations.size() < 4); ++i) engine().RunFrame();
    EXPECT_EQ(guide.rotations, (std::vector<bool>{true, false, true, false}));
    Services::Remove<IGuide>();
}

// A request that never reached a server cannot have been played, so the bet comes back: 10, then
// 7, then 10. A reply lost on its way back is treated differently, as the garbage, held and cut
// cases show.
TEST_F(SlotMgrTest, NoReplyGivesTheBetBackAfterAPauseWithItsGainText) {
    SetEnergy(10);
    Unreachable();  // the attempt and its retry never reach a server
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{3}));
    EXPECT_EQ(Energy(), 7);
    for (int i = 0; i < 600 && mgr_->IsPlaying(); ++i) {
        engine().RunFrame();
        // Stops in the very frame the energy returns, so the checks below also require the spin to
        // be over in that frame.
        if (Energy() == 10) break;
    }
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(reels_->gains, (std::vector<std::string>{"+3"}));
    EXPECT_FALSE(mgr_->IsPlaying());
    EXPECT_TRUE(finished_.empty());
    EXPECT_TRUE(reels_->played.empty());
}

// Stands for the game controller's refresh from the server.
class CountingRefresh final : public IGameRefresh {
public:
    engine::Routine UpdateGame() override {
        // Counted at the start, before the half second passes, which gives the test a moment when
        // the refresh has begun but has not ended.
        ++refreshes;
        co_await engine::Seconds{0.5};
    }
    int refreshes = 0;
};

TEST_F(SlotMgrTest, ALostReplyKeepsTheBetAndReadsThePlayersStateBeforeTheNextSpin) {
    // The server may have played the spin: neither the bet nor a refund text comes back,
    // and the spin ends only once the refresh has.
    struct Lost {
        const char* name;
        std::function<void(devserver::GameApi&)> fault;
    };
    // Three ways for an answer to be lost after the request went out: a body that cannot be
    // parsed, a reply held for 30 seconds and one cut off midway.
    const Lost cases[] = {
        {"garbage", [](devserver::GameApi& api) { api.Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto); }},
        {"held", [](devserver::GameApi& api) { api.Inject("gateway/rpc", devserver::Fault::Delay(30), 1); }},
        {"cut", [](devserver::GameApi& api) { api.Inject("gateway/rpc", devserver::Fault::CutBody(), 1); }},
    };
    for (const Lost& c : cases) {
        SCOPED_TRACE(c.name);
        auto refresh = std::make_shared<CountingRefresh>();
        // The refresh of the previous case is still provided, so it makes way for a fresh one
        // whose count starts at 0.
        Services::Remove<IGameRefresh>();
        Services::Provide<IGameRefresh>(refresh, this);
        reels_->gains.clear();
        SetEnergy(10);
        c.fault(*api_);
        ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{3}));
        // Ends as soon as the refresh starts; its half second is still running at the next checks,
        // so the spin must be too. The full second after them is enough for both to end.
        for (int i = 0; i < 3000 && refresh->refreshes == 0; ++i) engine().RunFrame();
        EXPECT_EQ(refresh->refreshes, 1);
        EXPECT_TRUE(mgr_->IsPlaying()) << "the next spin waits for the refresh";
        engine().RunFor(1.0);
        EXPECT_FALSE(mgr_->IsPlaying());
        // The energy stays at 10 - 3 = 7 because this refresh changes no state; a refund would
        // have made it 10.
        EXPECT_EQ(Energy(), 7);
        EXPECT_TRUE(reels_->gains.empty());
        EXPECT_TRUE(finished_.empty());
    }
    Services::Remove<IGameRefresh>();
}

TEST_F(SlotMgrTest, TheRefundWaitsSixTenthsOfASecond) {
    SetEnergy(10);
    Script({Reply("money", 1, 0, 0, 0, 5)});  // a coded failure carrying no energy
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{3}));
    // The two runs enclose the pause: nothing has come back after 0.5 s, and the bet has after 0.7
    // s. The energy returns to 10 and not to the 0 in the reply, so a coded failure without energy
    // is refunded from the bet.
    engine().RunFor(0.5);
    EXPECT_EQ(Energy(), 7);
    EXPECT_TRUE(mgr_->IsPlaying());
    engine().RunFor(0.2);
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(reels_->gains, (std::vector<std::string>{"+3"}));
    engine().RunFrame();
    EXPECT_FALSE(mgr_->IsPlaying());
}

TEST_F(SlotMgrTest, ASpinKeepsTheBetItWasStartedWithWhenTheChoiceChangesMeanwhile) {
    // The choice moves while the reply is out: the request, the result and the refund
    // are still the spin's own bet.
    struct Case {
        const char* name;
        pb::SlotPlayRpcRsp reply;
        std::int64_t energyAfter;
        std::vector<std::string> gains;
    };
    // Both start at 10 and are charged 3. The good reply sets its own total of 4; the failed one
    // refunds 3 and ends at 10. Had the refund followed the new choice of 5, it would have ended
    // at 12 with "+5".
    const Case cases[] = {
        {"good", Reply("shield", 1, 0, 4, 1), 4, {}},
        {"failed", Reply("money", 1, 0, 0, 0, 5), 10, {"+3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BetData::SetMultiple(1);
        reels_->gains.clear();
        SetEnergy(10);
        Script({c.reply});
        // Requests add up over the cases, so each case compares with the count before its own
        // spin.
        const std::size_t sent = CallsOf(pb::CMD_SLOT_PLAY_REQ).size();
        ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{3, true}));
        EXPECT_EQ(Energy(), 7);
        BetData::SetMultiple(5);
        for (int i = 0; i < 600 && mgr_->IsPlaying(); ++i) engine().RunFrame();
        ASSERT_FALSE(mgr_->IsPlaying());
        engine().RunFor(1.0);
        const auto calls = CallsOf(pb::CMD_SLOT_PLAY_REQ);
        ASSERT_EQ(calls.size(), sent + 1);
        pb::SlotPlayRpcReq req;
        ASSERT_TRUE(req.ParseFromString(calls.back().body));
        EXPECT_EQ(req.multiple(), 3u);
        EXPECT_EQ(Energy(), c.energyAfter);
        EXPECT_EQ(reels_->gains, c.gains);
        // Only the failed case may end without a result; one that is present must carry the bet
        // and the auto-play flag of the spin that made it.
        if (mgr_->slotData.resultData) {
            EXPECT_EQ(mgr_->slotData.resultData->spin.multiple, 3);
            EXPECT_TRUE(mgr_->slotData.resultData->spin.autoPlay);
            EXPECT_EQ(Services::Get<ISpinBet>().Multiple(), 3) << "the tracker's tier is the spin's";
        } else {
            EXPECT_STREQ(c.name, "failed") << "a good reply leaves its result";
        }
    }
}

TEST_F(SlotMgrTest, TheBadNetworkTipShowsAtEverySecondFailedSpin) {
    SetEnergy(50);
    // The failure's own tip has a text, so an unknown code's fallback is not counted as
    // the bad-network tip.
    texts_[ErrorCodeHelper::GetErrorMessageKey(5)] = "spin failed";
    // Fail, good, fail, fail, fail. The tip comes with the second failure, at spin 3, and the
    // fourth, at spin 5; the good spin in between neither adds to the count nor resets it.
    Script({Reply("money", 1, 0, 0, 0, 5), Reply("money", 2, 500, 49), Reply("money", 1, 0, 0, 0, 5),
            Reply("money", 1, 0, 0, 0, 5), Reply("money", 1, 0, 0, 0, 5)});
    std::vector<int> tips;
    for (int spin = 0; spin < 5; ++spin) {
        Spin();
        tips.push_back(BadNetworkTips());
    }
    // Failures 1, 2, 3, 4 are spins 1, 3, 4, 5; the success between does not count.
    EXPECT_EQ(tips, (std::vector<int>{0, 0, 1, 1, 2}));
}

// The choice falls back to 1 and the player is told within 0.3 s, while the energy still shows the
// charge, 60 - 3 = 57. After the pause it takes the server's 25; a refund would have given 60 and
// a "+3" text.
TEST_F(SlotMgrTest, ARefusedMultipleResetsToOneAndTakesTheServersEnergy) {
    SetEnergy(60);
    BetData::SetMultiple(3);  // the saved choice, which the refusal sets back
    Script({Reply("money", 1, 0, 25, 0, SlotMgr::NotUnlockMultipleCode)});
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{3}));
    engine().RunFor(0.3);
    EXPECT_EQ(BetData::Multiple(), 1);
    EXPECT_GT(tips_.Count("x3 is locked"), 0) << testing::PrintToString(tips_.messages());
    EXPECT_EQ(Energy(), 57);
    engine().RunFor(0.4);
    EXPECT_EQ(Energy(), 25);
    EXPECT_TRUE(reels_->gains.empty());
    engine().RunFrame();
    EXPECT_FALSE(mgr_->IsPlaying());
    EXPECT_TRUE(finished_.empty());
}

// The charge takes 20 to 19 and the reply says 24, so the difference is 5: the real value moves to
// 24 while the shown one waits at 19. In the second spin the charge gives 23 and the reply agrees,
// so the difference is 0 and the shown value follows at once.
TEST_F(SlotMgrTest, AShieldWhoseEnergyRoseLeavesTheEnergyToItsEffect) {
    SetEnergy(20);
    island_->shield = 3;
    Script({Reply("shield", 1, 0, 24, 3)});  // shields full: converted into energy
    Spin();
    EXPECT_EQ(island_->preShield, 3);
    // The shield count before the spin is kept beside the new one; equal counts at 3 mark a shield
    // that found no room.
    EXPECT_EQ(island_->shield, 3);
    EXPECT_EQ(mgr_->EnergyDiff, 5);
    EXPECT_EQ(Energy(), 24);
    EXPECT_EQ(ShownEnergy(), 19) << "shown by the shield's effect, not by the manager";

    Script({Reply("shield", 1, 0, 23, 2)});
    island_->shield = 1;
    Spin();
    EXPECT_EQ(island_->preShield, 1);
    EXPECT_EQ(island_->shield, 2);
    EXPECT_EQ(mgr_->EnergyDiff, 0);
    EXPECT_EQ(ShownEnergy(), 23);
}

TEST_F(SlotMgrTest, TheLowEnergyOfferFollowsItsConditions) {
    FakeSubsidy subsidy;
    Services::Provide<ISceneSubsidy>(subsidy, this);
    struct Case {
        const char* name;
        std::uint32_t param;
        std::int64_t energyAfter;
        bool triggerable;
        const char* data;
        bool offered;
    };
    // An offer needs the smallest coin result, a triggerable scene and energy no higher than the
    // scene's number. The limit itself counts: with "20", energy 20 is offered and 21 is not; with
    // "many", read as 0, only energy 0 is.
    const Case cases[] = {
        {"smallest coins, low energy", 1, 20, true, "20", true},
        {"bigger coins", 2, 5, true, "20", false},
        {"energy above the scene's parameter", 1, 21, true, "20", false},
        {"scene not triggerable", 1, 5, false, "20", false},
        {"parameter not a number counts as 0", 1, 0, true, "many", true},
        {"parameter not a number, some energy", 1, 1, true, "many", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        subsidy.triggers.clear();
        subsidy.triggerable = c.triggerable;
        subsidy.data = c.data;
        // One more than the reply's total, because the spin charges a bet of 1 first.
        SetEnergy(c.energyAfter + 1);
        Script({Reply("money", c.param, 1000, c.energyAfter)});
        Spin();
        EXPECT_EQ(subsidy.triggers, c.offered ? std::vector<std::string>{"zhuanpan3:100"} : std::vector<std::string>{});
    }
    // The no-energy scene is asked about once per spin in all six cases, whether or not the offer
    // was made.
    EXPECT_EQ(subsidy.noEnergyAsks, 6);
    // The last spin meets every condition of the first case, with coins of 1 and energy 5 under
    // the limit of 20, so only the tutorial can be what holds the offer back.
    struct InTutorial final : ISlotTutorial {
        bool IsInNoviceGuide() override { return true; }
        bool CanPlayWheel() override { return true; }
        void ForbidNextSpin() override {}
    };
    static InTutorial tutorial;
    Services::Provide<ISlotTutorial>(tutorial, this);
    subsidy.triggers.clear();
    subsidy.triggerable = true;
    subsidy.data = "20";
    SetEnergy(6);
    Script({Reply("money", 1, 1000, 5)});
    Spin();
    EXPECT_TRUE(subsidy.triggers.empty()) << "not in the novice tutorial";
    // The subsidy is a local object, so the services registered for this test are removed before
    // it goes.
    Services::RemoveAllFor(this);
}

// The player's totals and the result are taken from the reply, but with no pattern the reels have
// nothing to stop on: no finish event is sent and no effect plays. The spin must still end, which
// Spin checks.
TEST_F(SlotMgrTest, AGoodReplyWithoutAStopPatternIsHandedOnButShowsNothing) {
    SetEnergy(10);
    Script({Reply("money", 5, 777, 9)});  // no pattern row for "money5"
    Spin();
    EXPECT_EQ(user_->Money()->Value(), 777);
    EXPECT_EQ(Energy(), 9);
    EXPECT_TRUE(mgr_->slotData.resultData.has_value());
    EXPECT_FALSE(mgr_->slotData.ResultDeckData.has_value());
    EXPECT_TRUE(finished_.empty());
    EXPECT_TRUE(reels_->played.empty());
}

TEST_F(SlotMgrTest, ARefusedAttackIsNotValidAndAnEffectNotReadyIsGivenUpAfterTenSeconds) {
    SetEnergy(10);
    Script({Reply("fire", 1, 0, 9)});
    Spin();  // nothing serves the attack: the hand-over is refused
    ASSERT_TRUE(mgr_->slotData.resultData);
    EXPECT_FALSE(mgr_->slotData.resultData->IsDataValid);

    // Forgetting the prepared types makes the manager's request for the raid effect count as a
    // first one; from then on the cleared flag reports it as not ready.
    reels_->inited.clear();
    reels_->effectReady = false;
    Script({Reply("steal", 1, 0, 8)});
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{}));
    // Still waiting at 9.5 s, given up by 10.5 s. The spin then ends with its result marked not
    // valid, while the charged energy, 9 - 1 = 8, stands as the server reported it.
    engine().RunFor(9.5);
    EXPECT_TRUE(mgr_->IsPlaying()) << "still waiting for the raid effect";
    engine().RunFor(1.0);
    EXPECT_FALSE(mgr_->IsPlaying());
    ASSERT_TRUE(mgr_->slotData.resultData);
    EXPECT_FALSE(mgr_->slotData.resultData->IsDataValid);
    EXPECT_EQ(Energy(), 8);
}

// The pauses add up to 2 + 4 + 6 + 8 = 20 s, so 60 s covers all five attempts and would also
// reveal a sixth. The repeated start event must not begin a second routine, which would show as
// extra requests.
TEST_F(SlotMgrTest, TheDetailRoutineMakesFiveAttemptsAgainstADeadServer) {
    // Its front answers every call with 503, which the request layer tries once more.
    api_->Inject("gateway/rpc", devserver::Fault::Status(503), -1);
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase1);
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase1);  // one routine per manager
    engine().RunFor(60.0);
    EXPECT_EQ(mgr_->DetailRequestTimes(), 5);
    EXPECT_FALSE(mgr_->DetailBack());
    // Each attempt is a request and its transfer retry; attempts start 2, 4, 6, 8 s after
    // the one before ended.
    const auto requests = server_->Requests();
    std::vector<double> starts;
    // Requests come in pairs, an attempt and its retry, so the even positions are the attempts:
    // ten requests give five starts.
    for (std::size_t i = 0; i < requests.size(); i += 2) starts.push_back(requests[i].receivedAt);
    ASSERT_EQ(requests.size(), 10u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // Measured from the retry of the attempt before. For i = 1 that is request 2 minus request
        // 1, which must lie from 2.0 to just under 2.2 s.
        const double pause = starts[i] - requests[2 * i - 1].receivedAt;
        EXPECT_GE(pause, 2.0 * static_cast<double>(i)) << "attempt " << i + 1;
        EXPECT_LT(pause, 2.0 * static_cast<double>(i) + 0.2) << "attempt " << i + 1;
    }
    // Nothing is resumed or refreshed after giving up.
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());
    EXPECT_EQ(reels_->iconUpdates, 0);
    EXPECT_TRUE(mgr_->QueuedResumption().empty());
}

// A reply with code 0 ends the attempts after the first. The leftover attack cannot be queued
// without its details, yet its effect is prepared all the same.
TEST_F(SlotMgrTest, TheDetailIsAppliedOnceAndALeftOverAttackNeedsItsInfo) {
    pb::SlotDetailRpcRsp detail;
    detail.set_unusedtype("fire");
    detail.set_nextrecovertime(1234);
    // The handler refers to the local `detail`, so that message has to stay in scope while
    // requests may come.
    api_->HandleRpc(pb::CMD_SLOT_DETAIL_REQ, [&detail](const devserver::GameCall&) {
        pb::SlotDetailRpcRsp rsp = detail;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase1);
    engine().RunFor(5.0);
    EXPECT_TRUE(mgr_->DetailBack());
    EXPECT_EQ(mgr_->DetailRequestTimes(), 1);
    EXPECT_EQ(mgr_->slotData.nextEnergyTime, 1234);
    EXPECT_TRUE(mgr_->QueuedResumption().empty()) << "\"fire\" without UnusedFire";
    EXPECT_TRUE(reels_->inited.count("fire")) << "its effect is still prepared";
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_DETAIL_REQ).size(), 1u);
}

struct CashKingCase {
    // Whether the server's detail carries a cash king; without one the manager still makes a
    // record, with no player and no money.
    bool withCk;
    // Any step other than 0 puts the player in the tutorial, which decides the field that receives
    // the record.
    std::int32_t guideStep;
};

class SlotMgrCashKingTest : public SlotMgrTest, public ::testing::WithParamInterface<CashKingCase> {};

// The record goes to `guideCashking` during the tutorial and to `cashKing` otherwise, and the
// other field has to stay null. In each case the panel hears of it through exactly one change
// event.
TEST_P(SlotMgrCashKingTest, TheDetailsCashKingIsTheRaidTargetOrTheTutorialsCopy) {
    const CashKingCase c = GetParam();
    user_->set_GuideStep(c.guideStep);
    api_->HandleRpc(pb::CMD_SLOT_DETAIL_REQ, [c](const devserver::GameCall&) {
        pb::SlotDetailRpcRsp rsp;
        if (c.withCk) {
            rsp.mutable_ck()->mutable_profile()->mutable_info()->set_name("Kingsley");
            rsp.mutable_ck()->set_lockmoney(250000);
        }
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    std::vector<CashKingUpdateParam> changes;
    // The address of the vector serves as the listener's owner, so RemoveListenersOf can drop the
    // lambda before the vector it writes to is gone.
    EventCenter::AddListener(
        EventNames::CashKingChange, [&changes](const CashKingUpdateParam& p) { changes.push_back(p); }, &changes);
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase1);
    engine().RunFor(5.0);
    ASSERT_TRUE(mgr_->DetailBack());
    // The panel shows the login's cash king at once, without the change animation.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].UpdateImmediately());
    EXPECT_FALSE(changes[0].WithAnim());
    EXPECT_EQ(changes[0].AnimDelay(), 0);
    EventCenter::RemoveListenersOf(&changes);
    const auto& shown = c.guideStep ? mgr_->slotData.guideCashking : mgr_->slotData.cashKing;
    const auto& other = c.guideStep ? mgr_->slotData.cashKing : mgr_->slotData.guideCashking;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(other, nullptr);
    if (c.withCk) {
        ASSERT_NE(shown->PlayerData, nullptr);
        EXPECT_EQ(shown->PlayerData->Name, "Kingsley");
        EXPECT_EQ(shown->Money, 250000);
    } else {
        EXPECT_EQ(shown->PlayerData, nullptr);  // an empty record: no raid target
        EXPECT_EQ(shown->Money, 0);
    }
    user_->set_GuideStep(0);
}

// A raid target outside the tutorial, the same king at step 3 of it, and a detail without a king.
INSTANTIATE_TEST_SUITE_P(Detail, SlotMgrCashKingTest,
                         ::testing::Values(CashKingCase{true, 0}, CashKingCase{true, 3}, CashKingCase{false, 0}));

// With no score event provided, only the score icon is held back; other names pass. While the
// event is online the reels carry all four icons, and once it goes offline the refresh drops D and
// updates the icons.
TEST_F(SlotMgrTest, ScoreIconsShowOnlyWhileAnEventCountsThem) {
    EXPECT_FALSE(mgr_->CanShowIcon("score"));
    EXPECT_TRUE(mgr_->CanShowIcon("fire"));
    bool online = true;
    ProvideScoreEvent(online);
    ASSERT_TRUE(mgr_->DetailBack());
    ASSERT_EQ(mgr_->slotData.ReelItemDataList.size(), 3u);
    EXPECT_EQ(mgr_->slotData.ReelItemDataList[0].iconItemList.size(), 4u);
    online = false;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());
    EXPECT_EQ(mgr_->slotData.ReelItemDataList[0].letterList, (std::vector<std::string>{"A", "B", "C"}));
    // A single update in total: it belongs to the refresh, so applying the detail before it asked
    // the reels for none.
    EXPECT_EQ(reels_->iconUpdates, 1);
}

// A score event can come online with no activity refresh after it (its own table lands
// later): the reels were built without the score icon, and a score spin must still stop
// on its score pattern.
TEST_F(SlotMgrTest, AScoreSpinAfterAScoreEventCameOnlineQuietlyStopsOnItsPattern) {
    bool online = false;
    ProvideScoreEvent(online);
    ASSERT_TRUE(mgr_->DetailBack());
    ASSERT_EQ(mgr_->slotData.ReelItemDataList[0].letterList, (std::vector<std::string>{"A", "B", "C"}));
    // The count before the spin, so that the check at the end sees only the update the spin itself
    // causes.
    const int updates = reels_->iconUpdates;
    online = true;  // no refresh event
    Script({Reply("score", 0, 100000, 49)});
    SetEnergy(50);
    Spin();
    // The reels must take in letter D before the stop is chosen, since the score pattern DDD
    // cannot be found on reels that hold only A, B and C.
    ASSERT_TRUE(mgr_->slotData.ResultDeckData.has_value()) << "the score result has a pattern to stop on";
    EXPECT_EQ(finished_, (std::vector<std::string>{"score"}));
    EXPECT_EQ(mgr_->slotData.ReelItemDataList[0].letterList, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(reels_->iconUpdates, updates + 1) << "the reels show the score icon from then on";
}

// No Script call here: the devserver's own list answers, starting with coins, energy and a shield.
// Three bets of 1 take 50 to 47, so ending at 57 means a net 10 came from the results.
TEST_F(SlotMgrTest, TheDevserversSpinsComeInOrderWithTheMultiple) {
    SetEnergy(50);
    BetData::SetMultiple(1);
    for (int i = 0; i < 3; ++i) Spin();
    EXPECT_EQ(finished_, (std::vector<std::string>{"money", "tili", "shield"}));
    EXPECT_EQ(user_->Money()->Value(), 103000);
    EXPECT_EQ(Energy(), 57);
    EXPECT_EQ(island_->shield, 1);
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_PLAY_REQ).size(), 3u);
}

// The scene's 3D buttons take no touch while the reels spin: a tap then would open a
// building or a chest behind the spinning machine.
TEST_F(SlotMgrTest, SceneButtonsTakeNoTouchWhileTheReelsSpin) {
    // A camera rig that does nothing except hand out the camera set below, which is where
    // RaycastController gets its view from.
    struct LookingRig final : game::test::IdleCamera {
        engine::Camera* CameraComponent() const override { return camera; }
        engine::Camera* camera = nullptr;
    };
    engine::GameObject* rigObject = engine::GameObject::Create("CameraRig");
    auto* rig = rigObject->AddComponent<LookingRig>();
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    // Ten units in front of the chest at the origin, which puts its box of 2 by 2 by 2 in the
    // middle of the view and leaves the corners empty.
    eye->transform().set_position({0, 0, -10});
    rig->camera = eye->AddComponent<engine::Camera>();
    Global::set_Camera(rig);
    engine::GameObject* chest = engine::GameObject::Create("Chest");
    chest->AddComponent<engine::BoxCollider>()->set_size({2, 2, 2});
    auto* button = chest->AddComponent<Button3D>();
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    engine::GameObject* catcher = engine::GameObject::Create("RaycastController");
    catcher->AddComponent<engine::ui::RectTransform>();
    auto* controller = catcher->AddComponent<RaycastController>();
    const engine::Rect view = rig->camera->pixelRect();
    engine::ui::PointerEventData tap;
    // The centre of the view, where the ray meets the chest; the corner tried below misses it.
    tap.position = {view.x + view.width / 2, view.y + view.height / 2};

    EXPECT_EQ(RaycastController::PointedButton(tap.position), button);
    EXPECT_EQ(RaycastController::PointedButton({view.x + 1, view.y + 1}), nullptr) << "beside the chest";
    // A tap must work before the spin, or the unchanged count during the spin would prove nothing.
    controller->OnPointerClick(tap);
    EXPECT_EQ(clicks, 1);

    SetEnergy(10);
    Script({Reply("money", 1, 100, 9)});
    ASSERT_TRUE(mgr_->PlaySlot(SlotSpin{}));
    // Both the lookup and the click are tried during the spin: the button is not found, and the
    // count stays at 1.
    EXPECT_EQ(RaycastController::PointedButton(tap.position), nullptr);
    controller->OnPointerClick(tap);
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 600 && mgr_->IsPlaying(); ++i) engine().RunFrame();
    ASSERT_FALSE(mgr_->IsPlaying());
    // The same tap counts again once the spin has ended, so the block lasts no longer than the
    // reels do.
    controller->OnPointerClick(tap);
    EXPECT_EQ(clicks, 2);

    rig->camera->set_enabled(false);  // a camera switched off casts nothing
    EXPECT_EQ(RaycastController::PointedButton(tap.position), nullptr);
    // Cleared before the rig is destroyed, so that the global does not point to an object that is
    // gone.
    Global::set_Camera(nullptr);
    engine::Destroy(rigObject);
}

}  // namespace game::slot::test
