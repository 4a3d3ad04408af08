/*
 * Fills the limited box window and the bubble that previews a box's card groups. Opening the
 * window pairs its slots with the manager's shop items and starts a one-second loop that updates
 * the time text and closes the window when the activity ends; a change event only redraws slots
 * already paired. A slot draws itself from its shop item and box data, and checks a purchase
 * before handing it to the trade controller. Its info button opens the bubble, a singleton loaded
 * on first use, which fills its lists, is shown, then placed against the button and made opaque.
 */
#include "screens/card/UILimitCardBox.h"

#include <charconv>

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "enum.pb.h"
#include "features/card/GuardCardMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/shop/ShopListItem.h"
#include "screens/shop/UIProductPrice.h"
#include "report.pb.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/RichText.h"
#include "ui/TapShowItem.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"

namespace game {

// ---- one box ----

void UILimitCardBoxItem::Awake() {
    engine::Transform& root = transform();
    _title = engine::ComponentAt<engine::ui::Text>(root, "Title");
    _infoBtn = engine::ComponentAt<engine::ui::Button>(root, "InfoBtn");
    _exchangeBtn = engine::ComponentAt<engine::ui::Button>(root, "ExchangeBtn");
    _iconImage = engine::ComponentAt<engine::ui::Image>(root, "Icon");
    _availbleText = engine::ComponentAt<engine::ui::Text>(root, "Available");
    _cardNumText = engine::ComponentAt<engine::ui::Text>(root, "CardNum");
    _priceUI = engine::ComponentAt<UIProductPrice>(root, "ExchangeBtn/Price");
    _lockedText = engine::ComponentAt<RichText>(root, "ExchangeBtn/Locked");
    if (_exchangeBtn)
        _exchangeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UILimitCardBoxItem::OnBuyClick));
    if (_infoBtn) _infoBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UILimitCardBoxItem::OnInfoClick));
}

// Takes the two halves a slot needs and draws it; BindItems sets the same two fields directly and
// then calls Refresh as well.
void UILimitCardBoxItem::InitContent(ShopListItemPtr item, LimitCardBoxItemPtr data) {
    _shopItem = std::move(item);
    _cardData = std::move(data);
    Refresh();
}

// Redraws the slot from _shopItem and _cardData, and leaves it as it is until both are set.
void UILimitCardBoxItem::Refresh() {
    if (!_shopItem || !_cardData) return;
    RewardDetailPtr reward = _shopItem->RewardDetail();
    // The icon is set by a routine, so it may arrive after the texts, which are written at once.
    if (_iconImage && reward) StartRoutine(PropertyUtils::SetRewardIcon(_iconImage, reward));
    if (_cardNumText) _cardNumText->set_text(std::to_string(_cardData->CanGetCardNum));
    if (_title && reward) _title->set_text(PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey()));
    if (_availbleText)
        _availbleText->set_text(Language::GetText("LimitCardBox.RemainTimes") + std::to_string(_cardData->HasBuyTimes) +
                                "/" + std::to_string(_cardData->BuyTimesLimit));
    const bool locked = _cardData->IsLocked();
    widgets::Show(_lockedText, locked);
    widgets::Show(_priceUI, !locked);
    // Reset before the locked branch can return, or ExchangeGrey() would go on giving the answer
    // of an earlier refresh.
    _exchangeGrey = false;
    if (locked) {
        if (_lockedText)
            _lockedText->set_text(std::string(LockImageTag) +
                                  Language::GetText("LimitCardBox.unlockIsland", _cardData->UnlockPlant));
        return;
    }
    if (_priceUI) _priceUI->SetShopItem(_shopItem);
    // Grey but still tappable: the tap explains the limit.
    _exchangeGrey = _cardData->OverLimit();
    // The helper's flag is the opposite of _exchangeGrey: a box over its limit passes false.
    if (_exchangeBtn) Utils::SetImageGreyStatus(&_exchangeBtn->gameObject(), !_exchangeGrey);
}

// The checks run in order and the first that fails gives the only tip: limit, island lock, then
// money. A box both used up and locked shows the limit tip. The limit is asked from the data
// again, since _exchangeGrey is only as fresh as the last Refresh.
void UILimitCardBoxItem::OnBuyClick() {
    if (!_shopItem || !_cardData) return;
    if (_cardData->OverLimit()) return TopTip::ShowTopTip(Language::GetText("LimitCardBox.OverBuyTimesLimit"), 2);
    if (_cardData->IsLocked()) return TopTip::ShowTopTip(Language::GetText("LimitCardBox.IslandLocked"), 2);
    // Only this currency is compared with a balance here; goods with another one go straight to
    // the trade.
    if (_shopItem->GetCostCurrencyType() == pb::BuyTypeMoney) {
        const std::string text = _shopItem->Price();
        std::int64_t price = 0;
        // from_chars reads leading digits, so "250" gives 250 and "12.5" gives 12. Text without a
        // number, or with one too large for 64 bits, counts as 0.
        if (std::from_chars(text.data(), text.data() + text.size(), price).ec != std::errc()) price = 0;
        const auto money = Global::userData ? Global::userData->Money() : nullptr;
        if (!money || money->Value() < price) return TopTip::ShowTopTip(Language::GetText("UI.shop.noMoney"), 2);
    }
    // The callback captures nothing and looks the manager up when it runs, so it does not need
    // this slot to exist by then.
    TradeController::TradeGoods(TradeController::Param(_shopItem, ReportModules(pb::ReportMod1Empty),
                                                       [](const TradeController::Param& param) {
                                                           if (LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance())
                                                               mgr->OnTradeSuccess(param);
                                                       }));
}

void UILimitCardBoxItem::OnInfoClick() {
    if (!_cardData || !_infoBtn) return;
    // The values fill ShowParam by position: anchor, sea start and end, action start and end. The
    // guard card range therefore lands in the sea fields, and reordering that struct would
    // silently swap the ranges.
    LimitCardPreviewTip::Open({&_infoBtn->transform(), _cardData->GuardCardStart, _cardData->GuardCardEnd,
                               _cardData->ActionCardStart, _cardData->ActionCardEnd});
}

// ---- the window ----

void UILimitCardBox::OnAwake() {
    engine::Transform& root = transform();
    _closeBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Close");
    _ruleBtn = engine::ComponentAt<engine::ui::Button>(root, "Container/Rule");
    _timeText = engine::ComponentAt<engine::ui::Text>(root, "Container/Time");
    if (_closeBtn) _closeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UILimitCardBox::OnCloseClick));
    if (_ruleBtn) _ruleBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UILimitCardBox::OnRuleClick));
    // A missing slot is skipped, so _items has no null entries but its indexes can shift: without
    // Item1, Item2 becomes _items[1] and takes the second shop item.
    for (int k = 0; k < SlotCount; ++k)
        if (auto* item = engine::ComponentAt<UILimitCardBoxItem>(root, "Container/Items/Item" + std::to_string(k)))
            _items.push_back(item);
}

void UILimitCardBox::OnWinEnable() {
    EventCenter::AddListener(EventNames::LimitCardBoxItemsChange, {this, &UILimitCardBox::RefreshItems},
                             WhileEnabled());
}

void UILimitCardBox::OnOpen(const std::any&) {
    BindItems();
    StartRoutine(RunTimeLabel());
}

// Pairs slot k with shop item k and hides a slot that has no configured item. With two items and
// three slots, the third is hidden. Items beyond the last slot are not shown.
void UILimitCardBox::BindItems() {
    LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance();
    const std::vector<ShopListItemPtr> items = mgr ? mgr->GetLimitBoxShopItems() : std::vector<ShopListItemPtr>{};
    for (std::size_t k = 0; k < _items.size(); ++k) {
        UILimitCardBoxItem* slot = _items[k];
        // The order of the tests matters: without a manager the item list is empty, so k <
        // items.size() fails before mgr is used.
        const bool bound = k < items.size() && items[k] && mgr->HasShopItemCfg(*items[k]);
        slot->gameObject().SetActive(bound);
        if (!bound) continue;
        slot->_shopItem = items[k];
        slot->_cardData = mgr->GetLimitCardData(*items[k]);
        slot->Refresh();
    }
}

// Redraws through the pointers taken by BindItems and does not pair again: a slot hidden at
// opening stays hidden until the next OnOpen.
void UILimitCardBox::RefreshItems() {
    for (UILimitCardBoxItem* slot : _items)
        if (slot->gameObject().activeSelf()) slot->Refresh();
}

// Runs once at opening and then every second. If the manager is gone the loop ends and the window
// stays open with its last text.
engine::Routine UILimitCardBox::RunTimeLabel() {
    for (;;) {
        LimitCardBoxMgr* mgr = LimitCardBoxMgr::Instance();
        if (!mgr) co_return;
        // The text is written before the end is tested, so the label is up to date even on the
        // pass that closes the window.
        if (_timeText) _timeText->set_text(mgr->GetRemainTime());
        if (!mgr->ActData() || mgr->ActData()->LeftSecond() <= 0) {
            CloseWithoutParam();
            co_return;
        }
        co_await engine::Seconds{1};
    }
}

void UILimitCardBox::OnRuleClick() {
    CoroutineProxy::Start(UISimpleRuleWin::Show("LimitCardBox", true, RuleOpenType::TitleIndex));
}

// ---- the preview bubble ----

LimitCardPreviewTip::Placement LimitCardPreviewTip::Place(float viewportY, engine::Vector2 anchorLocal,
                                                          engine::Vector2 anchorSize, engine::Vector2 anchorPivot,
                                                          float bubbleWidth, float canvasWidth, float anchorCanvasX) {
    Placement placement;
    // Exactly 0.4 does not count as high; the bubble then goes above the anchor.
    placement.above = viewportY > 0.4f;
    // Picks the anchor's bottom edge when it is high, else its top edge. With local y 50, height
    // 80 and pivot 0.5 that is 50 - 40 = 10 or 50 + 40 = 90.
    placement.position = {0, anchorLocal.y + ((placement.above ? 0.f : 1.f) - anchorPivot.y) * anchorSize.y};
    const float w = bubbleWidth, W = canvasWidth, a = anchorCanvasX;
    // d is the distance from the bubble's left edge to the point at canvas x a; the pivot is put
    // there, so the left edge lies at a - d. With w 400 and W 1000: a = 100 gives d = 70 and a
    // left edge at 30; a = 900 gives d = 330 and a right edge at 970; a = 500 gives d = 200,
    // centred. The last branch is left for w / 2 + a equal to W and centres the bubble on the
    // canvas.
    float d = 0;
    if (w / 2 > a)
        d = a - EdgeMargin;
    else if (w / 2 > W - a)
        d = w - (W - a - EdgeMargin);
    else if (w / 2 + a < W)
        d = w / 2;
    else
        d = a - (W - w) / 2;
    // The pivot is a fraction of the width, so a bubble without width gets the middle instead of a
    // division by zero. Pivot y 1 makes the bubble hang down from its position, 0 makes it stand
    // on it.
    placement.pivot = {w > 0 ? d / w : 0.5f, placement.above ? 1.f : 0.f};
    // The middle of the anchor whatever its pivot: with local x 20, width 100 and pivot 0 it is
    // 70.
    placement.arrowX = anchorLocal.x + (0.5f - anchorPivot.x) * anchorSize.x;
    return placement;
}

// Loads the prefab and makes the one bubble. Calls that overlap wait on the same request; the
// first to resume makes the copy, and each then runs its own onCreate. Without a prefab or an
// instance onCreate is not called.
engine::Routine LimitCardPreviewTip::Create(std::function<void()> onCreate) {
    // A function static, so the reset callback is registered once however often Create runs.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("LimitCardPreviewTip.request", [] { s_request.reset(); });
    if (!s_request) s_request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // The local copy keeps the request alive across the wait even if s_request is reset meanwhile.
    std::shared_ptr<GameAssetRequest> request = s_request;
    co_await *request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) co_return;
    // Tested after the wait, because another call may have made the bubble while this one was
    // suspended.
    if (!Instance()) {
        GameCanvas* canvas = Global::Canvas();
        engine::Transform* parent =
            canvas && canvas->DynamicContent2 ? &canvas->DynamicContent2->transform() : nullptr;
        engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), parent, false);
        if (copy) Register(copy->GetComponent<LimitCardPreviewTip>());
    }
    if (Instance() && onCreate) onCreate();
}

void LimitCardPreviewTip::Open(const ShowParam& param) {
    if (LimitCardPreviewTip* tip = Instance()) return tip->Show(param);
    // param is captured by value: the load may finish long after the caller's temporary is gone.
    CoroutineProxy::Start(Create([param] {
        if (LimitCardPreviewTip* tip = Instance()) tip->Show(param);
    }));
}

void LimitCardPreviewTip::OnAwake() {
    engine::Transform& root = transform();
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&root);
    _tapShowItem = gameObject().GetComponent<TapShowItem>();
    _popup = gameObject().GetComponent<Popup>();
    _seaItemPrefab = widgets::FindGo(*this, "Templates/SeaItem");
    _actionItemPrefab = widgets::FindGo(*this, "Templates/ActionItem");
    _topArrowGO = widgets::FindGo(*this, "TopArrow");
    _bottomArrowGO = widgets::FindGo(*this, "BottomArrow");
    _seaCardGroups = widgets::FindGo(*this, "Content/SeaCardGroups");
    _actionCardGroups = widgets::FindGo(*this, "Content/ActionCardGroups");
    _seaCardGroupParent = root.Find("Content/SeaCardGroups/List");
    _actionCardGroupParent = root.Find("Content/ActionCardGroups/List");
    _backAreaBtn = engine::ComponentAt<engine::ui::Button>(root, "BackArea");
    if (_backAreaBtn) _backAreaBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &LimitCardPreviewTip::Hide));
    // Starts invisible; SetUpPivotAndShow raises the alpha once the bubble is placed, so it is not
    // seen at the prefab's position.
    if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->set_alpha(0);
}

bool LimitCardPreviewTip::IsShowing() const { return _tapShowItem && _tapShowItem->IsShowing(); }

void LimitCardPreviewTip::Hide() {
    if (_tapShowItem) _tapShowItem->Hide();
    if (_popup) CoroutineProxy::Start(_popup->Hide());
}

// Ignored while the bubble is up, so a second anchor cannot move it. The parameters go into a
// member because the routine reads them again after its frame waits.
void LimitCardPreviewTip::Show(const ShowParam& param) {
    if (IsShowing()) return;
    _param = param;
    StartRoutine(SetUpPivotAndShow());
}

std::vector<int> LimitCardPreviewTip::ShownGroups(CardType type) const {
    return type == CardType::GuardCard ? _seaGroups : _actionGroups;
}

bool LimitCardPreviewTip::SectionShown(CardType type) const {
    engine::GameObject* section = type == CardType::GuardCard ? _seaCardGroups : _actionCardGroups;
    return section && section->activeSelf();
}

// Lists the groups from start to end, both included, in one section. Entries are kept and reused
// between calls and grow only when a longer range needs more.
void LimitCardPreviewTip::FillSection(CardType type, int start, int end) {
    const bool guard = type == CardType::GuardCard;
    engine::GameObject* section = guard ? _seaCardGroups : _actionCardGroups;
    engine::Transform* parent = guard ? _seaCardGroupParent : _actionCardGroupParent;
    engine::GameObject* templ = guard ? _seaItemPrefab : _actionItemPrefab;
    std::vector<engine::GameObject*>& entries = guard ? _seaCradGroupList : _actionCardGroupLit;
    std::vector<int>& shown = guard ? _seaGroups : _actionGroups;
    // Cleared before the early return, so a hidden section reports no groups.
    shown.clear();
    if (start == 0 || end == 0 || end < start) {
        if (section) section->SetActive(false);
        return;
    }
    if (section) section->SetActive(true);
    GuardCardMgr* cards = GuardCardMgr::Instance();
    std::size_t used = 0;
    // For the range 3 to 6 in a collection without 5, entries 0 to 2 show groups 3, 4 and 6: used
    // counts entries, not ids.
    for (int id = start; id <= end && cards; ++id) {
        // A range may name a group the collection lacks: it is left out.
        if (!cards->GetCardGroupDataDict(type).count(id)) continue;
        GuardCardGroupPtr group = cards->GetGuardCardGroupData(id, type);
        if (used == entries.size()) {
            if (!templ) break;
            entries.push_back(engine::Instantiate(*templ, parent, false));
        }
        engine::GameObject* entry = entries[used++];
        entry->SetActive(true);
        if (auto* name = engine::ComponentAt<engine::ui::Text>(entry->transform(), "Name"))
            name->set_text(group->Name());
        if (auto* progress = engine::ComponentAt<engine::ui::Text>(entry->transform(), "Progress"))
            progress->set_text(group->GetProgressText());
        shown.push_back(id);
    }
    // Entries left from a longer list are hidden, not destroyed: after five groups, a list of
    // three hides entries 3 and 4.
    for (std::size_t i = used; i < entries.size(); ++i) entries[i]->SetActive(false);
}

// Fills the sections, shows the bubble, then places it, with a frame between the steps. A card
// type is filled only when its data is back; with neither back, a tip replaces the bubble.
engine::Routine LimitCardPreviewTip::SetUpPivotAndShow() {
    GuardCardMgr* cards = GuardCardMgr::Instance();
    const bool actionBack = cards && cards->IsDataBack(CardType::ActionCard);
    const bool guardBack = cards && cards->IsDataBack(CardType::GuardCard);
    if (actionBack) FillSection(CardType::ActionCard, _param.ActionCardStart, _param.ActionCardEnd);
    if (guardBack) FillSection(CardType::GuardCard, _param.SeaCardStart, _param.SeaCardEnd);
    if (!actionBack && !guardBack) {
        TopTip::ShowTopTip(Language::GetText("LimitCardBox.LimitCardPreviewTip.NoCardData"), 2);
        co_return;
    }
    co_await engine::NextFrame{};
    if (_tapShowItem) _tapShowItem->Show({});
    if (_popup) CoroutineProxy::Start(_popup->Show());
    co_await engine::NextFrame{};
    engine::Transform* anchor = _param.PreviewAnchorTrans;
    auto* anchorRect = anchor ? dynamic_cast<engine::ui::RectTransform*>(anchor) : nullptr;
    if (anchorRect && _rectTransform) {
        engine::Transform* anchorParent = anchorRect->parent();
        // The height and side tests use the position of the anchor's parent, not of the anchor
        // itself; without a parent it counts as 0, 0.
        const engine::Vector3 parentWorld = anchorParent ? anchorParent->position() : engine::Vector3{};
        const float screenW = static_cast<float>(std::max(1, engine::Screen::width()));
        const float screenH = static_cast<float>(std::max(1, engine::Screen::height()));
        const engine::Vector3 scale = anchorRect->localScale();
        // sizeDelta leaves the scale out, so it is multiplied in: a width of 100 at scale 2 counts
        // as 200.
        const engine::Vector2 size{anchorRect->sizeDelta().x * scale.x, anchorRect->sizeDelta().y * scale.y};
        const float canvasWidth = screenW;
        const engine::Vector3 local = anchorRect->localPosition();
        _placement = Place(parentWorld.y / screenH, {local.x, local.y}, size, anchorRect->pivot(),
                           _rectTransform->sizeDelta().x, canvasWidth, parentWorld.x / screenW * canvasWidth);
        _rectTransform->set_pivot(_placement.pivot);
        _rectTransform->set_localPosition({_placement.position.x, _placement.position.y, local.z});
        // The bubble is reused, so the arrow of an earlier placement may still be on; both go off
        // before one is chosen.
        if (_topArrowGO) _topArrowGO->SetActive(false);
        if (_bottomArrowGO) _bottomArrowGO->SetActive(false);
        if (engine::GameObject* arrow = _placement.above ? _topArrowGO : _bottomArrowGO) {
            const engine::Vector3 at = arrow->transform().localPosition();
            arrow->transform().set_localPosition({_placement.arrowX, at.y, at.z});
            arrow->SetActive(true);
        }
    }
    if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->set_alpha(1);
}

}  // namespace game
