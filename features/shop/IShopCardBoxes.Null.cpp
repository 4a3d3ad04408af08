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
    bool IsDataBack() override {
        Services::LogMissing(ServiceName, "IsDataBack");
        return false;
    }
    std::int64_t LeftSecond() override {
        Services::LogMissing(ServiceName, "LeftSecond");
        return 0;
    }
    void OnTradeSuccess(const TradeController::Param&) override { Services::LogMissing(ServiceName, "OnTradeSuccess"); }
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
    bool CanShowEntrance() override {
        Services::LogMissing(ServiceName, "CanShowEntrance");
        return false;
    }
    int ExtraSendTypeNum() override {
        Services::LogMissing(ServiceName, "ExtraSendTypeNum");
        return 0;
    }
};

class NullShopCardPreview final : public IShopCardPreview {
public:
    void ShowLimitCardPreview(engine::Transform&, const IShopLimitCardBoxes::Record&) override {
        Services::LogMissing(ServiceName, "ShowLimitCardPreview");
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

IShopCardPreview& IShopCardPreview::Null() {
    static NullShopCardPreview null;
    return null;
}
ISLAND_SERVICE(IShopCardPreview);

}  // namespace game
