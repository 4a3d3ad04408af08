#pragma once
// The tree tab of the union page: a tall list growing upwards from level 1, items of four
// levels with a picture between the tree's sections, the union's score as a fill rising
// through them, the time left, a claim-all and a leaderboard button. On the first showing
// of a day it plays the rise of what other members added since the player last looked.
//
// Read first: Show (the showing routine), RefreshRewardItem, SetProgress.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/union/TabSelect.h"
#include "ui/WindowRegistry.h"

namespace game {

struct BackInfo;
class UIUnionTargetListItemBase;
class UIUnionTargetScoreEffectFromOthers;

class UIUnionTargetPanel : public TabSelectItem {
public:
    static constexpr float RiseSeconds = 0.7f;
    static constexpr float MaskMargin = 20;
    static constexpr float MaskExtraHeight = 110;

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> _itemPref;
    std::vector<engine::Ref<engine::GameObject>> _picPref;
    engine::Ref<engine::ui::Button> _btnClaimAll;
    engine::Ref<engine::ui::Button> _btnLeaderBoard;
    engine::Ref<engine::ui::Text> _txtCountdown;
    engine::Ref<UIUnionTargetScoreEffectFromOthers> _effect;
    engine::Ref<engine::ui::RectTransform> _rectMask;
    engine::Ref<engine::GameObject> _effectSpark;

    std::vector<engine::Ref<UIUnionTargetListItemBase>> _listItem;
    bool _isInstantiated = false;
    bool _isInitedReward = false;
    WinID _id = WinID::None;
    engine::Vector2 _maskSize;

    void Init() override;
    void Hide() override;
    void Show() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void FreshContent();
    void RefreshRewardItem();
    void SetBtnClaimAllState();
    float CalculateProgressHeight(std::int64_t score) const;
    float CalculateUnlockHeight() const;
    void SetProgress(float height);
    void SetScrollPos(bool ignoreLock);
    void Scroll2LockPos();
    void RequestAndShow(bool showAnim);
    void OnBtnClaimAllClick();
    void OnBtnLeaderBoardClick();
    void OnDragEnd();
    bool IsShowingDone() const { return _showingDone; }

private:
    engine::Routine InstantiateItems();
    engine::Routine Showing();
    engine::Routine OpeningAnimation();
    engine::Routine Rise();
    engine::Routine Countdown();
    engine::Routine ScrollTo(float target, bool unlockEffect);
    void AddItem(engine::GameObject* prefab);
    float FilledHeight(bool stopAtLock) const;
    float NormalizedFor(float height) const;
    void UpdateMask();
    void OnScorePropertyChanged(const std::int64_t&);
    void OnWindowChange(const BackInfo&);
    void OnScrollChanged(engine::Vector2);
    bool _showingDone = false;
    bool _firstShowing = true;
    engine::RoutineHandle _scrollTween;
};

}  // namespace game
