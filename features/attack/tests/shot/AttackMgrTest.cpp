/*
 * Drives attack shots against a development server and checks what the flow, the tips, the events
 * and the request log saw of them. The recording flow supplies the target and keeps the outcomes,
 * and the shared fixture installs it in a real AttackMgr. The first tests cover accepted, refused,
 * unsent and cleared shots. The later ones spin for an attack first, then spoil or lose the reply
 * to the shot and check whether it is offered again.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>

#include "core/InteractTargetDataBase.h"
#include "core/UserId.h"
#include "features/attack/AttackMgr.h"
#include "features/attack/tests/AttackFixture.h"
#include "features/slot/BetData.h"
#include "features/social/FriendMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/IGameRefresh.h"
#include "tools/devserver/LostReplies.h"

namespace game::attack::test {
namespace {

// Each callback leaves a trace that a test can compare exactly: a list where the payload matters,
// a counter where it does not. A null target plays the part of having nobody to attack.
class RecordingFlow final : public IAttackShotFlow {
public:
    std::shared_ptr<InteractTargetDataBase> CurrentTargetData() override { return target; }
    void OnAttackFail(std::int32_t code) override { fails.push_back(code); }
    void OnAttackFailToTryAgain() override { ++tryAgain; }
    void OnAttackRequestSuccess(const pb::SlotFireRsp& rsp) override { successes.push_back(rsp); }
    void StartShoot() override { ++shots; }

    std::shared_ptr<InteractTargetDataBase> target;
    std::vector<std::int32_t> fails;
    int tryAgain = 0;
    std::vector<pb::SlotFireRsp> successes;
    int shots = 0;
};

std::shared_ptr<InteractTargetDataBase> Target(UserId uid, SlotFireType type) {
    auto target = std::make_shared<InteractTargetDataBase>();
    target->ParseAttack(Entry(uid, "Rowena"));
    target->SetType(type);
    return target;
}

class AttackMgrTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        slot::BetData::SetMultiple(3);
        mgr_ = managers_->AddComponent<AttackMgr>();
        mgr_->SetFlow(&flow_);
        texts_["AttackTarget.FriendChanged"] = "no longer your friend";
    }
    // The shot, run to its end; the callback's answer when it was called.
    std::optional<bool> Shoot(std::int32_t index) {
        // The callback shares ownership of the answer, so it could still write to it after Shoot
        // has returned. An answer left empty means the callback was not called, which is different
        // from a call with false.
        auto answer = std::make_shared<std::optional<bool>>();
        mgr_->StartRoutine(mgr_->RequestShoot(index, [answer](bool ok) { *answer = ok; }));
        RunUntil([&] { return !mgr_->IsRequesting(); });
        RunFrames(2);
        return *answer;
    }
    pb::SlotFireReq LastRequest() const {
        pb::SlotFireReq req;
        const auto calls = CallsOf(pb::CMD_SLOT_FIRE_REQ);
        if (!calls.empty()) req.ParseFromString(calls.back().body);
        return req;
    }

    RecordingFlow flow_;
    AttackMgr* mgr_ = nullptr;
};

TEST_F(AttackMgrTest, TheBuildingIndexIsSentPlusOne) {
    flow_.target = Target(30001, SlotFireType::Revenge);
    // Index 0 goes out as building id 1 and index 4 as 5. The request is read back inside the loop
    // because LastRequest sees just the newest one.
    for (const auto& [index, id] : std::map<std::int32_t, std::uint32_t>{{0, 1}, {4, 5}}) {
        EXPECT_EQ(Shoot(index), std::optional<bool>(true));
        const pb::SlotFireReq req = LastRequest();
        EXPECT_EQ(req.buildingid(), id);
        EXPECT_EQ(req.targetuid(), 30001);
        EXPECT_EQ(req.firetype(), pb::SlotFireTypeRevenge);
        EXPECT_EQ(req.multiple(), 3u);
    }
    ASSERT_EQ(flow_.successes.size(), 2u);
    EXPECT_EQ(flow_.successes[0].money(), 20000);
    EXPECT_EQ(flow_.shots, 2);
}

TEST_F(AttackMgrTest, ASecondShotInFlightAndAShotWithoutTargetSendNothing) {
    flow_.target = Target(30001, SlotFireType::Rand);
    auto first = std::make_shared<int>(0);
    mgr_->StartRoutine(mgr_->RequestShoot(0, [first](bool) { ++*first; }));
    EXPECT_TRUE(mgr_->IsRequesting());
    auto second = std::make_shared<int>(0);
    mgr_->StartRoutine(mgr_->RequestShoot(1, [second](bool) { ++*second; }));
    // The logged CurrentTargetData value is True when the target is missing: it is False here with
    // a target set, and True below after the reset.
    EXPECT_EQ(Logged("Can not request shoot. requesting: True  CurrentTargetData: False"), 1);
    RunUntil([&] { return *first == 1; });
    // A shot that is turned away is not answered with false; its callback is not called at all.
    EXPECT_EQ(*second, 0);
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_FIRE_REQ).size(), 1u);

    flow_.target.reset();
    EXPECT_EQ(Shoot(0), std::nullopt);
    EXPECT_EQ(Logged("Can not request shoot. requesting: False  CurrentTargetData: True"), 1);
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_FIRE_REQ).size(), 1u);
}

TEST_F(AttackMgrTest, ARefusalGoesToTheFlowAndNoReplyTriesAgain) {
    flow_.target = Target(30001, SlotFireType::Rand);
    auto& statistics = Record(EventNames::ActivityStatistic);
    ASSERT_EQ(PostDev("/dev/attack/fire", R"({"Head": {"Code": 128409}})"), 200);
    EXPECT_EQ(Shoot(2), std::optional<bool>(false));
    EXPECT_EQ(flow_.fails, std::vector<std::int32_t>{128409});
    EXPECT_EQ(flow_.shots, 0);
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(statistics[0]), "AttackNoPet");

    // The attempt and its retry never reach a server: nothing can have been shot.
    // A blank tip is never shown, so the bad-network tip needs a text.
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    Unreachable();
    tips_.clear();
    EXPECT_EQ(Shoot(2), std::optional<bool>(false));
    EXPECT_EQ(flow_.tryAgain, 1);
    // Still the one failure from the refusal above, so the unreachable server added none.
    EXPECT_EQ(flow_.fails.size(), 1u);
    // The request layer's bad-network tip, and no second one.
    EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
}

TEST_F(AttackMgrTest, ALostFriendIsRefusedBeforeSending) {
    auto& answers = Record(EventNames::PetUseSkill);
    // Nothing in this test makes 30001 a friend, so a Friend target fails the check. The refusal
    // shows in the return value, the tip, a PetUseSkill event carrying -1 and a fail code to the
    // flow.
    flow_.target = Target(30001, SlotFireType::Friend);
    EXPECT_FALSE(mgr_->PreCheckBeforeAttack());
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"no longer your friend"});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(answers[0]), -1);
    EXPECT_EQ(flow_.fails, std::vector<std::int32_t>{AttackMgr::FriendChangedCode});
    EXPECT_TRUE(CallsOf(pb::CMD_SLOT_FIRE_REQ).empty());
}

TEST_F(AttackMgrTest, AnyOtherTargetPassesThePreCheck) {
    for (SlotFireType type : {SlotFireType::Rand, SlotFireType::Revenge}) {
        flow_.target = Target(30001, type);
        EXPECT_TRUE(mgr_->PreCheckBeforeAttack());
    }
    EXPECT_TRUE(tips_.empty());
    EXPECT_TRUE(flow_.fails.empty());
}

TEST_F(AttackMgrTest, ClearingTheDataClearsTheFlag) {
    flow_.target = Target(30001, SlotFireType::Rand);
    // The data is cleared while this shot is still in flight. The frames run afterwards let
    // whatever is pending go on, with a null callback in place.
    mgr_->StartRoutine(mgr_->RequestShoot(0, nullptr));
    EXPECT_TRUE(mgr_->IsRequesting());
    mgr_->ClearDataAndStatus();
    EXPECT_FALSE(mgr_->IsRequesting());
    RunFrames(50);
}

}  // namespace
}  // namespace game::attack::test

namespace game::attack::test {
namespace {

// Stands for the game controller's refresh of the player's state from the server.
class CountingRefresh final : public IGameRefresh {
public:
    engine::Routine UpdateGame() override {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

class LostShotTest : public AttackMgrTest {
protected:
    // A fresh flow at a target, and a spin that gives the player an attack.
    void SpinAnAttack() {
        // The flow is overwritten in place, so the pointer given to SetFlow stays valid while the
        // previous pass's records go. Callers wrap this function in ASSERT_NO_FATAL_FAILURE
        // because a failed ASSERT returns from this function alone.
        flow_ = RecordingFlow();
        flow_.target = Target(30001, SlotFireType::Rand);
        ASSERT_EQ(PostDev("/dev/slot/plays", R"({"replies": [{"Result": {"Item": {"Type": "fire"}}}]})"), 200);
        auto spin = HTTP::SubmitProto(pb::CMD_SLOT_PLAY_REQ, pb::SlotPlayRpcReq(), false);
        Finish(*spin);
    }
};

TEST_F(LostShotTest, AShotWhoseReplyIsUnreadableIsOfferedAgainOnlyWhileTheServerHoldsTheAttack) {
    // The server took the shot (its attack is used) or refused it (the attack is still
    // there); either way the reply does not read, and the slot detail tells them apart.
    struct Case {
        const char* name;
        const char* fireReply;  // posted for the shot, or none: the built-in hit
        int tryAgain, fails, refreshes;
    };
    // A taken shot has spent the attack, so it ends in one failure and one refresh with no second
    // try. A refused one leaves the attack in place, so it ends in one offer to try again, and its
    // code does not reach the flow.
    const Case cases[] = {{"taken", nullptr, 0, 1, 1}, {"refused", R"({"Head": {"Code": 128409}})", 1, 0, 0}};
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingRefresh refresh;
        // The refresh is a local of this pass, so it has to leave the services before the pass
        // ends and destroys it.
        Services::Provide<IGameRefresh>(refresh, this);
        ASSERT_NO_FATAL_FAILURE(SpinAnAttack());
        if (c.fireReply) {
            ASSERT_EQ(PostDev("/dev/attack/fire", c.fireReply), 200);
        }
        tips_.clear();
        // Set after the spin, so that the shot's reply is the one spoiled and not the spin's.
        api_->Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto);
        EXPECT_EQ(Shoot(2), std::optional<bool>(false));
        // The log runs on across both cases, so one detail request per shot reads as 1, then 2.
        // The loop takes c by reference, which is what lets the address comparison pick out the
        // first case.
        EXPECT_EQ(CallsOf(pb::CMD_SLOT_DETAIL_REQ).size(), &c == cases ? 1u : 2u) << "the attack's state is asked for";
        EXPECT_EQ(flow_.tryAgain, c.tryAgain);
        EXPECT_EQ(static_cast<int>(flow_.fails.size()), c.fails);
        EXPECT_EQ(refresh.refreshes, c.refreshes);
        EXPECT_EQ(flow_.shots, 0);
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        Services::Remove<IGameRefresh>();
    }
}

TEST_F(LostShotTest, AShotWhoseReplyIsLostIsTakenOnceAndTheAttackEndsAsTheServerHasIt) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        CountingRefresh refresh;
        Services::Provide<IGameRefresh>(refresh, this);
        ASSERT_NO_FATAL_FAILURE(SpinAnAttack());
        // Shots for earlier faults stay in the log, so the count is compared with this baseline: 0
        // before the first fault expects 1, and 1 before the second expects 2.
        const std::size_t shots = CallsOf(pb::CMD_SLOT_FIRE_REQ).size();
        tips_.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        EXPECT_EQ(Shoot(2), std::optional<bool>(false));
        // Taken once; the slot detail says the attack is used, so it is not offered again
        // and the player's state is read back.
        EXPECT_EQ(CallsOf(pb::CMD_SLOT_FIRE_REQ).size(), shots + 1);
        EXPECT_EQ(flow_.tryAgain, 0);
        EXPECT_EQ(flow_.fails.size(), 1u);
        EXPECT_EQ(refresh.refreshes, 1);
        EXPECT_EQ(flow_.shots, 0);
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        Services::Remove<IGameRefresh>();
        // Switched on at the end of each pass so that the next fault starts with deduplication
        // enabled.
        api_->SetDeduplication(true);
    }
}

}  // namespace
}  // namespace game::attack::test
