#pragma once
// The card collection's answers to the shop's card-box windows, as a test sets them;
// without a setting a box has no record and no purchases left.

#include <functional>
#include <optional>

#include "features/shop/IShopCardBoxes.h"

namespace game::shop::test {

class FakeCardBoxes final : public IShopLimitCardBoxes {
public:
    std::optional<Record> LimitCardBoxRecord(const ShopListItem& item) override {
        return record ? record(item) : std::nullopt;
    }
    int RemainingBuyTimes(const ShopListItem& item) override { return remaining ? remaining(item) : 0; }

    std::function<std::optional<Record>(const ShopListItem&)> record;
    std::function<int(const ShopListItem&)> remaining;
};

}  // namespace game::shop::test
