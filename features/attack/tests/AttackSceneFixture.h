#pragma once
// The attack's tests on the island scene: the attack fixture plus packed bundles of the
// scene's islands (and what a derived fixture adds to them), a camera rig that moves at
// once, the wheel page and a window manager.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Application.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "features/attack/tests/AttackFixture.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "state/tests/WheelPage.h"
#include "state/tests/IdleCamera.h"
#include "ui/WindowManager.h"

namespace game::attack::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

using WheelPage = game::test::WheelPage;

class AttackSceneTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        fs::create_directories(temp_.path() / "package");
        engine::Application::set_streamingAssetsPath((temp_.path() / "package").string());
        IslandScenePrefabs::Register();
        RegisterPrefabs();
        Pack();
        LoadManifest();
        engine::GameObject* gameManager = engine::GameObject::Create("GameManager");
        gameManager->AddComponent<GameAssets>();
        windows_ = gameManager->AddComponent<UIManager>();
        Global::gameStatus = GameStatus::Playing;
        Services::Provide<INavigation>(wheel_, this);
        camera_ = engine::GameObject::Create("Camera");
        rig_ = camera_->AddComponent<game::test::IdleCamera>();
        Global::set_Camera(rig_);
        rig_->status = CameraStatus::Main;
    }
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        managers_ = nullptr;
        engine::Destroy(camera_);
        RunFrames(1);
        Global::set_Camera(nullptr);
        Services::RemoveAllFor(this);
        AttackTest::TearDown();
    }

    // The builders a derived fixture's bundles name, registered after the scene's.
    virtual void RegisterPrefabs() {}
    // The bundles to pack: the scene's, with what a derived fixture adds.
    virtual void AddBundles(std::vector<json>& /*bundles*/) const {}
    // More bundles to pack, for fixtures built on a derived one.
    virtual std::vector<json> ExtraBundles() const { return {}; }

    void Pack() {
        std::vector<json> bundles = game::test::SceneBundles();
        AddBundles(bundles);
        // A derived fixture's bundles join those of the same name.
        for (json& extra : ExtraBundles()) {
            auto same = std::find_if(bundles.begin(), bundles.end(), [&](const json& b) { return b["name"] == extra["name"]; });
            if (same == bundles.end()) {
                bundles.push_back(std::move(extra));
            } else {
                for (json& asset : extra["assets"]) (*same)["assets"].push_back(std::move(asset));
            }
        }
        const json description = {{"bundles", json(bundles)}, {"manifest", AssetBundleManager::PlatformFolder}};
        const fs::path folder = temp_.path() / "package" / "AssetBundles" / AssetBundleManager::PlatformFolder;
        for (const auto& packed : engine::assets::PackDescription(description, temp_.path())) {
            const fs::path path = folder / packed.name;
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()),
                       static_cast<std::streamsize>(packed.bytes.size()));
        }
    }
    void LoadManifest() {
        engine::RoutineHandle h = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !h.IsRunning(); });
        ASSERT_NE(AssetBundleManager::Loader().manifest(), nullptr);
    }

    engine::test::TempDir temp_{"raid"};
    WheelPage wheel_;
    engine::GameObject* camera_ = nullptr;
    game::test::IdleCamera* rig_ = nullptr;
    UIManager* windows_ = nullptr;
};

}  // namespace game::attack::test
