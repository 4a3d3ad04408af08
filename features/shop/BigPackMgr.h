#pragma once
// The big pack: the activity "bigPack", a ladder of stages kept by the server, each a
// product bought a set number of times before the next stage opens. The detail (360600)
// is fetched with two silent retries 5 s apart; purchases are counted locally as they
// succeed, and read from the server again after an exchange whose reply was lost. The window (WinID::UIBigPack) hears the counts ("BigPackBuyTimesChange", a
// BigPackBuyTimeChangeParam) and when it may take input again ("UIBigPackInputState", a
// bool).
//
// Read first: BigPackData::Parse, AddBuyTimes, BigPackMgr::Enter.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/shop/ShopListItem.h"

namespace pb {
class BigPackDetailRsp;
}

namespace game {

struct PayResult;

class BigPackData {
public:
    struct StagePackData {
        std::int32_t Stage = 0;
        std::int32_t TotalBuyTimes = 1;
        std::int32_t hadBuyTimes = 0;
        std::int32_t Id = 0;
        ShopListItemPtr ShopItem = std::make_shared<ShopListItem>();
        std::int64_t LevelId = 0;
    };

    void Parse(const pb::BigPackDetailRsp& rsp);
    void SetShopListItem();
    void AddBuyTimes();
    int StageCount() const { return static_cast<int>(stageDataList.size()); }

    std::int32_t CurrentStage = 0;
    bool FinishAll = false;
    std::vector<StagePackData> stageDataList;
    bool needUpStage = false;
    std::int32_t ModuleID = 0;
};

struct BigPackBuyTimeChangeParam {
    explicit BigPackBuyTimeChangeParam(bool upStage) : hadUpStage(upStage) {}
    bool hadUpStage;
};

class ActDataBigPack final : public activity::ActivityData {
public:
    explicit ActDataBigPack(const pb::ActData& row) : ActivityData(row, true) {}
    void OnInitData() override;
};

class BigPackMgr : public ComponentSingleton<BigPackMgr> {
public:
    static constexpr int MaxRetry = 2;
    static constexpr float RetrySeconds = 5;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    void InitMgr(std::shared_ptr<ActDataBigPack> data);
    void RequestData();
    std::string GetRemainTime() const;
    bool IsActActive() const;
    static bool IsShopItemApproved(const ShopListItemPtr& obj);
    void AddBuyTimes();
    void Enter();
    engine::Routine AutoShow();

    BigPackData& Data() { return *_bigPackData; }
    bool IsDataBack() const { return _isDataBack; }
    bool IsRequesting() const { return _isRequesting; }
    int RetryTime() const { return _retryTime; }

    // The purchase events' handlers.
    void OnPaySuccess(const ShopListItemPtr& obj);
    void OnTradeSuccess(const ShopListItemPtr& obj);
    void OnPayBack(const PayResult& result);
    void OnTradeOrPayFailed(const ShopListItemPtr& obj);
    void OnProductBack();

private:
    engine::Routine RequestDetail();
    // The server's stages after an exchange whose reply was lost.
    engine::Routine ReadBackStages();
    void OnSuccessHandle(const ShopListItemPtr& obj, bool isTrade);
    engine::Routine WaitForRewardPlay();

    std::shared_ptr<ActDataBigPack> _activityData;
    std::shared_ptr<BigPackData> _bigPackData = std::make_shared<BigPackData>();
    bool _uiChecked = false;
    bool _isRequesting = false;
    int _retryTime = 0;
    bool _isDataBack = false;
};

}  // namespace game
