#pragma once
// Smash eggs against the devserver on the virtual clock: the wheel event's fixture (the
// configuration CDN, a spin-page camera, the bet table) with the events' dispatcher, the
// window manager (no window asset is packed, so each opening logs its failure by name),
// the collection fly's icon cache in a common bundle made here (so hammers really fly)
// and the manager on the game controller. The run is posted to the devserver per test.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "assets/SpriteCache.h"
#include "assets/TopTip.h"
#include "core/LanguageController.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "ui/WindowManager.h"

namespace game::test {

using Rows = nlohmann::json;

inline Rows Prize(const char* type, int num) { return {{"type", type}, {"num", num}}; }

// Three levels (the second special) on lists 11, 12, 13 of three prizes each; hammers
// from attacks (2, damaging 5) and "score" results (1), an energy rule not in force.
inline std::map<std::string, Rows> SmashEggsTables() {
    Rows loot = Rows::array();
    const Rows lists[] = {{Prize("money", 1000), Prize("tili", 5), Prize("money", 500)},
                          {Prize("diamond", 10), Prize("money", 2000), Prize("tili", 10)},
                          {Prize("money", 5000), Prize("diamond", 20), Prize("tili", 20)}};
    for (int i = 0; i < 3; ++i)
        for (const Rows& prize : lists[i]) loot.push_back({{"lootID", 11 + i}, {"rewards", prize}});
    return {{"GuessEvent.bytes", Rows::array({{{"id", 5}, {"score", 1}, {"online", 1}, {"group", "score"}},
                                              {{"id", 6}, {"score", 2}, {"online", 1}, {"group", "fire"}},
                                              {{"id", 1}, {"score", 5}, {"online", 1}, {"group", "fire"}},
                                              {{"id", 8}, {"score", 3}, {"online", 0}, {"group", "tili"}}})},
            {"GuessLevels.bytes", Rows::array({{{"ID", 1}, {"lootID", {11}}},
                                               {{"ID", 2}, {"special", 1}, {"lootID", {12}}},
                                               {{"ID", 3}, {"lootID", {13}}}})},
            {"GuessLoot.bytes", loot}};
}

// The devserver's run: the state given, the tables' prize lists, opens dealt in order.
inline Rows SmashRun(Rows state = Rows::object(), Rows opens = Rows::array({0}), Rows balances = {{"diamond", 50}}) {
    Rows base = {{"Round", 1}, {"Level", 1}, {"Status", 0}, {"CurTicket", 0}, {"NeedTicket", 20},
                 {"NextReviveType", 0}, {"NextReviveNum", 10}, {"TotalReward", Rows::array()}};
    base.update(state);
    return {{"state", base},
            {"levels", {{Prize("money", 1000), Prize("tili", 5), Prize("money", 500)},
                        {Prize("diamond", 10), Prize("money", 2000), Prize("tili", 10)},
                        {Prize("money", 5000), Prize("diamond", 20), Prize("tili", 20)}}},
            {"opens", std::move(opens)},
            {"revives", Rows::array({{{"type", 0}, {"num", 10}}})},
            {"balances", std::move(balances)}};
}

class SmashEggsTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        PackFlyIcon();
        EventDispatch::Provide(&dispatchOwner_);
        ui_ = managers_->AddComponent<UIManager>();
        eggs_ = managers_->AddComponent<smasheggs::SmashEggsMgr>();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"SmashEggs.Revive.ReviveSucc", "SmashEggs.Revive.ReviveFail",
                                "SmashEggs.ActivityWillExpireTips"})
            texts[key] = key;
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        Services::RemoveAllFor(&dispatchOwner_);
        engine().RunFrame();
        WheelTest::TearDown();
    }

    // The icon cache the fly takes its icons from, with one for smash eggs.
    static void PackFlyIcon() {
        using activity::WheelCollectionAnimMgr;
        engine::assets::PrefabRegistry::Register(
            WheelCollectionAnimMgr::IconCachePath, [](engine::GameObject& root, const nlohmann::json&) {
                root.AddComponent<SpriteCache>()->resources.push_back(
                    {activity::ActivityName::SmashEggs,
                     engine::assets::Sprite::Create(nullptr, engine::Rect{0, 0, 64, 64}, engine::Vector2{0.5f, 0.5f})});
            });
        engine::assets::BundleSource source;
        source.name = "assets/common";
        source.assets.push_back(
            {"WheelCollectionAnimIcons", engine::assets::AssetKind::Prefab, WheelCollectionAnimMgr::IconCachePath, {}});
        AssetBundleManager::SetLoadedAssetBundles(
            source.name, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    }

    // Tables and run in place, the event listed and its tables and state in.
    void StartEvent(const Rows& run, std::int64_t end = 3600) {
        PublishTables(SmashEggsTables());
        ASSERT_EQ(PostDev("/dev/smasheggs/state", run.dump()), 200);
        Rows row = RowJson({.id = "guess", .location = "1", .endTime = end});
        row["needShowRemainTime"] = 1;
        ASSERT_EQ(PostDev("/dev/activity/list", Rows::array({row}).dump()), 200);
        Load();
        RunUntil([&] { return eggs_->ConfigStatus() == smasheggs::RequestDataStatus::Back && Calls(360800) > 0; });
        engine().RunFrames(30);
    }
    // Another run on the devserver, its state taken (the tables stay as loaded).
    void NextRun(const Rows& run) {
        ASSERT_EQ(PostDev("/dev/smasheggs/state", run.dump()), 200);
        Run(eggs_->RequestInfo());
    }
    smasheggs::SmashEggsData& Data() { return eggs_->GetSmashEggsData(); }
    Rows DevState() { return Rows::parse(GetDev("/dev/smasheggs/state")); }
    int Calls(int cmd) { return static_cast<int>(DevCallsOf("smasheggs", cmd).size()); }
    void Run(engine::Routine routine, int maxFrames = 6000) {
        engine::RoutineHandle run = CoroutineProxy::Start(std::move(routine));
        RunUntil([&] { return !run.IsRunning(); }, maxFrames);
    }
    int TipShown(const std::string& text) {
        int n = 0;
        for (const ShownTip& tip : TopTip::ShownLog()) n += tip.message == text;
        return n;
    }
    int OpenAttempts(const std::string& winName) const {
        int n = 0;
        for (const std::string& line : errors_)
            if (line.find("Load win resource fail with id = " + winName + ",") != std::string::npos) ++n;
        return n;
    }

    const int dispatchOwner_ = 0;
    UIManager* ui_ = nullptr;
    smasheggs::SmashEggsMgr* eggs_ = nullptr;
};

}  // namespace game::test
