#pragma once
// What the shop's card-box confirmation, quantity chooser, groups and tab tip read of
// the card collection, which lies above the shop: the limited boxes (provided by the
// limited-box manager), the guard-card boxes (provided by the card manager) and the
// limited boxes' card preview (provided by the card windows). Until they are provided a
// box shows no record, no figures and no purchases left, and the card groups stay hidden.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/EngineFwd.h"
#include "features/shop/TradeController.h"

namespace game {

class ShopListItem;

class IShopLimitCardBoxes {
public:
    static constexpr std::string_view ServiceName = "IShopLimitCardBoxes";
    static IShopLimitCardBoxes& Null();
    virtual ~IShopLimitCardBoxes() = default;

    // A limited card box's purchase record.
    struct Record {
        int HasBuyTimes = 0;
        int BuyTimesLimit = 0;
        int CanGetCardNum = 0;
        // The island the box unlocks on and the card ranges it yields.
        int UnlockPlant = 0;
        int GuardCardStart = 0, GuardCardEnd = 0;
        int ActionCardStart = 0, ActionCardEnd = 0;
    };
    // The record of the box `item` sells; none when it sells no known box.
    virtual std::optional<Record> LimitCardBoxRecord(const ShopListItem& item) = 0;
    // How many more of the box `item` sells the player may buy.
    virtual int RemainingBuyTimes(const ShopListItem& item) = 0;
    // The box counts have arrived.
    virtual bool IsDataBack() = 0;
    // Seconds left of the limited-box activity; 0 without one.
    virtual std::int64_t LeftSecond() = 0;
    // Counts a bought box (the trade's success handler).
    virtual void OnTradeSuccess(const TradeController::Param& param) = 0;
};

class IShopGuardCardBoxes {
public:
    static constexpr std::string_view ServiceName = "IShopGuardCardBoxes";
    static IShopGuardCardBoxes& Null();
    virtual ~IShopGuardCardBoxes() = default;

    // The cards a box of this kind holds; none without the card collection.
    virtual std::optional<int> GuardCardBoxNum(int boxKind) = 0;
    // The extra cards a box of this kind gives.
    virtual int ExtraSendNum(int boxKind) = 0;
    // The card data has arrived and the card feature is unlocked.
    virtual bool CanShowEntrance() = 0;
    // The number of box kinds with extra cards running.
    virtual int ExtraSendTypeNum() = 0;
};

class IShopCardPreview {
public:
    static constexpr std::string_view ServiceName = "IShopCardPreview";
    static IShopCardPreview& Null();
    virtual ~IShopCardPreview() = default;

    // The preview bubble of a limited box's card ranges at `anchor`.
    virtual void ShowLimitCardPreview(engine::Transform& anchor, const IShopLimitCardBoxes::Record& box) = 0;
};

}  // namespace game
