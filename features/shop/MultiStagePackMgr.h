#pragma once
// The multi-stage pack: the activity "multiStagePack", a ladder of products, one per
// player model in each stage, each bought up to its limit before the next stage opens.
// The server names the player's model, the stage on sale and its purchases; the stage
// table "MultiStagePack.bytes" gives the products. Purchases are counted locally as they
// succeed (and read from the server again after an exchange whose reply was lost), and
// the window (WinID::UIMultiStagePack) hears the counts
// ("MultiStagePackBuyTimeChange", a bool: a stage was completed) and when it may take
// input again ("UIMultiStagePackInputState", a bool).
//
// Read first: MultiStagePackData::Parse, AddBuyTime, MultiStagePackMgr::Enter.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/shop/ShopListItem.h"
#include "proto/ConfigKeys.h"

namespace pb {
class MultiStagePackInfoRsp;
class MultiStagePackConfigAry;
}  // namespace pb

namespace game {

struct PayResult;

class MultiStagePackData {
public:
    static constexpr int ShowStageCnt = 3;

    struct StagePackData {
        std::int32_t Stage = 0;
        std::int32_t TotalBuyTime = 1;
        std::int32_t Id = 0;
        ShopListItemPtr ShopItem = std::make_shared<ShopListItem>();
        std::int32_t LevelId = 0;
        std::int32_t ModelId = 0;
    };

    // True when the stages were read (the model is in the table and a row is on sale).
    bool Parse(const pb::MultiStagePackInfoRsp& rsp, const pb::MultiStagePackConfigAry& configAry);
    void SetShopListItem();
    void AddBuyTime();
    bool FinishAll() const { return _finishAll; }
    // The stage on sale; null past the last one.
    const StagePackData* Current() const;
    int StageCount() const { return static_cast<int>(stageDataList.size()); }

    std::int32_t CurrentStage = -1;
    std::int32_t CurrentStageBuyTime = 0;
    std::int32_t ModelID = 0;
    bool reachLastThreeStage = false;
    std::vector<StagePackData> stageDataList;
    bool needUpStage = false;

private:
    bool _finishAll = false;
};

class ActDataMultiStagePack final : public activity::ActivityData {
public:
    explicit ActDataMultiStagePack(const pb::ActData& row) : ActivityData(row, true) {}
    bool IsShowAble() const override;
    void OnInitData() override;
};

class MultiStagePackMgr : public ComponentSingleton<MultiStagePackMgr> {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::MultiStagePack;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    void InitMgr(std::shared_ptr<ActDataMultiStagePack> data);
    void RequestData();
    engine::Routine RequestDetail();
    void Enter();
    engine::Routine AutoShow();
    bool IsActActive() const;
    std::string GetRemainTime() const;
    static bool IsShopItemApproved(const ShopListItemPtr& obj);

    MultiStagePackData& Data() { return *_data; }
    const std::shared_ptr<MultiStagePackData>& DataPtr() const { return _data; }
    bool IsDataBack() const { return _isDataBack; }

    // The purchase events' handlers.
    void OnPaySuccess(const ShopListItemPtr& product);
    void OnTradeSuccess(const ShopListItemPtr& product);
    void OnPayBack(const PayResult& result);
    void OnTradeOrPayFailed(const ShopListItemPtr& product);
    void OnProductBack();

private:
    void OnSuccessHandle(const ShopListItemPtr& product, bool isTrade);
    void OnPassNewIsland();
    engine::Routine WaitForRewardPlay();
    // The server's stage after an exchange whose reply was lost.
    engine::Routine ReadBackStages();

    std::shared_ptr<ActDataMultiStagePack> _activityData;
    std::shared_ptr<MultiStagePackData> _data = std::make_shared<MultiStagePackData>();
    bool _isDataBack = false;
    bool _requesting = false;
};

}  // namespace game
