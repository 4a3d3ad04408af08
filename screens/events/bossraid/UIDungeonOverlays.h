#pragma once
// The boss raid's two scene overlays, one live instance each, made at entry from their
// window assets and destroyed on "ExitDungeon": the main overlay (the own boss's summon or
// attack button, the counts of summon props and shells, the reward gift, the rules,
// friend list and reward list buttons) and the exit button, which leaves a battle or the
// whole event.
//
// Read first: UIDungeonMain::RefreshView, UIDungeonMain::Enter, UIDungeonExit::Click.

#include <any>
#include <string>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game::dungeon {

class UIDungeonMain : public ComponentSingleton<UIDungeonMain> {
public:
    static constexpr const char* DungeonMainUIPath = "DynamicModules/Dungeon/MainView/UI_DungeonMain";
    static constexpr const char* LogTag = "UIDungeonMain";
    static constexpr int TimeRefreshFrames = 30;

    engine::Ref<engine::ui::Text> summonStatus;
    engine::Ref<engine::ui::Text> summonNum;
    engine::Ref<engine::ui::Text> shellNum;
    engine::Ref<engine::ui::Text> summonDesc;
    // Child 1 holds the remaining-time line (element 0) and the three summon hints.
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::GameObject> summonButton;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> summonBtnEffect;
    engine::Ref<engine::GameObject> summonSuccessEffect;
    bool visible = false;

    static engine::Routine Init();
    static void PlaySummonEff();

    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetVisible();
    void Show();
    void Hide();
    void RefreshView(bool isCreate);
    std::string RemainTimeText() const;

    // Bound to the overlay's buttons.
    void Enter();
    void EnterDungeon();
    void ShowQuickBuy();
    void RewardList();
    void ShowFriend();
    void ShowRules();

private:
    void OnExtraVisible(bool) { SetVisible(); }
    void OnExitDungeon();
    bool FreeSummon() const;
};

class UIDungeonExit : public ComponentSingleton<UIDungeonExit> {
public:
    static constexpr const char* DungeonExitUIPath = "DynamicModules/Dungeon/Other/UI_DungeonExit";
    static constexpr const char* LogTag = "UIDungeonExit";

    bool visible = false;

    static engine::Routine Init();

    void OnAwake() override;
    void OnDestroyed() override;

    void Show();
    void Hide();
    void OnVisibleChanged(bool value);
    // Bound to the exit button.
    void Click();

private:
    engine::GameObject* Container() const;
    void OnExitDungeon();
};

}  // namespace game::dungeon
