#pragma once
// Set-up for the HUD, side menu, assistant and jump helper: the asset layer's fixture
// with the side menu and assistant packed, the game states, the window manager and a
// game canvas, and recording fakes for the sounds, texts, navigation, guide, activities,
// fly targets and the camera rig.

#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/IActivity.h"
#include "assets/IFucUnlock.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "features/main/IFlyTargets.h"
#include "screens/main/HudPrefabs.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/TestGuide.h"
#include "ui/tests/TestPages.h"
#include "ui/tests/UiLayerReset.h"
#include "ui/tests/ShownActivities.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {

class LockedFeatures final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view id, bool showLock) override {
        const bool open = !locked.count(std::string(id));
        if (!open && showLock) lockShown.push_back(std::string(id));
        return open;
    }
    std::set<std::string> locked;
    std::vector<std::string> lockShown;
};

class RecordingFlyTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string& key, engine::Transform* t, std::function<void()>) override {
        targets[key] = t;
    }
    std::map<std::string, engine::Transform*> targets;
};

// A rig whose moves take `seconds` of game time.
class SlowRig final : public IdleCamera {
public:
    SlowRig() { status = CameraStatus::Wheel; }
    bool IsPlaying() const override { return playing; }
    engine::Routine Play(CameraStatus s, std::any, std::function<void()> callback) override {
        plays.push_back(static_cast<int>(s));
        playing = true;
        if (seconds > 0) co_await engine::Seconds{seconds};
        status = s;
        playing = false;
        EventCenter::Invoke(EventNames::CameraStatus, s);
        if (callback) callback();
    }
    std::vector<int> plays;
    double seconds = 0;
    bool playing = false;
};

inline json HudPrefabEntry(const std::string& name, const std::string& path) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", path}};
}

class HudTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterSharedWindowPrefabs();
        RegisterHudPrefabs();
        InstallPopupCurves();
        Pack({Bundle("assets/common", json::array()),
              Bundle("assets/ui", {HudPrefabEntry("UIMenu", "UI/UIMenu")}, {"assets/common"}),
              Bundle("assets/sharkassistantui", {HudPrefabEntry("UI_Assistant", "SharkAssistantUI/UI_Assistant")},
                     {"assets/common"})});
        LoadManifest();
        player_.Hold(user_, island_);
        Global::gameStatus = GameStatus::Playing;
        rig_ = engine::GameObject::Create("Camera")->AddComponent<SlowRig>();
        Global::set_Camera(rig_);
        Services::Provide<INavigation>(navigation_, this);
        Services::Provide<IGuide>(guide_, this);
        Services::Provide<IFucUnlock>(unlock_, this);
        Services::Provide<IActivity>(activities_, this);
        Services::Provide<IFlyTargets>(fly_, this);

        manager_ = MakeWindowManager();
        controller_ = engine::GameObject::Create("GameController");
        states_ = AddGameStates(*controller_);
        controller_->AddComponent<TaskManager>();

        MakeGameCanvas();
    }

    void TearDown() override {
        Global::set_Camera(nullptr);
        player_.Restore();
        AssetsTest::TearDown();
    }

    // A copy of a registered prefab, active, after its first frame.
    engine::GameObject* Make(const char* path, const char* name) {
        std::string error;
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(path, name, json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        if (!tpl) return nullptr;
        engine::GameObject* go = engine::Instantiate(*tpl);
        go->SetActive(true);
        engine().RunFrame();
        return go;
    }

    bool InputEnabled() const { return states_->InputEnabled().Value(); }

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    HeldPlayer player_;
    PlayedSounds sounds_;
    TestPages navigation_;
    TestGuide guide_;
    LockedFeatures unlock_;
    ShownActivities activities_;
    RecordingFlyTargets fly_;
    SlowRig* rig_ = nullptr;
    UIManager* manager_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    GameStateMgr* states_ = nullptr;
};

}  // namespace game::test
