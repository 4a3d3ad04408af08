#pragma once
// What the shop's card-box confirmation and quantity chooser read of the card
// collection, which lies above the shop: the limited boxes (provided by the limited-box
// manager) and the guard-card boxes (provided by the card manager). Until they are
// provided a box shows no record, no figures and no purchases left.

#include <optional>
#include <string_view>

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
    };
    // The record of the box `item` sells; none when it sells no known box.
    virtual std::optional<Record> LimitCardBoxRecord(const ShopListItem& item) = 0;
    // How many more of the box `item` sells the player may buy.
    virtual int RemainingBuyTimes(const ShopListItem& item) = 0;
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
};

}  // namespace game
