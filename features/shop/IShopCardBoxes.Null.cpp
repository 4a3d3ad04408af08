/*
 * Stands in for the three card services of the shop while nothing provides them. Questions get the
 * answers of an absent collection (no record, 0 or false), and the trade handler and the preview
 * do nothing beyond calling Missing.
 */
#include "features/shop/IShopCardBoxes.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullShopLimitCardBoxes final : public NullService<IShopLimitCardBoxes> {
public:
    std::optional<Record> LimitCardBoxRecord(const ShopListItem&) override {
        return Missing("LimitCardBoxRecord", std::nullopt);
    }
    // With 0 purchases left, a box can't be taken for one still on sale.
    int RemainingBuyTimes(const ShopListItem&) override { return Missing("RemainingBuyTimes", 0); }
    bool IsDataBack() override { return Missing("IsDataBack", false); }
    std::int64_t LeftSecond() override { return Missing("LeftSecond", 0); }
    void OnTradeSuccess(const TradeController::Param&) override { Missing("OnTradeSuccess"); }
};

class NullShopGuardCardBoxes final : public NullService<IShopGuardCardBoxes> {
public:
    // An empty optional, not 0, lets the caller tell a missing collection from a box without
    // cards.
    std::optional<int> GuardCardBoxNum(int) override { return Missing("GuardCardBoxNum", std::nullopt); }
    int ExtraSendNum(int) override { return Missing("ExtraSendNum", 0); }
    bool CanShowEntrance() override { return Missing("CanShowEntrance", false); }
    int ExtraSendTypeNum() override { return Missing("ExtraSendTypeNum", 0); }
};

class NullShopCardPreview final : public NullService<IShopCardPreview> {
public:
    void ShowLimitCardPreview(engine::Transform&, const IShopLimitCardBoxes::Record&) override {
        Missing("ShowLimitCardPreview");
    }
};

}  // namespace

IShopLimitCardBoxes& IShopLimitCardBoxes::Null() { return NullInstance<NullShopLimitCardBoxes>(); }
ISLAND_SERVICE(IShopLimitCardBoxes);

IShopGuardCardBoxes& IShopGuardCardBoxes::Null() { return NullInstance<NullShopGuardCardBoxes>(); }
ISLAND_SERVICE(IShopGuardCardBoxes);

IShopCardPreview& IShopCardPreview::Null() { return NullInstance<NullShopCardPreview>(); }
ISLAND_SERVICE(IShopCardPreview);

}  // namespace game
