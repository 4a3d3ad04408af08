/*
 * Runs the donation request window: tabs choose a kind, the kind's group turns the player's choice
 * into a DotationParam, and the window sends it. OnAwake pairs tab objects with groups by
 * position, OnOpen shows the tabs of running kinds and selects the first, and OnTabChanged loads
 * that kind's record into _currentData. OnSendRequest checks the record's limit and the group's
 * choice before asking the server, and OnRequestAccepted counts the request, posts it to chat and
 * closes. The base group numbers pieces from 1; the Minecraft group shifts the sub key to 0, and
 * the guard card group sends a card id instead.
 */
#include "screens/union/UIUnionRequestDotation.h"

#include <algorithm>

#include "assets/IActivity.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/ObjectPool.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDetailData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/union/UnionDotationData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"
#include "features/union/donate/UnionDotationCardData.h"
#include "screens/chat/UIUnionDonationCardItem.h"
#include "ui/TabGroup.h"

namespace game {

namespace {

engine::GameObject* ObjectOf(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Stops at the first activity that shows; an empty list gives false.
bool AnyShown(std::initializer_list<const char*> activities) {
    IActivity& centre = Services::Get<IActivity>();
    return std::any_of(activities.begin(), activities.end(), [&](const char* a) { return centre.IsActivityShow(a, false); });
}

}  // namespace

// ---- the kinds' groups ----

void UIUnionRequestDotationGroup::Init() {
    TabSelectItem::Init();
    // The object's name is used as the property key for owned counts, the request record and the
    // tip text, so renaming the object in the asset changes what is requested.
    propName = gameObject().name();
    // A group without a tab group leaves here with propName already set, which is all the guard
    // card group needs from this part if it has none.
    if (!_tabGrpup) return;
    const auto& buttons = _tabGrpup->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i] || !buttons[i]->button) continue;
        if (auto* label = buttons[i]->button->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            label->set_text(std::to_string(i + 1));
    }
}

// Gives -1 both when nothing is selected and when there is no tab group, so GetParam treats the
// two alike.
int UIUnionRequestDotationGroup::ChosenIndex() const { return _tabGrpup ? _tabGrpup->SelectedIndex() : -1; }

void UIUnionRequestDotationGroup::Show() {
    TabSelectItem::Show();
    // Drops the choice from an earlier showing, so a piece must be picked again before GetParam
    // gives anything.
    if (_tabGrpup) _tabGrpup->set_SelectedIndex(-1);
    for (std::size_t i = 0; i < _listProp.size(); ++i) {
        // Sub keys here start at 1: the picture at index 0 stands for sub key 1.
        const auto subKey = static_cast<std::int32_t>(i + 1);
        const std::int64_t own = PropertyUtils::GetPropOwnNum(propName, subKey);
        if (_listProp[i]) _listProp[i]->SetItem(std::make_shared<RewardDetailData>(propName, own, own, subKey));
    }
}

// Turns the selected position into a request. Picking the third piece gives index 2, hence subKey
// 3 and showIndex 3.
UIUnionRequestDotationGroup::Param UIUnionRequestDotationGroup::GetParam() const {
    const int chosen = ChosenIndex();
    if (chosen < 0) return nullptr;
    auto param = std::make_shared<UnionRequest::DotationParam>();
    param->propName = propName;
    param->subKey = chosen + 1;
    param->showIndex = chosen + 1;
    return param;
}

void UIUnionRequestDotationGroup::RemapReferences(const engine::CloneMap& map) {
    _tabGrpup = map.Map(_tabGrpup.get());
    for (auto& item : _listProp) item = map.Map(item.get());
}

// Calls TabSelectItem::Show rather than the direct base's Show, which would fill the pictures with
// sub keys from 1.
void UIUnionRequestDotationGroupMinecraft::Show() {
    TabSelectItem::Show();
    if (_tabGrpup) _tabGrpup->set_SelectedIndex(-1);
    for (std::size_t i = 0; i < _listProp.size(); ++i) {
        const auto subKey = static_cast<std::int32_t>(i);
        const std::int64_t own = PropertyUtils::GetPropOwnNum(propName, subKey);
        if (_listProp[i]) _listProp[i]->SetItem(std::make_shared<RewardDetailData>(propName, own, own, subKey));
    }
}

UIUnionRequestDotationGroup::Param UIUnionRequestDotationGroupMinecraft::GetParam() const {
    auto param = UIUnionRequestDotationGroup::GetParam();
    // Lowers the sub key and leaves showIndex alone: the first piece arrives as 1 and 1 and leaves
    // as subKey 0 with showIndex 1. No choice stays null.
    if (param) --param->subKey;
    return param;
}

// Defined here because the unique_ptr to ObjectPool needs the complete type, which the header just
// forward-declares.
UIUnionRequestDotationGroupGuardCard::UIUnionRequestDotationGroupGuardCard() = default;
// The pool's unique_ptr cannot be copied, and _items and _preSelectItem would point at the
// source's cards, so the copy starts with those members at their defaults.
UIUnionRequestDotationGroupGuardCard::UIUnionRequestDotationGroupGuardCard(const UIUnionRequestDotationGroupGuardCard& other)
    : UIUnionRequestDotationGroup(other),
      _dropDownGroupName(other._dropDownGroupName),
      _dropDownLabel(other._dropDownLabel),
      _cardPrefab(other._cardPrefab),
      _scrollRect(other._scrollRect) {}
UIUnionRequestDotationGroupGuardCard::~UIUnionRequestDotationGroupGuardCard() {
    // The pool's own Destroy runs before the unique_ptr frees the pool object.
    if (_itemPools) _itemPools->Destroy();
}

void UIUnionRequestDotationGroupGuardCard::Init() {
    UIUnionRequestDotationGroup::Init();
    // The pool is made before Show can ask it for cards, and an existing one is kept. Without a
    // card prefab there is no pool, and RebuildCardList leaves the list empty.
    if (_cardPrefab && !_itemPools)
        _itemPools = std::make_unique<ObjectPool>(&_cardPrefab->gameObject(), PoolSize, true);
    if (_dropDownGroupName)
        _dropDownGroupName->onClick().AddListener([this] {
            // Steps to the next group and wraps at the end: with three groups, position 2 goes to
            // (2 + 1) % 3 = 0. With a single group the click does nothing.
            if (_options.size() > 1) SelectGroup((_selectedValue + 1) % static_cast<int>(_options.size()));
        });
}

bool UIUnionRequestDotationGroupGuardCard::dropDownInteractable() const {
    return _dropDownGroupName && _dropDownGroupName->interactable();
}

void UIUnionRequestDotationGroupGuardCard::Show() {
    UIUnionRequestDotationGroup::Show();
    // Cards go back to the pool and the choice is dropped before the groups are read, so nothing
    // from the previous showing can be sent.
    RecycleItems();
    _preSelectItem = nullptr;
    _options.clear();
    const auto cards = UnionDotationCardData::Instance();
    for (int id : cards->CardGroupIdList) {
        auto found = cards->CardGroupDataDict.find(id);
        // A group missing from the dictionary still adds an empty name. Positions in _options must
        // match those in CardGroupIdList, because _selectedValue indexes both.
        _options.push_back(found != cards->CardGroupDataDict.end() && found->second ? found->second->Name() : std::string());
    }
    if (_dropDownGroupName) _dropDownGroupName->set_interactable(_options.size() > 1);
    // Also runs when there are no groups: the label is then cleared and the card list stays empty.
    SelectGroup(0);
}

// Accepts a position outside the options: the label becomes empty and RebuildCardList stops after
// clearing the old cards.
void UIUnionRequestDotationGroupGuardCard::SelectGroup(int value) {
    _selectedValue = value;
    if (_dropDownLabel)
        _dropDownLabel->set_text(value >= 0 && value < static_cast<int>(_options.size()) ? _options[value] : std::string());
    RebuildCardList();
}

void UIUnionRequestDotationGroupGuardCard::RecycleItems() {
    if (_itemPools) _itemPools->Recycle();
    // The raw pointers are dropped along with the recycling, since the pool may hand the same
    // objects out again for other cards.
    _items.clear();
}

void UIUnionRequestDotationGroupGuardCard::RebuildCardList() {
    RecycleItems();
    // The chosen card belonged to the list just recycled; keeping it would let GetParam read an
    // item that may now show another card.
    _preSelectItem = nullptr;
    const auto cards = UnionDotationCardData::Instance();
    // The checks come after the recycling, so an invalid position leaves an empty list and not the
    // previous group's cards.
    if (cards->CardGroupIdList.empty() || _selectedValue < 0 ||
        _selectedValue >= static_cast<int>(cards->CardGroupIdList.size()) || !_itemPools)
        return;
    engine::Transform* content = _scrollRect && _scrollRect->content() ? &_scrollRect->content()->transform() : nullptr;
    for (const auto& card : cards->GetUnlockCardList(cards->CardGroupIdList[static_cast<std::size_t>(_selectedValue)])) {
        engine::GameObject* go = _itemPools->Retrive();
        if (!go) continue;
        // Without a scroll content the card keeps the parent the pool gave it.
        if (content) go->transform().SetParent(content, false);
        auto* item = go->GetComponent<UIUnionDonationCardItem>();
        if (!item) continue;
        item->SetItem(card, [this](UIUnionDonationCardItem& clicked) { OnCardClick(clicked); });
        _items.push_back(item);
    }
    // 1 is the top of a vertical scroll, so a new group starts at its first card.
    if (_scrollRect) _scrollRect->set_verticalNormalizedPosition(1);
}

// Unmarks the card chosen before and remembers the new one. Clicking the same card again leaves
// its mark alone, and the clicked card's own mark is not set here.
void UIUnionRequestDotationGroupGuardCard::OnCardClick(UIUnionDonationCardItem& item) {
    if (_preSelectItem && _preSelectItem != &item) _preSelectItem->SetSelectStatus(false);
    _preSelectItem = &item;
}

UIUnionRequestDotationGroup::Param UIUnionRequestDotationGroupGuardCard::GetParam() const {
    if (!_preSelectItem || !_preSelectItem->CardData()) return nullptr;
    auto param = std::make_shared<UnionRequest::DotationParam>();
    param->propName = propName;
    param->subKey = _preSelectItem->CardData()->Id();
    // A card is identified by its id in subKey and has no position to show, so showIndex is 0.
    param->showIndex = 0;
    return param;
}

void UIUnionRequestDotationGroupGuardCard::RemapReferences(const engine::CloneMap& map) {
    // The base maps the tab group and pictures first. The pool and card items are made at run time
    // and are not mapped.
    UIUnionRequestDotationGroup::RemapReferences(map);
    _dropDownGroupName = map.Map(_dropDownGroupName.get());
    _dropDownLabel = map.Map(_dropDownLabel.get());
    _cardPrefab = map.Map(_cardPrefab.get());
    _scrollRect = map.Map(_scrollRect.get());
}

// ---- the window ----

std::string UIUnionRequestDotation::DotationTypeInfo::PropName() const { return _group ? _group->propName : std::string(); }

bool UIUnionRequestDotation::DotationTypeInfo::IsActive() const { return PropertyUtils::IsPropActivityOnline(PropName()); }

bool UIUnionRequestDotation::DotationTypeInfo::SetActive() const {
    // The answer is also returned so OnOpen can update the tabs and find the first running kind in
    // one pass.
    const bool active = IsActive();
    if (_goTab) _goTab->SetActive(active);
    return active;
}

UIUnionRequestDotation::~UIUnionRequestDotation() = default;

void UIUnionRequestDotation::OnAwake() {
    engine::Transform& root = transform();
    _background = engine::ComponentAt<engine::ui::Image>(root, "Container/Background");
    _contentGo = ObjectOf(root, "Container/Content");
    _emptyGO = ObjectOf(root, "Container/Empty");
    _dotationInfoGO = ObjectOf(root, "Container/Content/Inner");
    _tipsTopText = engine::ComponentAt<engine::ui::Text>(root, "Container/Content/Inner/TipsTop");
    _countText = engine::ComponentAt<engine::ui::Text>(root, "Container/Content/Inner/Count");
    _tab = engine::ComponentAt<TabSelectMain>(root, "Container/Content");
    if (auto* close = engine::ComponentAt<engine::ui::Button>(root, "Container/Close"))
        close->onClick().AddListener([this] { CloseWithoutParam(); });
    if (auto* send = engine::ComponentAt<engine::ui::Button>(root, "Container/Content/Inner/SendRequest"))
        send->onClick().AddListener([this] { OnSendRequest(); });
    if (_tab) {
        _tab->Setup();
        // Attached before OnOpen selects a tab, so that selection can already reach OnTabChanged.
        _tab->OnTabSelectChanged = [this](int index) { OnTabChanged(index); };
    }
    engine::Transform* tabs = root.Find("Container/Content/Tab");
    // Tab object i is paired with entry i of the select list, so the two orders in the asset must
    // agree. A tab with no matching request group keeps a null _group.
    for (int i = 0; tabs && i < tabs->childCount(); ++i) {
        DotationTypeInfo info;
        info._goTab = &tabs->GetChild(i)->gameObject();
        if (_tab && i < static_cast<int>(_tab->SelectList().size()))
            info._group = dynamic_cast<UIUnionRequestDotationGroup*>(_tab->SelectList()[static_cast<std::size_t>(i)].get());
        _listType.push_back(info);
    }
}

void UIUnionRequestDotation::OnOpen(const std::any&) {
    // Reads the card groups as the last refresh left them; the singleton fills them when made.
    GuardCardMgr* cards = GuardCardMgr::Instance();
    // Guard cards count as running only if their entrance can show and at least one card group can
    // be asked for.
    const bool online = AnyShown({"pic", "slingshot", "fruit"}) ||
                        (cards && cards->CanShowEntrance() && !UnionDotationCardData::Instance()->CardGroupIdList.empty());
    if (_contentGo) _contentGo->SetActive(online);
    if (_background) _background->set_sprite(online ? _onlineBackgroundBG : _offlineBackgroundBG);
    UnionManager* unions = UnionManager::Instance();
    // Points into the manager's own dictionary, not at a copy. It is set before a tab is selected
    // because OnTabChanged reads it.
    _dataDict = unions ? &unions->GetDotationDataDict() : nullptr;
    // Refreshes the card groups before a tab is selected, so the guard card group builds its list
    // from current data.
    UnionDotationCardData::Instance()->InitData();
    if (_tab) _tab->SetDefaultSelectIndex(-1);
    int first = -1;
    // SetActive stands first in the condition so it still runs once a first tab is found; swapped,
    // later tabs would never be updated. With kinds off, on, on, first becomes 1.
    for (int i = 0; i < static_cast<int>(_listType.size()); ++i)
        if (_listType[static_cast<std::size_t>(i)].SetActive() && first < 0) first = i;
    if (first >= 0 && _tab) _tab->SetDefaultSelectIndex(first);
    // Inner lies under Content, so it is seen only when the online check above also passed. Empty
    // lies outside Content and does not depend on it.
    if (_dotationInfoGO) _dotationInfoGO->SetActive(first >= 0);
    if (_emptyGO) _emptyGO->SetActive(first < 0);
}

void UIUnionRequestDotation::OnTabChanged(int index) {
    // Drops the -1 of a cleared selection, leaving the record and texts as they were.
    if (index < 0 || index >= static_cast<int>(_listType.size())) return;
    const std::string prop = _listType[static_cast<std::size_t>(index)].PropName();
    _currentData = _dataDict ? _dataDict->Get(prop) : nullptr;
    if (_currentData && _countText)
        _countText->set_text(StringUtils::Format("{0}/{1}", _currentData->hasRequestCount, _currentData->MaxRequestCount));
    // The kind's key ends the text key: "fruit" reads "Union.Dotation.Request.Tips.Top.fruit".
    if (_tipsTopText) _tipsTopText->set_text(UnionText(StringUtils::Format("Union.Dotation.Request.Tips.Top.{0}", prop)));
}

void UIUnionRequestDotation::OnSendRequest() {
    const int index = _tab ? _tab->SelectedIndex() : -1;
    // Needed just for the error message below; the request takes its kind from the group's param.
    const std::string prop =
        index >= 0 && index < static_cast<int>(_listType.size()) ? _listType[static_cast<std::size_t>(index)].PropName() : "";
    if (!_currentData) {
        KTDebug::LogError(LogTag, "No union dotation data for type = " + prop);
        return;
    }
    // Checked before the choice, so a used-up kind reports the limit even with nothing picked.
    // With a maximum of 3, a count of 2 may still send and 3 may not.
    if (_currentData->hasRequestCount >= _currentData->MaxRequestCount) {
        TopTip::ShowTopTip(UnionText("Union.Dotation.Request.TopTips.Limit"), 2);
        return;
    }
    auto* group = _tab ? dynamic_cast<UIUnionRequestDotationGroup*>(_tab->SelectItem()) : nullptr;
    if (!group) return;
    auto param = group->GetParam();
    // Null means no piece or card is chosen; nothing is sent and the window stays open.
    if (!param) {
        TopTip::ShowTopTip(UnionText("Union.Dotation.Request.TopTips.SelectFirst"), 2);
        return;
    }
    // The window is a copy of its asset, and a closed one is destroyed: only a reference of
    // this instance's own knows whether it is still here.
    engine::Ref<UIUnionRequestDotation> self(this);
    UnionRequest::RequestDotation(param, [self](const UIUnionRequestDotationGroup::Param& accepted) {
        if (!self) return;
        // A lost reply: the counts shown are no longer the server's; they are read back, and
        // the window opens again on them rather than offer the same request now.
        if (!accepted) {
            self->CloseWithoutParam();
            return;
        }
        self->OnRequestAccepted(accepted);
    });
}

// Expects a non-null param, which the reply callback has already checked, and reads the message id
// and expiry from it.
void UIUnionRequestDotation::OnRequestAccepted(const UIUnionRequestDotationGroup::Param& param) {
    UnionDotationData::Report(param->propName, ReportAction::SendRequest);
    // The kind asked for, whatever tab shows by the time the server answers.
    if (_dataDict)
        if (auto data = _dataDict->Get(param->propName)) ++data->hasRequestCount;
    TopTip::ShowTopTip(UnionText("Union.Dotation.Request.TopTips.SendSuccess"), 2);
    // Sends both numbers: subKey names the piece and showIndex is its displayed position. A first
    // mining piece goes out as 0 and 1, a guard card as its id and 0.
    AdditionalChatMgr::Instance().SendUnionDotationMsg(
        UnionDotationExtraMsg::Param{param->propName, param->subKey, param->showIndex, param->msgID, param->expireTimestamp},
        1);
    // Comes last because closing destroys the window, so no member may be used after it.
    CloseWithoutParam();
}

}  // namespace game
