/*
 * Declares a window that holds two scrolling lists, with the rows and entries they show. The list
 * base does the sizing and scrolling and leaves its subclasses only the choice of data, through
 * DataList. Data and show mode pass down from list to row to entry, while a tap on the selection
 * mask goes back up through a handler set by the page. Widget pointers are lookups into the scene
 * tree and can be null where a child is absent.
 */
#pragma once
// The card collection's page of the bottom navigation (94): one recycling list of seas per
// card kind (two tabs), each sea a row of group entries with progress, lock state and red
// points; the star count, rules, exchange, shop and message buttons; the locked page; and
// the universal-card selection mode, in which a group (then a card) is picked.
//
// Read first: GuardCardSContentBase::ItemSize, ChangeLocation; UIGuardCardMain::OnShow,
// ChangeSelectionMode.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"
#include "state/PhysicalBtnBack.h"
#include "ui/WindowBase.h"

namespace game {

class TabGroup;
class UICdnImage;
class UIFillSlicedImage;
class VirtualList;
class UIGuardCardMain;
class VirtualListItem;
struct SelectPageChangeParam;

// Serves one group at a time and is refilled through SetItem as rows are recycled. While it has no
// data, drawing and tapping do nothing.
class GuardCardGroupItem : public GameComponent {
public:
    // Counted by ItemSize for each line, so it has to match the height an entry really takes, or
    // the scroll offsets drift.
    static constexpr float ItemHeight = 216;

    void Awake() override;
    void OnEnable() override;
    void SetItem(GuardCardGroupPtr data, GuardCardItemShowMode mode);
    void HideItem();
    void SetContent();
    void RefreshRedPoint();
    void SetGuideTarget();

    const GuardCardGroupPtr& Data() const { return _data; }
    bool RedPointShown() const;
    bool ExchangeIconShown() const;
    bool LockMaskShown() const;
    void OnClick();

private:
    void Bind();
    void OnNewIsland();
    void OnNumChange(const std::shared_ptr<GuardCardCardData>&);
    void OnGroupNewStatus(const GuardCardGroupPtr& group);
    void OnModeChange(const GuardCardItemShowMode& args);

    GuardCardGroupPtr _data;
    // A copy of the page's mode, renewed by SetItem and by the mode event, so a redraw needs no
    // lookup of the page.
    GuardCardItemShowMode _mode = GuardCardItemShowMode::Normal;
    bool _bound = false;
    engine::GameObject* _slider = nullptr;
    UIFillSlicedImage* _fill = nullptr;
    engine::ui::Text* _value = nullptr;
    engine::ui::Text* _complete = nullptr;
    engine::GameObject* _unlockContent = nullptr;
    engine::ui::Button* _unlockButton = nullptr;
    UICdnImage* _icon = nullptr;
    engine::ui::Text* _name = nullptr;
    // A child of UnlockContent, so it is hidden along with it while the group is locked.
    engine::GameObject* _redPoint = nullptr;
    engine::GameObject* _lockedContent = nullptr;
    engine::ui::Text* _tips = nullptr;
    engine::GameObject* _mask = nullptr;
    // Sits beside the locked and unlocked contents and not inside either, so SetContent has to
    // decide its visibility for both states.
    engine::GameObject* _exchangeIcon = nullptr;
};

class GuardCardSeaItem : public engine::Component {
public:
    // These sizes feed ItemSize. A sea with one line of groups takes 39 + 40 + 216 = 295, and each
    // further line adds 216 + 29 = 245.
    static constexpr float TitleHeight = 39;
    static constexpr float TitleSpacing = 40;
    static constexpr float ItemSpacing = 29;
    static constexpr int ItemNumPerLine = 3;

    void Awake() override;
    void SetItem(GuardCardSeaPtr data, GuardCardItemShowMode mode);
    // Also contains entries hidden because the current sea has fewer groups, so its size is not
    // the number of groups.
    const std::vector<GuardCardGroupItem*>& Items() const { return _items; }
    bool SeaNameShown() const;

private:
    GuardCardSeaPtr _data;
    engine::GameObject* _seaName = nullptr;
    engine::ui::Text* _seaNameText = nullptr;
    engine::Transform* _itemParent = nullptr;
    engine::GameObject* _itemTemplate = nullptr;
    // Grows to the largest number of groups this row has shown and is not trimmed, which saves
    // creating entries again on reuse.
    std::vector<GuardCardGroupItem*> _items;
};

class GuardCardSContentBase : public engine::Component {
public:
    // Slack, in the units of the content's y, for judging where the scroll stands.
    static constexpr float Deviation = 5;

    void Awake() override;
    // Called at each use and not cached, so sizes, offsets and rows follow the current data.
    virtual const std::vector<GuardCardSeaPtr>& DataList() const;
    virtual void OnAwake() {}

    void InitOperation();
    // Does nothing until InitOperation has found at least one sea.
    void ChangeLocation();
    void MoveScroll(int index);
    // Holds a single handler, and a later call replaces it. While it is empty, taps on the mask
    // have no effect.
    void SetClickMaskHandle(std::function<void()> handle) { _clickMaskHandle = std::move(handle); }
    void ShowHideSelectMaskGo(bool active);

    // A sea's height: its title alone, or the title and its lines of three group entries.
    static float ItemSize(const GuardCardSeaData* sea);
    // After InitOperation it has one entry more than there are seas, the last being the total
    // height; before that it is empty.
    const std::vector<float>& ItemPosList() const { return _itemPosList; }
    // Where the last MoveScroll sends the content (its local y).
    float ScrollTarget() const { return _scrollTarget; }
    bool SelectMaskShown() const;
    float ContentY() const;
    void SetContentY(float y);
    VirtualList* List() const { return _virtualList; }

private:
    void OnRequestItem(VirtualListItem& item);
    void OnSelectMask();
    UIGuardCardMain* Page() const;
    float CanvasRealHeight() const;
    GuardCardItemShowMode ShowMode() const;

    VirtualList* _virtualList = nullptr;
    engine::GameObject* _selectMask = nullptr;
    engine::Transform* _content = nullptr;
    float _spacing = 0;
    std::function<void()> _clickMaskHandle;
    std::vector<float> _itemPosList;
    float _scrollTarget = 0;
};

// The page finds its lists through the base type, so the data a scroll shows depends on which
// subclass sits on its node.
class GuardCardSContent final : public GuardCardSContentBase {
public:
    const std::vector<GuardCardSeaPtr>& DataList() const override;
};

class ActCardSContent final : public GuardCardSContentBase {
public:
    const std::vector<GuardCardSeaPtr>& DataList() const override;
};

class UIGuardCardMain : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/GuardCard/UIGuardCardMain";

    UIGuardCardMain() = default;
    // Copies only the base part. The members here take their defaults, so a copy starts in Normal
    // mode with null widgets and does not share the source's back record or pointers into its
    // tree.
    UIGuardCardMain(const UIGuardCardMain& o) : UIWin(o) {}

    static engine::Routine Show();
    static bool IsInUseUniversalCard();

    void OnAwake() override;
    void OnStart() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnWinEnable() override;

    void OnShow();
    void OnClickEntranceAgain(const std::int32_t& args);
    void ChangeSelectionMode(GuardCardItemShowMode mode);
    void OnClickSelectMask();
    void RefreshPanel();

    GuardCardItemShowMode ShowMode() const { return _showMode; }
    CardType CurrentCardType() const;
    GuardCardSContentBase* SContent() const;
    GuardCardSContentBase* GuardList() const { return _guardList; }
    GuardCardSContentBase* ActionList() const { return _actList; }
    // Written in OnStart and read by the lists to align their last sea; 0 until then.
    float canvasRealHeight = 0;
    bool LockedShown() const;
    bool LoadingShown() const;
    bool MessageRedPointShown() const;
    std::string MessageNumText() const;
    std::string StarNumText() const;
    void SelectTab(int index);

private:
    void ShowSelectedList();
    void OnPageChange(const SelectPageChangeParam&);
    // Refreshes whichever page the pager is on, unlike OnShow, which returns early on other pages.
    void OnDataBack() { RefreshPanel(); }
    void OnStarChange(const std::int64_t&);
    void OnUniversalCardNumChange(const std::int64_t&);
    // Leaves selection after each successful use, even if more universal cards remain.
    void OnUniversalCardUseSuccess() { ChangeSelectionMode(GuardCardItemShowMode::Normal); }
    void OnNoticeStatus(const std::string& args);
    void RefreshMessageRedPoint();
    void OnRule();
    void OnExchange();
    void OnShop();
    void OnMessage();
    engine::Routine RebuildStarArea();

    // Written only by ChangeSelectionMode; setting it elsewhere would leave the masks, gestures
    // and entries in the old mode.
    GuardCardItemShowMode _showMode = GuardCardItemShowMode::Normal;
    std::shared_ptr<BackInfo> _backInfo;
    engine::GameObject* _locked = nullptr;
    engine::ui::Text* _lockedText = nullptr;
    engine::GameObject* _container = nullptr;
    engine::GameObject* _starArea = nullptr;
    engine::ui::Text* _starNumText = nullptr;
    engine::ui::Canvas* _itemsCanvas = nullptr;
    TabGroup* _tabGroup = nullptr;
    GuardCardSContentBase* _guardList = nullptr;
    GuardCardSContentBase* _actList = nullptr;
    engine::GameObject* _exchange = nullptr;
    engine::GameObject* _exchangeRedPoint = nullptr;
    engine::GameObject* _messageRedPoint = nullptr;
    engine::ui::Text* _messageNum = nullptr;
    engine::GameObject* _loading = nullptr;
};

}  // namespace game
