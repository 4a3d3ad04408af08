/*
 * Sells one prop through a single popup that is loaded on first use, filled from the catalogue and
 * kept for later calls. Buy packs its arguments into an OpenParam and starts Show, which makes the
 * popup if needed and then runs ShowInternal on it. ShowInternal stores the OpenParam before
 * anything else, because SetCost, OnBuyItem and HideInternal all read it later. The stepper in
 * TradeTimes drives the displayed price through SetCost. OnBuyItem hides the popup first and then
 * hands the purchase to TradeController, while HideInternal ends a showing and runs the caller's
 * callback.
 */
#include "screens/shop/QuickBuyProp.h"

#include <climits>

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PayReportCache.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/TradeController.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/UIShop.h"
#include "screens/shop/UIShopTrade.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/Widgets.h"

namespace game {

namespace {

// Any value other than Red gives "Orange". The result is a part of the sprite names that
// SetupBackground builds.
const char* SkinName(QuickBuyProp::SkinType skin) { return skin == QuickBuyProp::SkinType::Red ? "Red" : "Orange"; }

}  // namespace

void QuickBuyPropPackage::Hide() { gameObject().SetActive(false); }

// Returns at once; the popup opens from a coroutine. The arguments move into an OpenParam held by
// value, so the routine doesn't depend on the caller's variables. The callback runs when the popup
// hides, whether or not anything was bought.
void QuickBuyProp::Buy(const std::string& propertyName, ReportModules modules, SkinType skin,
                       std::shared_ptr<const RewardData> detailedReward, std::function<void()> callback) {
    OpenParam param{propertyName, skin, std::move(modules), std::move(detailedReward), std::move(callback)};
    CoroutineProxy::Start(Show(std::move(param)));
}

engine::Routine QuickBuyProp::Show(OpenParam openParam) {
    if (!Instance()) {
        auto loaded = std::make_shared<bool>(false);
        // Input stays blocked until the flag turns true, so the flag is set straight after the
        // wait, ahead of the exit taken when the prefab is missing.
        GameStateUtils::DisableInputUntil([loaded] { return *loaded; });
        // A static initialiser runs once per process, so repeated calls join the reset hook a
        // single time.
        [[maybe_unused]] static const bool joined =
            ProcessState::Join("QuickBuyProp.request", [] { s_request.reset(); });
        if (!s_request) s_request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        // The local pointer keeps the request alive across the wait even if Reset drops s_request
        // meanwhile.
        std::shared_ptr<GameAssetRequest> request = s_request;
        co_await *request;
        *loaded = true;
        auto prefab = request->Get<engine::assets::Prefab>();
        // Checked again because two calls can wait on the same request: the first to resume makes
        // the popup and the second reuses it.
        if (!Instance()) {
            if (!prefab || !prefab->gameObject()) co_return;
            GameCanvas* canvas = Global::Canvas();
            engine::Transform* parent = canvas && canvas->Popup ? &canvas->Popup->transform() : nullptr;
            engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), parent, false);
            copy->set_name("QuickBuyProp");
            copy->SetActive(true);
            Register(copy->GetComponent<QuickBuyProp>());
        }
    }
    if (QuickBuyProp* popup = Instance()) {
        // OnAwake leaves the object inactive, so both a new popup and a kept one are switched on
        // here before a routine is started on it.
        popup->gameObject().SetActive(true);
        co_await popup->StartRoutine(popup->ShowInternal(std::move(openParam)));
    }
}

void QuickBuyProp::Hide() {
    if (QuickBuyProp* popup = Instance()) popup->HideInternal();
}

// False as soon as hiding begins, although the object stays active until the closing animation
// ends.
bool QuickBuyProp::Active() { return Instance() && Instance()->gameObject().activeInHierarchy() && Instance()->_shown; }

void QuickBuyProp::Reset() {
    if (QuickBuyProp* popup = Instance()) {
        engine::Destroy(&popup->gameObject());
        popup->LeaveSlot();
    }
    // Dropped even when no popup exists, so the next Show loads the asset again.
    s_request.reset();
}

void QuickBuyProp::OnAwake() {
    engine::Transform& root = transform();
    _content = engine::ComponentAt<engine::ui::Text>(root, "Content");
    _count = engine::ComponentAt<engine::ui::Text>(root, "Count");
    _originalPrice = engine::ComponentAt<engine::ui::Text>(root, "OriginalPrice");
    _price = engine::ComponentAt<engine::ui::Text>(root, "Price");
    if (engine::Transform* reward = root.Find("Reward")) _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    _closeButton = engine::ComponentAt<engine::ui::Button>(root, "CloseBtn");
    _buyButton = engine::ComponentAt<engine::ui::Button>(root, "BuyBtn");
    _btnBuyPackage = engine::ComponentAt<engine::ui::Button>(root, "Package/PackageBtn");
    if (engine::Transform* loading = root.Find("Loading")) _loading = &loading->gameObject();
    _popup = gameObject().GetComponent<Popup>();
    _tradeTimes = engine::ComponentAt<TradeTimes>(root, "TradeTimes");
    _innerLE = engine::ComponentAt<engine::ui::LayoutElement>(root, "Inner");
    _package = engine::ComponentAt<QuickBuyPropPackage>(root, "Package");
    _countDown = engine::ComponentAt<UIShopGroupCountDown>(root, "CountDown");
    // The order must match the name patterns in SetupBackground: index 0 is the bottom, 1 the
    // middle, 2 the top and 3 the number.
    for (const char* name : {"BgBottom", "BgMiddle", "BgTop", "BgNum"})
        _backgrounds.push_back(engine::ComponentAt<engine::ui::Image>(root, name));
    _backgroundRequests.resize(_backgrounds.size());
    _animBtn = engine::ComponentAt<engine::ui::Button>(root, "RewardArt");
    if (engine::Transform* detail = root.Find("Detail")) {
        _detailedRewardItem = &detail->gameObject();
        if (engine::Transform* list = detail->Find("List"))
            for (int i = 0; i < list->childCount(); ++i)
                _detailedRewardList.push_back(&RewardPreviewItem::Of(list->GetChild(i)->gameObject()));
    }
    // Switched off only after the lookups; Show activates it again.
    gameObject().SetActive(false);
    if (_loading) _loading->SetActive(false);
    if (_closeButton) _closeButton->onClick().AddListener([] { QuickBuyProp::Hide(); });
    if (_buyButton) _buyButton->onClick().AddListener([this] { OnBuyItem(); });
    if (_animBtn) _animBtn->onClick().AddListener([this] { CheckShowDetailedReward(false); });
}

void QuickBuyProp::Start() {
    // The shared loading indicator is art; the holder's own state is what shows.
}

void QuickBuyProp::OnDestroyed() {
    // Only the registered popup releases the shared request, so destroying another copy leaves the
    // asset loaded.
    if (Existing() == this) {
        if (s_request) s_request->Unload();
        s_request.reset();
    }
}

void QuickBuyProp::SetLoadingActive(bool on) {
    if (_loading) _loading->SetActive(on);
    for (engine::Component* part : std::initializer_list<engine::Component*>{_price, _originalPrice, _rewardItem, _count,
                                                                             _content})
        widgets::Show(part, !on);
}

engine::Routine QuickBuyProp::ShowInternal(OpenParam openParam) {
    _openParam = std::move(openParam);
    SetupBackground(_openParam.Skin);
    PayController::CheckSupported();
    if (GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing()) GuideMgr::Instance().StopGuide(GuideID::Pet);
    if (_rewardItem)
        _rewardItem->SetItem(std::make_shared<RewardDetailData>(_openParam.PropertyName, 0, 0, 0, ""));
    // Set before the animation starts, because HideInternal ignores calls while it is false; the
    // popup can thus be closed while still opening.
    _shown = true;
    // Started, not awaited, so the contents are filled while the animation plays.
    if (_popup) StartRoutine(_popup->Show());
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{gameObject().name(), false, [] { QuickBuyProp::Hide(); }});
    // Blanks the prices left from the previous showing until TradeTimes reports a cost for the new
    // product.
    SetCost(0);
    widgets::Show(_countDown, false);
    co_await Wait4ShowItem(_openParam.PropertyName);
    if (_item) {
        const ShopItemReport report = _item->ReportInfo();
        PayReportCache::Instance()->Report(ReportAction::QuickTrade, &report, _openParam.ReportModule, 0);
    }
    if (_animBtn)
        _animBtn->set_interactable(_openParam.DetailedReward != nullptr && !_detailedRewardList.empty());
    if (_detailedRewardItem) _detailedRewardItem->SetActive(false);
}

engine::Routine QuickBuyProp::Wait4ShowItem(std::string propertyName) {
    if (_innerLE) _innerLE->set_preferredHeight(InnerHeight);
    if (_package) _package->Hide();
    ProductMgr* catalogue = ProductMgr::Instance();
    // Without a catalogue an empty item stands in, so the reads of _item below have an object to
    // work on.
    _item = catalogue ? catalogue->GetPropItem(propertyName, INT_MIN) : std::make_shared<ShopListItem>();
    _packageItem = nullptr;
    SetLoadingActive(false);
    if (_tradeTimes) _tradeTimes->Init(_item, [this](std::int64_t cost) { SetCost(cost); });
    if (_count) _count->set_text(_item->Pid() > 0 ? std::to_string(_item->BuyNumTotal()) : std::string());
    if (_content) _content->set_text(PropertyUtils::GetPropDesc(propertyName, 0));
    if (_countDown) {
        TradeTimes* times = _tradeTimes;
        _countDown->gameObject().SetActive(true);
        // Captures the stepper pointer alone, so the countdown can refresh the button status
        // without going through the popup.
        _countDown->Init(*_item, [times] {
            if (times) times->SetBtnStatus();
        });
    }
    co_await engine::NextFrame{};
}

// Zero means there is no price to show: both texts are cleared and the detailed reward is left as
// it was. Otherwise the cost is shown as given, being already the total for the chosen count.
void QuickBuyProp::SetCost(std::int64_t cost) {
    if (cost == 0) {
        if (_price) _price->set_text({});
        if (_originalPrice) _originalPrice->set_text({});
        return;
    }
    if (_price) _price->set_text(std::to_string(cost));
    const int times = _tradeTimes ? _tradeTimes->Times() : 1;
    if (_originalPrice) {
        widgets::Show(_originalPrice, _item && _item->Discount > 0);
        // The undiscounted price is per unit, so it is multiplied here: "100" with 3 times shows
        // 300. Widening before the product avoids 32-bit overflow, as with 2000000000 times 2.
        if (_item)
            _originalPrice->set_text(
                std::to_string(static_cast<std::int64_t>(ParsePriceInt32(_item->Price())) * times));
    }
    if (_openParam.DetailedReward) {
        // The caller's reward is const and may be shared, so the multiplier is applied to a new
        // copy at each change of cost.
        auto multiplied = std::make_shared<RewardData>(*_openParam.DetailedReward);
        multiplied->MakeMultiplier(times);
        // Slots past the end of the reward list get null, which replaces what an earlier reward
        // put there. With 2 rewards and 4 slots, slots 2 and 3 get null; rewards beyond the last
        // slot are not shown.
        for (std::size_t i = 0; i < _detailedRewardList.size(); ++i)
            _detailedRewardList[i]->SetItem(i < multiplied->DetailRwardList.size() ? multiplied->DetailRwardList[i]
                                                                                  : nullptr);
    }
}

void QuickBuyProp::SetupBackground(SkinType skin) {
    static const char* const kinds[] = {"Background{0}_Bottom", "Background{0}_dither565", "Background{0}_Top",
                                        "Background{0}_Num"};
    for (std::size_t i = 0; i < _backgrounds.size(); ++i) {
        if (!_backgrounds[i]) continue;
        // For Red and index 2 the path is "DynamicIcon/QuickBuyProp/BackgroundRed_Top".
        const std::string path = "DynamicIcon/QuickBuyProp/" + StringUtils::Format(kinds[i], SkinName(skin));
        // Stores the new request under the same index, where HideInternal finds it to unload the
        // sprite.
        auto keep = [this, i](std::shared_ptr<IAssetLoadRequest> request) { _backgroundRequests[i] = std::move(request); };
        StartRoutine(Utils::SetDynamicSprite(_backgrounds[i], path, _backgroundRequests[i], keep));
    }
}

void QuickBuyProp::OnBuyItem() {
    if ((_loading && _loading->activeSelf()) || !_item || _item->Pid() <= 0) return;
    // The item, report modules and count are copied before Hide, because the caller's callback
    // runs inside it and may open the popup for another prop.
    ShopListItemPtr item = _item;
    ReportModules modules = _openParam.ReportModule;
    const int count = _tradeTimes ? _tradeTimes->Times() : 1;
    Hide();
    const ShopItemReport report = item->ReportInfo();
    PayReportCache::Instance()->Report(ReportAction::ClickTrade, &report, modules, 0);
    TradeController::Param param(item, modules, nullptr);
    param.tradeTimes = count;
    TradeController::TradeGoods(param, [] { QuickBuyProp::Hide(); });
}

// With false this toggles the bubble; with true it never closes an open one by toggling. In both
// cases it opens only if there is a reward and at least one slot to show it.
void QuickBuyProp::CheckShowDetailedReward(bool forceShow) {
    if (!_detailedRewardItem) return;
    const bool wasShown = _detailedRewardItem->activeSelf();
    if (!forceShow && wasShown) {
        _detailedRewardItem->SetActive(false);
        return;
    }
    _detailedRewardItem->SetActive(_openParam.DetailedReward != nullptr && !_detailedRewardList.empty());
}

void QuickBuyProp::HideInternal() {
    // A second call returns here, so the close event and the callback run once per showing.
    // Clearing _shown next also stops a handler that calls Hide again from re-entering.
    if (!_shown || !gameObject().activeInHierarchy()) return;
    _shown = false;
    for (auto& request : _backgroundRequests) {
        Utils::UnloadDynamicSpriteRequest(request);
        request.reset();
    }
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{gameObject().name(), false, {}});
    if (_popup) {
        engine::GameObject* go = &gameObject();
        // Runs on CoroutineProxy, apart from the popup's own routines, and rechecks both
        // references because the object can be destroyed during the animation. They are passed as
        // parameters since a coroutine keeps its parameters in its frame, while captures would die
        // with the temporary lambda.
        CoroutineProxy::Start([](engine::Ref<Popup> popup, engine::Ref<engine::GameObject> object) -> engine::Routine {
            if (popup) co_await popup->Hide();
            if (object) object->SetActive(false);
        }(engine::Ref<Popup>(_popup), engine::Ref<engine::GameObject>(go)));
    } else {
        gameObject().SetActive(false);
    }
    if (_openParam.Callback) {
        // Called through a copy, because the callback may replace _openParam and with it the
        // function being run.
        auto callback = _openParam.Callback;
        callback();
    }
}

}  // namespace game
