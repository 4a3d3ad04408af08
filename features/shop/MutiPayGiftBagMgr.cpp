/*
 * Ties one gift bag to one activity, so that both run out at the same moment. When the activity's
 * data arrives it hands itself to the manager, which asks the server for the current bag. A reply
 * flows through AddBagData, which replaces Data, into SetPackageLeftTime, which writes one end
 * time to bag and activity. A demand shows the bag while the activity is active and otherwise
 * requests a new one first. Purchases count the bag down, and a left time of -1 ends it.
 */
#include "features/shop/MutiPayGiftBagMgr.h"

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/shop/GiftBagKinds.h"
#include "features/shop/ShopListItem.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/NewDays.h"

namespace game {

namespace ActivityName = activity::ActivityName;

MultiGiftBagData::MultiGiftBagData(const pb::multiPayPackInfoItem& info)
    : GiftBagData(GiftBagType::Multi, ActivityName::MultiPay, info.payinfo().pid()) {
    ModelID = info.modelid();
    PayLimited = info.remainlimit();
    // Keeps the count at the time of the reply while the other two go down: with a limit of 3, one
    // purchase leaves 2 remaining of 3.
    DailyMaxCount = info.remainlimit();
    DailyRemainCount = info.remainlimit();
    SetSkinBundleName(info.skinbundlename());
}

void MultiGiftBagData::AddBuyTimes() {
    --PayLimited;
    DailyRemainCount = PayLimited;
}

void ActDataMultiPay::OnInitData() {
    if (MutiPayGiftBagMgr* mgr = MutiPayGiftBagMgr::Instance())
        mgr->InitData(std::static_pointer_cast<ActDataMultiPay>(shared_from_this()));
}

void ActDataMultiPay::SetEndTime(std::int64_t endTimestamp) {
    // The same activity object is used again for a newly granted bag, so the mark of the earlier
    // end is cleared.
    IsDone = false;
    SetEndTimestamp(endTimestamp);
    SetIsShowLeftSecond(true);
}

void MutiPayGiftBagMgr::OnAwake() {
    StartGiftBagKind<ActDataMultiPay>(this, &MutiPayGiftBagMgr::OnPaySuccess, ActivityName::MultiPay);
}

void MutiPayGiftBagMgr::ClearDataAndStatus() {
    _actData.reset();
    // An empty bag, not null: SetPackageLeftTime writes through Data without a check.
    Data = std::make_shared<MultiGiftBagData>();
}

void MutiPayGiftBagMgr::InitData(std::shared_ptr<ActDataMultiPay> actData) {
    _actData = std::move(actData);
    // _actData must be set before the request starts, because SetPackageLeftTime drops the reply's
    // time without it.
    StartRoutine(RequestInfo());
}

engine::Routine MutiPayGiftBagMgr::RequestInfo() {
    auto operation = HTTP::Call<pb::CMD_ACTION_MULTI_PAY_PACK_INFO_REQ>(pb::MultiPayPackInfoReq(), true);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (rsp && rsp->head().code() == 0) {
        AddBagData(rsp->has_multipayinfo() ? &rsp->multipayinfo() : nullptr);
        co_return;
    }
    SetPackageLeftTime(-1);
}

void MutiPayGiftBagMgr::AddBagData(const pb::multiPayPackInfoItem* info) {
    std::int64_t timeLeft = -1;
    if (info) {
        Data = std::make_shared<MultiGiftBagData>(*info);
        timeLeft = info->remaintime();
    }
    SetPackageLeftTime(timeLeft);
}

void MutiPayGiftBagMgr::SetPackageLeftTime(std::int64_t leftTime) {
    if (!_actData) return;
    // At local time 1000, a left time of 600 ends at 1600, while -1 ends at 999, already past.
    const std::int64_t end = NewDays::LocalTimeStamp() + leftTime;
    Data->endTimestamp = end;
    _actData->SetEndTime(end);
    // Comes after SetEndTime so that the status is worked out from the new end.
    _actData->RefreshStatus(true);
}

bool MutiPayGiftBagMgr::TryTriggerBag(BoolCallback triggerCallBack, BoolCallback payCallback) {
    if (!_actData || _actData->IsUnReachIslandLimit()) {
        if (triggerCallBack) triggerCallBack(false);
        return false;
    }
    if (!_actData->IsActive()) {
        // Returns false although the bag may still open: RequestFlush gives the real answer
        // through triggerCallBack.
        RequestGiftBag(std::move(triggerCallBack), std::move(payCallback));
        return false;
    }
    ShowBag(std::move(payCallback));
    if (triggerCallBack) triggerCallBack(true);
    return true;
}

void MutiPayGiftBagMgr::RequestGiftBag(BoolCallback triggerCallBack, BoolCallback payCallback) {
    StartRoutine(RequestFlush(std::move(triggerCallBack), std::move(payCallback)));
}

engine::Routine MutiPayGiftBagMgr::RequestFlush(BoolCallback triggerCallBack, BoolCallback payCallback) {
    auto operation = HTTP::Call<pb::CMD_ACTION_MULTI_PAY_PACK_FLUSH_REQ>(pb::MultiPayPackFlushReq(), true);
    co_await operation;
    const auto* rsp = operation.Reply();
    bool result = false;
    if (rsp && rsp->head().code() == 0 && rsp->has_multipayinfo()) {
        // Must precede ShowBag, which opens whatever Data holds at that moment.
        AddBagData(&rsp->multipayinfo());
        ShowBag(std::move(payCallback));
        result = true;
    } else {
        SetPackageLeftTime(-1);
    }
    if (triggerCallBack) triggerCallBack(result);
}

void MutiPayGiftBagMgr::ShowBag(BoolCallback payCallback) {
    auto onClose = [payCallback = std::move(payCallback)](const WinClosed<bool>& closed) {
        if (!payCallback) return;
        // A panel closed without a result counts as not paid.
        payCallback(closed.result ? *closed.result : false);
    };
    CoroutineProxy::Start(GiftBagMgr::ShowGiftBagPanel(Data, std::move(onClose), false));
}

void MutiPayGiftBagMgr::OnPaySuccess(const std::shared_ptr<ShopListItem>& obj) {
    if (!obj || !Data || obj->Pid() != Data->PId) return;
    Data->AddBuyTimes();
    // Buying the last one brings PayLimited from 1 to 0 and ends bag and activity at once.
    if (!Data->CanBuyBagPack()) SetPackageLeftTime(-1);
}

}  // namespace game
