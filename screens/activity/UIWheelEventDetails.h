/*
 * Declares a window and the row component it fills, both built on engine references that are
 * looked up at run time and stay null when a child is absent. The window holds one shared activity
 * object and passes it by reference to each rule item, which does not store it. Rule items outlive
 * a single opening: they are made when first needed, then refilled or hidden.
 */
#pragma once
// The wheel event's details window (139): countdowns, the current level's progress and
// reward, the last level's reward, the limited-time reward and, for score variants, one
// rule item per rule group (the block moves up when there are more than three).
// WheelEventIntroduceItem_Score is that rule item: the group's icon and its rules.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class Language;
class RewardPreviewItem;
class UICdnImage;
}  // namespace game

namespace game::activity {

class ActDataWheelEvent;
class WheelEventScoreItemConfig;

class WheelEventIntroduceItem_Score : public engine::Component {
public:
    // The references of one rule line, gathered by Bind and written by ShowRow. A default one is
    // all null, and ShowRow then does nothing.
    struct OperationItem {
        engine::Ref<engine::GameObject> _gameObject;
        engine::Ref<engine::GameObject> _loadingAnchorGO;
        engine::Ref<engine::ui::Text> _descriptionText;
        engine::Ref<engine::ui::Text> _scoreNumText;
        engine::Ref<UICdnImage> _scoreIconImage;
    };

    void Awake() override;
    // Binds the children itself if Awake has not run, and makes the item visible.
    void SetItem(const ActDataWheelEvent& data, const WheelEventScoreItemConfig& scoreConfig);
    void SetActive(bool active);

    const std::vector<OperationItem>& MultipleRows() const { return _multipleOperationItemList; }
    const OperationItem& SingleRow() const { return _singleOperationItem; }
    engine::GameObject* SingleBlock() const { return _singleOperationGO.get(); }
    engine::GameObject* MultipleBlock() const { return _multipleOperationGO.get(); }

private:
    static OperationItem Bind(engine::GameObject& row);
    void ShowRow(OperationItem& row, const ActDataWheelEvent& data, const std::string& description, int score);

    engine::Ref<engine::ui::Image> _typeIconImage;
    engine::Ref<engine::GameObject> _singleOperationGO;
    OperationItem _singleOperationItem;
    engine::Ref<engine::GameObject> _multipleOperationGO;
    // One entry per child of the multiple block, in child order, which is also the order of the
    // rules.
    std::vector<OperationItem> _multipleOperationItemList;
    // Set by the first Awake, so that later calls do not bind again.
    bool _bound = false;
};

class UIWheelEventDetails : public UIWin {
public:
    static constexpr const char* AssetPath = "WheelEvent/UIWheelEventDetails";
    static constexpr float HighPosY = 0;
    // Local height of the movable block for up to three groups, and for variants without score
    // rules.
    static constexpr float LowPosY = -90;
    static constexpr const char* SkinCfgName = "_config";
    static constexpr const char* TittleCfgName = "Title";

    UIWheelEventDetails() = default;
    // Copies only the base and the item builder. The scene references stay empty, so the copy
    // finds its own children in OnAwake instead of pointing at the source's.
    UIWheelEventDetails(const UIWheelEventDetails& o) : UIWin(o), _detailItemPref(o._detailItemPref) {}

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

    // ---- what tests read ----
    const std::vector<engine::Ref<WheelEventIntroduceItem_Score>>& Items() const { return _itemList; }
    float MoveY() const;
    bool DetailsShown() const;
    std::string ProgressText() const;
    std::string CountDownText() const;
    Language* TitleLanguage() const { return _titleLanguage.get(); }

    // Set by the asset: the rule item's builder.
    std::function<engine::GameObject*(engine::Transform& parent)> _detailItemPref;

private:
    void SetRewards();
    void SetScoreDetails();
    void SetProgress();
    engine::Routine Countdown();
    void OnCloseBtn() { CloseWithoutParam(); }
    void OnActionBtn();

    void SetTitle();

    engine::Ref<Language> _titleLanguage;
    engine::Ref<RewardPreviewItem> _rewardCur;
    engine::Ref<RewardPreviewItem> _rewardLimited;
    engine::Ref<RewardPreviewItem> _maxRewardItem;
    engine::Ref<engine::Transform> _moveTran;
    engine::Ref<engine::Transform> _transDetails;
    // Filled in child order; the pieces of the reward tip are assigned by position.
    std::vector<engine::Ref<engine::ui::Text>> _txtRewardTips;
    engine::Ref<engine::ui::Text> _txtProgress;
    engine::Ref<engine::ui::Text> _countDown;
    engine::Ref<engine::ui::Text> _limitedCoutDown;
    engine::Ref<engine::ui::Image> _imgProgress;
    std::vector<engine::Ref<UICdnImage>> _icons;
    // Replaced on each opening and null if the activity is not found; the Set methods for rewards,
    // scores and progress use it unchecked.
    std::shared_ptr<ActDataWheelEvent> _data;
    // Grows to the largest number of groups shown so far and never shrinks.
    std::vector<engine::Ref<WheelEventIntroduceItem_Score>> _itemList;
    // Kept so that a new opening can stop the loop of the previous one.
    engine::RoutineHandle _countdown;
};

}  // namespace game::activity
