/*
 * Runs a ladder of limited packs from the server's answer to the window's events. An activity
 * record starts the request; the reply and the stage table are joined by Parse, and only then does
 * _isDataBack let Enter open the window. Purchase events count the current stage up locally, and
 * the window hears of it once no reward is showing. When the local stage disagrees with a bought
 * product, or an exchange reply was lost, the server's state is read again. Routines that can
 * outlive the manager hold a Ref and test it after each wait.
 */
#include "features/shop/MultiStagePackMgr.h"

#include "cmd.pb.h"
#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/shop/GiftBagKinds.h"
#include "features/shop/PayController.h"
#include "features/shop/PayResult.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/StagedPacks.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/Global.h"
#include "table.pb.h"
#include "ui/WindowManager.h"

namespace game {

namespace ActivityName = activity::ActivityName;

using staged::CatalogueBack;
using staged::Tip;

namespace {

// An item missing from the catalogue, or one without price information, counts as not synced,
// which keeps Enter from opening the window.
bool PriceSynced(const ShopListItemPtr& item) {
    return item && item->ShopPriceInfo && item->ShopPriceInfo->IsOfficalPriceSynced(false);
}

}  // namespace

// ---- the stages ----

bool MultiStagePackData::Parse(const pb::MultiStagePackInfoRsp& rsp, const pb::MultiStagePackConfigAry& configAry) {
    CurrentStageBuyTime = rsp.buytimes();
    ModelID = rsp.modelid();
    if (configAry.ary_size() == 0) return false;
    // The model's position is looked up in the first row only and then used for every row, so all
    // rows must list the models in the same order. A model at index 2 there takes levelinfo(2) in
    // each stage.
    int position = -1;
    const auto& models = configAry.ary(0).levelinfo();
    for (int i = 0; i < models.size(); ++i)
        if (models[i].modelid() == ModelID) {
            position = i;
            break;
        }
    if (position < 0) return false;
    stageDataList.clear();
    for (int i = 0; i < configAry.ary_size(); ++i) {
        const pb::MultiStagePackConfig& row = configAry.ary(i);
        StagePackData stage;
        stage.Stage = i;
        stage.LevelId = row.levelid();
        // A row too short for the position still becomes a stage, with the default product id 0
        // and limit 1, so stage indices keep matching table rows.
        if (position < row.levelinfo_size()) {
            const pb::productInfo& info = row.levelinfo(position);
            stage.TotalBuyTime = info.buylimit();
            stage.Id = info.pid();
            stage.ModelId = info.modelid();
        }
        stage.ShopItem = staged::CatalogueItem(stage.Id);
        if (row.levelid() == rsp.curstage()) {
            CurrentStage = i;
            // Only the last row can finish the ladder here: with a limit of 2, two purchases
            // finish it and one does not.
            if (i == configAry.ary_size() - 1 && CurrentStageBuyTime >= stage.TotalBuyTime) _finishAll = true;
        }
        stageDataList.push_back(std::move(stage));
    }
    if (CurrentStage < 0) return false;
    // With five stages this is true from index 2 on, since 2 + 3 reaches 5.
    reachLastThreeStage = CurrentStage + 3 >= StageCount();
    return true;
}

// Looks the items up again by product id, because the stages may have been parsed before the
// catalogue came back.
void MultiStagePackData::SetShopListItem() {
    for (StagePackData& stage : stageDataList) stage.ShopItem = staged::CatalogueItem(stage.Id);
}

// Null before the first successful parse, when the stage is -1, and after the last stage. The
// pointer leads into stageDataList, so a later Parse invalidates it.
const MultiStagePackData::StagePackData* MultiStagePackData::Current() const {
    if (CurrentStage < 0 || CurrentStage >= StageCount()) return nullptr;
    return &stageDataList[static_cast<std::size_t>(CurrentStage)];
}

// With a limit of 2 and one purchase counted, the next one moves to the following stage, resets
// the count to 0 and sets needUpStage. Doing so on the last stage takes CurrentStage to
// StageCount, which marks everything finished.
void MultiStagePackData::AddBuyTime() {
    const StagePackData* current = Current();
    if (!current) return;
    ++CurrentStageBuyTime;
    if (CurrentStageBuyTime >= current->TotalBuyTime) {
        needUpStage = true;
        ++CurrentStage;
        CurrentStageBuyTime = 0;
    }
    if (CurrentStage >= StageCount()) _finishAll = true;
}

// ---- the activity record ----

bool ActDataMultiStagePack::IsShowAble() const {
    MultiStagePackMgr* mgr = MultiStagePackMgr::Instance();
    // Without a manager the ladder counts as unfinished, so only the remaining time decides.
    return LeftSecond() > 0 && !(mgr && mgr->Data().FinishAll());
}

void ActDataMultiStagePack::OnInitData() {
    if (MultiStagePackMgr* mgr = MultiStagePackMgr::Instance())
        mgr->InitMgr(std::static_pointer_cast<ActDataMultiStagePack>(shared_from_this()));
}

// ---- the manager ----

void MultiStagePackMgr::OnAwake() {
    activity::ActivityDataFactory::RegisterKind<ActDataMultiStagePack>(ActivityName::MultiStagePack, this);
    // A coin or free stage is bought with an exchange: one whose reply was lost may have
    // bought it, so the window's stages are read again before it offers the stage twice.
    ReadBacks::Register({CallEffects::Command(pb::CMD_PAY_EXCHANGE_REQ)}, this, [this] { return ReadBackStages(); });
}

void MultiStagePackMgr::ClearDataAndStatus() {
    _activityData.reset();
    // A new object also drops the private finished mark, and holders of the old shared pointer
    // keep valid data.
    _data = std::make_shared<MultiStagePackData>();
    _isDataBack = false;
}

void MultiStagePackMgr::InitMgr(std::shared_ptr<ActDataMultiStagePack> data) {
    _activityData = std::move(data);
    if (_activityData && !_activityData->IsUnReachIslandLimit()) RequestData();
    // The purchases and islands are followed from the first activity record on, for the
    // manager's life (a later record's call finds the listeners on the bus, which keeps one
    // copy of each).
    staged::FollowPurchases(this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &MultiStagePackMgr::OnPassNewIsland}, this);
}

void MultiStagePackMgr::RequestData() {
    if (!_requesting) StartRoutine(RequestDetail());
}

engine::Routine MultiStagePackMgr::RequestDetail() {
    // Does nothing once data is back, so a refresh must clear _isDataBack first, as
    // OnSuccessHandle does. _requesting stays set across both waits, so a second request cannot
    // overlap.
    if (_isDataBack || _requesting) co_return;
    _requesting = true;
    auto operation = HTTP::Call<pb::CMD_ACTION_MULTI_STAGE_PACK_INFO_REQ>(pb::MultiStagePackInfoReq(), true);
    co_await operation;
    const auto* reply = operation.Reply();
    if (!reply || reply->head().code() != 0) {
        _requesting = false;
        co_return;
    }
    const pb::MultiStagePackInfoRsp rsp = *reply;
    std::shared_ptr<const pb::MultiStagePackConfigAry> rows;
    // Capturing rows by reference works because the routine's frame stays alive while it awaits
    // the table. A failed load leaves rows null.
    auto onTable = [&rows](const ConfigCenterMgr::Table& table) {
        rows = ConfigCenterMgr::As<pb::MultiStagePackConfigAry>(table);
    };
    auto onFail = [] {};
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) co_await centre->RequestConfig(ConfigKey, onTable, onFail);
    _requesting = false;
    // _requesting is already cleared here, so if the table is missing or does not parse, a later
    // RequestData can try again.
    if (rows && rows->ary_size() > 0 && _data->Parse(rsp, *rows)) _isDataBack = true;
}

engine::Routine MultiStagePackMgr::ReadBackStages() {
    if (!_activityData || !_isDataBack) co_return;
    engine::Ref<MultiStagePackMgr> self(this);
    // These are copied before the request because Parse overwrites the same object, leaving
    // nothing to compare with afterwards.
    const int stage = _data->CurrentStage, bought = _data->CurrentStageBuyTime;
    const bool finished = _data->FinishAll();
    // Its own handling: the lost reply's tip is the one the player sees.
    auto operation = HTTP::Call<pb::CMD_ACTION_MULTI_STAGE_PACK_INFO_REQ>(pb::MultiStagePackInfoReq(), false);
    co_await operation;
    const auto* reply = operation.Reply();
    if (!self || !reply || reply->head().code() != 0) co_return;
    const pb::MultiStagePackInfoRsp rsp = *reply;
    std::shared_ptr<const pb::MultiStagePackConfigAry> rows;
    auto onTable = [&rows](const ConfigCenterMgr::Table& table) {
        rows = ConfigCenterMgr::As<pb::MultiStagePackConfigAry>(table);
    };
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) co_await centre->RequestConfig(ConfigKey, onTable, [] {});
    if (!self || !rows || rows->ary_size() == 0 || !_data->Parse(rsp, *rows)) co_return;
    // Going from stage 1 with two bought to stage 2 with none sends true; going from one to two
    // bought within a stage sends false. No change sends nothing.
    const bool movedOn = _data->CurrentStage != stage || _data->FinishAll() != finished;
    if (!movedOn && _data->CurrentStageBuyTime == bought) co_return;
    // The window counts the stage down, or moves on as a purchase there would.
    EventCenter::Invoke(EventNames::MultiStagePackBuyTimeChange, movedOn);
}

bool MultiStagePackMgr::IsActActive() const { return _activityData && _activityData->IsActive(); }

std::string MultiStagePackMgr::GetRemainTime() const {
    return _activityData ? _activityData->RemainTimeText() : std::string();
}

bool MultiStagePackMgr::IsShopItemApproved(const ShopListItemPtr& obj) {
    return obj && obj->ProductInfo && obj->ProductInfo->TradeType == pb::TradeTypeMallMultiStagePack;
}

void MultiStagePackMgr::OnPaySuccess(const ShopListItemPtr& product) { OnSuccessHandle(product, false); }
void MultiStagePackMgr::OnTradeSuccess(const ShopListItemPtr& product) { OnSuccessHandle(product, true); }

void MultiStagePackMgr::OnSuccessHandle(const ShopListItemPtr& product, bool isTrade) {
    if (!IsShopItemApproved(product)) return;
    // Input is released before the checks below, so each return still leaves the window usable.
    EventCenter::Invoke(EventNames::UIMultiStagePackInputState, true);
    const MultiStagePackData::StagePackData* current = _data->Current();
    // Past the last stage nothing is on sale: only the input is released.
    if (!current) return;
    if (product->Pid() != current->Id) {
        Tip("MultiStagePack.DataErrorTip");
        // The local counts are stale: read the server's again.
        _isDataBack = false;
        RequestData();
        return;
    }
    // A payment counts only when PayController confirms it as real; a trade counts at once.
    if (PayController::IsRealPaySuccess() || isTrade) StartRoutine(WaitForRewardPlay());
}

engine::Routine MultiStagePackMgr::WaitForRewardPlay() {
    // The purchase is counted before the wait, so another one arriving while rewards show already
    // sees the new stage. The window is told afterwards, and needUpStage is cleared so the next
    // purchase does not report the same step again.
    _data->AddBuyTime();
    co_await engine::Until(staged::NoRewardShowing);
    EventCenter::Invoke(EventNames::MultiStagePackBuyTimeChange, _data->needUpStage);
    _data->needUpStage = false;
}

void MultiStagePackMgr::OnPayBack(const PayResult& result) {
    // Success is left to OnPaySuccess; other results only release the input.
    if (result.type != PayResultType::Succ) OnTradeOrPayFailed(result.item);
}

void MultiStagePackMgr::OnTradeOrPayFailed(const ShopListItemPtr& product) {
    if (IsShopItemApproved(product)) EventCenter::Invoke(EventNames::UIMultiStagePackInputState, true);
}

void MultiStagePackMgr::OnProductBack() { _data->SetShopListItem(); }

void MultiStagePackMgr::OnPassNewIsland() {
    if (!_activityData) return;
    const int island = Global::islandData ? Global::islandData->islandId : 0;
    // Requests the stages on reaching the unlock island, for a record that InitMgr skipped because
    // of its island limit. If the data is already there, RequestDetail returns at once.
    if (island == _activityData->UnlockIslandId && _activityData->LeftSecond() > 0) RequestData();
}

void MultiStagePackMgr::Enter() {
    if (!_isDataBack) {
        Tip("MultiStagePack.Wait");
        RequestData();
        return;
    }
    if (!CatalogueBack()) {
        Tip("Productdata.Official.NotBack");
        return;
    }
    for (const MultiStagePackData::StagePackData& stage : _data->stageDataList) {
        // Completed stages are not for sale any more, so their prices cannot hold up the window;
        // the current and later ones must all be synced.
        if (stage.Stage < _data->CurrentStage) continue;
        if (!PriceSynced(stage.ShopItem)) {
            Tip("Productdata.Official.NotBack");
            return;
        }
    }
    if (UIManager* windows = UIManager::Instance()) StartRoutine(windows->OpenWin(WinID::UIMultiStagePack));
}

engine::Routine MultiStagePackMgr::AutoShow() {
    engine::Ref<MultiStagePackMgr> self(this);
    co_await engine::Until(staged::ActivityListBack);
    if (!self || !self->_activityData || !self->_activityData->IsActive()) co_return;
    // The condition also turns true when the manager is gone, otherwise the wait would never end.
    auto ready = [self] { return !self || (self->_isDataBack && CatalogueBack()); };
    co_await engine::Until(ready);
    if (!self || self->_data->FinishAll()) co_return;
    staged::QueueGreeting(
        [self] {
            // The greeting is queued and may run later, so the Ref is tested once more. Enter then
            // repeats its own checks.
            if (self) self->Enter();
        },
        "MultiStagePackMgr.AutoShow");
}

}  // namespace game
