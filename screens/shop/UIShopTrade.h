#pragma once
// The confirmation window of a shop trade (UIShopTrade) with its count chooser
// (TradeTimes): the count within the limits (five guard boxes, the limited box's
// remaining allowance, under 100,000 units), the total cost with the discount, and the
// trade when the player has the coins.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/TradeController.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class UISmallWin;

class TradeTimes : public engine::Component {
public:
    static constexpr std::int64_t MaxUnits = 100000;
    engine::Ref<engine::ui::Button> minus, plus;
    engine::Ref<engine::ui::Text> num;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void Init(ShopListItemPtr item, std::function<void(std::int64_t)> costChangeCallBack);
    void SetBtnStatus();
    int MaxLimitCardBoxBuyTimes() const;
    void OnBtnMinusClick();
    void OnBtnPlusClick();
    int Times() const { return _times; }

private:
    ShopListItemPtr _item;
    std::function<void(std::int64_t)> _costChange;
    int _times = 1;
};

class UIShopTrade : public UIWinOf<std::optional<ShopTradeParam>, ShopTradeParam> {
public:
    // Open the shop after the next successful real-money purchase (read by the purchase flow).
    static inline bool& NeedAutoShowShop = TradeController::NeedAutoShowShop;

    engine::Ref<TradeTimes> tradeTimes;
    engine::Ref<engine::ui::Text> price, _originalPrice, _descText;
    engine::Ref<RewardPreviewItem> _rewardItem;
    engine::Ref<engine::ui::Button> _tradeBtn;
    engine::Ref<engine::GameObject> _iconMoney;
    engine::Ref<UISmallWin> _smallWin;

    void OnAwake() override;
    void OnOpen(const std::optional<ShopTradeParam>& param) override;
    void SetDetail();
    void SetCost(std::int64_t cost);
    void OnBtnTradeClick();
    engine::Routine CountDown();
    std::int64_t Cost() const { return _cost; }

private:
    std::shared_ptr<TradeController::Param> _param;
    std::int64_t _cost = 0;
};

}  // namespace game
