#pragma once
// The card collection's answers to the shop's card-box windows and groups, as a test
// sets them; without a setting a box has no record and no purchases left, and the card
// groups stay hidden.

#include <functional>
#include <optional>
#include <vector>

#include "features/shop/IShopCardBoxes.h"

namespace game::shop::test {

class FakeCardBoxes final : public IShopLimitCardBoxes {
public:
    std::optional<Record> LimitCardBoxRecord(const ShopListItem& item) override {
        return record ? record(item) : std::nullopt;
    }
    int RemainingBuyTimes(const ShopListItem& item) override { return remaining ? remaining(item) : 0; }
    bool IsDataBack() override { return dataBack; }
    std::int64_t LeftSecond() override { return leftSecond; }
    void OnTradeSuccess(const TradeController::Param&) override { ++tradesCounted; }

    std::function<std::optional<Record>(const ShopListItem&)> record;
    std::function<int(const ShopListItem&)> remaining;
    bool dataBack = false;
    std::int64_t leftSecond = 0;
    int tradesCounted = 0;
};

class FakeCardPreview final : public IShopCardPreview {
public:
    void ShowLimitCardPreview(engine::Transform& anchor, const IShopLimitCardBoxes::Record& box) override {
        shown.push_back({&anchor, box});
    }
    struct Shown {
        engine::Transform* anchor;
        IShopLimitCardBoxes::Record box;
    };
    std::vector<Shown> shown;
};

}  // namespace game::shop::test
