/*
 * Keeps a local copy of the server's stage ladder and moves it on as purchases succeed. The
 * activity record hands itself to the manager, which fetches the detail, parses it into the shared
 * BigPackData and marks the data as back; Enter and AutoShow check that mark before the window
 * opens. The success handlers compare the bought product with the current stage, count it, and
 * tell the window through an event once no reward is showing. A product that does not match the
 * stage triggers a new fetch instead of a count.
 */
#include "features/shop/BigPackMgr.h"

#include <algorithm>
#include <functional>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/shop/PayController.h"
#include "features/shop/PayResult.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/StagedPacks.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "struct.pb.h"
#include "ui/WindowManager.h"

namespace game {

namespace ActivityName = activity::ActivityName;

using staged::CatalogueBack;
using staged::Tip;

// ---- the stages ----

void BigPackData::Parse(const pb::BigPackDetailRsp& rsp) {
    // The reply counts stages from one, the list from zero: current 3 becomes index 2, and 0 stays
    // 0 instead of becoming -1.
    CurrentStage = std::max(0, rsp.current() - 1);
    FinishAll = rsp.finished() > 0;
    ModuleID = rsp.modeid();
    // Entries are recreated only when the number of stages changes; the loop below overwrites
    // every field either way.
    if (StageCount() != rsp.levels_size()) {
        stageDataList.clear();
        stageDataList.resize(static_cast<std::size_t>(rsp.levels_size()));
    }
    for (int i = 0; i < rsp.levels_size(); ++i) {
        const pb::BigPackLevel& level = rsp.levels(i);
        StagePackData& stage = stageDataList[static_cast<std::size_t>(i)];
        stage.Stage = i;
        stage.TotalBuyTimes = level.total();
        stage.hadBuyTimes = level.bought();
        stage.Id = level.pid();
        stage.LevelId = level.levelid();
        stage.ShopItem = staged::CatalogueItem(stage.Id);
    }
}

// Links the stages to the catalogue again when products arrive, since Parse may have run before
// the catalogue held them. Counts and the current stage are untouched.
void BigPackData::SetShopListItem() {
    for (StagePackData& stage : stageDataList) stage.ShopItem = staged::CatalogueItem(stage.Id);
}

// Counts one purchase on the current stage. With TotalBuyTimes 2 and hadBuyTimes 1 the count
// reaches 2, CurrentStage goes up by one and needUpStage is set for the manager to report and
// clear.
void BigPackData::AddBuyTimes() {
    if (CurrentStage < 0 || CurrentStage >= StageCount()) return;
    StagePackData& stage = stageDataList[static_cast<std::size_t>(CurrentStage)];
    ++stage.hadBuyTimes;
    if (stage.hadBuyTimes >= stage.TotalBuyTimes) {
        ++CurrentStage;
        needUpStage = true;
    }
    // CurrentStage now equals StageCount, one past the last valid index, so any code that indexes
    // stageDataList with it must check the bound first.
    if (CurrentStage >= StageCount()) FinishAll = true;
}

// ---- the activity record ----

void ActDataBigPack::OnInitData() {
    // shared_from_this needs a shared_ptr to own the record already, so this cannot be called from
    // a constructor.
    if (BigPackMgr* mgr = BigPackMgr::Instance())
        mgr->InitMgr(std::static_pointer_cast<ActDataBigPack>(shared_from_this()));
}

// ---- the manager ----

void BigPackMgr::OnAwake() {
    activity::ActivityDataFactory::RegisterKind<ActDataBigPack>(ActivityName::BigPack, this);
    // A coin or free stage is bought with an exchange: one whose reply was lost may have
    // bought it, so the window's stages are read again before it offers the stage twice.
    ReadBacks::Register({CallEffects::Command(pb::CMD_PAY_EXCHANGE_REQ)}, this, [this] { return ReadBackStages(); });
}

void BigPackMgr::ClearDataAndStatus() {
    _activityData.reset();
    // Replaced, never set to null, because the other methods dereference it unchecked. A reference
    // taken from Data() earlier does not follow to the new object.
    _bigPackData = std::make_shared<BigPackData>();
    _uiChecked = _isRequesting = _isDataBack = false;
    _retryTime = 0;
}

void BigPackMgr::InitMgr(std::shared_ptr<ActDataBigPack> data) {
    _activityData = std::move(data);
    RequestData();
    // The purchases are followed from the first activity record on, for the manager's life
    // (a later record's call finds the listeners on the bus, which keeps one copy of each).
    staged::FollowPurchases(this);
}

void BigPackMgr::RequestData() {
    if (!_isRequesting) StartRoutine(RequestDetail());
}

// Makes up to three requests in a row: failures with _retryTime at 0 and 1 each wait and try
// again, and a failure at 2 resets the counter and gives up until the next RequestData.
engine::Routine BigPackMgr::RequestDetail() {
    _isRequesting = true;
    auto operation = HTTP::Call<pb::CMD_ACTION_BIG_PACK_INFO_REQ>(pb::BigPackDetailReq(), false);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (rsp && rsp->head().code() == 0) {
        _retryTime = 0;
        _isRequesting = false;
        _bigPackData->Parse(*rsp);
        _isDataBack = true;
        co_return;
    }
    // Cleared before the retry, because RequestData does nothing while this flag is set.
    _isRequesting = false;
    if (_retryTime < MaxRetry) {
        co_await engine::Seconds{RetrySeconds};
        ++_retryTime;
        RequestData();
    } else {
        _retryTime = 0;
    }
}

engine::Routine BigPackMgr::ReadBackStages() {
    if (!_activityData || !_isDataBack) co_return;
    engine::Ref<BigPackMgr> self(this);
    // A copy by value, because Parse overwrites the stages in place and the old counts are needed
    // for the comparison.
    const BigPackData before = *_bigPackData;
    // Its own handling: the lost reply's tip is the one the player sees.
    auto operation = HTTP::Call<pb::CMD_ACTION_BIG_PACK_INFO_REQ>(pb::BigPackDetailReq(), false);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!self || !rsp || rsp->head().code() != 0) co_return;
    BigPackData& data = *_bigPackData;
    data.Parse(*rsp);
    const bool movedOn = data.CurrentStage != before.CurrentStage || data.FinishAll != before.FinishAll;
    // Lists of different lengths also compare as unequal, so a changed number of stages is
    // announced too.
    const bool sameCounts = std::ranges::equal(before.stageDataList, data.stageDataList, std::equal_to<>(),
                                               &BigPackData::StagePackData::hadBuyTimes,
                                               &BigPackData::StagePackData::hadBuyTimes);
    if (!movedOn && sameCounts) co_return;
    // The window counts the stage down, or moves on as a purchase there would.
    EventCenter::Invoke(EventNames::BigPackBuyTimesChange, BigPackBuyTimeChangeParam(movedOn));
}

std::string BigPackMgr::GetRemainTime() const {
    return _activityData ? _activityData->RemainTimeText() : std::string();
}

bool BigPackMgr::IsActActive() const { return _activityData && _activityData->IsActive(); }

// The purchase handlers receive items of other trade types as well; this filter keeps them from
// touching the ladder.
bool BigPackMgr::IsShopItemApproved(const ShopListItemPtr& obj) {
    return obj && obj->ProductInfo && obj->ProductInfo->TradeType == pb::TradeTypeMallBigPack;
}

void BigPackMgr::OnPaySuccess(const ShopListItemPtr& obj) { OnSuccessHandle(obj, false); }
void BigPackMgr::OnTradeSuccess(const ShopListItemPtr& obj) { OnSuccessHandle(obj, true); }

void BigPackMgr::OnSuccessHandle(const ShopListItemPtr& obj, bool isTrade) {
    if (!IsShopItemApproved(obj)) return;
    // Sent before the checks below, so the window takes input again even when the purchase is not
    // counted.
    EventCenter::Invoke(EventNames::UIBigPackInputState, true);
    BigPackData& data = *_bigPackData;
    // Past the last stage there is nothing on offer to count.
    if (data.CurrentStage >= data.StageCount()) return;
    // The local stage and the purchase disagree, so the server is asked for the stages and nothing
    // is counted here.
    if (obj->Pid() != data.stageDataList[static_cast<std::size_t>(data.CurrentStage)].Id) {
        Tip("BigPack.DataErrorTip");
        RequestData();
        return;
    }
    if (PayController::IsRealPaySuccess() || isTrade) StartRoutine(WaitForRewardPlay());
}

engine::Routine BigPackMgr::WaitForRewardPlay() {
    // Counted before the wait, so the data is already current while the reward is on screen; only
    // the window's event is held back.
    _bigPackData->AddBuyTimes();
    co_await engine::Until(staged::NoRewardShowing);
    EventCenter::Invoke(EventNames::BigPackBuyTimesChange, BigPackBuyTimeChangeParam(_bigPackData->needUpStage));
    // BigPackData only ever sets this flag, so it is cleared once sent; otherwise the next
    // purchase would report a stage change again.
    _bigPackData->needUpStage = false;
}

void BigPackMgr::AddBuyTimes() {
    _bigPackData->AddBuyTimes();
    EventCenter::Invoke(EventNames::BigPackBuyTimesChange, BigPackBuyTimeChangeParam(_bigPackData->needUpStage));
    _bigPackData->needUpStage = false;
}

// Successes are left to the success handlers; here a failed payment only gives the window its
// input back.
void BigPackMgr::OnPayBack(const PayResult& result) {
    if (result.type != PayResultType::Succ) OnTradeOrPayFailed(result.item);
}

void BigPackMgr::OnTradeOrPayFailed(const ShopListItemPtr& obj) {
    if (IsShopItemApproved(obj)) EventCenter::Invoke(EventNames::UIBigPackInputState, true);
}

void BigPackMgr::OnProductBack() { _bigPackData->SetShopListItem(); }

void BigPackMgr::Enter() {
    BigPackData& data = *_bigPackData;
    if (!_isDataBack || data.StageCount() <= 2) {
        Tip("BigPack.Wait");
        RequestData();
        return;
    }
    if (!CatalogueBack()) {
        Tip("Productdata.Official.NotBack");
        return;
    }
    // Stages already passed are not checked. From the current one on, each needs a catalogue item
    // with a positive pid and a synced price; a finished ladder leaves nothing to check.
    for (int i = std::max(0, data.CurrentStage); i < data.StageCount(); ++i) {
        const ShopListItemPtr& item = data.stageDataList[static_cast<std::size_t>(i)].ShopItem;
        if (!item || item->Pid() <= 0) {
            Tip("BigPack.DataErrorTip");
            RequestData();
            return;
        }
        if (!item->ShopPriceInfo || !item->ShopPriceInfo->IsOfficalPriceSynced(false)) {
            Tip("Productdata.Official.NotBack");
            return;
        }
    }
    // Tells AutoShow that the window has been asked for, so it does not open it a second time. The
    // early returns above leave it unset.
    _uiChecked = true;
    if (UIManager* windows = UIManager::Instance()) StartRoutine(windows->OpenWin(WinID::UIBigPack));
}

engine::Routine BigPackMgr::AutoShow() {
    engine::Ref<BigPackMgr> self(this);
    co_await engine::Until(staged::ActivityListBack);
    if (!self || !self->_activityData || !self->_activityData->IsActive()) co_return;
    // The wait also ends when the manager is gone; without that test it would go on for good.
    auto ready = [self] { return !self || (self->_isDataBack && CatalogueBack()); };
    co_await engine::Until(ready);
    if (!self || self->_bigPackData->FinishAll || self->_uiChecked) co_return;
    staged::QueueGreeting(
        [self] {
            // Checked again because the player may have opened the window while the greeting was
            // queued.
            if (self && !self->_uiChecked) self->Enter();
        },
        "BigPackMgr.AutoShow");
}

}  // namespace game
