#pragma once
// The overlay over the build view of the player's own island: on the left the coin-mine
// entrance, on the right the world-map entrance and the friend-help gift. Its two
// columns slide out of the screen (120 units each way) while the island overlay is to
// be hidden (GameStateMgr.UIIslandVisible), and open slid out during the novice
// tutorial. The mine shows once "mineShell" is unlocked, its red point when the mine
// can level up or is full. The help gift shows once its guide is done; its claim notice
// waits for the friend-help feature.

#include <any>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "ui/WindowBase.h"

namespace game {
struct SelectPageChangeParam;
}  // namespace game

namespace game::island {

class UIIsland : public UIWin {
public:
    static constexpr const char* AssetPath = "Island/UI_Island";
    static constexpr float SlideDistance = 120;
    static constexpr const char* MineFeature = "mineShell";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinDestroy() override;

    void OnEntranceMap();
    void OnOpenHelpGift();
    void OnMineButtonClick();
    void HandleMineGoVisibleState();
    void OnMoneyChanged(const std::int64_t&);
    void RefreshFriendHelp();

    // Seen by tests.
    engine::GameObject* mine() const { return _mineGo.get(); }
    engine::GameObject* mineNotice() const { return _mineNotice.get(); }
    engine::GameObject* helpGift() const { return _helpGiftGo.get(); }
    engine::ui::RectTransform* left() const { return _leftEntranceRootRectTrans.get(); }
    engine::ui::RectTransform* right() const { return _rightRectTrans.get(); }
    engine::Vector2 shownLeft() const { return _showLeftEntrancePosition; }
    engine::Vector2 hiddenLeft() const { return _hideLeftEntrancePosition; }
    engine::Vector2 shownRight() const { return _showRightPosition; }
    engine::Vector2 hiddenRight() const { return _hideRightPosition; }
    bool visible() const { return _visible; }

private:
    void InitUI();
    void SetupPosition();
    void HandleUIVisibility(bool visible);
    void OnVisibleChanged(bool visible);
    void OnFucConfigBack();
    void OnActivityStatus(const std::string& arg);
    void OnSelectedPageChange(const SelectPageChangeParam&);
    void RefreshHelpStatus();
    engine::Routine RefreshEntrance();
    void OnMapReturnBack();

    engine::Ref<engine::ui::RectTransform> _leftEntranceRootRectTrans, _rightRectTrans;
    engine::Vector2 _showLeftEntrancePosition{}, _hideLeftEntrancePosition{}, _showRightPosition{}, _hideRightPosition{};
    engine::Ref<engine::GameObject> _mineGo, _mineNotice, _helpGiftGo, _helpGiftTips, _helpNotice;
    engine::anim::Tween _leftTween, _rightTween;
    engine::RoutineHandle _refreshLoop;
    bool _visible = false;
    // The columns' places are the asset's, taken at the first open: an open while they
    // are slid out would take the hidden place for the shown one.
    bool _positionsTaken = false;
};

}  // namespace game::island
