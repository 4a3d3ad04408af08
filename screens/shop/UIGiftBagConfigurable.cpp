/*
 * Shows one gift bag for sale, dressed in the skin of its activity. InitUI binds the asset's parts
 * once; each OnOpen then takes a bag, applies its skin and fills the content, and the content
 * steps rely on that order and use _data without a test. A buy click goes to the cash or the trade
 * flow, and a success event for the same product closes the window with true. Closing by button
 * gives false, after a flight to the shop button if the shop lists the product. Two derived
 * windows add reward spacing and an island number.
 */
#include "screens/shop/UIGiftBagConfigurable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/CurveRecord.h"
#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/Utils.Scene.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/main/INavigationButtons.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardData.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/TradeController.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShop.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr const char* GiftBagLogTag = "UIGiftBagConfigurable";

using O = TextEffect::OutlineEffectType;
using S = TextEffect::ShadowEffectType;
using G = TextEffect::GradientEffectType;

// The index is also that of the button image, so the cases must stay in the order of
// _buttonImageList: image 2 goes with the dark red outline and shadow and the red gradient. Past 3
// the label has no effects.
TextEffectInfo StyleOf(int index) {
    switch (index) {
        case 0: return {O::DarkBrown, S::DarkBrown, G::Orange};
        case 1: return {O::DarkGreen, S::DarkGreen, G::Green};
        case 2: return {O::DarkRed, S::DarkRed, G::Red};
        case 3: return {O::DarkBlue, S::DarkBlue, G::Blue};
        default: return {O::None, S::None, G::None};
    }
}

// A missing parent, child or component gives null, so callers can pass on what they found and test
// only the result.
template <class T>
T* ComponentAt(engine::Transform* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

UIGiftBagConfigurableBase::UIGiftBagConfigurableBase() = default;
// Beyond the base, only the button images are copied. The bound parts, the bag and the skin state
// start empty, since the bound pointers lead to the other window's objects; InitUI finds the
// copy's own.
UIGiftBagConfigurableBase::UIGiftBagConfigurableBase(const UIGiftBagConfigurableBase& o)
    : UIWinOf(o), _buttonImageList(o._buttonImageList) {}
UIGiftBagConfigurableBase::~UIGiftBagConfigurableBase() = default;

void UIGiftBagConfigurableBase::OnAwake() { InitUI(); }

void UIGiftBagConfigurableBase::InitUI() {
    engine::Transform& root = transform();
    // An object that is missing or has no button is passed over, so an asset may leave out any of
    // these.
    auto listen = [this](engine::Transform* t, void (UIGiftBagConfigurableBase::*method)()) {
        auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (button) button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, method));
    };
    listen(root.Find("BackAreaClick"), &UIGiftBagConfigurableBase::OnBtnCloseClick);
    engine::Transform* container = root.Find("Container");
    if (!container) return;
    listen(container->Find("Close"), &UIGiftBagConfigurableBase::OnBtnCloseClick);
    // The children are taken by position: the first is the place for the pay channels, the second
    // the buy button. With fewer than two, neither is bound.
    if (engine::Transform* group = container->Find("BtnGroup"); group && group->childCount() >= 2) {
        _channelSelectTrans = group->GetChild(0);
        engine::Transform* buy = group->GetChild(1);
        _buyButtonImage = buy->gameObject().GetComponent<engine::ui::Image>();
        listen(buy, &UIGiftBagConfigurableBase::OnClickBuy);
        _priceUI = ComponentAt<UIProductPrice>(buy, "Price/RealPrice/Value");
        _fakePriceUI = ComponentAt<UIProductPrice>(buy, "Price/FakePrice/Value");
    }
    // Where the asset has PayChannelSelect it replaces the place taken from BtnGroup, so it must
    // be looked up after the group.
    if (engine::Transform* select = container->Find("PayChannelSelect")) _channelSelectTrans = select;
    if (engine::Transform* loading = container->Find("Loading")) {
        _loading = &loading->gameObject();
        _loading->SetActive(false);
    }
    _bgImg = ComponentAt<engine::ui::Image>(container, "DefaultBg");
    if (engine::Transform* discount = container->Find("Discount")) {
        _discountGO = &discount->gameObject();
        _discountImage = _discountGO->GetComponent<engine::ui::Image>();
        _discountText = ComponentAt<engine::ui::Text>(discount, "Text");
    }
    if (engine::Transform* remain = container->Find("RemainBuyTimes")) {
        _remainBuyTimesGO = &remain->gameObject();
        _remainBuyTimesText = ComponentAt<engine::ui::Text>(remain, "times");
    }
    _countDownText = ComponentAt<engine::ui::Text>(container, "CountDown");
    if (engine::Transform* title = container->Find("TitleParent"))
        _tittleTextLgg = title->gameObject().GetComponentInChildren<Language>(true);
    if (engine::Transform* rewards = container->Find("Rewards")) {
        _rewardParentTrans = rewards;
        if (rewards->childCount() > 0) {
            // The first child is both the template and the first entry of _rewardItemList, so
            // SetReward starts with one item already in the list.
            _rewardItemTemplate = &rewards->GetChild(0)->gameObject();
            _rewardItemList.push_back(&RewardPreviewItem::Of(*_rewardItemTemplate));
        }
    }
}

void UIGiftBagConfigurableBase::OnWinEnable() {
    // Cash payments and coin trades report success through different events with the same
    // argument, so one handler serves both.
    EventCenter::AddListener(EventNames::PaySuccessBeforeShowReward, {this, &UIGiftBagConfigurableBase::OnPaySuccess},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::TradeSuccessBeforeShowReward, {this, &UIGiftBagConfigurableBase::OnPaySuccess},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::LocalPaymentChannelChange,
                             {this, &UIGiftBagConfigurableBase::OnLocalPaymentChannelChange}, WhileEnabled());
}

void UIGiftBagConfigurableBase::OnOpen(const GiftBagDataPtr& bag) {
    // A bag without its product has nothing to price or buy, so the window closes with false
    // before _data is touched.
    if (!bag || !bag->SelfProductInfo()) {
        KTDebug::LogError(GiftBagLogTag, "Wrong openParams to open UIGiftBagConfigurable");
        Close(false);
        return;
    }
    // The window is kept between openings: nothing of the last bag's skin stays.
    _data = bag;
    _downloadBgSuccess = false;
    _cfgJson.reset();
    // SetTittleText hides the title when a skin has none, so it is shown again before the next bag
    // is dressed.
    if (_tittleTextLgg) _tittleTextLgg->gameObject().SetActive(true);
    if (GiftBagMgr* registry = GiftBagMgr::Instance())
        registry->Report(*_data, ReportAction::PanelExposure, ReportOperationType::Passively, 0);
    // The countdown of an earlier opening may still be running and would go on writing to the same
    // text.
    _countDown.Stop();
    _countDown = StartRoutine(CountDown());
    // Must run before SetContent: it sets _downloadBgSuccess and _cfgJson, by which the rewards,
    // the discount tag and the title are then laid out.
    SetSkinImgs();
    SetContent();
    ShowLocalPayChannel();
}

void UIGiftBagConfigurableBase::OnPaySuccess(const std::shared_ptr<ShopListItem>& args) {
    // The event may be for another product, so only a match with this bag's product closes the
    // window.
    if (_data && args && args->Pid() == _data->PId) Close(true);
}

void UIGiftBagConfigurableBase::OnLocalPaymentChannelChange() {
    // The event can come before a bag has been taken, and SetContent needs one.
    if (_data) SetContent();
}

bool UIGiftBagConfigurableBase::CanShowBuyTimes() { return _data && _data->IsShowRemainTimes() && _data->IsLimitTimes; }

void UIGiftBagConfigurableBase::SetSkinImgs() {
    if (!_data || _data->activityID.empty()) return;
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (!skins) return;
    auto bg = skins->GetSprite(_data->activityID, BgSkinName);
    // Without the background the rest of the skin is left out too: the tag image and the text
    // settings are not looked up, and _downloadBgSuccess stays false.
    if (!bg) return;
    if (_bgImg) {
        _bgImg->set_sprite(bg);
        _bgImg->SetNativeSize();
    }
    _downloadBgSuccess = true;
    if (auto tag = skins->GetSprite(_data->activityID, TagSkinName); tag && _discountImage) {
        _discountImage->set_sprite(tag);
        _discountImage->SetNativeSize();
    }
    // Kept as a member because SetDiscountTag and SetTittleText read it later, and again on each
    // change of the pay channel.
    if (auto config = skins->GetJsonData(_data->activityID, SkinCfgJsonName))
        _cfgJson = std::make_unique<nlohmann::json>(std::move(*config));
}

void UIGiftBagConfigurableBase::SetContent() {
    SetupButtonStyle();
    SetReward();
    SetDiscountTag();
    SetBuyTimes();
    // The price may have to wait for the product catalogue, so it runs as a routine and does not
    // hold up the title.
    StartRoutine(SetPriceText());
    SetTittleText();
}

void UIGiftBagConfigurableBase::SetupButtonStyle() {
    const int last = std::max(0, static_cast<int>(_buttonImageList.size()) - 1);
    // Only the last two digits of the setting choose the style, held within the image list. With
    // four images, 102 gives index 2, while 107 gives 7 and is held to 3; a negative value ends at
    // 0.
    const int index = std::clamp(_data->BuyButtonConfig() % 100, 0, last);
    // With an empty list the index is still 0, so this test keeps the lookup in range. The text
    // style is applied all the same.
    if (_buyButtonImage && index < static_cast<int>(_buttonImageList.size()))
        _buyButtonImage->set_sprite(_buttonImageList[index]);
    _textEffectInfo = StyleOf(index);
    if (Language* label = _priceUI ? _priceUI->gameObject().GetComponentInChildren<Language>(true) : nullptr) {
        label->SetOutlineEffect(_textEffectInfo->OutLineType, TextEffect::GetOutlineEffectColor(_textEffectInfo->OutLineType));
        label->SetShadowEffect(_textEffectInfo->ShadowType, TextEffect::GetShadowEffectColor(_textEffectInfo->ShadowType));
        const auto gradient = TextEffect::GetGradientEffectColor(_textEffectInfo->GradientType);
        label->SetGradientEffect(_textEffectInfo->GradientType, gradient.Color0, gradient.Color1);
    }
    SetFakePriceText();
}

void UIGiftBagConfigurableBase::SetReward() {
    // Without a skin background the rewards are shown whatever the bag says; with one, the bag's
    // IsShowReward decides.
    const bool show = !_downloadBgSuccess || _data->IsShowReward();
    if (_rewardParentTrans) _rewardParentTrans->gameObject().SetActive(show);
    if (!show) return;
    if (auto reward = _data->Reward(); reward && _rewardItemTemplate && _rewardParentTrans)
        reward->ShowByAutoLoadPreviewItem(*_rewardItemTemplate, *_rewardParentTrans, _rewardItemList);
    // Comes after the items are filled in, and is not reached while the rewards are hidden.
    SetRewardParentLayoutGap();
}

void UIGiftBagConfigurableBase::SetDiscountTag() {
    if (_data->DiscountType() == GiftBagDiscountType::Default) {
        if (_discountGO) _discountGO->SetActive(false);
        return;
    }
    if (_discountGO) _discountGO->SetActive(true);
    if (_discountText) _discountText->set_text(_data->GetFakeDiscountText(false, false));
    if (_cfgJson && _cfgJson->is_object() && _cfgJson->contains(TagCfgName) && _discountText)
        Utils::ParseSkinTextJsonCfg(_discountText->gameObject().GetComponent<Language>(), (*_cfgJson)[TagCfgName]);
}

void UIGiftBagConfigurableBase::SetBuyTimes() {
    if (_remainBuyTimesGO) _remainBuyTimesGO->SetActive(CanShowBuyTimes());
    // Purchases left over the daily maximum: 1 left of 3 reads 1/3.
    if (_data->IsShowRemainTimes() && _remainBuyTimesText)
        _remainBuyTimesText->set_text(std::to_string(_data->DailyRemainCount) + "/" + std::to_string(_data->DailyMaxCount));
}

engine::Routine UIGiftBagConfigurableBase::SetPriceText() {
    ProductMgr* products = ProductMgr::Instance();
    if (!products) co_return;
    if (!products->IsDataBack()) {
        ProductMgr::InitData();
        // The condition looks the manager up anew at each test, so the wait ends when the data is
        // back and also if the manager goes away.
        const engine::Until back{[] {
            ProductMgr* catalogue = ProductMgr::Instance();
            return !catalogue || catalogue->IsDataBack();
        }};
        co_await back;
    }
    // The wait can outlast an opening, so the bag is tested only after it. The report and the
    // prices are then those of the bag held now, not of the one held when the routine began.
    if (!_data) co_return;
    if (GiftBagMgr* registry = GiftBagMgr::Instance())
        registry->Report(*_data, ReportAction::ProductsPriceExposure, ReportOperationType::Passively, 0);
    ShopListItemPtr item = _data->SelfProductInfo();
    if (_priceUI) _priceUI->SetShopItem(item);
    if (_fakePriceUI) _fakePriceUI->SetShopItem(item);
}

void UIGiftBagConfigurableBase::SetTittleText() {
    if (_cfgJson && _cfgJson->is_object() && _cfgJson->contains(TittleCfgName)) {
        Utils::ParseSkinTextJsonCfg(_tittleTextLgg.get(), (*_cfgJson)[TittleCfgName]);
        return;
    }
    if (_tittleTextLgg) _tittleTextLgg->gameObject().SetActive(false);
}

// Needs a bag. The extra text is the inset name for a buy click and empty for the channel picker.
ReportModules UIGiftBagConfigurableBase::BagModules(std::string extra) const {
    return ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage,
                         static_cast<pb::ReportMod3>(_data->GetReportModuleId()), std::move(extra));
}

void UIGiftBagConfigurableBase::ShowLocalPayChannel() {
    if (_createStatus != LocalPayManager::CreateStatus::NotCreated || !_data->IsBuyByCahce()) return;
    // LocalPayChannelCallback switches the select object off when the buy times are not shown, and
    // a picker placed under it would vanish with it. In that case the picker goes under the parent
    // instead. The null test only keeps parent() from being called on a missing object.
    engine::Transform* parent = CanShowBuyTimes() || !_channelSelectTrans ? _channelSelectTrans : _channelSelectTrans->parent();
    // The picker may answer after the window is gone, so the callback holds a Ref and tests it
    // first.
    engine::Ref<UIGiftBagConfigurableBase> self(this);
    StartRoutine(UIPayChannelPullUpGroup::Show(
        parent, _data->PId,
        [self](LocalPayManager::CreateStatus status) {
            if (self) self->LocalPayChannelCallback(status);
        },
        BagModules("")));
}

void UIGiftBagConfigurableBase::LocalPayChannelCallback(LocalPayManager::CreateStatus status) {
    _createStatus = status;
    if (_channelSelectTrans)
        _channelSelectTrans->gameObject().SetActive(status == LocalPayManager::CreateStatus::Created && CanShowBuyTimes());
}

engine::Routine UIGiftBagConfigurableBase::CountDown() {
    const std::string format = Language::GetText("GiftBag.Tips.CountDown");
    while (_data) {
        // With the time up the text changes and the routine ends, but the window stays open, so
        // OnClickBuy tests the time for itself.
        if (_data->LeftSecond() < 1) {
            if (_countDownText) _countDownText->set_text(Language::GetText("Activity.Tips.HasOver", std::string()));
            co_return;
        }
        if (_countDownText)
            _countDownText->set_text(StringUtils::Format(format, Utils::GetCountdownString(_data->LeftSecond(), "hh:mm:ss")));
        co_await engine::Seconds{1};
    }
}

void UIGiftBagConfigurableBase::OnClickBuy() {
    if (!_data) return;
    auto* centre = activity::ActivityCenterMgr::Instance();
    // An activity can be off show with time still left, so both are tested. Without an activity
    // centre the bag counts as over.
    if (_data->LeftSecond() == 0 || !centre || !centre->IsActivityShow(_data->activityID)) {
        TopTip::ShowTopTip(Language::GetText("Activity.Tips.HasOver",
                                             Language::GetText("ActivityName.Name." + _data->activityID)),
                           2);
        return;
    }
    ShopListItemPtr item = _data->SelfProductInfo();
    // Tested before the click is reported, so a bag that cannot be bought leaves a log entry and
    // no report. The item is also read further down for its inset name.
    if (!item || !item->ShopPriceInfo || !item->ProductInfo) {
        KTDebug::LogError(GiftBagLogTag, "No shop item : " + std::to_string(_data->PId));
        return;
    }
    const bool cash = _data->IsBuyByCahce();
    // Coin trades report channel 0, and so does a cash purchase while there is no LocalPayManager.
    int channel = 0;
    if (cash)
        if (LocalPayManager* local = LocalPayManager::Instance()) channel = local->GetCurrentReportChannel(_data->PId);
    if (GiftBagMgr* registry = GiftBagMgr::Instance())
        registry->Report(*_data, cash ? ReportAction::ClickPay : ReportAction::ClickTrade, ReportOperationType::Active,
                         channel);
    ReportModules modules = BagModules(item->BagPeformInfo.InsetName);
    if (cash) {
        PayController::Pay(Purchase{item, modules});
        return;
    }
    TradeController::TradeGoods(TradeController::Param(item, modules, {}));
}

void UIGiftBagConfigurableBase::OnBtnCloseClick() {
    // FlyToShop closes the window itself, so another click during the flight must neither start a
    // second one nor close the window early.
    if (_flying) return;
    // Reported before the two ways of closing part, so the flight and the plain close both count.
    if (_data)
        if (GiftBagMgr* registry = GiftBagMgr::Instance()) registry->ReportImpressionStatus(*_data, false);
    UIManager* ui = UIManager::Instance();
    auto* shop = ui ? ui->GetWinInstance<UIShop>(WinID::UIShop) : nullptr;
    // The flight needs a shop window that exists and lists this product; otherwise the window
    // closes where it is.
    if (shop && _data && shop->ContainsProduct(_data->PId)) {
        _flying = true;
        GameStateUtils::DisableInputUntil(StartRoutine(FlyToShop()));
        return;
    }
    Close(false);
}

engine::Routine UIGiftBagConfigurableBase::FlyToShop() {
    engine::Transform& self = transform();
    const engine::Vector3 start = self.position();
    // When the shop button's position is not known the target equals the start, so the window
    // turns and scales in place.
    const engine::Vector3 target =
        Services::Get<INavigationButtons>().ButtonPosition(NavigationPageIndex::Shop).value_or(start);
    const auto x = CurveRecord::GetTakeInShopCurve("x");
    const auto y = CurveRecord::GetTakeInShopCurve("y");
    const auto scale = CurveRecord::GetTakeInShopCurve("scale");
    const auto rotate = CurveRecord::GetTakeInShopCurve("rotate");
    float remaining = Duration;
    // remaining falls from Duration, and the loop ends once it is below 0, so t starts at 0 and
    // does not pass 1; at half the time it is 0.5.
    while (remaining >= 0) {
        const float t = 1 - remaining / Duration;
        // The x and y curves give the share of the way covered: from x 100 to 300, a curve value
        // of 0.25 puts the window at 150. Depth keeps its start value.
        self.set_position({start.x + (target.x - start.x) * x.Evaluate(t), start.y + (target.y - start.y) * y.Evaluate(t),
                           start.z});
        self.set_localEulerAngles({0, 0, rotate.Evaluate(t)});
        const float s = scale.Evaluate(t);
        self.set_localScale({s, s, s});
        co_await engine::NextFrame{};
        remaining -= engine::Time::deltaTime();
    }
    if (NavigationMgr* navigation = NavigationMgr::Instance()) navigation->PlayNavigationIconHitAni(NavigationPageIndex::Shop);
    // Closed first, with the end of the frame awaited, so the window is not seen jumping back when
    // its position and rotation are restored.
    Close(false);
    co_await engine::EndOfFrame{};
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&self)) rect->set_anchoredPosition({0, 0});
    self.set_localEulerAngles({0, 0, 0});
    // Cleared last, so close clicks are ignored until the steps above are done.
    _flying = false;
}

// ---- the two windows ----

void UIGiftBagConfigurableNewNormal::OnAwake() {
    // The base must run first, because its InitUI finds the reward parent whose layout group is
    // read next.
    UIGiftBagConfigurableBase::OnAwake();
    if (_rewardParentTrans) _rewardLayoutGroup = _rewardParentTrans->gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
}

void UIGiftBagConfigurableNewNormal::SetRewardParentLayoutGap() {
    if (!_rewardLayoutGroup) return;
    auto reward = _data->Reward();
    const int count = reward ? reward->RewardCount() : 0;
    // The gap narrows as the row fills: 70 for two rewards, 50 for three, 20 for four. Any other
    // count, a single reward or none included, gives 0.
    _rewardLayoutGroup->set_spacing(count == 2 ? 70 : count == 3 ? 50 : count == 4 ? 20 : 0);
}

void UIGiftBagConfigurableNewSpecial::OnAwake() {
    UIGiftBagConfigurableBase::OnAwake();
    if (engine::Transform* t = transform().Find("Container/CurrentIsland"))
        _currentIslandText = t->gameObject().GetComponent<engine::ui::Text>();
}

void UIGiftBagConfigurableNewSpecial::SetContent() {
    UIGiftBagConfigurableBase::SetContent();
    if (!_currentIslandText) return;
    const bool achievement = _data->Type == GiftBagType::Achievement;
    // Set both ways, because the window is reused and the bag before may have been of another
    // type.
    _currentIslandText->gameObject().SetActive(achievement);
    // The number reads 0 while there is no island data.
    if (achievement) _currentIslandText->set_text(std::to_string(Global::islandData ? Global::islandData->islandId : 0));
}

}  // namespace game
