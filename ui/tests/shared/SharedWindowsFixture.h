/*
 * This fixture prepares a playing game in which real windows can be opened from packed test
 * assets. SetUp registers the prefabs, packs bundles that refer to them, loads the manifest,
 * starts the managers and builds the canvas, in that order, as each step rests on earlier ones.
 * Tests then start an opening coroutine, pass its handle to Finish and look at the result through
 * the manager, the states or the canvas.
 */
#pragma once
// Set-up for the shared windows: the asset layer's fixture with the shared window assets
// packed in "assets/ui", the interface layer's own state reset, the game states and their
// holds, the popup counter and its curves, the window manager and a game canvas, the game
// playing.

#include <any>
#include <string>

#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameManagers.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

// One asset record for a bundle: the name the asset goes by and the path of the registered prefab
// that it stands on.
inline json PrefabEntry(const std::string& name, const std::string& path) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", path}};
}

class SharedWindowsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterSharedWindowPrefabs();
        InstallPopupCurves();
        Pack(
            {Bundle("assets/ui",
                    {PrefabEntry("UISimpleRuleWin", "UI/UISimpleRuleWin"), PrefabEntry("UIRuleWin", "UI/UIRuleWin"),
                     PrefabEntry("UI_LittleTip", "UI/UI_LittleTip"), PrefabEntry("UI_LittleTipUp", "UI/UI_LittleTipUp"),
                     PrefabEntry("UI_LittleTipDown", "UI/UI_LittleTipDown"), PrefabEntry("UI_Inform", "UI/UI_Inform")}),
             Bundle("assets/update", {PrefabEntry("UIUpgrade", "Update/UIUpgrade")}),
             Bundle("assets/common",
                    {{{"name", "PetIcon"},
                      {"kind", "Prefab"},
                      {"prefab", "Common/TextureAssets/PetIcon"},
                      {"data", {{"pets", {"Fish", "Eel"}}, {"props", {"Shield"}}}}},
                     SpriteEntry("Fish"), SpriteEntry("Eel"), SpriteEntry("Shield")})});
        // Follows Pack, since the bundles must be in place before their manifest is read.
        LoadManifest();
        GameManagers managers = StartPlayingManagers();
        manager_ = managers.windows;
        states_ = managers.states;

        engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        // Both layers exist before GameCanvas is added below, so the component can find them as
        // its children; banners are put on the Popup one.
        for (const char* name : {"Content", "Popup"}) {
            engine::GameObject* layer = engine::GameObject::Create(name, &canvas->transform());
            layer->AddComponent<engine::ui::RectTransform>();
            layer->AddComponent<engine::ui::Canvas>();
        }
        canvas_ = canvas->AddComponent<GameCanvas>();
    }

    void TearDown() override {
        AssetsTest::TearDown();
    }

    static void SetTexts(I18NStringTable texts) { LanguageController::Instance()->set_LanguageDict(std::move(texts)); }

    // Runs frames until the routine has ended. That covers the routine alone: animations it set
    // going may still be playing.
    void Finish(const engine::RoutineHandle& handle) {
        RunUntil([&] { return !handle.IsRunning(); });
    }
    void Tap() {
        engine::Input::InjectPointerDown({5, 5});
        engine().RunFrame();
        engine::Input::InjectPointerUp({5, 5});
        engine().RunFrame();
    }

    // The references held on the request of an asset path; 0 when none is recorded.
    static int References(const std::string& path) {
        // A path without a request counts as 0, so a released asset and one never loaded look the
        // same here.
        auto it = GameAssets::Requests().find(path);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }

    // Set in SetUp and owned by the engine's objects, so they hold for the length of one test.
    UIManager* manager_ = nullptr;
    GameStateMgr* states_ = nullptr;
    GameCanvas* canvas_ = nullptr;
};

}  // namespace game::test
