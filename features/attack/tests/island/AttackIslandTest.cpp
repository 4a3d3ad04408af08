/*
 * Drives the attack's island manager through its routines and checks what each show, hide,
 * background build and island request leaves behind. SetUp puts the island, its loader and the
 * manager on one game object and hooks two counters to the manager's events. The tests start a
 * routine, run frames until a counter or a running flag changes, and then read the manager's
 * state. The last test leaves the manager alone and steps the load animation's head through show,
 * hide and show.
 */
#include <gtest/gtest.h>

#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "engine/ui/Graphic.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/attack/tests/AttackSceneFixture.h"
#include "features/island/scene/IslandLoader.h"

namespace game::attack::test {
namespace {

class AttackIslandTest : public AttackSceneTest {
protected:
    void SetUp() override {
        AttackSceneTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("AttackIsland");
        go->AddComponent<Island>();
        go->AddComponent<IslandLoader>();
        mgr_ = go->AddComponent<AttackIslandMgr>();
        // Both hooks capture the fixture, so TearDown destroys the manager's object before the
        // base fixture goes.
        mgr_->OnShowIslandComplete = [this] { ++shown_; };
        mgr_->BeforeHideIsland = [this] { ++hidden_; };
    }
    void TearDown() override {
        engine::Destroy(&mgr_->gameObject());
        AttackSceneTest::TearDown();
    }
    struct Answer {
        int calls = 0;
        std::int32_t code = 0;
        std::shared_ptr<IslandData> island;
    };
    Answer Request(UserId uid) {
        auto target = std::make_shared<InteractTargetDataBase>();
        target->ParseAttack(Entry(uid, "Rowena"));
        // The callback holds its own share of the answer, so a late call would still write to live
        // memory after this function has returned.
        auto answer = std::make_shared<Answer>();
        mgr_->StartRoutine(mgr_->RequestIslandInfo(target, 0, [answer](std::int32_t code, std::shared_ptr<IslandData> island) {
            ++answer->calls;
            answer->code = code;
            answer->island = std::move(island);
        }));
        RunUntil([&] { return answer->calls > 0; });
        return *answer;
    }
    // The record carries an id and no buildings. The tests compare such records by pointer, so two
    // with the same id still count as different islands.
    std::shared_ptr<IslandData> IslandWith(std::int32_t id) {
        auto data = std::make_shared<IslandData>();
        data->islandId = id;
        return data;
    }

    AttackIslandMgr* mgr_ = nullptr;
    int shown_ = 0;
    int hidden_ = 0;
};

TEST_F(AttackIslandTest, TheServerGivesTheTargetsIsland) {
    const Answer found = Request(30001);
    EXPECT_EQ(found.code, 0);
    ASSERT_TRUE(found.island);
    EXPECT_EQ(found.island->islandId, 2);
    ASSERT_EQ(found.island->buildingDataList.size(), 5u);
    EXPECT_EQ(found.island->buildingDataList[3].level, 4);
    EXPECT_EQ(found.island->PlayerData->Name, "Rowena");

    // A target without buildings is a success: code 0 and an island whose list is empty, not a
    // null island.
    const Answer empty = Request(30003);
    EXPECT_EQ(empty.code, 0);
    ASSERT_TRUE(empty.island);
    EXPECT_TRUE(empty.island->buildingDataList.empty());

    // When the server answers with an error, its code comes through unchanged and the island is
    // null.
    const Answer limited = Request(30002);
    EXPECT_EQ(limited.code, 130000);
    EXPECT_FALSE(limited.island);

    api_->Inject("gateway/rpc", devserver::Fault::Refuse(), 10);
    const Answer none = Request(30001);
    // With the gateway refusing, no server code exists, so the manager gives its own: the lowest
    // 32-bit integer, which stays apart from 0 and from 130000 above.
    EXPECT_EQ(none.code, AttackIslandMgr::NoReplyCode);
    EXPECT_EQ(none.code, -2147483648);
    EXPECT_FALSE(none.island);
    const auto calls = CallsOf(pb::CMD_PLANET_INFO_REQ);
    // The refused request may be recorded too, hence "at least three". The loop compares the first
    // three, in the order they were sent.
    ASSERT_GE(calls.size(), 3u);
    const UserId uids[] = {30001, 30003, 30002};
    for (std::size_t i = 0; i < 3; ++i) {
        pb::PlanetInfoReq req;
        req.ParseFromString(calls[i].body);
        EXPECT_EQ(req.uid(), uids[i]);
    }
}

TEST_F(AttackIslandTest, ShowingNothingWithoutACurrentIslandDoesNothing) {
    mgr_->ShowIsland();
    EXPECT_FALSE(mgr_->ShowRunning());
    EXPECT_FALSE(mgr_->IsShowing());
}

TEST_F(AttackIslandTest, TwoShowsInARowShowOnlyTheSecond) {
    auto first = IslandWith(2);
    auto second = IslandWith(1);
    mgr_->ShowIsland(first);
    mgr_->ShowIsland(second);
    RunUntil([&] { return shown_ > 0; });
    // The extra frames give the replaced first show time to finish if it were still alive; shown_
    // staying at 1 proves that it was dropped.
    RunFrames(30);
    EXPECT_EQ(shown_, 1);
    EXPECT_EQ(mgr_->island->Data(), second);
    EXPECT_EQ(mgr_->CurrentIslandData(), second);
    EXPECT_TRUE(mgr_->island->Visible());

    // Again without an island: the current one, not rebuilt.
    mgr_->ShowIsland();
    RunUntil([&] { return shown_ == 2; });
    EXPECT_EQ(mgr_->island->Data(), second);
}

TEST_F(AttackIslandTest, AHideDuringAHideStartsNothingNew) {
    mgr_->ShowIsland(IslandWith(1));
    RunUntil([&] { return shown_ == 1; });
    mgr_->HideIsland();
    mgr_->HideIsland();
    // No frame has run since the two calls, so the hook fires inside HideIsland itself and
    // IsShowing turns false at once. The fade-out may still be running, which is why visibility is
    // checked after HideRunning ends.
    EXPECT_EQ(hidden_, 1);
    EXPECT_FALSE(mgr_->IsShowing());
    RunUntil([&] { return !mgr_->HideRunning(); });
    EXPECT_FALSE(mgr_->island->Visible());
}

TEST_F(AttackIslandTest, TheSameIslandWaitsForTheUserAndShowsAgain) {
    auto data = IslandWith(1);
    mgr_->ShowIsland(data);
    RunUntil([&] { return shown_ == 1; });
    mgr_->HideIsland();
    RunUntil([&] { return !mgr_->HideRunning(); });
    bool wait = true;
    // While this returns true the show is held back: 60 frames pass and shown_ stays at 1. Setting
    // the captured local to false releases it.
    mgr_->WaitForShow = [&wait] { return wait; };
    mgr_->ShowIsland(data);
    RunFrames(60);
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(mgr_->island->Visible());
    wait = false;
    RunUntil([&] { return shown_ == 2; });
    EXPECT_TRUE(mgr_->island->Visible());
    EXPECT_EQ(mgr_->island->Data(), data);
}

TEST_F(AttackIslandTest, TheBackgroundBuildLeavesTheIslandOutOfSight) {
    mgr_->InitIsland(IslandWith(1));
    EXPECT_TRUE(mgr_->IsInitingIsland());
    RunUntil([&] { return !mgr_->IsInitingIsland(); });
    EXPECT_FALSE(mgr_->island->Visible());
    mgr_->InitIsland(IslandWith(1));
    // No frame runs between the start and the stop, so the flag must drop in the call itself and
    // not when the routine next wakes.
    mgr_->StopInitIsland();
    EXPECT_FALSE(mgr_->IsInitingIsland());
    mgr_->Reset();
    EXPECT_FALSE(mgr_->OnShowIslandComplete);
    EXPECT_FALSE(mgr_->BeforeHideIsland);
}

TEST_F(AttackIslandTest, TheHeadFadesInOnlyAfterAHide) {
    engine::GameObject* go = engine::GameObject::Create("Head");
    // Inactive while the parts are wired, so the animation finds its head, effect and nick set
    // when the object is switched on.
    go->SetActive(false);
    auto* anim = go->AddComponent<AttackLoadAnim>();
    anim->head = go->AddComponent<engine::ui::Image>();
    anim->headEffect = engine::GameObject::Create("Effect", &go->transform());
    anim->nick = engine::GameObject::Create("Nick", &go->transform());
    go->SetActive(true);
    EXPECT_FALSE(anim->headEffect->activeSelf());
    // With no hide before it, a show has nothing to fade: alpha is 1 at once and the effect stays
    // off.
    anim->OnShowInfo();
    EXPECT_FLOAT_EQ(anim->head->color().a, 1);
    EXPECT_FALSE(anim->headEffect->activeSelf());
    anim->OnHideInfo();
    EXPECT_FLOAT_EQ(anim->head->color().a, 0);
    EXPECT_FALSE(anim->nick->activeSelf());
    // After the hide the effect and the nick come on immediately, while the head's alpha needs
    // frames to climb from 0 to 1.
    anim->OnShowInfo();
    EXPECT_TRUE(anim->headEffect->activeSelf());
    EXPECT_TRUE(anim->nick->activeSelf());
    RunFrames(100);  // over a second at the fixed frame rate
    EXPECT_FLOAT_EQ(anim->head->color().a, 1);
    engine::Destroy(go);
}

}  // namespace
}  // namespace game::attack::test
