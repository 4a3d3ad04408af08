#include "client/Features.Shop.h"

#include <nlohmann/json.hpp>

#include "client/AndroidNative.h"
#include "client/DeepLinkMgr.h"
#include "client/GameGeneralMiniLogicMgr.h"
#include "client/GameSettings.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/activity/IActivityShop.h"
#include "features/pet/PetQuickBuy.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/hud/IGiftBagJumps.h"
#include "features/shop/AchieveGiftBagMgr.h"
#include "features/shop/BigPackMgr.h"
#include "features/shop/GrowBoxMgr.h"
#include "features/shop/IPlatformBonusOffer.h"
#include "features/shop/MultiStagePackMgr.h"
#include "features/shop/ShortCutManager.h"
#include "features/slot/SlotPeers.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/IStoreBilling.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/SuperGiftBagMgr.h"
#include "client/ClientPeers.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/ShopMgr.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/ShopWindows.h"
#include "screens/shop/UIShopGroup.h"
#include "features/union/IShopItemDesc.h"

namespace game::features {

namespace {

// The store payment channels reach the store's billing through the Android bridge.
class StoreBilling final : public IStoreBilling {
public:
    void PaymentInit() override { AndroidNative::PaymentInit(); }
    bool IsSupported() override { return AndroidNative::IsSupported(); }
    void QueryProductInfo(const std::vector<std::string>& ids) override { AndroidNative::QueryProductInfo(ids); }
    void PayGoogle(const std::map<std::string, std::string>& ht) override { AndroidNative::PayGoogle(ht); }
    void FinishTransaction(const std::string& token, bool isSubscr) override {
        AndroidNative::FinishTransaction(token, isSubscr);
    }
};

// The pets buy hearts and pet experience through the shop's quick purchase.
class PetQuickBuy final : public pet::IPetQuickBuy {
public:
    void Buy(const std::string& propertyName, int reportModule, const std::string& skin,
             std::function<void()> onHidden) override {
        QuickBuyProp::Buy(propertyName, ReportModules(static_cast<pb::ReportMod1>(reportModule)),
                          skin == OrangeSkin ? QuickBuyProp::SkinType::Orange : QuickBuyProp::SkinType::Red, nullptr,
                          std::move(onHidden));
    }
    bool IsQuickBuyOf(const ShopListItemPtr& item, const std::string& propertyName) override {
        return item && item->ProductInfo && item->ProductInfo->TradeType == pb::TradeTypeFastPayProp &&
               item->PropName() == propertyName;
    }
};

// The daily pack's detail places its product in the shop's daily-pack group.
class DailyPackShop final : public activity::IDailyPackShop {
public:
    void PlaceDailyPack(int pid) override {
        if (ShopMgr* shop = ShopMgr::Instance()) shop->StartRoutine(shop->SetItemGroup(pid, ShopGroupType::DailyPackage));
    }
};

// A tab change of the union page hides the shop's item bubble; the events' windows show
// their tips in it.
class ShopItemDesc final : public IShopItemDesc {
public:
    void Hide() override { UIShopItemDesc::Hide(); }
    void Show(engine::Vector3 worldPos, const std::string& text, float showTime) override {
        UIShopItemDesc::Show(worldPos, text, showTime);
    }
};

// The start-up greeting and the passage's island offer.
class GiftBags final : public IGiftBags {
public:
    void TryShowSuperGiftBag(bool waitForPreparation) override {
        if (SuperGiftBagMgr* super = SuperGiftBagMgr::Instance()) super->TryShow(waitForPreparation);
    }
    void ShowAchieveGiftBagPanel() override {
        if (AchieveGiftBagMgr* achieve = AchieveGiftBagMgr::Instance())
            achieve->ShowAchieveGiftBagPanel(AchieveSceneOpenType::Island);
    }
};

// The jump links to the three bags.
class GiftBagJumps final : public IGiftBagJumps {
public:
    void ShowSuperGiftBag() override {
        if (SuperGiftBagMgr* super = SuperGiftBagMgr::Instance()) super->TryShow(false);
        if (auto* centre = activity::ActivityCenterMgr::Instance()) centre->RecordCheckDetailTimestamp("bigItem");
    }
    void TriggerMultiPayGiftBag() override {
        if (MutiPayGiftBagMgr* multi = MutiPayGiftBagMgr::Instance()) multi->TryTriggerBag({}, {});
    }
    void ShowAchieveGiftBag() override {
        if (AchieveGiftBagMgr* achieve = AchieveGiftBagMgr::Instance())
            achieve->ShowAchieveGiftBagPanel(AchieveSceneOpenType::Icon);
    }
    void ShowGrowBox() override {
        if (GrowBoxMgr* box = GrowBoxMgr::Instance()) box->StartRoutine(box->OpenWin());
    }
    void EnterBigPack() override {
        if (BigPackMgr* pack = BigPackMgr::Instance()) pack->Enter();
    }
    void EnterMultiStagePack() override {
        if (MultiStagePackMgr* pack = MultiStagePackMgr::Instance()) pack->Enter();
    }
};

// The shortcut chain: started with the game controller, asked by the wheel when energy
// runs short and by the bet's animation while it runs.
class ShortcutOffers final : public IShortcutOffers, public slot::IEnergyShortcut {
public:
    void Initialize() override { ShortCutManager::Instance()->Initialize(); }
    void CheckEnergy() override { ShortCutManager::Instance()->CheckEnergy(); }
    bool IsExcuteProcess() override { return ShortCutManager::Instance()->IsExcuteProcess(); }
};

// The out-of-energy popup offers the platform sign-in bonus first, by the mini-logic
// manager's rule and window.
class PlatformBonusOffer final : public IPlatformBonusOffer {
public:
    bool IsDue() override {
        auto* mgr = GameGeneralMiniLogicMgr::Instance();
        return mgr && mgr->NeedShowPlatformBonus();
    }
    void Show() override {
        if (auto* mgr = GameGeneralMiniLogicMgr::Instance()) mgr->ShowPlatformBonus();
    }
};

engine::Routine Nothing() { co_return; }

// The start-up greetings of the big pack and the multi-stage pack.
class StartupPacks final : public IStartupPacks {
public:
    engine::Routine AutoShowBigPack() override {
        BigPackMgr* pack = BigPackMgr::Instance();
        return pack ? pack->AutoShow() : Nothing();
    }
    engine::Routine AutoShowMultiStagePack() override {
        MultiStagePackMgr* pack = MultiStagePackMgr::Instance();
        return pack ? pack->AutoShow() : Nothing();
    }
};

}  // namespace

// ---- start-up ----

void StartShortcutOffers(engine::GameObject*) {
    static ShortcutOffers offers;
    if (!Services::Has<IShortcutOffers>()) Services::Provide<IShortcutOffers>(offers, &offers);
    if (!Services::Has<slot::IEnergyShortcut>()) Services::Provide<slot::IEnergyShortcut>(offers, &offers);
    static PlatformBonusOffer bonus;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Features StartShortcutOffers", [] { offers = {}; bonus = {}; });
    if (!Services::Has<IPlatformBonusOffer>()) Services::Provide<IPlatformBonusOffer>(bonus, &bonus);
}

void StartStoreBilling(engine::GameObject*) {
    static StoreBilling billing;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Features StartStoreBilling", [] { billing = {}; });
    if (!Services::Has<IStoreBilling>()) Services::Provide<IStoreBilling>(billing, &billing);
}

void StartShopPrefabs(engine::GameObject*) { RegisterShopPrefabs(); }

// ---- managers ----

void AddProductMgr(engine::GameObject* go) { go->AddComponent<ProductMgr>(); }

// The shop model after the catalogue it groups; the pager opens its page, the shop
// windows serve it while they are open.
void AddShopMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<ShopMgr>();
    Services::Provide<pet::IPetQuickBuy>(std::make_shared<PetQuickBuy>(), mgr);
    Services::Provide<IShopItemDesc>(std::make_shared<ShopItemDesc>(), mgr);
    Services::Provide<activity::IDailyPackShop>(std::make_shared<DailyPackShop>(), mgr);
    ProvideShopWindows(mgr);
}

// The gift-bag registry; the start-up greeting, the passage and the jump links reach the
// bags through it.
void AddGiftBagMgr(engine::GameObject* go) {
    auto* registry = go->AddComponent<GiftBagMgr>();
    Services::Provide<IGiftBags>(std::make_shared<GiftBags>(), registry);
    Services::Provide<IGiftBagJumps>(std::make_shared<GiftBagJumps>(), registry);
}

void AddSuperGiftBagMgr(engine::GameObject* go) { go->AddComponent<SuperGiftBagMgr>(); }
void AddAchieveGiftBagMgr(engine::GameObject* go) { go->AddComponent<AchieveGiftBagMgr>(); }
void AddMutiPayGiftBagMgr(engine::GameObject* go) { go->AddComponent<MutiPayGiftBagMgr>(); }

// The staged packs; the start-up greetings reach the big pack and the multi-stage pack.
void AddBigPackMgr(engine::GameObject* go) {
    auto* pack = go->AddComponent<BigPackMgr>();
    Services::Provide<IStartupPacks>(std::make_shared<StartupPacks>(), pack);
}
void AddMultiStagePackMgr(engine::GameObject* go) { go->AddComponent<MultiStagePackMgr>(); }
void AddGrowBoxMgr(engine::GameObject* go) { go->AddComponent<GrowBoxMgr>(); }

// The wallet's return to the game (a deep link) ends the wallet payment in flight.
void AddLocalPayManager(engine::GameObject* go) {
    auto* local = go->AddComponent<LocalPayManager>();
    const std::string& settings = GameSettings::Instance().localPay();
    if (!settings.empty()) local->SetProviderSettings(PayProviderSettings::FromJson(Json::parse(settings, nullptr, false)));
    LocalPayState& wallet = DeepLinkMgr::Instance().localPay;
    wallet.IsPaying = [] { return PayController::Paying(); };
    wallet.CurrentChannel = [] { return static_cast<int>(PayController::GetCurrentChannelType()); };
    wallet.EndPayment = [](LocalPayState::Result result) {
        PayController::StopPay(result == LocalPayState::Result::NotSufficient ? PayController::ResultType::NotSufficient
                                                                              : PayController::ResultType::Fail);
    };
}

}  // namespace game::features
