// The feature unlock's manager on the virtual clock: the list built from the table, the
// order and conditions, the gate, the unlock-guide task, and the unlock calls against
// the devserver on loopback.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "assets/IGuardCard.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "features/guide/GuideMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "net/ErrorCodeHelper.h"
#include "net/WebRequest.h"
#include "assets/tests/FeatureNetFixture.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "state/tests/WheelPage.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {
namespace {

struct Row {
    std::string id;
    std::uint32_t island;
    std::uint32_t order;
    std::string extra = "";
};

pb::FunctionUnlockConfigAry Table(const std::vector<Row>& rows) {
    pb::FunctionUnlockConfigAry table;
    for (const Row& r : rows) {
        auto* row = table.add_ary();
        row->set_id(r.id);
        // Each row shows from island 1, where SetUp puts the player, so the show limit stays out
        // of these tests.
        row->set_showplanet(1);
        row->set_planetid(r.island);
        row->set_order(r.order);
        row->set_extra(r.extra);
    }
    return table;
}

class FucUnlockMgrTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(701);
        UseOwnGlobals();
        // Tests that need a condition met raise this themselves; the manager reads the island when
        // asked, so no reload is needed.
        island_->islandId = 1;
        ServeFeatures();
        Services::Provide<INavigation>(wheel_, this);
        texts_["FuncUnlock.unlock.tips"] = "island too low";
        texts_["FunctionUnlock.LockedNotice.pet"] = "pets from island {0}";
        texts_["FunctionUnlock.LockedNotice.bet"] = "needs {0} energy";
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<TaskManager>();
        mgr_ = managers_->AddComponent<FucUnlockMgr>();
        EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &FucUnlockMgrTest::OnNotice}, this);
    }
    void TearDown() override {
        // The fixture owns this listener, so destroying managers_ would not remove it.
        EventCenter::RemoveListener(EventNames::UpdateNoticeNum, {this, &FucUnlockMgrTest::OnNotice});
        // Instance() creates the guide manager on demand, so HasInstance is asked first to avoid
        // making one just to destroy it. Removing it also keeps finished guides from leaking into
        // the next case.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine::Destroy(managers_);
        // Destruction completes with a frame, which has to run before the globals are restored.
        engine().RunFrame();
        RestoreGlobals();
        GameNetTest::TearDown();
    }
    void OnNotice() { ++notices_; }

    std::vector<std::string> ListIds() const {
        std::vector<std::string> ids;
        for (const auto& record : mgr_->Data().List()) ids.push_back(record->Id);
        return ids;
    }
    std::string Current() const { return mgr_->CurFucUnlockItemData() ? mgr_->CurFucUnlockItemData()->Id : "none"; }
    // The server's list, then the table, as the loading does.
    void Load(const pb::FunctionUnlockConfigAry& table) {
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        // The ids must be in before the table is applied by hand, the order ApplyWhenListBack
        // keeps; the gate test relies on it to find "bet" unlocked.
        RunUntil([&] { return mgr_->IsUnlockDataBack(); });
        mgr_->ApplyTable(table);
    }
    // One unlock call to its reply; the callback's argument.
    bool Unlock() {
        // -1 means no callback yet, 0 a refusal and 1 a success. The value is shared so that a
        // late callback still has somewhere valid to write.
        auto result = std::make_shared<int>(-1);
        auto handle = mgr_->StartRoutine(mgr_->UnlockCurFucUntilOperationBack([result](bool ok) { *result = ok; }));
        RunUntil([&] { return *result >= 0; });
        return *result == 1;
    }

    WheelPage wheel_;
    engine::GameObject* managers_ = nullptr;
    FucUnlockMgr* mgr_ = nullptr;
    int notices_ = 0;
};

// The manager's listeners go with it; the test's own listener of one of its events stays.
TEST_F(FucUnlockMgrTest, ADestroyedManagerLeavesNoListener) {
    const Owner owner(mgr_);
    // One for each AddListener call in OnAwake.
    EXPECT_EQ(EventCenter::ListenerCountOf(owner), 5u);
    engine::Destroy(mgr_);
    engine().RunFrame();
    EXPECT_EQ(EventCenter::ListenerCountOf(owner), 0u);
    // The component is gone, so the pointer is cleared; TearDown works through managers_ instead.
    mgr_ = nullptr;
    const int notices = notices_;
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    EXPECT_EQ(notices_, notices + 1);
}

TEST_F(FucUnlockMgrTest, TheListKeepsTheGatedRowsInOrder) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> list;
        bool allUnlock;
    };
    // In the first case "free" has order 0 and is left out, and the other two sort by order, 1
    // before 3, giving a, c. With no gated row left, everything counts as unlocked.
    const std::vector<Case> cases = {
        {"orders 3, 0, 1", {{"c", 1, 3}, {"free", 1, 0}, {"a", 1, 1}}, {"a", "c"}, false},
        {"all 0", {{"x", 1, 0}, {"y", 1, 0}}, {}, true},
        {"empty", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager per case, so no list or flag carries over; the runner's own TearDown
        // matches the last SetUp.
        TearDown();
        SetUp();
        Load(Table(c.rows));
        EXPECT_EQ(ListIds(), c.list);
        EXPECT_TRUE(mgr_->IsConfigBack());
        EXPECT_EQ(mgr_->AllUnlock(), c.allUnlock);
        // A row of order 0 is not gated at all.
        EXPECT_TRUE(mgr_->IsActOpen("free", false));
        // "x" has order 0 in the second case and no row in the others, so it is open in all three.
        EXPECT_TRUE(mgr_->IsActOpen("x", false));
    }
}

TEST_F(FucUnlockMgrTest, OnlyTheCurrentFeatureCanBeUnlocked) {
    island_->islandId = 2;
    Load(Table({{"pet", 3, 1}, {"family", 2, 2}}));
    EXPECT_EQ(Current(), "pet");
    // On island 2 "family" meets its own condition, but "pet", first in order, needs island 3 and
    // is the current feature, so nothing can be unlocked yet.
    EXPECT_TRUE(mgr_->IsFucReachUnlockConditionById("family"));
    EXPECT_FALSE(mgr_->IsCurLockFucCanUnlock());
    island_->islandId = 3;
    EXPECT_TRUE(mgr_->IsCurLockFucCanUnlock());
    EXPECT_EQ(mgr_->GetUnlockDataById("pet")->GetLockedNotice(), "pets from island 3");
}

TEST_F(FucUnlockMgrTest, TheBetFeatureNeedsItsEnergy) {
    struct Case {
        const char* extra;
        std::int64_t energy;
        bool reached;
    };
    // The energy limit is inclusive: 29 fails against 30 and 30 passes. Text that is not a whole
    // number, such as "30.5", is never reached, even with energy 100.
    const std::vector<Case> cases = {
        {"", 0, true}, {"30", 29, false}, {"30", 30, true}, {"30.5", 100, false}, {"lots", 100, false},
    };
    island_->islandId = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extra) + " with " + std::to_string(c.energy));
        FucUnlockData data;
        // Built without the manager; the empty function stands for no guide check, which BuildList
        // has to accept.
        data.BuildList(Table({{"bet", 2, 1, c.extra}}), {});
        user_->Energy()->set_RealValue(c.energy);
        ASSERT_EQ(data.List().size(), 1u);
        EXPECT_EQ(data.List()[0]->IsReachUnlockCondition(), c.reached);
        // The type follows from whether the text is empty, not from whether it parses, so "lots"
        // is also a mixed condition.
        EXPECT_EQ(data.List()[0]->LimitType,
                  *c.extra ? FucUnlockLimitType::MixCondition : FucUnlockLimitType::Planet);
    }
    // Below the island, energy does not help.
    island_->islandId = 1;
    FucUnlockData data;
    data.BuildList(Table({{"bet", 2, 1, "30"}}), {});
    user_->Energy()->set_RealValue(100);
    EXPECT_FALSE(data.List()[0]->IsReachUnlockCondition());
}

TEST_F(FucUnlockMgrTest, AFinishedGuideUnlocksItsFeature) {
    struct Case {
        const char* name;
        std::int64_t mark;
        bool betUnlocked;
    };
    // Guide number n sits in bit n - 1, so 5 gives 1 << 4 and 35 gives 1 << 34. The 64-bit literal
    // is needed because the second shift does not fit in 32 bits.
    const std::vector<Case> cases = {
        {"Bet (5) finished", std::int64_t{1} << 4, true},
        {"only BetUnlockMultiple (35)", std::int64_t{1} << 34, false},
        {"none", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Must come before Load, since ApplyTable asks the guide manager while it builds the list.
        GuideMgr::Instance().InitGuideFinishData(c.mark);
        Load(Table({{"bet", 2, 1}, {"pet", 3, 2}}));
        EXPECT_EQ(mgr_->GetFucUnlockStateById("bet"), c.betUnlocked);
        EXPECT_EQ(Current(), c.betUnlocked ? "pet" : "bet");
    }
}

TEST_F(FucUnlockMgrTest, TheGateFailsOpenForUnlistedIdsAndBeforeTheTable) {
    // Before the table: every id but the empty one is open; nothing is unlocked.
    EXPECT_TRUE(mgr_->IsActOpen("pet", true));
    EXPECT_FALSE(mgr_->IsActOpen("", true));
    EXPECT_FALSE(mgr_->GetFucUnlockStateById("pet"));
    // Nothing is listed yet, but AllUnlock also requires the applied table, so an empty start does
    // not pass for completion.
    EXPECT_FALSE(mgr_->AllUnlock());
    // Through the service the layers below ask.
    EXPECT_TRUE(Services::Get<IFucUnlock>().IsActOpen("pet", false));

    // Set before Load, which fetches the list.
    ASSERT_EQ(PostDev("/dev/unlock/list", R"({"unlock": ["bet"]})"), 200);
    Load(Table({{"bet", 1, 1}, {"pet", 3, 2}}));
    struct Case {
        const char* id;
        bool open;
    };
    for (const Case& c : std::vector<Case>{{"", false}, {"unlisted", true}, {"bet", true}, {"pet", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(mgr_->IsActOpen(c.id, false), c.open);
        EXPECT_EQ(Services::Get<IFucUnlock>().IsActOpen(c.id, false), c.open);
    }
    EXPECT_FALSE(mgr_->GetFucUnlockStateById("unlisted"));
    EXPECT_TRUE(mgr_->GetUnlockDataById("unlisted")->Id.empty());
    // "bet" came unlocked from the server, so the current feature is "pet", although the player on
    // island 1 is below its island 3.
    EXPECT_EQ(Current(), "pet");
}

TEST_F(FucUnlockMgrTest, AFailedUnlockListLeavesTheManagerNotReady) {
    // The reply carries both an error code and an id, to show that the code alone decides and the
    // id is not taken as loaded.
    api_->HandleRpc(pb::CMD_FUNC_UNLOCK_GET_REQ, [](const devserver::GameCall&) {
        pb::FuncUnlockGetRsp rsp;
        rsp.mutable_head()->set_code(127690);
        rsp.mutable_funcunlock()->add_unlock("pet");
        return rsp.SerializeAsString();
    });
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
    // Load would wait for a flag that must stay false here, so a fixed number of frames gives the
    // reply time to arrive.
    for (int i = 0; i < 300; ++i) engine().RunFrame();
    EXPECT_FALSE(mgr_->IsUnlockDataBack());
    EXPECT_FALSE(mgr_->IsConfigBack());
    EXPECT_TRUE(mgr_->IsActOpen("pet", false));
}

TEST_F(FucUnlockMgrTest, TheServerCodesOfAnUnlock) {
    struct Case {
        int code;
        bool callback;
        bool unlocked;
        int notices;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases = {
        {0, true, true, 1, {}},
        // Already unlocked: the client catches up, but the window gets no success. The
        // request layer shows the plain fallback with the code for a code without text,
        // the manager its tip.
        {127691, false, true, 0, {std::string(ErrorCodeHelper::FallbackText) + "(127691)"}},
        {127695, false, false, 0, {std::string(ErrorCodeHelper::FallbackText) + "(127695)", "island too low"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TearDown();
        SetUp();
        island_->islandId = 3;
        Load(Table({{"pet", 3, 1}, {"family", 4, 2}}));
        ASSERT_EQ(PostDev("/dev/unlock/ret", "{\"ret\": " + std::to_string(c.code) + "}"), 200);
        // The fixture object lives through all cases, so this count would otherwise run on from
        // the case before.
        notices_ = 0;
        tips_.clear();
        EXPECT_EQ(Unlock(), c.callback);
        // Exactly one call went out, carrying the id of the feature current at that moment.
        EXPECT_EQ(GetDev("/dev/unlock/calls"), "pet");
        EXPECT_EQ(mgr_->GetFucUnlockStateById("pet"), c.unlocked);
        // The move to "family" does not depend on its condition: it needs island 4 and the player
        // is on 3.
        EXPECT_EQ(Current(), c.unlocked ? "family" : "pet");
        EXPECT_EQ(notices_, c.notices);
        EXPECT_EQ(tips_.messages(), c.tips);
    }
}

TEST_F(FucUnlockMgrTest, TheLastUnlockLeavesNoCurrentFeatureAndNoTask) {
    island_->islandId = 3;
    Load(Table({{"pet", 3, 1}}));
    mgr_->ActiveGuide();
    ASSERT_NE(mgr_->Task(), nullptr);
    EXPECT_EQ(mgr_->Task()->Priority, TaskPriority::FucUnlock);
    EXPECT_TRUE(Unlock());
    EXPECT_EQ(Current(), "none");
    EXPECT_TRUE(mgr_->AllUnlock());
    // A failed attempt forgets the task; with every feature unlocked none is made again.
    mgr_->GuideTaskFinish(false);
    // Unlocking does not touch the task; GuideTaskFinish is what clears it. The ActiveGuide call
    // after this returns early because AllUnlock is true.
    EXPECT_EQ(mgr_->Task(), nullptr);
    mgr_->ActiveGuide();
    EXPECT_EQ(mgr_->Task(), nullptr);
}

TEST_F(FucUnlockMgrTest, TheCardsUnlockGuideIsTheCardFeatures) {
    struct Cards final : IGuardCard {
        bool IsGroupUnlock(int, int) override { return false; }
        engine::Routine CheckAndGetCompleteReward() override { co_return; }
        void CheckTriggerGuide() override { ++guides; }
        int guides = 0;
    } cards;
    Services::Provide<IGuardCard>(cards, &cards);
    mgr_->GuideFuncUnlock("guardCard");
    EXPECT_EQ(cards.guides, 1);
    // The service is a local object registered by reference, so it has to be withdrawn before it
    // goes out of scope.
    Services::RemoveAllFor(&cards);
}

}  // namespace
}  // namespace game::test
