#pragma once
// The quick payment windows. UIQuickPayment (WinID::UIQuickPay) sells the one product
// its open parameter chooses (QuickPaymentOpenParam: the island's energy product or the
// coin product covering a shortfall) and closes with true when buy was pressed, false
// otherwise. UIFastPaymentOptional (WinID::UIFastPaymentOptional) offers a row of one
// resource's products around the amount needed (FastPaymentOptionalOpenParam) and
// closes after any successful payment.
//
// Assets: "Common/Shop/UI_QuickPayment" ("Loading", "BgEnergy"/"Num", "BgMoney"/"Num",
// "Title", "Close", "Buy"/"Text", "Price", "ChannelSelect"); "Common/Shop/UIFastPaymentOptional"
// ("Container": "SubTitle", "Close", "Items" (one child per slot: "Goods", "BuyButton"
// with a price label), "ChannelSelectGroup").

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/QuickPaymentParam.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class UIPayChannelPullUpGroup;
class UIProductPrice;

class UIQuickPayment : public UIWinOf<std::shared_ptr<QuickPaymentOpenParam>, bool> {
public:
    static void Show(std::shared_ptr<QuickPaymentOpenParam> param);

    void OnAwake() override;
    void OnStart() override;
    void OnWinEnable() override;
    void OnOpen(const std::shared_ptr<QuickPaymentOpenParam>& given) override;
    void HandlerForBackButton() override;

    void Buy();

    // ---- what the tests read ----
    const ShopListItemPtr& Item() const { return _item; }
    const std::shared_ptr<QuickPaymentOpenParam>& Param() const { return param; }
    engine::ui::Text* AmountText() const { return _num; }
    engine::ui::Text* PriceText() const { return _price; }
    engine::ui::Text* TitleText() const { return _titleText; }
    engine::GameObject* EnergyBackground() const { return _bgEnergy; }
    engine::GameObject* MoneyBackground() const { return _bgMoney; }
    engine::GameObject* LoadingObject() const { return _loading; }
    bool IsShowing() const { return _display.IsRunning(); }

private:
    engine::Routine ShowItem();
    void OnChannelChange();

    engine::GameObject* _loading = nullptr;
    engine::ui::Text* _numEnergy = nullptr;
    engine::ui::Text* _numMoney = nullptr;
    engine::ui::Text* _titleText = nullptr;
    engine::GameObject* _bgMoney = nullptr;
    engine::GameObject* _bgEnergy = nullptr;
    std::shared_ptr<QuickPaymentOpenParam> param;
    ShopListItemPtr _item;
    engine::ui::Button* _close = nullptr;
    engine::ui::Button* _buy = nullptr;
    engine::ui::Text* _buyText = nullptr;
    engine::ui::Text* _price = nullptr;
    engine::Transform* _channelSelectTrans = nullptr;
    engine::ui::Text* _num = nullptr;
    LocalPayManager::CreateStatus _createStatus = LocalPayManager::CreateStatus::NotCreated;
    engine::RoutineHandle _display;
};

// One product slot of the payment-option window.
class FastPaymentOptionItem : public GameComponent {
public:
    FastPaymentOptionItem() = default;
    FastPaymentOptionItem(const FastPaymentOptionItem& o) : GameComponent(o) {}

    void Awake() override;
    void OnEnable() override;
    void SetItem(ShopListItemPtr item, ReportModules modules);
    void HideItem();
    void Buy();

    const ShopListItemPtr& Item() const { return _item; }
    RewardPreviewItem* Reward() const { return _rewardItem; }

private:
    void FreshReward();

    RewardPreviewItem* _rewardItem = nullptr;
    UIProductPrice* _priceItem = nullptr;
    ShopListItemPtr _item;
    ReportModules _modules{static_cast<pb::ReportMod1>(0)};
};

class UIFastPaymentOptional : public UIWinOf<std::optional<FastPaymentOptionalOpenParam>> {
public:
    using OpenParam = FastPaymentOptionalOpenParam;

    static engine::Routine Show(OpenParam param, CloseCallback onClose);

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<OpenParam>& param) override;

    const std::vector<FastPaymentOptionItem*>& Items() const { return _itemList; }
    engine::ui::Text* SubTitle() const { return _subTitleText; }
    const ShopListItemPtr& HitItem() const { return _hitItem; }

private:
    void OnPaySuccess(const ShopListItemPtr&);

    engine::Transform* _localChannelParentTrans = nullptr;
    engine::ui::Text* _subTitleText = nullptr;
    std::vector<FastPaymentOptionItem*> _itemList;
    engine::Ref<UIPayChannelPullUpGroup> _localChannelGroup;
    ShopListItemPtr _hitItem;
};

}  // namespace game
