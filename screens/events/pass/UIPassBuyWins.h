#pragma once
// The pass's purchase windows: the pass itself (157), a real-money product paid through
// the shop's flow and, where offered, a local channel; its compact offer (no window id:
// nothing opens it yet), the same purchase over the paid rewards waiting to be claimed;
// and the boost (158), levels bought with diamonds once the pass is bought. Buying the
// pass sends no pass command: the window marks the pass bought on the device once the
// shop's flow is done.
//
// 157's nodes: "Content" with "Close", "Buy" ("Price", "Struck"), "DueList", "Discount"
// ("Text"), "Loading", "Channel", "Headlines" (slots "1", "2", ...), "AllRewards",
// "Catcher", "Bubble" ("Rewards"); inactive "Templates" with "Reward" and "Headline".
// The compact offer's nodes: "Content" with "Close", "Buy", "Rewards" and "Channel";
// inactive "Templates/Reward".
// 158's nodes: "Content" with "Close", "Add", "Minus", "Buy", "Count", "Price", "Tips" and
// the scroll view "List" (content "List/Rewards"); inactive "Templates/Reward".

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"
#include "ui/WindowBase.h"

namespace game {
class TapShowItem;
class UIProductPrice;
}  // namespace game

namespace game::pass {

class UIPassRewardItem;

// What both pass offers share: the local channel picker, made once per window; the
// purchase, after a refresh of the pass record; the unlock once the pass product is paid.
class PassOfferWin : public UIWinOf<void, bool> {
public:
    void OnPaySuccess(const ShopListItemPtr& item);
    // The pass bought for coins or diamonds.
    void OnTradeSuccess(const ShopListItemPtr& item);
    const ReportModules& Modules() const { return _reportModule; }

protected:
    void ShowLocalPayChannel(const ShopListItemPtr& product);
    // Pays for the pass (or trades for it, when it is not priced in cash) unless the
    // refreshed record has it bought already.
    engine::Routine BuyAfterRefresh();
    // The purchase's end while enabled: "PaySucc" and "TradeGoodsSucc".
    void ListenToPurchases();
    static bool IsPassProduct(const ShopListItemPtr& item);

    int _createStatus = 0;
    ReportModules _reportModule{static_cast<pb::ReportMod1>(0)};  // set on creation
    engine::Ref<engine::GameObject> _channelGo;
};

class UIPassBuyPass : public PassOfferWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/PassMedal/UIPassBuyPass";
    static constexpr const char* LogTag = "UIPassBuyPass";

    // One headline cell: "RewardItem/Icon" and "Bg/RewardNum".
    struct SpecialRewardItem {
        engine::Ref<engine::GameObject> _go;
        engine::Ref<engine::ui::Image> _icon;
        engine::Ref<engine::ui::Text> _rewardNum;
    };

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;

    void OnBuyButtonClicked();
    void OnAllRewardsClicked();
    void HideBubble();

    const std::vector<engine::Ref<UIPassRewardItem>>& DueItems() const { return _rewardItemList; }
    const std::vector<SpecialRewardItem>& SpecialItems() const { return _specialItemList; }
    engine::GameObject* Bubble() const { return _bubbleGo.get(); }

private:
    void FillDueList();
    void FillHeadlines();
    void FillBubble();
    void RefreshPrice();
    engine::Routine ShowPrice();

    std::vector<engine::Ref<UIPassRewardItem>> _rewardItemList;
    std::vector<SpecialRewardItem> _specialItemList;
    engine::Ref<engine::GameObject> _dueList, _rewardTemplate, _headlines, _headlineTemplate, _discountGo, _loadingGo,
        _bubbleGo, _bubbleRewards, _catcherGo;
    engine::Ref<engine::ui::Text> _discountText;
    engine::Ref<UIProductPrice> _price, _struckPrice;
    engine::Ref<TapShowItem> _bubble;
    engine::RoutineHandle _priceRoutine;
};

// The compact offer: the paid rewards of the levels reached and not claimed, and the
// pass's purchase without the price.
class UIPassBuyPassTips : public PassOfferWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/PassMedal/UIPassBuyPassTips";
    static constexpr const char* LogTag = "UIPassBuyPassTips";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;

    void OnBuyButtonClicked();
    // Remakes the cells, then offers the local channels.
    void Refresh();

    const std::vector<engine::Ref<UIPassRewardItem>>& Cells() const { return _cells; }

private:
    engine::Ref<engine::GameObject> _list, _rewardTemplate;
    std::vector<engine::Ref<UIPassRewardItem>> _cells;
};

class UIPassBuyBoost : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/PassMedal/UIPassBuyBoost";
    static constexpr const char* LogTag = "UIPassBuyBoost";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

    void OnAdd();
    void OnMinus();
    void OnBuyButtonClicked();
    void RefreshButton();
    void RefreshList();

    int Times() const { return _times; }
    int MaxBuyTime() const { return _maxBuyTime; }
    std::int64_t Price() const { return _unitPrice * _times; }
    engine::ui::Button* BuyButton() const { return _buyBtn.get(); }
    engine::ui::Text* TipsText() const { return _tipsText.get(); }
    int ShownRewards() const;

private:
    int _times = 1;
    int _maxBuyTime = 99;
    std::int64_t _unitPrice = 0;
    engine::Ref<engine::ui::Button> _buyBtn, _addBtn, _minusBtn;
    engine::Ref<engine::ui::Text> _countText, _priceText, _tipsText;
    engine::Ref<engine::GameObject> _listContent, _rewardTemplate;
    engine::Ref<engine::ui::ScrollRect> _scroll;
    std::vector<engine::Ref<UIPassRewardItem>> _cells;
};

}  // namespace game::pass
