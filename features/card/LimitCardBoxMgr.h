#pragma once
// The limited card box offer: while the activity "limitCardBox" runs, the shop sells
// boxes of cards from a range of guard-card and action-card groups, each a limited
// number of times and from a given island. The boxes are the rows of "LimitCardBox.bytes"
// of the activity's sub id; "limitCardBox/get" (three tries, a second apart) adds the
// counts bought and the cards per box.
//
// Read first: InitData, LoadBaseData, OpenWin, OnTradeSuccess.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/shop/TradeController.h"
#include "proto/ConfigKeys.h"

namespace pb {
class LimitCardBoxConfig;
}

namespace game {

class ShopListItem;
using ShopListItemPtr = std::shared_ptr<ShopListItem>;

enum class LimitCardType : std::int32_t { Init = 0, Normal = 71, Middle = 72, Higher = 73 };

class LimitCardBoxItemData {
public:
    explicit LimitCardBoxItemData(const pb::LimitCardBoxConfig& row);

    LimitCardType BoxID = LimitCardType::Init;
    int GuardCardStart = 0, GuardCardEnd = 0;
    int ActionCardStart = 0, ActionCardEnd = 0;
    int UnlockPlant = 0;
    int BuyTimesLimit = 0;
    int HasBuyTimes = 0;
    int CanGetCardNum = 0;

    bool OverLimit() const { return HasBuyTimes >= BuyTimesLimit; }
    bool IsLocked() const;
    void SetHasBuyTimes(int times) { HasBuyTimes = times; }
    void AddBuyTimes(int times) { HasBuyTimes += times; }
    void SetCardOpenNums(int num) { CanGetCardNum = num; }
};

using LimitCardBoxItemPtr = std::shared_ptr<LimitCardBoxItemData>;

class ActDataLimitCardBox final : public activity::ActivityData {
public:
    explicit ActDataLimitCardBox(const pb::ActData& row) : ActivityData(row, true) {}
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    void OnInitData() override;
};

class LimitCardBoxMgr : public ComponentSingleton<LimitCardBoxMgr> {
public:
    static constexpr const char* Tag = "LimitCardBoxMgr";
    static constexpr const char* ConfigKey = pb::ConfigKeys::LimitCardBox;
    static constexpr int MaxTries = 3;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    const std::shared_ptr<activity::ActivityData>& ActData() const { return _actData; }
    const std::map<int, LimitCardBoxItemPtr>& LimtCardDict() const { return _limtCardDict; }
    bool IsDataBack() const { return _isDataBack; }
    bool IsRequesting() const { return _isRequesting; }

    bool HasShopItemCfg(const ShopListItem& item) const;
    LimitCardBoxItemPtr GetLimitCardData(const ShopListItem& item) const;
    const std::vector<ShopListItemPtr>& GetLimitBoxShopItems();
    std::string GetRemainTime() const;
    void OpenWin();
    void OnTradeSuccess(const TradeController::Param& tradeParam);
    void InitData(std::shared_ptr<activity::ActivityData> actData);
    engine::Routine LoadBaseData();
    // The shop's buy limit for an item: the purchases left (0 before the counts are back).
    int RemainingBuyTimes(const ShopListItem& item) const;

private:
    std::shared_ptr<activity::ActivityData> _actData;
    std::map<int, LimitCardBoxItemPtr> _limtCardDict;
    bool _isRequesting = false;
    bool _isDataBack = false;
    std::vector<ShopListItemPtr> _boxItems;
};

}  // namespace game
