#pragma once
// The confirmations the trade flow opens before it trades coins: UIShopSimpleVerify
// (window 91) for coins and energy, UIShopCardBoxVerify (window 92) for guard and
// limited card boxes, with its count stepper and two card displays. Both open with the
// trade's parameter and close with it (go on, `tradeTimes` set) or without (cancel).
//
// Assets: 91 "Common/Shop/UIShopSimpleVerify": "Frame" (the small-window frame:
// "Title", "CloseBtn"), "BuyBtn" (with "Price"), "Num", "OrginNum", "Reward", "OrginPrice".
// 92 "Common/Shop/UIShopCardBoxVerify": "TradeTimes" ("Minus", "Plus", "Num"),
// "CardLeft", "CardRight" ("Stars", "NormalBg", "SpecialBg"), "Box", "BuyBtn",
// "CloseBtn", "IconMoney", "OrginPrice", "Price", "Title", "CardNum",
// "Extra"/"Text", "RemainTimes".

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/TradeController.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class TradeTimes;
class UIProductPrice;
class UISmallWin;

// What both confirmations do alike: keep the trade's parameter, show the offer again
// once the item's shop group's offer ends, and go on with the trade when the coins reach.
class UIShopVerifyBase : public UIWinOf<std::optional<ShopTradeParam>, ShopTradeParam> {
public:
    virtual void SetDetail() = 0;
    std::int64_t Cost() const { return _cost; }

protected:
    UIShopVerifyBase() = default;
    UIShopVerifyBase(const UIShopVerifyBase& o) : UIWinOf(o) {}

    // Keeps the trade's parameter and item; without them logs, closes and says false.
    bool TakeParam(const std::optional<ShopTradeParam>& param);
    // Waits while the item's shop group has an offer, then drops the offers and shows the detail again.
    engine::Routine WaitOfferEnd();
    // Closes with the parameter, `times` trades, when coins pay the cost; else the
    // no-money tip and a close without it.
    void CloseIfAffordable(int times);

    std::shared_ptr<TradeController::Param> _param;
    ShopListItemPtr _item;
    std::int64_t _cost = 0;
};

class UIShopSimpleVerify : public UIShopVerifyBase {
public:
    UIShopSimpleVerify() = default;
    UIShopSimpleVerify(const UIShopSimpleVerify& o) : UIShopVerifyBase(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<ShopTradeParam>& param) override;
    void SetDetail() override;
    void Buy();
    engine::ui::Text* NumText() const { return _numText; }
    engine::ui::Text* OrginNumText() const { return _orginNum; }

private:
    UISmallWin* _uiSmallWin = nullptr;
    engine::ui::Button* _buyBtn = nullptr;
    engine::ui::Text* _numText = nullptr;
    engine::ui::Text* _orginNum = nullptr;
    RewardPreviewItem* _rewardItem = nullptr;
    UIProductPrice* _priceUI = nullptr;
    UIProductPrice* _orginPriceUI = nullptr;
};

class UICardBoxVerifyCardDisplay : public engine::Component {
public:
    UICardBoxVerifyCardDisplay() = default;
    UICardBoxVerifyCardDisplay(const UICardBoxVerifyCardDisplay& o) : engine::Component(o) {}

    void SetCardStar(int starNum);
    void SetBgAndStar(bool useNormalBg, int starNum);
    // The stars shown and whether the normal background shows.
    int ShownStars() const;
    bool NormalBgShown() const;

    void Awake() override;

private:
    void Init();
    void SetStars(int starNum);

    engine::Transform* _starsTran = nullptr;
    engine::GameObject* _normalBg = nullptr;
    engine::GameObject* _specialBg = nullptr;
    bool _inited = false;
};

class UIShopCardBoxVerify : public UIShopVerifyBase {
public:
    // A limited card box's purchase record, and the guard-card figures of a box kind
    // (cards per box, extra cards), come from the card collection (IShopCardBoxes.h).
    using LimitCardBoxRecord = IShopLimitCardBoxes::Record;

    UIShopCardBoxVerify() = default;
    UIShopCardBoxVerify(const UIShopCardBoxVerify& o) : UIShopVerifyBase(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<ShopTradeParam>& param) override;
    void SetDetail() override;
    void SetCost(std::int64_t cost);
    void Buy();

    const std::string& BoxType() const { return _boxType; }
    TradeTimes* Times() const { return _tradeTimes; }
    UICardBoxVerifyCardDisplay* CardLeft() const { return _cardDisLeft; }
    UICardBoxVerifyCardDisplay* CardRight() const { return _cardDisRight; }
    engine::ui::Text* PriceText() const { return _price; }
    engine::ui::Text* OrginPriceText() const { return _orginPrice; }
    engine::ui::Text* RemainTimesText() const { return _remainTimesText; }

private:
    void SetFixedContent();
    engine::Routine CountDown();
    std::optional<LimitCardBoxRecord> Record() const;

    TradeTimes* _tradeTimes = nullptr;
    UICardBoxVerifyCardDisplay* _cardDisLeft = nullptr;
    UICardBoxVerifyCardDisplay* _cardDisRight = nullptr;
    RewardPreviewItem* _boxItem = nullptr;
    engine::ui::Button* _buyBtn = nullptr;
    engine::ui::Button* _closeBtn = nullptr;
    engine::GameObject* _iconMoney = nullptr;
    engine::ui::Text* _orginPrice = nullptr;
    engine::ui::Text* _price = nullptr;
    engine::ui::Text* _titleText = nullptr;
    engine::ui::Text* _cardNum = nullptr;
    engine::ui::Text* _extraCardNum = nullptr;
    engine::ui::Text* _remainTimesText = nullptr;
    std::string _boxType = "guardCardBox";
};

}  // namespace game
