#pragma once
// The passage tests' set-up: the asset layer with the passage's windows and cut-scenes
// packed beside islands 1 and 2 (island 3 and the islands' window bundles on the
// loopback bundle CDN), the window manager on a game canvas, the game states
// and task queue, a camera rig whose moves take `seconds` of game time, a navigation on
// the build page, the map's IIsland answering the passage's flag, and the player on
// island 1 of 3.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/map/IFindIslandPassage.h"
#include "features/map/MapServices.h"
#include "features/slot/tests/WheelOrBuildPage.h"
#include "interface.pb.h"
#include "screens/island/PassagePrefabs.h"
#include "screens/island/tests/NamesHost.h"
#include "screens/map/MapScreens.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IIsland.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"
#include "ui/tests/HeldPlayer.h"

namespace game::island::test {

using nlohmann::json;

// A rig whose moves take `seconds` of game time; each play is recorded with its start.
class TimedRig final : public game::test::IdleCamera {
public:
    TimedRig() { status = CameraStatus::Build; }
    bool IsPlaying() const override { return playing; }
    engine::Routine Play(CameraStatus s, std::any, std::function<void()> callback) override {
        plays.emplace_back(engine::Time::timeAsDouble(), s);
        playing = true;
        if (seconds > 0) co_await engine::Seconds{static_cast<float>(seconds)};
        status = s;
        playing = false;
        if (callback) callback();
    }
    std::vector<CameraStatus> Statuses() const {
        std::vector<CameraStatus> out;
        for (const auto& [time, s] : plays) out.push_back(s);
        return out;
    }
    std::vector<std::pair<double, CameraStatus>> plays;
    double seconds = 0.5;
    bool playing = false;
};

inline json Entry(const std::string& name, const std::string& path) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", path}};
}

class PassageTest : public game::test::AssetsTest {
protected:
    // What the devserver's island bundles hold does not matter here: a bundle that loads.
    static json IslandBundle(const std::string& name) {
        return game::test::Bundle(name, {game::test::TextEntry("Config", "{}")});
    }
    // The bundles every test packs; `skip` leaves some out (a missing asset).
    std::vector<json> Bundles(const std::set<std::string>& skip = {}) {
        json newIsland = json::array();
        for (const auto& [name, path] :
             std::vector<std::pair<std::string, std::string>>{{"UINewIsland", "NewIsland/UINewIsland"},
                                                              {"UI_NewIslandProgress", "NewIsland/UI_NewIslandProgress"},
                                                              {"NewIslandEffect", "NewIsland/NewIslandEffect"},
                                                              {"Seagull", "NewIsland/Seagull"}})
            if (!skip.count(path)) newIsland.push_back(Entry(name, path));
        json clouds = json::array();
        for (const auto& [name, path] : std::vector<std::pair<std::string, std::string>>{
                 {"SkyCloud", "Cloud/SkyCloud"}, {"CloudOpen", "Cloud/CloudOpen"}})
            if (!skip.count(path)) clouds.push_back(Entry(name, path));
        std::vector<json> out = {game::test::Bundle("assets/common", json::array()),
                                 game::test::Bundle("assets/newisland", newIsland, {"assets/common"}),
                                 game::test::Bundle("assets/cloud", clouds, {"assets/common"}),
                                 game::test::Bundle("assets/planetupgrade",
                                                    {Entry("UIRushIslandRewardPanel", "PlanetUpgrade/UIRushIslandRewardPanel")},
                                                    {"assets/common"})};
        for (int id = 1; id <= 2; ++id)
            if (!skip.count("island_" + std::to_string(id))) out.push_back(IslandBundle("island_" + std::to_string(id)));
        return out;
    }

    void SetUp() override {
        AssetsTest::SetUp();
        RegisterSharedWindowPrefabs();
        RegisterPassagePrefabs();
        game::test::InstallPopupCurves();
        player_.Hold(std::make_shared<UserData>(), std::make_shared<IslandData>());
        Global::userData->maxIslandId = 3;
        Global::islandData->islandId = 1;
        Global::IsHideShareEntry = false;
        rig_ = engine::GameObject::Create("Camera")->AddComponent<TimedRig>();
        Global::set_Camera(rig_);
        navigation_.onWheel = false;
        Services::Provide<INavigation>(navigation_, this);
        Services::Provide<IBuildHost>(host_, this);
        map::ProvideMapServices(this);
        map::ProvideWorldMap(this);

        windows_ = game::test::MakeWindowManager();
        controller_ = engine::GameObject::Create("GameController");
        states_ = game::test::AddGameStates(*controller_);
        tasks_ = controller_->AddComponent<TaskManager>();
        game::test::MakeGameCanvas();
        mgr_ = controller_->AddComponent<FindNewIslandMgr>();
        // The content is on from the game's start.
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
        Services::Provide<map::IFindIslandPassage>(passage_, this);
        for (const EventName& name : {EventNames::BuildEffect, EventNames::HideNewIslandPanel, EventNames::NewIsland}) {
            counters_.push_back(std::make_unique<Counter>(Counter{name, &events_}));
            EventCenter::AddListener(name, EventCenter::SignalListener(counters_.back().get(), &Counter::On), this);
        }
    }

    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        Services::Remove<map::IFindIslandPassage>();
        if (map::UIMapAerialViewNew::Instance()) engine::Destroy(&map::UIMapAerialViewNew::Instance()->gameObject());
        engine().RunFrame();
        Global::set_Camera(nullptr);
        player_.Restore();
        Global::IsHideShareEntry = false;
        AssetsTest::TearDown();
    }

    struct Counter {
        std::string name;
        std::map<std::string, int>* counts;
        void On() { (*counts)[name] += 1; }
    };

    // Packs the bundles; the islands' window bundles come from the loopback bundle CDN,
    // as the language resources list them.
    void PackAll(const std::set<std::string>& skip = {}) {
        Pack(Bundles(skip));
        LoadManifest();
        StartCdn();
        std::vector<json> ui = {IslandBundle("island_3")};
        for (int id = 1; id <= 3; ++id) ui.push_back(IslandBundle("ui_island_" + std::to_string(id)));
        WriteCdn(ui);
    }

    // A Next answer for island 2: its buildings at level 0, the reward bundles given.
    static std::shared_ptr<pb::PlanetOperationRsp> Next(int rewards = 1, bool withExtra = true, bool isMark = false) {
        auto rsp = std::make_shared<pb::PlanetOperationRsp>();
        rsp->set_operation(pb::OperationNext);
        rsp->mutable_planetinfo()->set_planet(2);
        for (std::uint32_t i = 1; i <= 5; ++i) {
            auto* b = rsp->mutable_planetinfo()->add_buildings();
            b->set_index(i);
            b->set_level(0);
        }
        if (withExtra) {
            rsp->mutable_extra()->set_ismark(isMark);
            for (int i = 0; i < rewards; ++i) {
                auto* item = rsp->mutable_extra()->add_reward()->add_reward();
                item->set_type("money");
                item->set_num(1000 * (i + 1));
            }
        }
        return rsp;
    }

    UIWin* Window(WinID id) const {
        UIWin* win = windows_->GetWinInstance(id);
        return win && win->IsOpened() ? win : nullptr;
    }
    // Runs until the new-island window is open.
    UIWin* RunToNewIslandWindow(int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames && !Window(WinID::UINewIsland); ++i) engine().RunFrame();
        return Window(WinID::UINewIsland);
    }
    void RunToEnd(int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames && mgr_->IsRunning(); ++i) engine().RunFrame();
        engine().RunFrames(3);
    }
    // The game time of the first trace step named `step`; -1 when it never ran.
    double At(const std::string& step) const {
        for (const auto& [time, name] : mgr_->Trace())
            if (name == step) return time;
        return -1;
    }
    bool Traced(const std::string& step) const { return At(step) >= 0; }
    int Events(const std::string& event) const {
        auto it = events_.find(event);
        return it == events_.end() ? 0 : it->second;
    }
    // Every hold the passage takes is back.
    void ExpectReleased() {
        EXPECT_FALSE(mgr_->IsRunning());
        EXPECT_FALSE(mgr_->IsPlayingFindIsland());
        EXPECT_TRUE(states_->ContentEnabled().Value());
        EXPECT_TRUE(states_->InputEnabled().Value());
        EXPECT_TRUE(states_->UnderPopupEnabled().Value());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mgr_->CutScene(i), nullptr) << i;
    }

    game::test::HeldPlayer player_;
    game::test::PlayedSounds sounds_;
    game::test::WheelOrBuildPage navigation_;
    NamesHost host_;
    TimedRig* rig_ = nullptr;
    UIManager* windows_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    GameStateMgr* states_ = nullptr;
    TaskManager* tasks_ = nullptr;
    FindNewIslandMgr* mgr_ = nullptr;
    std::map<std::string, int> events_;
    std::vector<std::unique_ptr<Counter>> counters_;
    // The passage's flag, as the client hands it to the map.
    struct Passage final : map::IFindIslandPassage {
        bool IsPlayingFindIsland() override {
            auto* passage = FindNewIslandMgr::Instance();
            return passage && passage->IsPlayingFindIsland();
        }
    } passage_;
};

}  // namespace game::island::test
