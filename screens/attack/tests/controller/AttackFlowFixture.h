#pragma once
// The attack's tests: the raid's fixture (packed assets, idle camera, wheel page) plus
// the shot manager and the attack controller on the managers, recorded sounds, a guide
// that may force the tutorial, and pets that may choose the eel.

#include <any>
#include <string>
#include <vector>

#include "assets/tests/PlayedSounds.h"
#include "core/IFeatureQueries.h"
#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/UserId.h"
#include "features/attack/AttackActionMgr.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/attack/AttackMgr.h"
#include "features/attack/AttackPets.h"
#include "features/attack/AttackRecords.h"
#include "screens/attack/AttackTargetPanel.h"
#include "screens/attack/tests/raid/RaidFixture.h"
#include "features/island/scene/RaidPieces.h"
#include "state/IGuide.h"
#include "ui/tests/TestGuide.h"

namespace game::attack::test {

// A forced guide by id 11 (the novice attack) when told.
class FlowGuide final : public game::test::TestGuide {
public:
    FlowGuide() { otherForcedGuide = false; }
    bool IsForceGuideingById(int id) override { return novice && id == 11; }
    bool novice = false;
};

class FlowPets final : public IAttackPets {
public:
    bool IsUsingAnyPet() override { return eel; }
    bool IsPlayingEffect() override { return false; }
    bool IsUsingPet(int id) override { return eel && id == ElectricEelId; }
    void ShowSkills(bool attackPets) override { shows.push_back(attackPets); }
    void HideSkills() override { ++hides; }
    void CleanUsing() override { ++cleans; }
    engine::Routine UseEelSkill(engine::Vector3 pos, AttackEelSteps steps) override;
    bool eel = false;
    std::vector<bool> shows;
    int hides = 0;
    int cleans = 0;
    std::vector<engine::Vector3> eelAt;
};

// Every island has five buildings up to level 5; a building's price grows with its
// index and level.
class FlowIslands final : public IIslandConfigs {
public:
    class Config final : public IIslandConfig {
    public:
        std::int32_t BuildingNum() const override { return 5; }
        std::int32_t BuildingMaxLevel() const override { return 5; }
        std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool) const override {
            return 100 * (index + 1) * level;
        }
        Discount DiscountCfg() const override { return {}; }
    };
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int) override { return std::make_shared<Config>(); }
};

// The spin's fire information: a random target (uid 30010, island 1 with five
// buildings), the friends and revenges given, the default uid and the multiple.
pb::SlotFireInfo FireInfo(UserId defaultUid = 0, const std::vector<std::int64_t>& friends = {},
                          const std::vector<std::int64_t>& revenges = {}, std::uint32_t multiple = 1);

class AttackFlowTest : public RaidTest {
protected:
    // Out of line (AttackFlowFixture.cpp): the chain of base fixtures' set-ups compiles
    // once, not in every test file.
    AttackFlowTest();
    ~AttackFlowTest() override;
    void SetUp() override;
    void TearDown() override;
    // The bases' hooks, out of line too: a test file's vtables would otherwise emit them.
    void RegisterPrefabs() override;
    void AddBundles(std::vector<json>& bundles) const override;
    std::vector<json> ExtraBundles() const override;

    std::vector<AttackStatus> Statuses(const std::vector<std::any>& seen) const;
    // Empty when a finger at the object's centre would press it, else the path of what it
    // would press there ("nothing" when nothing takes the pointer).
    static std::string Cover(const engine::GameObject& target);
    // A press and release at the object's centre, through the pointer as a finger's, once
    // the object shows and is what the finger would hit.
    static void Tap(engine::GameObject& target);
    // Initialize and MoveToAttack, run until the player may choose a building.
    void StartAttack(const pb::SlotFireInfo& info = FireInfo());
    void Choose(std::int32_t building);
    ConfirmPanel* WaitForResult();
    void Confirm();

    game::test::PlayedSounds sounds_;
    FlowGuide guide_;
    FlowPets pets_;
    FlowIslands islands_;
    AttackMgr* shots_ = nullptr;
    AttackController* attack_ = nullptr;
};

}  // namespace game::attack::test
