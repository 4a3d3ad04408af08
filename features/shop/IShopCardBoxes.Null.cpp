#include "features/shop/IShopCardBoxes.h"

#include "core/Services.h"

namespace game {

namespace {

class NullShopLimitCardBoxes final : public IShopLimitCardBoxes {
public:
    std::optional<Record> LimitCardBoxRecord(const ShopListItem&) override {
        Services::LogMissing(ServiceName, "LimitCardBoxRecord");
        return std::nullopt;
    }
    int RemainingBuyTimes(const ShopListItem&) override {
        Services::LogMissing(ServiceName, "RemainingBuyTimes");
        return 0;
    }
};

class NullShopGuardCardBoxes final : public IShopGuardCardBoxes {
public:
    std::optional<int> GuardCardBoxNum(int) override {
        Services::LogMissing(ServiceName, "GuardCardBoxNum");
        return std::nullopt;
    }
    int ExtraSendNum(int) override {
        Services::LogMissing(ServiceName, "ExtraSendNum");
        return 0;
    }
};

}  // namespace

IShopLimitCardBoxes& IShopLimitCardBoxes::Null() {
    static NullShopLimitCardBoxes null;
    return null;
}
ISLAND_SERVICE(IShopLimitCardBoxes);

IShopGuardCardBoxes& IShopGuardCardBoxes::Null() {
    static NullShopGuardCardBoxes null;
    return null;
}
ISLAND_SERVICE(IShopGuardCardBoxes);

}  // namespace game
