#pragma once
// The boss raid against the devserver on the virtual clock: the events' fixture with the
// window manager, the manager on the game controller, the battle view's bundle and the
// event's windows (plain test windows) on a loopback CDN, and the raid posted to the
// devserver; no overlays (the screens' tests add them). Push frames the devserver sent
// are handed to the push dispatch as the push client would.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/LanguageController.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/tests/TempDir.h"
#include "features/events/bossraid/DungeonAttackController.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonPrefabs.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/events/bossraid/DungeonDialog.h"
#include "features/events/common/tests/EventFixture.h"
#include "net/PushDispatch.h"
#include "core/CdnFetch.h"
#include "tools/devserver/BundleCdn.h"
#include "ui/Popup.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::test {

// A window of the event as a plain window: what opened it is all the tests look at.
class DungeonTestWin : public UIWin {
public:
    void OnOpen(const std::any& openParams) override { lastParams = openParams; }
    std::any lastParams;
};

inline nlohmann::json RaidJson() {
    return {{"entrance", {{"attack_num", 10}, {"summon_num", 1}, {"call_limit", 1}, {"get_call_time", 3600},
                          {"platFriend", "1,101"}}},
            {"shells", 10},
            {"summons", 1},
            {"free", 1},
            {"boss", {{"hp", 260}, {"remain_time", 3600}}},
            {"companion", {{"uid", "0"}, {"name", "Octo"},
                           {"shots", {{{"after", 1}, {"damage", 40}}, {{"after", 2}, {"damage", 40}}}}}},
            {"others", {{"f1001", {{"uid", 1001}, {"hp", 5000}, {"remain_hp", 3200}, {"remain_time", 7200},
                                   {"player_list", {{{"uid", "1001"}, {"name", "Ann"}, {"damage", 1800}}}}}}}}};
}

class BossRaidTest : public EventTest {
protected:
    using Stage = dungeon::DungeonStage;

    void SetUp() override {
        EventTest::SetUp();
        engine::assets::PrefabRegistry::Register("Test/DungeonWindow", [](engine::GameObject& root, const nlohmann::json&) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<DungeonTestWin>();
        });
        dungeon::RegisterDungeonPrefabs();
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.string()});
        // Frames wait for the bundles in flight too, not only for the requests: a window's
        // bundle must not lose a race with the frame count on a busy machine.
        cdnSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
        Serve(dungeon::DungeonSceneManager::DungeonPath,
              {{"Dungeon", dungeon::DungeonSceneManager::DungeonPath},
               {"Perfect", dungeon::DungeonSceneManager::PerfectPath},
               {"BossWeakEffect", dungeon::DungeonSceneManager::BossWeakEffectPath}});
        std::vector<std::pair<std::string, std::string>> windows;
        for (WinID id : {WinID::UIDungeonReward, WinID::UIDungeonFriendList, WinID::UIDungeonFailed,
                         WinID::UIDungeonRewardList}) {
            const std::string path = *WinConfig::GetPath(id);
            windows.emplace_back(path.substr(path.rfind('/') + 1), "Test/DungeonWindow");
        }
        Serve(*WinConfig::GetPath(WinID::UIDungeonFailed), windows);
        managers_->AddComponent<GameAssets>();
        managers_->AddComponent<PopupMgr>();
        ui_ = managers_->AddComponent<UIManager>();
        mgr_ = managers_->AddComponent<dungeon::DungeonMgr>();
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["UI.Dungeon.BossName"] = "Kraken";
        texts["UI.Dungeon.Battle.CompleteAndReward"] = "UI.Dungeon.Battle.CompleteAndReward";
        texts["E.E_DUNGEON_ATTACK_BOSS_DIE"] = "{0} is already down";
        ASSERT_EQ(PostDev("/dev/dungeon/state", RaidJson().dump()), 200);
    }
    void TearDown() override {
        dungeon::DungeonSceneManager::UnloadResource();
        engine().RunFrame();
        engine().RemoveSettler(cdnSettler_);
        EventTest::TearDown();
    }

    // A bundle of prefab entries at the bundle the path's directory names.
    void Serve(const std::string& path, const std::vector<std::pair<std::string, std::string>>& prefabs) {
        std::string bundle;
        ASSERT_TRUE(GameAssetRequest::ParseDynamicPath(path, bundle));
        engine::assets::BundleSource source;
        source.name = bundle;
        for (const auto& [name, prefab] : prefabs)
            source.assets.push_back({name, engine::assets::AssetKind::Prefab, prefab, {}});
        const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
        // A bundle served again is a new file: a download the first one started (the
        // module pre-download at the raid's start) must not stand for the second.
        const std::string file = bundle + "-v" + std::to_string(++served_);
        std::ofstream(cdnDir_ / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        AssetBundleManager::SetUrl(bundle, cdn_->Url(file));
    }

    // Entering a battle loads its bundles off the frame loop: on a busy machine that takes
    // more fast frames than the activity fixture allows, so the raid's waits are longer.
    template <class P>
    void RunUntil(P done, int maxFrames = 60000) {
        EventTest::RunUntil(done, maxFrames);
    }
    void Enter(std::int32_t type = 0) {
        Run(mgr_->EnterDungeon(type));
        RunUntil([&] { return mgr_->IsStage(Stage::NotInBattle); });
    }
    dungeon::DungeonSceneManager* View() { return dungeon::DungeonSceneManager::Instance(); }
    dungeon::DungeonAttackController* Cannon() {
        return View() ? View()->gameObject().GetComponentInChildren<dungeon::DungeonAttackController>(true) : nullptr;
    }
    void Summon() {
        mgr_->CreateBattle();
        // Until the cannon shows, so its button can be pressed.
        RunUntil([&] { return mgr_->IsStage(Stage::InMyBattle) && View() && View()->bossCtrl &&
                              View()->bossCtrl->IsStatus(dungeon::BossStatus::Fly) && Cannon() &&
                              Cannon()->isActiveAndEnabled(); });
    }
    // Holds the cannon's button for `seconds` and lets go; waits for the burst.
    void HeldShot(float seconds) {
        dungeon::DungeonAttackController* cannon = Cannon();
        ASSERT_NE(cannon, nullptr);
        cannon->Handle();
        engine().RunFor(seconds);
        cannon->PointUp();
        RunUntil([&] { return !cannon->onShoot; });
    }

    nlohmann::json Calls() { return nlohmann::json::parse(GetDev("/dev/dungeon/calls")); }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const auto& call : Calls()) paths.push_back(call.value("path", ""));
        return paths;
    }
    int CountOf(const std::string& path) {
        int n = 0;
        for (const std::string& p : Paths()) n += p == path;
        return n;
    }
    // Hands every frame the devserver pushed since the last call to the push dispatch.
    int DeliverPushes() {
        const nlohmann::json frames = nlohmann::json::parse(GetDev("/dev/dungeon/pushes"));
        int n = 0;
        for (std::size_t i = delivered_; i < frames.size(); ++i, ++n) PushDispatch::Dispatch(Json::parse(frames[i].dump()));
        delivered_ = frames.size();
        return n;
    }
    void Script(const std::string& path, int ret, int times = 1) {
        ASSERT_EQ(PostDev("/dev/dungeon/ret", nlohmann::json{{"path", path}, {"ret", ret}, {"times", times}}.dump()), 200);
    }

    engine::test::TempDir cdnDir_{"dungeon-cdn"};
    std::unique_ptr<devserver::BundleCdn> cdn_;
    int cdnSettler_ = 0;
    int served_ = 0;
    UIManager* ui_ = nullptr;
    dungeon::DungeonMgr* mgr_ = nullptr;
    std::size_t delivered_ = 0;
};

}  // namespace game::test
