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
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

class PageNavigation final : public INavigation {
public:
    bool IsOnWheelPage() override { return page == NavigationPageIndex::Wheel; }
    bool IsOnBuildPage() override { return page == NavigationPageIndex::Build; }
    NavigationPageIndex CurrentPageIndex() override { return page; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType) override {
        page = index;
        jumps.push_back(static_cast<int>(index));
    }
    void ShowNaviationPage(bool, bool) override {}
    NavigationPageIndex page = NavigationPageIndex::Wheel;
    std::vector<int> jumps;
};

class LockGuide final : public IGuide {
public:
    bool IsGuidingIncludeOptional() override { return false; }
    bool IsNotNoviceGuideing() override { return true; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID id, engine::Transform* t, GuideTargetType) override {
        targets[static_cast<int>(id)] = t;
    }
    std::map<int, engine::Transform*> targets;
};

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

class ShownActivities final : public IActivity {
public:
    bool HasActivity(std::string_view id) override { return shown.count(std::string(id)) > 0; }
    bool IsActivityShow(std::string_view id, bool) override { return shown.count(std::string(id)) > 0; }
    std::set<std::string> shown;
};

class RecordingFlyTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string& key, engine::Transform* t, std::function<void()>) override {
        targets[key] = t;
    }
    std::map<std::string, engine::Transform*> targets;
};

// A rig whose moves take `seconds` of game time.
class SlowRig final : public GameCamera {
public:
    CameraStatus Status() const override { return status; }
    CloudManage* Cloud() const override { return nullptr; }
    bool IsPlaying() const override { return playing; }
    bool IsShaking() const override { return false; }
    engine::Camera* CameraComponent() const override { return nullptr; }
    engine::Camera* GetCamera(int) const override { return nullptr; }
    engine::Routine Play(CameraStatus s, std::any, std::function<void()> callback) override {
        plays.push_back(static_cast<int>(s));
        playing = true;
        if (seconds > 0) co_await engine::Seconds{seconds};
        status = s;
        playing = false;
        EventCenter::Invoke(EventNames::CameraStatus, s);
        if (callback) callback();
    }
    engine::Routine Shake(float) override { co_return; }
    void SetScale(int, float, float) override {}
    void ResetScale(int, float) override {}
    CameraStatus status = CameraStatus::Wheel;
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
        Services::ResetForTests();
        RegisterSharedWindowPrefabs();
        RegisterHudPrefabs();
        InstallPopupCurves();
        Pack({Bundle("assets/common", json::array()),
              Bundle("assets/ui", {HudPrefabEntry("UIMenu", "UI/UIMenu")}, {"assets/common"}),
              Bundle("assets/sharkassistantui", {HudPrefabEntry("UI_Assistant", "SharkAssistantUI/UI_Assistant")},
                     {"assets/common"})});
        LoadManifest();
        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        Global::userData = user_;
        Global::islandData = island_;
        Global::gameStatus = GameStatus::Playing;
        rig_ = engine::GameObject::Create("Camera")->AddComponent<SlowRig>();
        Global::set_Camera(rig_);
        Services::Provide<INavigation>(navigation_, this);
        Services::Provide<IGuide>(guide_, this);
        Services::Provide<IFucUnlock>(unlock_, this);
        Services::Provide<IActivity>(activities_, this);
        Services::Provide<IFlyTargets>(fly_, this);

        engine::GameObject* managerRoot = engine::GameObject::Create("GameManager");
        managerRoot->AddComponent<GameAssets>();
        manager_ = managerRoot->AddComponent<UIManager>();
        controller_ = engine::GameObject::Create("GameController");
        states_ = controller_->AddComponent<GameStateMgr>();
        controller_->AddComponent<GameStateUtils>();
        controller_->AddComponent<PopupMgr>();
        controller_->AddComponent<TaskManager>();

        engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        for (const char* name : {"Content", "Popup"}) {
            engine::GameObject* layer = engine::GameObject::Create(name, &canvas->transform());
            layer->AddComponent<engine::ui::RectTransform>();
            layer->AddComponent<engine::ui::Canvas>();
        }
        canvas->AddComponent<GameCanvas>();
    }

    void TearDown() override {
        Global::set_Camera(nullptr);
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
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

    std::shared_ptr<UserData> savedUser_, user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> savedIsland_, island_ = std::make_shared<IslandData>();
    PlayedSounds sounds_;
    PageNavigation navigation_;
    LockGuide guide_;
    LockedFeatures unlock_;
    ShownActivities activities_;
    RecordingFlyTargets fly_;
    SlowRig* rig_ = nullptr;
    UIManager* manager_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    GameStateMgr* states_ = nullptr;
};

}  // namespace game::test
