/*
 * Declares the window that pages through card groups, the tag it embeds and the parameter that
 * opens it. The parameter's ShowMode shapes the whole opening: Normal allows paging, while other
 * modes show a mask and let a card be chosen. OnAwake must come before OnOpen, because the private
 * Set methods work on the widgets found by the first and the group stored by the second. Widget
 * pointers can be null, so their users test them.
 */
#pragma once
// One card group (95): its cards, title, the completion reward or the note that it was
// received, paging through the unlocked groups of its kind, and, in universal-card
// selection, the choice of the card the universal card becomes. GuardCardCompleteTips is
// the group's completion tag, shown here and over the group reward.
//
// Read first: UIGuardCardGroup::FindGroup, SwitchGroupData.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"
#include "ui/WindowBase.h"

namespace game {

class GuardCardCardItem;
class RewardPreviewItem;
class UICdnImage;

class GuardCardCompleteTips : public engine::Component {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/GuardCardCompleteTips";

    // Both lists are indexed by the number of the group's CardType, so each needs one entry per
    // kind in that order.
    std::vector<std::shared_ptr<engine::assets::Sprite>> _bgSprites;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _flagSprites;

    void Awake() override;
    void SetContent(const GuardCardGroupPtr& data);
    std::string NameText() const;

private:
    UICdnImage* _icon = nullptr;
    engine::ui::Text* _name = nullptr;
    engine::ui::Image* _left = nullptr;
    engine::ui::Image* _right = nullptr;
    engine::ui::Image* _flag = nullptr;
};

// The open parameter of UIGuardCardGroup.
struct GuardCardGroupOpenParam {
    // Required: OnOpen logs an error and closes the window when it is null.
    GuardCardGroupPtr GroupData;
    GuardCardItemShowMode ShowMode = GuardCardItemShowMode::Normal;
    bool IsNormalMode() const { return ShowMode == GuardCardItemShowMode::Normal; }
};

class UIGuardCardGroup : public UIWinOf<std::shared_ptr<GuardCardGroupOpenParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardGroup";
    static constexpr const char* LogTag = "UIGuardCardGroup";

    using OpenParam = GuardCardGroupOpenParam;
    struct PanelStyleInfo {
        // A texture for the RawImage background, despite the name; when null, the background keeps
        // its present picture.
        std::shared_ptr<engine::assets::Texture2D> bgSprite{};
        engine::Color titleTextOutlineColor = engine::Color::white();
        engine::Color titleTextGradientEffColor1 = engine::Color::white();
        engine::Color CompleteRewardDescOutlineColor = engine::Color::white();
        // False disables only the image behind the title; the title text stays.
        bool IsTitleTextNeedBg = false;
        std::shared_ptr<engine::assets::Sprite> bottomBgSprite{};
        bool IsNeedBgSquare = false;
        CardType groupType = CardType::GuardCard;
    };

    UIGuardCardGroup() = default;
    // Beyond the base, only the two styles are copied. Widget pointers, pools and group data
    // belong to the source window, so the copy starts with them empty and fills them in its own
    // OnAwake and OnOpen.
    UIGuardCardGroup(const UIGuardCardGroup& o)
        : UIWinOf(o), _guardCardStyleInfo(o._guardCardStyleInfo), _actionCardStyleInfo(o._actionCardStyleInfo) {}

    PanelStyleInfo _guardCardStyleInfo{};
    PanelStyleInfo _actionCardStyleInfo{.groupType = CardType::ActionCard};

    static engine::Routine Show(std::shared_ptr<OpenParam> openParam, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<OpenParam>& param) override;
    void OnClose() override;
    void OnWinEnable() override;

    // Does nothing outside Normal mode, with fewer than two unlocked groups, or with no neighbour
    // on that side.
    void SwitchGroupData(bool forward);
    void OnSwipe(const engine::Finger& finger);
    bool IsCanSwitchGroup() const;
    // The first unlocked group stepping from `id` (wrapping within the unlocked count), or none.
    GuardCardGroupPtr FindGroup(int id, bool forward) const;

    // Returns a reference to the member, so it shows another group after a switch; copy the
    // pointer to hold on to one.
    const GuardCardGroupPtr& Data() const { return _data; }
    const GuardCardGroupPtr& NextData() const { return _nextData; }
    const GuardCardGroupPtr& PreviousData() const { return _previousData; }
    bool ArrowsShown() const;
    bool MaskShown() const;
    bool RewardContentShown() const;
    bool RewardDoneShown() const;
    std::string DescText() const;
    // The whole pool, including items whose holders are hidden because the current group has fewer
    // cards.
    const std::vector<GuardCardCardItem*>& CardItems() const { return _cardItemList; }
    int ShownRewardItems() const;

private:
    void SetStyle();
    void SetPaging();
    void SetContent();
    void SetMask();
    void SetHasCheckNew();
    void FitSafeArea();
    void OnRight() { SwitchGroupData(true); }
    void OnLeft() { SwitchGroupData(false); }
    void OnCloseClick() { CloseWithoutParam(); }
    void OnFriendGroup();
    void OnUniversalCardNumChange(const std::int64_t& shown);
    void OnChooseCard(GuardCardCardItem& item);
    engine::Routine RebuildRewardLayout();

    std::shared_ptr<OpenParam> _param;
    // Neighbours are looked up ahead, at opening and after each switch. With two unlocked groups,
    // both can be the same one.
    GuardCardGroupPtr _data, _nextData, _previousData;
    // Points at one of the two style members above, chosen at each opening.
    const PanelStyleInfo* _styleInfo = nullptr;
    // Taken in SetPaging and not refreshed by a switch; it is also the highest id FindGroup tries.
    int _hasUnlockGroupCount = 0;
    // Reused by position: item i shows card i of the current group.
    std::vector<GuardCardCardItem*> _cardItemList;
    std::vector<RewardPreviewItem*> _rewardItemList;

    engine::ui::RawImage* _background = nullptr;
    engine::Transform* _container = nullptr;
    // Its sibling index decides where the mask is inserted.
    engine::Transform* _mainContent = nullptr;
    engine::Transform* _cardContent = nullptr;
    engine::ui::Image* _titleBg = nullptr;
    engine::ui::Text* _title = nullptr;
    engine::GameObject* _right = nullptr;
    engine::GameObject* _left = nullptr;
    engine::Transform* _bottom = nullptr;
    engine::ui::Image* _bottomBg = nullptr;
    engine::GameObject* _bgTextures = nullptr;
    GuardCardCompleteTips* _completeTips = nullptr;
    engine::GameObject* _rewardContent = nullptr;
    engine::ui::Text* _desc = nullptr;
    engine::Transform* _rewardArea = nullptr;
    engine::ui::Text* _rewardDoneTips = nullptr;
    // The two templates are copied when a pool runs short; without one, that pool stops growing.
    engine::GameObject* _cardHolderTemplate = nullptr;
    engine::GameObject* _rewardPreviewTemplate = nullptr;
};

}  // namespace game
