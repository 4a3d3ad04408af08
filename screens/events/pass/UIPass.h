#pragma once
// The battle pass window (156): the season countdown, the header with the level and the
// medals toward the next one, the action button (the pass, or the boost once bought), the
// ladder of level rows, and the pass's sequences: entry, the paid track's unlock after the
// purchase, the level-up sweep after a boost. A tip at the list's edge advertises the next
// unclaimed headline reward further down.
//
// Asset nodes: "Content" (window animator and its event relay) with "Top" ("EndTime",
// "Back", "Rule", "Level", "LevelIcon" (animator), "MedalIcon", "Progress" with "Bar",
// "Current", "Need", "Light" (animator)), "Middle" ("List", "BigTip" with "Rewards" and
// "Text") and "Bottom" ("Action" with "Text" and "Effect"); inactive "Templates" with
// "Top", "Item" and "Reward".

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class UIFillSlicedImage;
class VirtualList;
class VirtualListItem;
}  // namespace game

namespace game::pass {

class UIPassRewardItem;

class UIPass : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/PassMedal/UIPass";
    static constexpr float LIST_HEADER_HEIGHT = 84;
    static constexpr float LIST_ITEM_HEIGHT = 200;
    static constexpr float MAX_DRAG_DOWN_DELTA = 60;
    static constexpr float MAX_DRAG_UP_DELTA = 30;
    static constexpr const char* ANI_ENTER = "JinChang";
    static constexpr const char* ANI_UNLOCK = "JieSuo";
    static constexpr const char* ANI_PROGRESS_LIGHT = "JinDuTiao_Guang";
    static constexpr const char* ANI_PROGRESS_LEVEL = "Level";
    static constexpr const char* ANI_PROGRESS_NUM = "Num";
    static constexpr const char* OpenPanelMark = "PassOpenPanel";
    static constexpr float TipHiddenY = 55;
    static constexpr float TipShownY = 169.5f;

    float _scrollSpeed = 0.4f;
    float _scrollDuration = 1;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;
    void OnWinDisable() override;

    void RefreshUI();
    void Tick();
    // The season's remaining time as the countdown shows it.
    static std::string CountdownText(std::int64_t secondsLeft, bool hasRecord = true);
    void OnActionBtnClicked();
    void OnAnimComplate(const std::string& name);
    void OnShowListItem();
    void ScrollToReward(int jumpLevel, std::function<void()> callback, bool action,
                        std::optional<float> duration = std::nullopt);
    // Normalised vertical positions (1 = top) for row r counted from 1.
    float RowCentrePosition(int row) const;
    float RowBottomPosition(int row) const;
    // The level the first scroll goes to.
    int FirstScrollLevel() const;
    void OnListScrollChanged();
    void OnClickBigTip();
    void OnListBeginDrag();
    void OnListDrag(float deltaY);
    void OnListEndDrag();

    int CurDisplayBigRewardLevel() const { return _curDisplayBigRewardLevel; }
    bool NeedShowLvUp() const { return _needShowLvUp; }
    bool InitListDone() const { return _initListDone; }
    VirtualList* List() const { return _list.get(); }
    engine::ui::ScrollRect* Scroll() const { return _scroll.get(); }
    engine::ui::Text* EndTimeText() const { return _endTimeText.get(); }
    engine::ui::Text* LevelText() const { return _levelText.get(); }
    engine::ui::Text* ActionText() const { return _actionText.get(); }
    engine::ui::Text* CurrentText() const { return _currentText.get(); }
    engine::ui::Text* NeedText() const { return _needText.get(); }
    UIFillSlicedImage* Bar() const { return _bar.get(); }
    engine::anim::Animator* WindowAnimator() const { return _animator.get(); }

private:
    void PlaceForSafeArea();
    void BuildList();
    void OnRequestItem(VirtualListItem& item);
    int ChooseTemplate(int index) { return index == 0 ? 0 : 1; }
    void OnListInit();
    void OnActivePass();
    void OnBuyBoost(int gain);
    void CountUp(int gain);
    void OnNumShake();
    void StartUnlockNewLevel();
    void RefreshActionText();
    void HideBigTip(std::function<void()> then);
    void ShowBigTip(int levelID);
    engine::Routine CountDown();
    int Levels() const;

    engine::Ref<engine::GameObject> _top, _middle, _bottom, _bigTip, _bigTipRewards, _actionEffect, _rewardTemplate;
    engine::Ref<engine::GameObject> _progressLight;
    engine::Ref<engine::ui::RectTransform> _listFrame;
    engine::Ref<VirtualList> _list;
    engine::Ref<engine::ui::ScrollRect> _scroll;
    engine::Ref<engine::ui::Text> _endTimeText, _actionText, _currentText, _needText, _levelText, _bigTipText;
    engine::Ref<UIFillSlicedImage> _bar;
    engine::Ref<engine::anim::Animator> _animator, _progressLightAnimator, _levelIconAnimator;
    std::vector<engine::Ref<UIPassRewardItem>> _bigTipItems;

    float _topInitY = 0;
    float _middleInitTop = 0;
    float LIST_HEIGHT = 0, HEADER_PRECENT = 0.42f, VISUAL_LIST_PRECENT = 1, LIST_ITEM_PRECENT = 0, ALL_LIST_PRECENT = 0,
          HALF_LIST_PRECENT = 0;
    bool _needShowLvUp = false;
    bool _initListDone = false;
    bool _onDrag = false;
    bool _ladderComplete = false;
    int _curDisplayBigRewardLevel = -1;
    engine::RoutineHandle _countDown;
};

}  // namespace game::pass
