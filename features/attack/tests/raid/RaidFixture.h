/*
 * Lets a test play a raid from the server's target to the result panel on assets made on the spot.
 * SetUp writes the bundles into a temporary package folder, loads their manifest, and then builds
 * the managers, the camera and the controller that rely on them. A test calls StartRaid, then Tap,
 * then WaitForResult; each wait runs frames until the state it needs is reached. Much of what is
 * set up here is global, so TearDown withdraws it again, objects first and the asset managers
 * after them.
 */
#pragma once
// The raid's tests: the attack fixture plus packed bundles of the raid's assets, the
// result panel and the scene's islands, a camera rig that moves at once, the wheel page
// and a controller on the managers.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Selectable.h"
#include "features/attack/AttackPrefabs.h"
#include "features/attack/CashKingPanel.h"
#include "features/attack/ConfirmPanel.h"
#include "features/attack/Emoji.h"
#include "features/attack/StealButton.h"
#include "features/attack/StealController.h"
#include "features/attack/UIAttackTimesLimitTips.h"
#include "features/attack/UICashKingHead.h"
#include "features/attack/tests/AttackFixture.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "state/INavigation.h"
#include "state/tests/IdleCamera.h"
#include "ui/WindowManager.h"

namespace game::attack::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Navigation with fixed answers: jumps and page changes are ignored, so a raid under test never
// leaves its page.
class WheelPage final : public INavigation {
public:
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    // Changes the answer of IsOnWheelPage alone; CurrentPageIndex goes on answering Wheel when
    // this is false.
    bool onWheel = true;
};

// A raid target: the cash king's profile on island 1 with five buildings.
inline pb::SlotStealTarget StealTarget(std::uint32_t multiple = 2, std::int64_t lockMoney = 250000) {
    // The locked money and the multiple are stored as given, neither worked out from the other:
    // the defaults send 250000 and 2, not 500000.
    pb::SlotStealTarget target;
    *target.mutable_profile() = Profile(20002, "Kingsley the Great", 1, {3, 3, 4, 3, 4});
    target.set_lockmoney(lockMoney);
    target.set_multiple(multiple);
    return target;
}

class RaidTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        fs::create_directories(temp_.path() / "package");
        engine::Application::set_streamingAssetsPath((temp_.path() / "package").string());
        // These managers and configs are static and outlive a test, so they are emptied before the
        // new package is read as well as in TearDown.
        AssetBundleManager::Reset();
        GameAssets::Reset();
        Island::ClearConfigs();
        IslandScenePrefabs::Register();
        RegisterAttackPrefabs();
        // Pack must come before LoadManifest, which reads the files it writes, and both need the
        // package path set above.
        Pack();
        LoadManifest();
        engine::GameObject* gameManager = engine::GameObject::Create("GameManager");
        gameManager->AddComponent<GameAssets>();
        windows_ = gameManager->AddComponent<UIManager>();
        Global::gameStatus = GameStatus::Playing;
        // Registered with the fixture as owner, so RemoveAllFor(this) in TearDown withdraws it
        // before the member wheel_ is destroyed.
        Services::Provide<INavigation>(wheel_, this);
        camera_ = engine::GameObject::Create("Camera");
        rig_ = camera_->AddComponent<game::test::IdleCamera>();
        Global::set_Camera(rig_);
        rig_->status = CameraStatus::Main;
        // The placeholders stand in reverse order on purpose for the check: filling them by
        // position in the text, not by number, would swap the name and the money.
        texts_["StealResult.suc"] = "You took {1} from {0}!";
        texts_["UICashKingPanel.NoReward"] = "nothing here";
        texts_["UI.Confirm.CountDown"] = "{0}";
        // Added last, when the services, camera and texts it may ask for are in place; the frame
        // after it lets its start-up run.
        controller_ = managers_->AddComponent<StealController>();
        RunFrames(1);
    }
    void TearDown() override {
        // The panel is reached through a static instance, so one that a test left open would
        // otherwise be found by the next test's WaitForResult.
        if (ConfirmPanel::Instance()) engine::Destroy(&ConfirmPanel::Instance()->gameObject());
        if (managers_) engine::Destroy(managers_);
        // Cleared so that the base TearDown does not meet a pointer to a destroyed object.
        managers_ = nullptr;
        engine::Destroy(camera_);
        // This frame gives clean-up that waits for the next frame a chance to run while the
        // services, camera and assets are still there.
        RunFrames(1);
        Global::set_Camera(nullptr);
        Services::RemoveAllFor(this);
        Island::ClearConfigs();
        EmojiHelper::Reset();
        GameAssets::Reset();
        AssetBundleManager::Reset();
        AttackTest::TearDown();
    }

    // Runs within SetUp, so the call to ExtraBundles reaches a derived fixture's override. That
    // override can't count on anything the derived SetUp prepares after calling this one.
    void Pack() {
        std::vector<json> bundles = game::test::SceneBundles();
        // The raid's two prefabs go into the steal bundle the scene already brings, since a second
        // bundle of that name would clash with it. If the scene had no such bundle, this loop
        // would add nothing.
        for (json& bundle : bundles)
            if (bundle["name"] == "assets/steal") {
                bundle["assets"].push_back(game::test::PrefabEntry("Steal", StealController::AssetPath));
                bundle["assets"].push_back(game::test::PrefabEntry("UICashKingHead", UICashKingHead::AssetPath));
            }
        bundles.push_back(game::test::Bundle(
            "assets/ui", {game::test::PrefabEntry("ConfirmPanel", ConfirmPanel::AssetPath)}));
        bundles.push_back(
            game::test::Bundle("assets/islandbutton", {game::test::PrefabEntry("AttackSelect", "IslandButton/AttackSelect")}));
        bundles.push_back(game::test::Bundle(
            "assets/common", {game::test::PrefabEntry("AttackTargetUser", "Common/AttackUI/AttackTargetUser"),
                              game::test::PrefabEntry("UIAttackTimesLimitTips", UIAttackTimesLimitTips::AssetPath)}));
        bundles.push_back(game::test::Bundle("assets/emoji", {game::test::PrefabEntry("EmojiItem", "Emoji/EmojiItem")}));
        // The attack's pieces, its money drop, target panel and hit effect.
        for (json& bundle : bundles)
            if (bundle["name"] == "assets/common")
                for (const auto& [name, path] : {std::pair{"AttackAssets", "Common/Attack/AttackAssets"},
                                                 {"DropMoney", "Common/DropMoney"},
                                                 {"AttackTargetPanel", "Common/AttackUI/AttackTargetPanel"}})
                    bundle["assets"].push_back(game::test::PrefabEntry(name, path));
        bundles.push_back(game::test::Bundle(
            "assets/wheelhelp",
            {game::test::PrefabEntry("FriendHelpCardContainer", "WheelHelp/FriendHelpCardContainer"),
             game::test::PrefabEntry("Eff_1", "WheelHelp/Eff_1"), game::test::PrefabEntry("Eff_2", "WheelHelp/Eff_2"),
             game::test::PrefabEntry("Eff_3", "WheelHelp/Eff_3"), game::test::PrefabEntry("Eff_4", "WheelHelp/Eff_4")}));
        bundles.push_back(game::test::Bundle(
            "assets/effects/effect_bomb",
            {game::test::PrefabEntry("BuildingBomb", "Effects/Effect_Bomb/BuildingBomb", json{{"lifetime", 1.5}})}));
        // A derived fixture's bundles join those of the same name.
        for (json& extra : ExtraBundles()) {
            // Looks through the extras already added as well: of two extra bundles with the same
            // new name, the first is appended whole and the second joins it.
            auto same = std::find_if(bundles.begin(), bundles.end(), [&](const json& b) { return b["name"] == extra["name"]; });
            if (same == bundles.end()) {
                bundles.push_back(std::move(extra));
            } else {
                // Only the assets are carried over; other keys of an extra bundle whose name is
                // already known are dropped.
                for (json& asset : extra["assets"]) (*same)["assets"].push_back(std::move(asset));
            }
        }
        const json description = {{"bundles", json(bundles)}, {"manifest", AssetBundleManager::PlatformFolder}};
        const fs::path folder = temp_.path() / "package" / "AssetBundles" / AssetBundleManager::PlatformFolder;
        for (const auto& packed : engine::assets::PackDescription(description, temp_.path())) {
            // Bundle names contain slashes, so a name like assets/steal becomes a file in a
            // subfolder, which has to exist before the stream can open it.
            const fs::path path = folder / packed.name;
            fs::create_directories(path.parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before LoadManifest runs. Binary mode keeps the bytes free of newline
            // conversion.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()),
                       static_cast<std::streamsize>(packed.bytes.size()));
        }
    }
    // More bundles to pack, for fixtures built on this one.
    virtual std::vector<json> ExtraBundles() const { return {}; }
    void LoadManifest() {
        engine::RoutineHandle h = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !h.IsRunning(); });
        ASSERT_NE(AssetBundleManager::Loader().manifest(), nullptr);
    }

    // Initialize and "ToSteal", run until the raid stands ready with its buttons shown.
    void StartRaid(const pb::SlotStealTarget& target = StealTarget()) {
        // A failed ASSERT returns from this helper only, not from the test. A test that can't go
        // on without a raid should check HasFatalFailure() after the call.
        ASSERT_TRUE(controller_->Initialize(target));
        RunUntil([&] { return controller_->IsInitialized(); });
        // Sent only after initialization has finished; Ready is then reached over the following
        // frames.
        EventCenter::Invoke("ToSteal");
        RunUntil([&] { return controller_->Status() == StealStatus::Ready; });
        CashKingPanel* panel = controller_->GetCashKingPanel();
        ASSERT_NE(panel, nullptr);
        // Ready alone doesn't mean the buttons are up, so this waits for the last one in the list
        // to show. The empty check comes first because back() on an empty vector is undefined.
        RunUntil([&] { return !panel->_bubbleList.empty() && panel->_bubbleList.back()->Showing(); });
    }
    // A tap on pick button `index`, as the player makes it.
    void Tap(std::int32_t index) {
        // Needs a raid started by StartRaid. The index counts from 0 and isn't checked against the
        // list, so it must be below the number of buttons.
        CashKingPanel* panel = controller_->GetCashKingPanel();
        ASSERT_NE(panel, nullptr);
        panel->_bubbleList[static_cast<std::size_t>(index)]->button->Press();
    }
    ConfirmPanel* WaitForResult() {
        // The instance is tested before Visible because no panel exists until the raid ends. This
        // wait passes its own, explicit limit, as it spans everything between the last tap and the
        // result.
        RunUntil([] { return ConfirmPanel::Instance() && ConfirmPanel::Instance()->Visible(); }, 6000);
        return ConfirmPanel::Instance();
    }

    // As a member it is destroyed after TearDown, so the packed files stay in place while the
    // asset managers are reset.
    engine::test::TempDir temp_{"raid"};
    WheelPage wheel_;
    // These four point to engine objects that belong to their game objects; TearDown destroys
    // those, and the pointers must not be used after it.
    engine::GameObject* camera_ = nullptr;
    game::test::IdleCamera* rig_ = nullptr;
    StealController* controller_ = nullptr;
    UIManager* windows_ = nullptr;
};

}  // namespace game::attack::test
