#pragma once
// The raid's fixture with its overlays: their code-built assets in the view's and the
// windows' bundles, and the overlay service the client provides. The windows' bundle
// holds the overlays and the plain test windows; a test serves it again with its own.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/events/bossraid/tests/BossRaidFixture.h"
#include "screens/events/bossraid/DungeonOverlayPrefabs.h"
#include "screens/events/bossraid/DungeonOverlayService.h"
#include "screens/events/bossraid/UIDungeonBattle.h"
#include "screens/events/bossraid/UIDungeonOverlays.h"

namespace game::test {

class RaidScreensTest : public BossRaidTest {
protected:
    void SetUp() override {
        BossRaidTest::SetUp();
        dungeon::RegisterDungeonOverlayPrefabs();
        dungeon::ProvideDungeonOverlays(this);
        Serve(dungeon::DungeonSceneManager::DungeonPath,
              {{"Dungeon", dungeon::DungeonSceneManager::DungeonPath},
               {"Perfect", dungeon::DungeonSceneManager::PerfectPath},
               {"BossWeakEffect", dungeon::DungeonSceneManager::BossWeakEffectPath},
               {"UI_DungeonMain", dungeon::UIDungeonMain::DungeonMainUIPath}});
        ServeWindows(
            WinID::UIDungeonFailed, {},
            {WinID::UIDungeonReward, WinID::UIDungeonFriendList, WinID::UIDungeonFailed, WinID::UIDungeonRewardList});
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        BossRaidTest::TearDown();
    }

    // The "boss" scene offered as a share (no advert to load), its subsidies loaded.
    SceneSubsidyMgr* OfferBossSubsidy() {
        const nlohmann::json scene = {
            {"popCount", 0}, {"rewardCount", 0}, {"ad", 0}, {"share", 1},
            {"cfg", {{"id", 7}, {"name", "boss"}, {"adValue", 0}, {"shareValue", 1}, {"popLimit", 5}, {"rewardLimit", 5},
                     {"rewardList", nlohmann::json::array({{{"type", "summon"}, {"num", 1}}})}}}};
        EXPECT_EQ(PostDev("/dev/ads/scenes", nlohmann::json{{"auth", 0}, {"list", {scene}}}.dump()), 200);
        auto* subsidies = managers_->AddComponent<SceneSubsidyMgr>();
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        RunUntil([&] { return !subsidies->IsRequestingData(); });
        return subsidies;
    }

    // The windows' bundle served again, at the path of `servedAs`: the overlays, then each of
    // `own` from its code-built asset and each of `plain` as the plain test window.
    void ServeWindows(WinID servedAs, std::initializer_list<WinID> own, std::initializer_list<WinID> plain = {}) {
        std::vector<std::pair<std::string, std::string>> windows = OverlayEntries();
        const auto add = [&](WinID id, bool fromItsAsset) {
            const std::string path = *WinConfig::GetPath(id);
            windows.emplace_back(path.substr(path.rfind('/') + 1),
                                 fromItsAsset ? path : std::string("Test/DungeonWindow"));
        };
        for (WinID id : own) add(id, true);
        for (WinID id : plain) add(id, false);
        Serve(*WinConfig::GetPath(servedAs), windows);
    }

    // The overlays' entries of the windows' bundle.
    static std::vector<std::pair<std::string, std::string>> OverlayEntries() {
        return {{"UI_DungeonExit", dungeon::UIDungeonExit::DungeonExitUIPath},
                {"UI_DungeonBattle", dungeon::UIDungeonBattle::DungeonBattleUIPath},
                {"UI_DungeonFriendDamageItem", dungeon::UIDungeonBattle::DamageItemPath}};
    }
};

}  // namespace game::test
