/*
 * Drives a collection page in which a tab picks one of two scrolling lists, each list sizes and
 * fills recycled sea rows, and each row pools group entries that draw their own progress, lock and
 * red point state. Data is read from GuardCardMgr when something is drawn, and later changes
 * arrive through EventCenter listeners. The show mode belongs to the page and travels down two
 * ways: as an argument when a row is filled, and as a broadcast to entries already on screen.
 * InitOperation has to run before any scrolling, because it builds the offset table that
 * MoveScroll and ChangeLocation read.
 */
#include "screens/card/UIGuardCardMain.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/adverts/AdSceneName.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/card/GuardCardMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/shop/ShopMgr.h"
#include "features/unlock/FucUnlockItemData.h"
#include "features/unlock/FucUnlockMgr.h"
#include "screens/card/CardUi.h"
#include "screens/card/UIGuardCardGroup.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/TabGroup.h"
#include "ui/UICdnImage.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/VirtualList.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using engine::ui::UIEvent;

using card_ui::IsShown;
using card_ui::OnTap;

}  // namespace


// ---- group entry ----

void GuardCardGroupItem::Awake() { Bind(); }

// Both Awake and SetItem call this, so an entry has its widgets whichever of the two comes first.
// The flag also keeps OnClick from being registered on the button twice.
void GuardCardGroupItem::Bind() {
    if (_bound) return;
    _bound = true;
    engine::Transform& root = transform();
    _slider = engine::ObjectAt(root, "Slider");
    _fill = engine::ComponentAt<UIFillSlicedImage>(root, "Slider/FillArea");
    _value = engine::ComponentAt<engine::ui::Text>(root, "Slider/Value");
    _complete = engine::ComponentAt<engine::ui::Text>(root, "Complete");
    _unlockContent = engine::ObjectAt(root, "UnlockContent");
    _unlockButton = engine::ComponentAt<engine::ui::Button>(root, "UnlockContent");
    _icon = engine::ComponentAt<UICdnImage>(root, "UnlockContent/Icon");
    _name = engine::ComponentAt<engine::ui::Text>(root, "UnlockContent/Name/Text");
    _redPoint = engine::ObjectAt(root, "UnlockContent/RedPoint");
    _lockedContent = engine::ObjectAt(root, "LockedContent");
    _tips = engine::ComponentAt<engine::ui::Text>(root, "LockedContent/Tips");
    _mask = engine::ObjectAt(root, "LockedContent/Mask");
    _exchangeIcon = engine::ObjectAt(root, "exchangeIcon");
    OnTap(_unlockButton, UIEvent<>::Listener(this, &GuardCardGroupItem::OnClick));
}

// Redraws after subscribing, since changes made while the entry was disabled may have passed it
// by. An entry that has no data yet returns from both closing calls at once.
void GuardCardGroupItem::OnEnable() {
    EventCenter::AddListener(EventNames::NewIsland, {this, &GuardCardGroupItem::OnNewIsland}, WhileEnabled());
    EventCenter::AddListener(EventNames::GuardCardNumChange, {this, &GuardCardGroupItem::OnNumChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::GuardCardRefreshGroupNewStatus,
                             {this, &GuardCardGroupItem::OnGroupNewStatus}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnChangeGuardCardShowMode, {this, &GuardCardGroupItem::OnModeChange},
                             WhileEnabled());
    SetContent();
    SetGuideTarget();
}

// The data and mode are stored before the object is activated, so that an OnEnable triggered by
// the activation draws the new group and not the one shown before.
void GuardCardGroupItem::SetItem(GuardCardGroupPtr data, GuardCardItemShowMode mode) {
    Bind();
    _data = std::move(data);
    _mode = mode;
    gameObject().SetActive(true);
    SetContent();
    SetGuideTarget();
}

// The entry stays in its row's pool with its old data; the next SetItem replaces the data and
// shows it again.
void GuardCardGroupItem::HideItem() { gameObject().SetActive(false); }

// Reaching an island can only unlock groups tied to that island, so the others skip the redraw.
// Without island data the event is ignored.
void GuardCardGroupItem::OnNewIsland() {
    if (_data && Global::islandData && _data->UnlockIslandId == Global::islandData->islandId) SetContent();
}
// The changed card is not compared with this group, so any change redraws the entry. The guide
// target is tried again because this may be the first card the group owns.
void GuardCardGroupItem::OnNumChange(const std::shared_ptr<GuardCardCardData>&) {
    SetContent();
    SetGuideTarget();
}
// Compares ids and not pointers, so another object describing the same group still counts as a
// match.
void GuardCardGroupItem::OnGroupNewStatus(const GuardCardGroupPtr& group) {
    if (group && _data && group->Id == _data->Id) RefreshRedPoint();
}
// A full redraw is needed, as the exchange icon, the red point, the lock mask and the button all
// depend on the mode.
void GuardCardGroupItem::OnModeChange(const GuardCardItemShowMode& mode) {
    _mode = mode;
    SetContent();
}

// An entry is locked, in progress or complete. The slider shows only in progress and the label
// only in the other two, so exactly one of them is visible.
void GuardCardGroupItem::SetContent() {
    if (!_data) return;
    const bool unlocked = _data->IsUnlock();
    const bool complete = _data->IsComplete();
    if (_complete) {
        _complete->gameObject().SetActive(!unlocked || complete);
        // In progress this picks the locked wording, which does not show because the line above
        // has hidden the label.
        _complete->set_text(Language::GetText(complete ? "GuardCard.Tips.ProgressComplete" : "GuardCard.Tips.ProgressLocked"));
    }
    card_ui::SetShown(_slider, unlocked && !complete);
    if (_value) _value->set_text(_data->GetProgressText());
    if (_fill) _fill->set_sliceFillAmount(_data->GetProgressValue());
    card_ui::SetShown(_unlockContent, unlocked);
    card_ui::SetShown(_lockedContent, !unlocked);
    const bool selecting = _mode == GuardCardItemShowMode::UseUniversalCardSeletion;
    // A locked group loses the icon only during selection, when its mask is shown; in Normal mode
    // it keeps the icon. Preview hides it for every group.
    card_ui::SetShown(_exchangeIcon, _data->HasGoldExchangeCard() && !(!unlocked && selecting) && _mode != GuardCardItemShowMode::Preview);
    if (unlocked) {
        if (_icon) _icon->set_Url(_data->IconUrl());
        if (_name) _name->set_text(_data->Name());
        RefreshRedPoint();
    } else {
        if (_tips) _tips->set_text(Language::GetText("GuardCard.Tips.UnlockIsland", _data->UnlockIslandId));
        // Set only for a locked group. For an unlocked one the mask's parent, LockedContent, is
        // already hidden.
        card_ui::SetShown(_mask, selecting);
    }
    // The button sits on UnlockContent, which is hidden while the group is locked, so a locked
    // group cannot be tapped in any mode. This line blocks the unlocked ones in Preview.
    if (_unlockButton) _unlockButton->set_interactable(_mode != GuardCardItemShowMode::Preview);
}

// The exchange card takes precedence: a group that has one shows no red point even when it also
// holds new cards. Kept apart from SetContent so that a change of the new-card status does not
// redraw the whole entry.
void GuardCardGroupItem::RefreshRedPoint() {
    if (!_data) return;
    card_ui::SetShown(_redPoint, !_data->HasGoldExchangeCard() && _data->HasAnyNewCard() && _mode != GuardCardItemShowMode::Preview);
}

// The first entry to get here with at least one owned card becomes the guide's target. Once the
// key is registered, or the guide is finished, later entries leave it alone, so the target does
// not jump between rows as they are filled.
void GuardCardGroupItem::SetGuideTarget() {
    if (!_data || _data->GetHasOwnCardNum() < 1) return;
    GuideMgr& guide = GuideMgr::Instance();
    if (guide.IsContainTargetKey(GuideTargetID::GuardCardFirstGroup) || guide.IsGuideFinish(GuideID::GuardCard)) return;
    guide.SetTarget(GuideTargetID::GuardCardFirstGroup, &transform(), GuideTargetType::UI);
}

// Passes the current mode along, so a group tapped during universal card selection opens in that
// same mode. The routine runs on CoroutineProxy and not on this entry, which may be refilled or
// hidden in the meantime.
void GuardCardGroupItem::OnClick() {
    if (!_data) return;
    CoroutineProxy::Start(UIGuardCardGroup::Show(std::make_shared<UIGuardCardGroup::OpenParam>(UIGuardCardGroup::OpenParam{_data, _mode})));
}

bool GuardCardGroupItem::RedPointShown() const { return IsShown(_redPoint); }
bool GuardCardGroupItem::ExchangeIconShown() const { return IsShown(_exchangeIcon); }
bool GuardCardGroupItem::LockMaskShown() const { return IsShown(_mask); }

// ---- sea row ----

void GuardCardSeaItem::Awake() {
    engine::Transform& root = transform();
    _seaName = engine::ObjectAt(root, "SeaName");
    _seaNameText = engine::ComponentAt<engine::ui::Text>(root, "SeaName/Text");
    _itemParent = root.Find("Items");
    _itemTemplate = engine::ObjectAt(root, "GroupItem");
    // The template lives inside the row, so it is hidden to keep it from appearing as an extra
    // entry. Its copies are shown by their own SetItem.
    if (_itemTemplate) _itemTemplate->SetActive(false);
}

void GuardCardSeaItem::SetItem(GuardCardSeaPtr data, GuardCardItemShowMode mode) {
    _data = std::move(data);
    gameObject().SetActive(true);
    if (!_data) return;
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    // A sea's name is shown only when its type has more than one sea to tell apart. ItemSize
    // counts the title height in both cases.
    const bool named = mgr && mgr->GetCardSeaDataList(_data->SeaType).size() > 1;
    card_ui::SetShown(_seaName, named);
    if (_seaNameText) _seaNameText->set_text(_data->Name());
    const auto& groups = _data->groupDataList;
    // Creates only the entries that the pool still lacks. The break is needed because a template
    // without the component would never make the pool grow, and the loop would not end.
    while (_items.size() < groups.size() && _itemTemplate && _itemParent) {
        engine::GameObject* made = engine::Instantiate(*_itemTemplate, _itemParent);
        auto* item = made->GetComponent<GuardCardGroupItem>();
        if (!item) break;
        _items.push_back(item);
    }
    // A row that held seven groups and now gets four refills entries 0 to 3 and hides 4 to 6;
    // without the hiding, groups of the previous sea would stay visible.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (i < groups.size())
            _items[i]->SetItem(groups[i], mode);
        else
            _items[i]->HideItem();
    }
}

bool GuardCardSeaItem::SeaNameShown() const { return IsShown(_seaName); }

// ---- sea lists ----

void GuardCardSContentBase::Awake() {
    // The subclass hook runs before the lookups, so the widget pointers are still null inside it.
    OnAwake();
    _virtualList = gameObject().GetComponent<VirtualList>();
    _selectMask = engine::ObjectAt(transform(), "SelectMask");
    card_ui::SetShown(_selectMask, false);
    if (auto* mask = _selectMask ? _selectMask->GetComponent<engine::ui::Button>() : nullptr)
        OnTap(mask, UIEvent<>::Listener(this, &GuardCardSContentBase::OnSelectMask));
    // The spacing is taken from the layout itself so that the computed offsets agree with where
    // the rows are placed. Without a vertical layout group it stays 0.
    if (auto* scroll = gameObject().GetComponent<engine::ui::ScrollRect>(); scroll && scroll->content()) {
        _content = &scroll->content()->transform();
        if (auto* layout = _content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>()) _spacing = layout->spacing();
    }
    if (_virtualList) {
        _virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &GuardCardSContentBase::OnRequestItem);
        // Rows differ in height, so the list asks for each index. The data is fetched on every
        // call through the virtual DataList, which makes the answer follow the subclass and the
        // current seas; an index out of range has height 0.
        _virtualList->GetItemSize = [this](int index) {
            const auto& seas = DataList();
            return index >= 0 && index < static_cast<int>(seas.size()) ? ItemSize(seas[static_cast<std::size_t>(index)].get()) : 0.f;
        };
    }
}

// A reference has to point at something that outlives the call, hence the static empty list. The
// subclasses fall back on it when there is no manager.
const std::vector<GuardCardSeaPtr>& GuardCardSContentBase::DataList() const {
    static const std::vector<GuardCardSeaPtr> none;
    return none;
}

const std::vector<GuardCardSeaPtr>& GuardCardSContent::DataList() const {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    return mgr ? mgr->GetCardSeaDataList(CardType::GuardCard) : GuardCardSContentBase::DataList();
}

const std::vector<GuardCardSeaPtr>& ActCardSContent::DataList() const {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    return mgr ? mgr->GetCardSeaDataList(CardType::ActionCard) : GuardCardSContentBase::DataList();
}

// The line count is rounded up. Seven groups make (7 + 3 - 1) / 3 = 3 lines, so the height is 39 +
// 40 + 3 * 216 + 2 * 29 = 785.
float GuardCardSContentBase::ItemSize(const GuardCardSeaData* sea) {
    if (!sea) return 0;
    const int groups = static_cast<int>(sea->groupDataList.size());
    // With no groups the formula below would have 0 lines and subtract one spacing, giving 39 + 40
    // - 29 = 50 in place of the title's 39.
    if (groups == 0) return GuardCardSeaItem::TitleHeight;
    const int lines = (groups + GuardCardSeaItem::ItemNumPerLine - 1) / GuardCardSeaItem::ItemNumPerLine;
    return GuardCardSeaItem::TitleHeight + GuardCardSeaItem::TitleSpacing + lines * GuardCardGroupItem::ItemHeight +
           (lines - 1) * GuardCardSeaItem::ItemSpacing;
}

// Rebuilds the rows and the offset table. Entry i is where sea i starts, and one extra entry at
// the end holds the total height. Seas of 785 and 295 with a spacing of 20 give 0, 805 and 1100.
void GuardCardSContentBase::InitOperation() {
    const auto& seas = DataList();
    if (_virtualList) _virtualList->Rebuild(static_cast<int>(seas.size()));
    // Starts the table afresh, since this runs again on each panel refresh.
    _itemPosList.assign(1, 0.f);
    for (std::size_t i = 0; i < seas.size(); ++i) {
        float end = _itemPosList.back() + ItemSize(seas[i].get());
        // No spacing follows the last sea, so the final entry is the true end of the content.
        if (i + 1 < seas.size()) end += _spacing;
        _itemPosList.push_back(end);
    }
    // With one sea or none there is nothing to choose between, and the scroll position is left as
    // it is.
    if (seas.size() <= 1) return;
    // Opens at the first sea that is not complete, or at the last one when all are.
    int target = static_cast<int>(seas.size()) - 1;
    for (std::size_t i = 0; i < seas.size(); ++i)
        if (!seas[i]->IsComplete()) {
            target = static_cast<int>(i);
            break;
        }
    MoveScroll(target);
}

namespace {

// The page the window manager holds, if any: a lookup, the window keeps no slot of its own.
UIGuardCardMain* OpenPage() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetWinInstance<UIGuardCardMain>(WinID::UIGuardCardMain) : nullptr;
}

}  // namespace

// The page the list sits in, else the open one.
UIGuardCardMain* GuardCardSContentBase::Page() const {
    // Asking the parents first ties the list to its own page even when the window manager has no
    // instance to give.
    if (auto* page = gameObject().GetComponentInParent<UIGuardCardMain>()) return page;
    return OpenPage();
}

// The page measures this height in its OnStart; until then, and when no page is found, the result
// is 0.
float GuardCardSContentBase::CanvasRealHeight() const {
    UIGuardCardMain* main = Page();
    return main ? main->canvasRealHeight : 0;
}

GuardCardItemShowMode GuardCardSContentBase::ShowMode() const {
    UIGuardCardMain* main = Page();
    return main ? main->ShowMode() : GuardCardItemShowMode::Normal;
}

// Puts a sea's top at the top of the view, except the last sea, which is aligned by the end of the
// content. With offsets 0, 805, 1100 and a view of 600, index 0 goes to 0 and index 1 to 1100 -
// 600 = 500. Before InitOperation the table is empty and every index is refused.
void GuardCardSContentBase::MoveScroll(int index) {
    const int seas = static_cast<int>(DataList().size());
    if (index < 0 || index >= static_cast<int>(_itemPosList.size())) return;
    // Stored before the content check, so ScrollTarget gives the destination even when there is no
    // content to move.
    _scrollTarget = index == seas - 1 ? _itemPosList.back() - CanvasRealHeight() : _itemPosList[static_cast<std::size_t>(index)];
    if (!_content) return;
    // Ends a scroll still under way, as two tweens would pull the content to different places.
    // SetTarget on the next line is what lets a later Kill find this tween.
    engine::anim::Tweens::Kill(_content);
    engine::anim::TweenLocalMoveY(*_content, _scrollTarget, 0.5f).SetTarget(_content);
}

float GuardCardSContentBase::ContentY() const { return _content ? _content->localPosition().y : 0; }
// Does not stop a scroll tween; one that is still running goes on moving the content afterwards.
void GuardCardSContentBase::SetContentY(float y) {
    if (!_content) return;
    engine::Vector3 p = _content->localPosition();
    p.y = y;
    _content->set_localPosition(p);
}

// Each call steps to the next sea and wraps to the first once the end is in view. With offsets 0,
// 805, 1100 and a view of 600, y = 0 moves to sea 1 at 500; from there 1100 <= 500 + 600 + 5
// holds, so the next call returns to sea 0.
void GuardCardSContentBase::ChangeLocation() {
    if (_itemPosList.size() < 2) return;
    const float y = ContentY();
    const float h = CanvasRealHeight();
    // Tested first, because at the bottom the content's y can still lie inside an earlier sea, as
    // 500 does in the example. Deviation absorbs small differences in where a scroll comes to
    // rest.
    if (_itemPosList.back() <= y + h + Deviation) {
        MoveScroll(0);
        return;
    }
    // The table has one entry more than there are seas. The loop stops before the last sea, which
    // has no next one.
    const int seas = static_cast<int>(_itemPosList.size()) - 1;
    // Ranges are tried in order, so with offsets 0 and 805 a y of 803 still counts as sea 0 and
    // moves on to 805. The slack on the lower bound therefore matters for sea 0, where it accepts
    // a y down to -5.
    for (int i = 0; i < seas - 1; ++i)
        if (y + Deviation >= _itemPosList[static_cast<std::size_t>(i)] && y < _itemPosList[static_cast<std::size_t>(i) + 1]) {
            MoveScroll(i + 1);
            return;
        }
    // Reached when no range matched, for instance when the content is pulled further than the
    // slack above the top, or stands inside a last sea taller than the view.
    MoveScroll(0);
}

// The row count dates from the last Rebuild while the seas are read now, so the index is checked
// again. The mode goes along with each fill because a row brought in during selection may have
// missed the broadcast.
void GuardCardSContentBase::OnRequestItem(VirtualListItem& item) {
    const auto& seas = DataList();
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(seas.size())) return;
    if (auto* row = item.gameObject->GetComponent<GuardCardSeaItem>())
        row->SetItem(seas[static_cast<std::size_t>(item.Index)], ShowMode());
}

void GuardCardSContentBase::ShowHideSelectMaskGo(bool active) { card_ui::SetShown(_selectMask, active); }
bool GuardCardSContentBase::SelectMaskShown() const { return IsShown(_selectMask); }
// The list does not leave selection by itself. Both masks, the canvas order and the entries have
// to change together, so the tap goes to the handler set by the page.
void GuardCardSContentBase::OnSelectMask() {
    if (_clickMaskHandle) _clickMaskHandle();
}

// ---- the page ----

engine::Routine UIGuardCardMain::Show() {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WinID::UIGuardCardMain);
}

// The opened check matters because OnClose does not reset _showMode, so a page that is held but
// closed could still carry the selection mode.
bool UIGuardCardMain::IsInUseUniversalCard() {
    UIGuardCardMain* main = OpenPage();
    return main && main->IsOpened() && main->_showMode == GuardCardItemShowMode::UseUniversalCardSeletion;
}

void UIGuardCardMain::OnAwake() {
    engine::Transform& root = transform();
    using engine::ComponentAt;
    using engine::ObjectAt;
    // One object serves the page for its whole life, so the open and close events of the selection
    // mode carry the same record. Its close callback is filled in when selection starts.
    _backInfo = std::make_shared<BackInfo>(BackInfo{"UseUniversalCardSeletion", false, {}});
    _locked = ObjectAt(root, "Background/Mask/Locked");
    _lockedText = ComponentAt<engine::ui::Text>(root, "Background/Mask/Locked/Text");
    _container = ObjectAt(root, "Container");
    _starArea = ObjectAt(root, "Container/TopArea/StarArea");
    _starNumText = ComponentAt<engine::ui::Text>(root, "Container/TopArea/StarArea/StarNumText");
    _itemsCanvas = ComponentAt<engine::ui::Canvas>(root, "Container/Items");
    _tabGroup = ComponentAt<TabGroup>(root, "Container/Items/TopTab/TabGroup");
    _guardList = ComponentAt<GuardCardSContentBase>(root, "Container/Items/NormalCardScroll");
    _actList = ComponentAt<GuardCardSContentBase>(root, "Container/Items/ActCardScroll");
    _exchange = ObjectAt(root, "Container/Buttons/Exchange");
    _exchangeRedPoint = ObjectAt(root, "Container/Buttons/Exchange/RedPoint");
    _messageRedPoint = ObjectAt(root, "Container/Buttons/Message/RedPoint");
    _messageNum = ComponentAt<engine::ui::Text>(root, "Container/Buttons/Message/RedPoint/Num");
    _loading = ObjectAt(root, "Container/LoadingAnchor");
    OnTap(ComponentAt<engine::ui::Button>(root, "Container/TopArea/Rule"), UIEvent<>::Listener(this, &UIGuardCardMain::OnRule));
    OnTap(ComponentAt<engine::ui::Button>(root, "Container/Buttons/Exchange"), UIEvent<>::Listener(this, &UIGuardCardMain::OnExchange));
    OnTap(ComponentAt<engine::ui::Button>(root, "Container/Buttons/Shop"), UIEvent<>::Listener(this, &UIGuardCardMain::OnShop));
    OnTap(ComponentAt<engine::ui::Button>(root, "Container/Buttons/Message"), UIEvent<>::Listener(this, &UIGuardCardMain::OnMessage));
    // The callbacks hold a Ref and test it, so a call that comes after the page is gone does
    // nothing.
    engine::Ref<UIGuardCardMain> self(this);
    for (GuardCardSContentBase* list : {_guardList, _actList})
        if (list)
            list->SetClickMaskHandle([self] {
                if (self) self->OnClickSelectMask();
            });
    if (_tabGroup) {
        // Chosen before onChanged is assigned, so this first selection does not call back into a
        // half-prepared page; ShowSelectedList at the end applies it.
        _tabGroup->set_SelectedIndex(0);
        _tabGroup->onChanged = [self](int) {
            if (self) self->ShowSelectedList();
        };
    }
    if (_itemsCanvas) _itemsCanvas->set_sortingLayerName("UI");
    // Has to follow the lookups above, since it hides the mask of both lists and sets the sorting
    // order of the canvas.
    ChangeSelectionMode(GuardCardItemShowMode::Normal);
    card_ui::SetShown(_loading, false);
    ShowSelectedList();
}

// The measured height is what the lists use to align their last sea with the bottom of the view.
void UIGuardCardMain::OnStart() {
    if (auto* rect = _itemsCanvas ? _itemsCanvas->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
        canvasRealHeight = rect->rect().height;
    SelectTab(0);
}

// Calls ShowSelectedList directly, so the lists are right whether or not setting the index raises
// onChanged. Running it twice gives the same result.
void UIGuardCardMain::SelectTab(int index) {
    if (_tabGroup) _tabGroup->set_SelectedIndex(index);
    ShowSelectedList();
}

// Which list shows is the page's choice: the selected tab's, the other hidden.
void UIGuardCardMain::ShowSelectedList() {
    const bool guard = CurrentCardType() == CardType::GuardCard;
    if (_guardList) _guardList->gameObject().SetActive(guard);
    if (_actList) _actList->gameObject().SetActive(!guard);
}

// A missing tab group, or an index below 0, counts as the first tab, so there is always a current
// kind.
CardType UIGuardCardMain::CurrentCardType() const {
    return !_tabGroup || _tabGroup->SelectedIndex() <= 0 ? CardType::GuardCard : CardType::ActionCard;
}

GuardCardSContentBase* UIGuardCardMain::SContent() const {
    return CurrentCardType() == CardType::GuardCard ? _guardList : _actList;
}

void UIGuardCardMain::OnWinEnable() {
    EventCenter::AddListener(EventNames::GuardCardDataBack, {this, &UIGuardCardMain::OnDataBack}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIGuardCardMain::OnPageChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnClickCurrentSelectTabAgain,
                             {this, &UIGuardCardMain::OnClickEntranceAgain}, WhileEnabled());
    EventCenter::AddListener(PropertyUtils::StarChangeEventName, {this, &UIGuardCardMain::OnStarChange},
                             WhileEnabled());
    // This change event is how the page learns that the universal cards have run out and selection
    // has to end.
    EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName("guardCardGod"),
                             {this, &UIGuardCardMain::OnUniversalCardNumChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnUniversalCardUseSuccess,
                             {this, &UIGuardCardMain::OnUniversalCardUseSuccess}, WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshNavigationNoticeStatus, {this, &UIGuardCardMain::OnNoticeStatus},
                             WhileEnabled());
    StartRoutine(RebuildStarArea());
}

// Waits for the next frame and then its end, which gives the star area's contents time to settle
// before the layout is forced. The page may be destroyed during the wait, so the Ref is tested
// before any member is touched.
engine::Routine UIGuardCardMain::RebuildStarArea() {
    engine::Ref<UIGuardCardMain> self(this);
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    if (!self || !_starArea) co_return;
    if (auto* rect = _starArea->GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIGuardCardMain::OnOpen(const std::any&) {
    // The page's module may arrive after popups have opened over the screen: it opens as
    // a popup so that it closes none of them, and stays as a page of the pager, which the
    // next full-screen window does not close.
    winType = WinType::Bottom;
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    // If the data is not here yet, the GuardCardDataBack event leads to the same refresh later.
    if (mgr && mgr->IsDataBack(CardType::GuardCard)) RefreshPanel();
}

void UIGuardCardMain::OnClose() {
    UIWin::OnClose();
    if (InterstitialAdMgr* interstitials = InterstitialAdMgr::Instance())
        interstitials->ShowInterstitialAd(AdSceneName::GuardCard);
}

// Raised for a move to any page of the pager; OnShow does the filtering.
void UIGuardCardMain::OnPageChange(const SelectPageChangeParam&) { OnShow(); }

// Ends with the locked page, the loading sign or the full panel. It can run many times for one
// opening, so the locked and unlocked branches both set the locked page and the container, undoing
// what an earlier run left.
void UIGuardCardMain::OnShow() {
    NavigationMgr* nav = NavigationMgr::Instance();
    if (!nav || !nav->IsOnAssignPageByPageIndex(NavigationPageIndex::GuardCard)) return;
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr) return;
    // Comes before the lock check, so a visit clears the entrance notice even while the page is
    // locked.
    mgr->ClearEntranceNotice();
    FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    if (unlock && !unlock->IsActOpen("guardCard", false)) {
        card_ui::SetShown(_locked, true);
        card_ui::SetShown(_container, false);
        if (_lockedText)
            if (auto data = unlock->GetUnlockDataById("guardCard")) _lockedText->set_text(data->GetLockedNotice());
        return;
    }
    card_ui::SetShown(_locked, false);
    card_ui::SetShown(_container, true);
    // The loading sign stays until a RefreshPanel takes it away, as happens when the data arrives.
    if (!mgr->CanShowEntrance()) {
        card_ui::SetShown(_loading, true);
        return;
    }
    RefreshPanel();
    CoroutineProxy::Start(mgr->DownloadGroupIcon(CardType::GuardCard));
    CoroutineProxy::Start(mgr->TriggerUniversalCardCountDown());
    CoroutineProxy::Start(mgr->CheckAndGetCompleteReward());
    // Does not compete with RefreshPanel, which sets the mode only at a count of 0 while this line
    // acts only above 0.
    if (mgr->UniversalCardNum() > 0) ChangeSelectionMode(GuardCardItemShowMode::UseUniversalCardSeletion);
}

// Both lists are rebuilt, including the hidden one, so a change of tab only has to switch
// visibility. Each rebuild may also start a scroll to the first incomplete sea.
void UIGuardCardMain::RefreshPanel() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr) return;
    card_ui::SetShown(_loading, false);
    if (_guardList) _guardList->InitOperation();
    if (_actList) _actList->InitOperation();
    if (_starNumText) _starNumText->set_text("+" + std::to_string(mgr->CardIncreaseStarNum()));
    card_ui::SetShown(_exchangeRedPoint, mgr->ShowNotice());
    auto* activities = activity::ActivityCenterMgr::Instance();
    // The exchange button depends on its activity being shown; without an activity manager it is
    // hidden.
    card_ui::SetShown(_exchange, activities && activities->IsActivityShow("guardCardExchange"));
    if (mgr->UniversalCardNum() == 0) ChangeSelectionMode(GuardCardItemShowMode::Normal);
    RefreshMessageRedPoint();
}

// A missing manager counts as no messages. At 0 the text is still written but stays unseen,
// because the number is a child of the hidden red point.
void UIGuardCardMain::RefreshMessageRedPoint() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    const int count = mgr ? mgr->MsgNoticeNum() : 0;
    card_ui::SetShown(_messageRedPoint, count > 0);
    if (_messageNum) _messageNum->set_text(std::to_string(count));
}

// The event names the entrance it concerns, and notices for other entrances are skipped.
void UIGuardCardMain::OnNoticeStatus(const std::string& name) {
    if (name == "guardCard") RefreshMessageRedPoint();
}

// The value carried by the event is ignored, because the label shows the star increase from cards
// and not the amount that changed.
void UIGuardCardMain::OnStarChange(const std::int64_t&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && _starNumText) _starNumText->set_text("+" + std::to_string(mgr->CardIncreaseStarNum()));
}

// Only a drop to 0 matters here. A gain does not start selection; that is left to OnShow and to a
// second tap on the entrance.
void UIGuardCardMain::OnUniversalCardNumChange(const std::int64_t&) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && mgr->UniversalCardNum() == 0) ChangeSelectionMode(GuardCardItemShowMode::Normal);
}

// A repeated tap on this page's entrance returns to selection while universal cards remain, and
// otherwise steps through the seas.
void UIGuardCardMain::OnClickEntranceAgain(const std::int32_t& page) {
    if (page != static_cast<std::int32_t>(NavigationPageIndex::GuardCard)) return;
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr || !mgr->CanShowEntrance()) return;
    if (mgr->UniversalCardNum() > 0) {
        CoroutineProxy::Start(mgr->TriggerUniversalCardCountDown());
        ChangeSelectionMode(GuardCardItemShowMode::UseUniversalCardSeletion);
        return;
    }
    if (mgr->GetCardSeaDataList(CurrentCardType()).size() > 1)
        if (GuardCardSContentBase* list = SContent()) list->ChangeLocation();
}

// Every change of mode goes through here, so that the gestures, the masks, the canvas order, the
// back record and the entries stay in step.
void UIGuardCardMain::ChangeSelectionMode(GuardCardItemShowMode mode) {
    // Stored first, since rows filled from now on ask the page for its mode.
    _showMode = mode;
    const bool selecting = mode == GuardCardItemShowMode::UseUniversalCardSeletion;
    NavigationMgr* nav = NavigationMgr::Instance();
    if (nav) nav->HandleGestureResponse(!selecting);
    for (GuardCardSContentBase* list : {_guardList, _actList})
        if (list) list->ShowHideSelectMaskGo(selecting);
    if (_itemsCanvas) {
        const int layer = nav ? nav->NavigationGroupCanvasLayerOrder() : 0;
        // Places the lists just above the navigation group's canvas during selection and just
        // below it otherwise: a layer of 10 gives 11 or 9. Without a navigation manager the layer
        // counts as 0.
        _itemsCanvas->set_sortingOrder(layer + (selecting ? 1 : -1));
    }
    if (selecting && _backInfo) {
        engine::Ref<UIGuardCardMain> self(this);
        // Set before the event is sent, so that its receiver can end selection by the same path as
        // a tap on the mask.
        _backInfo->close = [self] {
            if (self) self->OnClickSelectMask();
        };
        EventCenter::Invoke(EventNames::OpenWindow, *_backInfo);
    }
    // Sent last, so a listener that asks for the page's mode, masks or canvas order finds them
    // already changed.
    EventCenter::Invoke(EventNames::OnChangeGuardCardShowMode, mode);
}

// Withdraws the back record, leaves selection, and then opens the expiry tip if the universal card
// still has time left. Reading the time afterwards works because the mode change does not use up a
// card.
void UIGuardCardMain::OnClickSelectMask() {
    if (_backInfo) EventCenter::Invoke(EventNames::CloseWindow, *_backInfo);
    ChangeSelectionMode(GuardCardItemShowMode::Normal);
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (mgr && mgr->UniversalCardReduceTime() > 0)
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIUniversalCardExpireTip));
}

void UIGuardCardMain::OnRule() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIGuardCardRule));
}
void UIGuardCardMain::OnExchange() {
    // Hidden at the tap without asking the manager; the next RefreshPanel decides again whether it
    // shows.
    card_ui::SetShown(_exchangeRedPoint, false);
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIGuardCardBoxExchange));
}
void UIGuardCardMain::OnShop() { ShopMgr::JumpToShop(ShopGroupType::GuardCardBox); }
void UIGuardCardMain::OnMessage() {
    // Hidden at once as well; RefreshMessageRedPoint brings it back if the manager still counts
    // messages.
    card_ui::SetShown(_messageRedPoint, false);
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIGuardCardMessage));
}

// These answer from the widgets and not from the manager, so they tell what the page displays. A
// missing text widget reads as an empty string.
bool UIGuardCardMain::LockedShown() const { return IsShown(_locked); }
bool UIGuardCardMain::LoadingShown() const { return IsShown(_loading); }
bool UIGuardCardMain::MessageRedPointShown() const { return IsShown(_messageRedPoint); }
std::string UIGuardCardMain::MessageNumText() const { return _messageNum ? _messageNum->text() : std::string(); }
std::string UIGuardCardMain::StarNumText() const { return _starNumText ? _starNumText->text() : std::string(); }

}  // namespace game
