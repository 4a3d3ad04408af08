/*
 * Sets up the attack on top of the raid fixture and gives the tests their steps. SetUp provides
 * guide, pets, islands and tip texts, then adds the two managers. StartAttack, WaitForResult and
 * Confirm run frames until the status they need is reached, while Choose only raises the click
 * event and leaves the waiting to the test.
 */
#include "screens/attack/tests/controller/AttackFlowFixture.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"

namespace game::attack::test {

// Notes the point for the test, then hands the steps to the base routine, so the attack still gets
// them and can go on.
engine::Routine FlowPets::UseEelSkill(engine::Vector3 pos, AttackEelSteps steps) {
    eelAt.push_back(pos);
    engine::Routine strike = IAttackPets::UseEelSkill(pos, std::move(steps));
    co_await std::move(strike);
}

// The random target's buildings 1 and 3 are at level 4 and the others at 3, and tests count on
// that. Friends come without building levels, revenges with five.
pb::SlotFireInfo FireInfo(UserId defaultUid, const std::vector<std::int64_t>& friends,
                          const std::vector<std::int64_t>& revenges, std::uint32_t multiple) {
    pb::SlotFireInfo info;
    *info.mutable_fire()->mutable_target()->mutable_profile() = Profile(30010, "Randolph", 1, {3, 4, 3, 4, 3});
    for (UserId uid : friends) {
        pb::SlotFirePlayEntry& entry = *info.add_friends()->mutable_target();
        *entry.mutable_profile() = Profile(uid, "Friend " + std::to_string(uid), 1, {});
    }
    for (UserId uid : revenges) {
        pb::SlotFirePlayEntry& entry = *info.add_revenges()->mutable_target();
        *entry.mutable_profile() = Profile(uid, "Foe " + std::to_string(uid), 1, {3, 3, 3, 3, 3});
    }
    info.set_defaultuid(defaultUid);
    info.set_multiple(multiple);
    return info;
}

AttackFlowTest::AttackFlowTest() = default;
AttackFlowTest::~AttackFlowTest() = default;

void AttackFlowTest::SetUp() {
    RaidTest::SetUp();
    // The services are provided before the managers are added, so they are in place from the
    // managers' first frame.
    Services::Provide<IGuide>(guide_, this);
    Services::Provide<IAttackPets>(pets_, this);
    Services::Provide<IIslandConfigs>(islands_, this);
    texts_["Toptip.targetBuildingDestroy"] = "that building is down";
    texts_["Toptip.targetBuildingDestroyAndNoBuilding"] = "nothing left standing";
    texts_["AttackTarget.FriendChanged"] = "no longer a friend";
    shots_ = managers_->AddComponent<AttackMgr>();
    attack_ = managers_->AddComponent<AttackController>();
    RunFrames(1);
}

void AttackFlowTest::TearDown() {
    AttackTargetPanel::Destroy();
    RaidTest::TearDown();
}

void AttackFlowTest::RegisterPrefabs() { RaidTest::RegisterPrefabs(); }
void AttackFlowTest::AddBundles(std::vector<json>& bundles) const { RaidTest::AddBundles(bundles); }
std::vector<json> AttackFlowTest::ExtraBundles() const { return RaidTest::ExtraBundles(); }

// any_cast throws on another type, so pass only what was recorded from AttackStatus.
std::vector<AttackStatus> AttackFlowTest::Statuses(const std::vector<std::any>& seen) const {
    std::vector<AttackStatus> out;
    for (const auto& s : seen) out.push_back(std::any_cast<AttackStatus>(s));
    return out;
}

namespace {

// Climbs the parents and puts each name in front: a Button in a Panel under Root gives
// "Root/Panel/Button".
std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

std::string AttackFlowTest::Cover(const engine::GameObject& target) {
    const engine::ui::PressReach reach = engine::ui::ReachAt(engine::ui::ScreenCenterOf(target));
    if (reach.Reaches(target)) return {};
    return reach.hit ? PathOf(*reach.hit.get()) : std::string("nothing");
}

// A failed ASSERT returns from this helper only; the calling test goes on.
void AttackFlowTest::Tap(engine::GameObject& target) {
    ASSERT_TRUE(target.activeInHierarchy()) << PathOf(target) << " does not show";
    ASSERT_EQ(Cover(target), "") << PathOf(target) << " is covered";
    const engine::Vector2 at = engine::ui::ScreenCenterOf(target);
    engine::ui::PointerDown(at);
    engine::ui::PointerUp(at);
}

void AttackFlowTest::StartAttack(const pb::SlotFireInfo& info) {
    ASSERT_TRUE(attack_->Initialize(info));
    // Both must be there before MoveToAttack: the action manager set up and the money drop
    // created.
    RunUntil([&] { return attack_->Action()->IsInitialized() && attack_->MoneyDrop(); });
    attack_->MoveToAttack();
    RunUntil([&] { return attack_->Status() == AttackStatus::Ready; }, 6000);
    // Ready can come before the island shows, so that is waited for separately.
    RunUntil([&] { return attack_->IslandMgr()->island->Visible(); });
}

// Raises the event directly, without a button, so a test can click in a status where no button
// would take a press.
void AttackFlowTest::Choose(std::int32_t building) {
    EventCenter::Invoke(EventNames::IslandButtonClick, building);
}

ConfirmPanel* AttackFlowTest::WaitForResult() {
    RunUntil([&] { return attack_->Status() == AttackStatus::Shooted; }, 6000);
    return RaidTest::WaitForResult();
}

// Returns once the attack is Inactive again, so another StartAttack may follow.
void AttackFlowTest::Confirm() {
    ConfirmPanel* panel = WaitForResult();
    ASSERT_NE(panel, nullptr);
    panel->confirmButton->Press();
    RunUntil([&] { return attack_->Status() == AttackStatus::Inactive; }, 6000);
}

}  // namespace game::attack::test
