/*
 * Runs two purchase windows: one offers a single item for energy or money, the other a row of
 * items for a needed asset. On opening, each takes its items from the parameter or the product
 * catalogue, reports the offer and asks for a payment channel picker. A buy click reports itself
 * and hands the item to PayController. The single-item window then closes at once, whereas the row
 * window stays open until the payment success event arrives. Channel changes redraw the amounts,
 * because they are read from the item afresh.
 */
#include "screens/shop/UIQuickPayment.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/PayReportCache.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardDetailData.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/UIProductPrice.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// A null item is skipped, so callers may pass one that has not loaded yet.
void Report(ReportAction action, const ShopListItemPtr& item, const ReportModules& modules) {
    if (!item) return;
    const ShopItemReport report = item->ReportInfo();
    PayReportCache::Instance()->Report(action, &report, modules, 0);
}

}  // namespace

// ---- the quick payment ----

void UIQuickPayment::Show(std::shared_ptr<QuickPaymentOpenParam> param) {
    // The opening routine runs on CoroutineProxy, as this static call has no window object of its
    // own to run it on. Without a window manager nothing opens.
    if (UIManager* windows = UIManager::Instance())
        CoroutineProxy::Start(windows->OpenWin(WindowIds::UIQuickPay, {}, std::move(param)));
}

void UIQuickPayment::OnAwake() {
    engine::Transform& root = transform();
    if (engine::Transform* loading = root.Find("Loading")) _loading = &loading->gameObject();
    if (engine::Transform* bg = root.Find("BgEnergy")) _bgEnergy = &bg->gameObject();
    if (engine::Transform* bg = root.Find("BgMoney")) _bgMoney = &bg->gameObject();
    _numEnergy = engine::ComponentAt<engine::ui::Text>(root, "BgEnergy/Num");
    _numMoney = engine::ComponentAt<engine::ui::Text>(root, "BgMoney/Num");
    _titleText = engine::ComponentAt<engine::ui::Text>(root, "Title");
    _close = engine::ComponentAt<engine::ui::Button>(root, "Close");
    _buy = engine::ComponentAt<engine::ui::Button>(root, "Buy");
    _buyText = engine::ComponentAt<engine::ui::Text>(root, "Buy/Text");
    _price = engine::ComponentAt<engine::ui::Text>(root, "Buy/Price");
    _channelSelectTrans = root.Find("ChannelSelect");
}

void UIQuickPayment::OnStart() {
    // The shared loading indicator is art; the holder's own state is what shows.
    if (_close) _close->onClick().AddListener([this] { Close(false); });
    if (_buy) _buy->onClick().AddListener([this] { Buy(); });
}

void UIQuickPayment::OnWinEnable() {
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &UIQuickPayment::OnChannelChange},
                             WhileEnabled());
}

void UIQuickPayment::OnOpen(const std::shared_ptr<QuickPaymentOpenParam>& given) {
    // An opening without a parameter falls back to the energy offer. Any type other than
    // pb::TradeTypeFastPayTili is shown as money, and _num then points at the matching amount
    // label for ShowItem to fill.
    param = given ? given : std::make_shared<QuickPaymentEnergyParam>();
    const bool energy = param->Type == pb::TradeTypeFastPayTili;
    widgets::Show(_bgEnergy, energy);
    widgets::Show(_bgMoney, !energy);
    _num = energy ? _numEnergy : _numMoney;
    if (_titleText)
        _titleText->set_text(Language::GetText(energy ? "UIFastPay.TitleText.Tili" : "UIFastPay.TitleText.Money"));
    // The earlier run is stopped first, since it may still be waiting and would otherwise write to
    // the same labels as the new one.
    _display.Stop();
    _display = StartRoutine(ShowItem());
    PayController::CheckSupported();
}

void UIQuickPayment::OnChannelChange() {
    if (!param) return;
    _display.Stop();
    _display = StartRoutine(ShowItem());
}

// Blanks the labels, then fills them once an item is at hand. With the catalogue in and a valid
// item it goes straight through; otherwise it shows the loading sign and waits.
engine::Routine UIQuickPayment::ShowItem() {
    if (_buyText) _buyText->set_text({});
    if (_num) _num->set_text({});
    if (_price) _price->set_text({});
    _item = param->GetItem();
    ProductMgr* catalogue = ProductMgr::Instance();
    if (!_item || _item->Pid() < 0 || !catalogue || !catalogue->IsDataBack()) {
        ProductMgr::InitData();
        widgets::Show(_loading, true);
        co_await engine::Until([] {
            ProductMgr* products = ProductMgr::Instance();
            return products && products->IsDataBack();
        });
        // Asked for again because the first answer came before the catalogue was in. The next wait
        // lasts until the item's price is synced, and ends at once if there is no item or no price
        // info.
        _item = param->GetItem();
        co_await engine::Until([this] {
            return !_item || !_item->ShopPriceInfo || _item->ShopPriceInfo->IsOfficalPriceSynced(false);
        });
    }
    widgets::Show(_loading, false);
    // Still no item after the wait: the loading sign is gone, the labels stay blank, and nothing
    // is reported.
    if (!_item) co_return;
    Report(ReportAction::QuickBuy, _item, param->Modules);
    // The amount gets a plus sign and grouped digits, so 1200 reads "+1,200".
    if (_num) _num->set_text("+" + Utils::Format("{0:N0}", _item->BuyNumTotal()));
    if (_price) _price->set_text(_item->GetLocalPrice());
    // ShowItem runs again on every channel change, but the picker must be built once. The status
    // moves to Creating before the routine starts, so a second run finds it taken; a callback with
    // NotCreated would let the next run try again.
    if (_createStatus == LocalPayManager::CreateStatus::NotCreated && _channelSelectTrans) {
        _createStatus = LocalPayManager::CreateStatus::Creating;
        // The callback can come after the window has gone, so it holds a checked reference instead
        // of a bare this.
        engine::Ref<UIQuickPayment> self(this);
        StartRoutine(UIPayChannelPullUpGroup::Show(
            _channelSelectTrans, _item->Pid(),
            [self](LocalPayManager::CreateStatus status) {
                if (!self) return;
                self->_createStatus = status;
                if (self->_channelSelectTrans)
                    self->_channelSelectTrans->gameObject().SetActive(status == LocalPayManager::CreateStatus::Created);
            },
            param->Modules));
    }
}

// Closing with true means that a payment was handed over, not that it succeeded, as nothing here
// waits for the outcome.
void UIQuickPayment::Buy() {
    if (!param) return;
    Report(ReportAction::ClickPay, _item, param->Modules);
    PayController::Pay(Purchase{_item ? _item : std::make_shared<ShopListItem>(), param->Modules});
    Close(true);
}

void UIQuickPayment::HandlerForBackButton() { Close(false); }

// ---- the payment-option row ----

void FastPaymentOptionItem::Awake() {
    engine::Transform& root = transform();
    if (engine::Transform* goods = root.Find("Goods")) _rewardItem = &RewardPreviewItem::Of(goods->gameObject());
    if (auto* buy = engine::ComponentAt<engine::ui::Button>(root, "BuyButton"))
        buy->onClick().AddListener([this] { Buy(); });
    if (engine::Transform* button = root.Find("BuyButton"))
        _priceItem = button->gameObject().GetComponentInChildren<UIProductPrice>(true);
}

void FastPaymentOptionItem::OnEnable() {
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange, {this, &FastPaymentOptionItem::FreshReward},
                             WhileEnabled());
}

// The row is activated before the price is set, because UIProductPrice::FreshItem draws nothing
// while its object is inactive in the hierarchy.
void FastPaymentOptionItem::SetItem(ShopListItemPtr item, ReportModules modules) {
    gameObject().SetActive(true);
    _item = std::move(item);
    _modules = std::move(modules);
    FreshReward();
    if (_priceItem) _priceItem->SetShopItem(_item);
}

void FastPaymentOptionItem::HideItem() { gameObject().SetActive(false); }

// Runs from SetItem and on each channel change, which may alter the amount; the price label
// listens for that event itself. An item without a reward detail leaves the previous drawing in
// place.
void FastPaymentOptionItem::FreshReward() {
    if (!_item || !_rewardItem) return;
    RewardDetailPtr detail = _item->RewardDetail();
    if (!detail) return;
    const std::int64_t amount = _item->BuyNumTotal();
    _rewardItem->SetItem(std::make_shared<RewardDetailData>(detail->PropertyKey(), amount, amount, detail->SubKey()));
}

// Leaves the window open; UIFastPaymentOptional closes it when the payment success event comes.
void FastPaymentOptionItem::Buy() {
    if (!_item) return;
    Report(ReportAction::ClickPay, _item, _modules);
    PayController::Pay(Purchase{_item, _modules});
}

// Without a window manager the routine ends at once and onClose is not called.
engine::Routine UIFastPaymentOptional::Show(OpenParam param, CloseCallback onClose) {
    if (UIManager* windows = UIManager::Instance())
        co_await windows->OpenWin(WindowIds::UIFastPaymentOptional, std::move(onClose), std::move(param));
}

void UIFastPaymentOptional::OnAwake() {
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    _subTitleText = engine::ComponentAt<engine::ui::Text>(*container, "SubTitle");
    if (auto* close = engine::ComponentAt<engine::ui::Button>(*container, "Close"))
        close->onClick().AddListener([this] { CloseWithoutParam(); });
    if (engine::Transform* items = container->Find("Items"))
        for (int i = 0; i < items->childCount(); ++i) {
            engine::GameObject& slot = items->GetChild(i)->gameObject();
            // A slot may carry the component already; it is added where absent. The rows keep the
            // order of the children, which is the order the items are handed out in.
            auto* item = slot.GetComponent<FastPaymentOptionItem>();
            _itemList.push_back(item ? item : slot.AddComponent<FastPaymentOptionItem>());
        }
    _localChannelParentTrans = container->Find("ChannelSelectGroup");
}

void UIFastPaymentOptional::OnWinEnable() {
    EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {this, &UIFastPaymentOptional::OnPaySuccess},
                             WhileEnabled());
}

// The paid item is not looked at, so a success event for any product closes the window.
void UIFastPaymentOptional::OnPaySuccess(const ShopListItemPtr&) { CloseWithoutParam(); }

void UIFastPaymentOptional::OnOpen(const std::optional<OpenParam>& param) {
    if (!param) {
        KTDebug::LogError("UIFastPaymentOptional", "wrong open parameter");
        CloseWithoutParam();
        return;
    }
    ProductMgr* catalogue = ProductMgr::Instance();
    // Cleared first so that an item from an earlier opening is not reported when the catalogue is
    // absent or finds no hit.
    _hitItem = nullptr;
    std::vector<ShopListItemPtr> list;
    if (catalogue)
        list = catalogue->GetItemListForBasicAsset(param->PropertyKey, param->_needNum,
                                                   static_cast<int>(_itemList.size()), _hitItem);
    if (_hitItem) Report(ReportAction::QuickBuy, _hitItem, param->Modules);
    std::vector<int> pids;
    // Entries of the list are used unchecked here, so the catalogue must not put nulls in it.
    for (const auto& item : list) pids.push_back(item->Pid());
    if (_localChannelParentTrans) {
        engine::Ref<UIFastPaymentOptional> self(this);
        // The group kept from an earlier opening is passed back in, and the callback stores
        // whichever group comes out for the next one.
        StartRoutine(UIPayChannelPullUpGroup::Show(
            _localChannelParentTrans, _localChannelGroup,
            [self](UIPayChannelPullUpGroup* group) {
                if (self) self->_localChannelGroup = group;
            },
            pids, param->Modules));
    }
    // Rows and items are paired by index. With three rows and two items, the third row is hidden;
    // with an empty list they all are.
    for (std::size_t k = 0; k < _itemList.size(); ++k) {
        if (!_itemList[k]) continue;
        if (k < list.size())
            _itemList[k]->SetItem(list[k], param->Modules);
        else
            _itemList[k]->HideItem();
    }
    if (_subTitleText) _subTitleText->set_text(Language::GetText("FastPayment.SubTitle." + param->PropertyKey));
}

}  // namespace game
