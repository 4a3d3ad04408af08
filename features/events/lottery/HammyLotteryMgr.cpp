/*
 * Keeps one model of the party, changes it from server replies and broadcasts, and tells the
 * windows about changes through EventCenter events. The info reply fills the model and the cake
 * count; a draw then patches the draw count and the replaced cells, and a claim marks its stage
 * once the reward has been shown. A draw that cannot be shown, or a draw or claim whose reply was
 * lost, is settled by asking for the info again. Flows that use members after a wait hold a Ref to
 * the manager and test it first, since the manager may be gone by then.
 */
#include "features/events/lottery/HammyLotteryMgr.h"

#include <algorithm>
#include <utility>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/ProductMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/IGameRefresh.h"
#include "ui/EventViewCamera.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::lottery {

namespace {

// Callers may pass no callback, and calling an empty std::function would throw.
void Answer(const std::function<void(bool)>& callback, bool ok) {
    if (callback) callback(ok);
}

// Whether the call failed: no reply, or a refusal (with the call's own tip when its code is
// `tipCode`, then the codes every call shares). The callback then hears false.
template <class Rsp>
bool Failed(HammyLotteryMgr& mgr, const Rsp* rsp, std::int32_t tipCode, const char* tipKey,
            const std::function<void(bool)>& callback) {
    // Only a reply with code 0 passes. A missing reply has no code to explain, so it shows no tip
    // here, but the callback still hears false.
    if (rsp && rsp->head().code() == 0) return false;
    if (rsp) {
        const std::int32_t code = rsp->head().code();
        if (code == tipCode) events::ShowTip(tipKey, HammyLotteryMgr::TipSeconds);
        mgr.HandleCommonErrorCode(code);
    }
    Answer(callback, false);
    return true;
}

}  // namespace

// ---- life ----

void HammyLotteryMgr::OnAwake() {
    RegisterKinds(this);
    RegisterBroadcastTo(BroadcastId, &HammyLotteryMgr::HandleBroadcastMsg);
    RegisterJumpTo(JumpType::HammyLottery, &HammyLotteryMgr::OpenHammyLotteryPanel);
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &HammyLotteryMgr::HandlePropertyEvent}, this);
    // Both commands change the party on the server, so a lost reply leaves the model behind it;
    // ReadBack then fetches the server's state.
    ReadBacks::Register({CallEffects::Command(LotteryCommand), CallEffects::Command(StageRewardCommand)}, this, [this] { return ReadBack(); });
}

// ---- model ----

std::int32_t HammyLotteryMgr::CakeNum() const {
    return Global::userData ? Global::userData->HammyGoods()->ValueInt() : 0;
}

// Without user data the number is dropped, but the entrance mark and the big-win list are still
// refreshed.
void HammyLotteryMgr::UpdateCakeNum(std::int32_t num) {
    if (Global::userData) Global::userData->HammyGoods()->set_Value(num);
    RefreshNoticeStatus();
}

bool HammyLotteryMgr::CanShowRedDot() const { return Data.HasRewardClaim() || CakeNum() > 0; }

// No entrance record counts as ended, so a jump made before the party is listed gets the "ended"
// tip instead of a window.
bool HammyLotteryMgr::ActIsDone() const { return !_entranceData || !_entranceData->IsActive(); }

void HammyLotteryMgr::UpdateHammyLotteryTimes(std::int32_t lotteryTimes) {
    Data.LotteryTimes = lotteryTimes;
    EventCenter::Invoke(EventNames::HammyPartyUpdateProgress);
}

void HammyLotteryMgr::UpdateStageRewardData(std::int32_t level) { Data.UpdateStageRewardData(level, CurrentStageGroupId()); }

// Applies what a draw changed besides the prize itself: the draw count and the cells whose prize
// was replaced. Ids the board does not hold are skipped, and the cake count is not touched here.
void HammyLotteryMgr::UpdateLotteryData(const pb::HammyLotteryRsp& rsp) {
    UpdateHammyLotteryTimes(static_cast<std::int32_t>(rsp.lotterytimes()));
    for (const pb::HammyTableReward& entry : rsp.replacereward())
        if (HammyGridItemData* cell = Data.GetHammyTableItemDataById(static_cast<std::int32_t>(entry.id())))
            cell->SetReward(entry);
}

void HammyLotteryMgr::RefreshNoticeStatus() {
    if (_entranceData) _entranceData->RefreshNoticeStatus();
    // New wins are appended at the back, so the oldest go first: of 20 entries the first 5 are
    // erased and 15 stay. The size test is needed because on a shorter list end() - 15 would point
    // before the beginning.
    auto& board = Data.HammyBoardDataList;
    if (board.size() > static_cast<std::size_t>(MaxBoardDataNum))
        board.erase(board.begin(), board.end() - MaxBoardDataNum);
}

// ---- flows ----

void HammyLotteryMgr::InitMgr(std::shared_ptr<activity::ActivityData> entranceData) {
    _entranceData = std::move(entranceData);
    StartRoutine(RequestInfoData(false));
}

engine::Routine HammyLotteryMgr::RequestInfoData(bool isShowLoading) {
    // After the first applied reply a call returns at once without a request, unless the flag asks
    // for fresh data.
    if (_isDataBack && !_isNeedRequestNewIfo) co_return;
    engine::Ref<HammyLotteryMgr> self(this);
    pb::HammyInfoReq req;
    auto operation = HTTP::Call<InfoCommand>(req, true);
    co_await events::AwaitReply(operation, isShowLoading);
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    // A failed request leaves the model and _isDataBack as they were, so callers learn the outcome
    // from _isDataBack and not from this routine.
    if (!rsp || rsp->head().code() != 0) co_return;
    Data.ParseData(*rsp);
    UpdateCakeNum(static_cast<std::int32_t>(rsp->cake()));
    _isDataBack = true;
}

engine::Routine HammyLotteryMgr::ReadBack() {
    engine::Ref<HammyLotteryMgr> self(this);
    // The flag is raised because RequestInfoData would otherwise return early on data it already
    // has. The value found here is put back afterwards, so a refresh that was already wanted stays
    // wanted.
    const bool wanted = std::exchange(_isNeedRequestNewIfo, true);
    co_await RequestInfoData(false);
    if (!self) co_return;
    _isNeedRequestNewIfo = wanted;
    // The draws count towards the stages, and a prize may be coins or energy.
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    // Raised after both refreshes, so listeners read the server's numbers. The false below means
    // that no stage group was completed.
    EventCenter::Invoke(EventNames::HammyPartyUpdateProgress);
    EventCenter::Invoke(EventNames::HammyPartyClaimStageReward, false);
}

engine::Routine HammyLotteryMgr::OpenHammyLotteryPanel() {
    if (ActIsDone()) {
        Tip("HammyLottey.ActEnd");
        co_return;
    }
    engine::Ref<HammyLotteryMgr> self(this);
    // The window is created in parallel with the info request, without waiting for it; OpenWin
    // below does the opening.
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->CreateWin(WinID::UIHammyLotteryPanel, false));
    co_await RequestInfoData(true);
    // Tests for data rather than for this request's success: if a refresh fails, the board still
    // opens on the info applied earlier.
    if (!self || !_isDataBack) co_return;
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
    UIManager* ui = UIManager::Instance();
    if (!self || !ui) co_return;
    UIManager::CloseCallback onClose = [self](const WinClosed<>&) {
        if (self) self->RefreshNoticeStatus();
    };
    co_await ui->OpenWin(WinID::UIHammyLotteryPanel, onClose);
    if (!self) co_return;
    // Fetched again because the UI manager may have gone during the wait.
    ui = UIManager::Instance();
    if (ui && ui->IsWinOpened(WinID::UIHammyLotteryPanel)) {
        co_await EventViewCamera::DisableFor(WinID::UIHammyLotteryPanel);
        if (self) EventCenter::Invoke(EventNames::HammyPartyPlayEnterAni);
    } else if (GameCamera* camera = Global::Camera(); camera && camera->Cloud()) {
        // The window did not open, so the cloud cover shown above is taken away here; otherwise it
        // would stay over the scene.
        Services::Get<ICloudCover>().Hide(*camera->Cloud());
    }
}

engine::Routine HammyLotteryMgr::RequstLottery(std::int32_t multiple, HammySceneType type,
                                               std::function<void(bool)> callback) {
    engine::Ref<HammyLotteryMgr> self(this);
    pb::HammyLotteryReq req;
    req.set_multiple(multiple);
    req.set_scene(type == HammySceneType::Ads ? pb::HammyLotteryReq::Ads : pb::HammyLotteryReq::Cake);
    // Cleared for each draw, so an earlier lost reply does not colour this one's answer.
    _drawOutcomeUnknown = false;
    auto operation = HTTP::Call<LotteryCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    // Set before Failed, because Failed runs the callback, and the board may ask
    // DrawOutcomeUnknown there to decide whether to give the cakes back.
    _drawOutcomeUnknown = !rsp && operation->OutcomeUnknown();
    if (Failed(*this, rsp, E_POPS_NOT_ENOUGH, "HammyLottery.HammyGoods.NotEngough", callback)) co_return;
    // Applied before the stop cell is checked: the draw counts on the server even when the board
    // cannot show it.
    UpdateLotteryData(*rsp);
    // The light stops on the first step's cell: a reply naming none has nowhere to stop.
    // The server has made the draw and kept its cakes all the same, so the panel's own
    // refund is overwritten by the party read back from the server.
    if (rsp->lotterysteps_size() == 0 ||
        !Data.GetHammyTableItemDataById(static_cast<std::int32_t>(rsp->lotterysteps(0)))) {
        KTDebug::LogError(LogTag, "draw reply without a stop cell on the board; reading the party back");
        // Answered before the read-back, so that the server's cake count is written last.
        Answer(callback, false);
        Tip(DrawNotShownTip);
        const bool wanted = std::exchange(_isNeedRequestNewIfo, true);
        co_await RequestInfoData(false);
        if (self) _isNeedRequestNewIfo = wanted;
        co_return;
    }
    // One entry per step, in step order. Steps 4, 5, 1 on cells of level 3, 1, 3 give true, false,
    // true; a later step that is not on the board counts as not rare.
    std::vector<bool> rareList;
    for (const std::int64_t id : rsp->lotterysteps()) {
        const HammyGridItemData* cell = Data.GetHammyTableItemDataById(static_cast<std::int32_t>(id));
        rareList.push_back(cell && cell->Level > 1);
    }
    auto result = std::make_shared<HammyLotteryRspData>(*rsp, std::move(rareList));
    EventCenter::Invoke(EventNames::HammyPartyLotteryResult, std::move(result));
    Answer(callback, true);
}

engine::Routine HammyLotteryMgr::RequstStageReward(std::int32_t level, std::function<void(bool)> callback) {
    engine::Ref<HammyLotteryMgr> self(this);
    pb::HammyStageRewardReq req;
    req.set_stage(level);
    auto operation = HTTP::Call<StageRewardCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    if (Failed(*this, rsp, E_CONDITION_NOT_MET, "HammyLottery.HammyStageReward.NotReachCond", callback)) co_return;
    Answer(callback, true);
    // The shared reply keeps the message alive for the new routine after this one and its
    // operation have ended.
    StartRoutine(ShowClaimedStageReward(operation.SharedReply(), level));
}

// Shows the reward first and marks the stage claimed only when the display is complete, then moves
// to the next group if this one is finished.
engine::Routine HammyLotteryMgr::ShowClaimedStageReward(std::shared_ptr<const pb::HammyStageRewardRsp> rsp,
                                                        std::int32_t level) {
    engine::Ref<HammyLotteryMgr> self(this);
    if (rsp) {
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->reward());
        info->Display();
        co_await info->WaitForComplete();
    }
    if (!self) co_return;
    // Taken before the level moves, since the group id is the level divided by 3 and would
    // afterwards name the next group.
    const std::int32_t groupId = CurrentStageGroupId();
    UpdateStageRewardData(level);
    const HammyStageRewardGroupData* group = Data.GetStageRewardGroupDataByGroupId(groupId);
    const bool claimedAll = group && group->IsClaimedAll();
    // With six stages, claiming stage 3 last in group 0 sets the level to 3 and sends true, and
    // group 1 becomes current. Finishing with stage 6 sends false, because 6 is not below the
    // total.
    if (claimedAll) Data.CurrentStageLevel = group->MaxGroupStageLevel;
    EventCenter::Invoke(EventNames::HammyPartyClaimStageReward,
                        claimedAll && Data.CurrentStageLevel < Data.ToatalStageLevel);
}

std::shared_ptr<HammyFucunlockTipData> HammyLotteryMgr::FucunlockTipOf(const pb::CommonRewardData& data) const {
    std::shared_ptr<HammyFucunlockTipData> kept;
    for (const pb::CommonRewardItem& item : data.reward()) {
        if (std::find(_fucPropertyNameList.begin(), _fucPropertyNameList.end(), item.type()) == _fucPropertyNameList.end())
            continue;
        // The same feature won twice needs one tip: for pet, money, pet the money is not in the
        // feature list and the second pet matches the tip already kept.
        if (kept && kept->PropertyName == item.type()) continue;
        auto tip = std::make_shared<HammyFucunlockTipData>(item.type());
        kept = tip->FucIsUnlock ? nullptr : tip;
    }
    return kept;
}

engine::Routine HammyLotteryMgr::OpenHammyLotteryPanelFucunlockTipPanel(std::shared_ptr<const pb::CommonRewardData> data) {
    std::shared_ptr<HammyFucunlockTipData> kept = data ? FucunlockTipOf(*data) : nullptr;
    if (!kept) co_return;
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UIHammyLotteryFucUnlockTipsPanel, {}, kept);
}

engine::Routine HammyLotteryMgr::OpenHammyLotteryQuickBuyPanel() {
    ProductMgr* products = ProductMgr::Instance();
    if (products && products->IsDataBack()) {
        if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIHammyLotteryQuickBuyPanel);
        co_return;
    }
    // Starts loading the products and only shows a tip; the window is not opened later by itself,
    // so the player has to ask again.
    ProductMgr::InitData();
    Tip("HammyLottery.GoodsData.IsNotBack");
}

void HammyLotteryMgr::HandleBroadcastMsg(const Json& param) {
    // Wins that arrive before the first info reply are dropped.
    if (!_isDataBack) return;
    const std::string userName = JsonUtils::GetString(param, "username");
    std::vector<HammyBoardItemData> added;
    for (const Json& reward : JsonUtils::GetArray(param, "reward")) {
        const std::int32_t num = JsonUtils::GetInt(reward, "num");
        auto detail = std::make_shared<RewardDetailData>(JsonUtils::GetString(reward, "type"), num, num, 0);
        // The model and the event share one detail object per reward. The list may grow past 15
        // here, as only RefreshNoticeStatus trims it.
        Data.HammyBoardDataList.emplace_back(detail, userName);
        added.emplace_back(detail, userName);
    }
    // Raised even when the broadcast named no rewards; listeners then get an empty list.
    EventCenter::Invoke(EventNames::HammyPartyHanderBroadcast, std::move(added));
}

void HammyLotteryMgr::HandleCommonErrorCode(std::int32_t code) {
    if (code == E_ACTION_OFF_ONLINE)
        EventCenter::Invoke(EventNames::HammyPartyActIsDone);
    else if (code == E_REWARD_FAILED)
        Tip("HammyLottery.HammyGoods.HammyRewardFail");
}

// A shown reward that contains a replaceable prize may have made the board's cells stale. Nothing
// is requested here: the flag makes the next RequestInfoData call ask the server, and one matching
// key is enough.
void HammyLotteryMgr::HandlePropertyEvent(const std::shared_ptr<RewardDisplayInfo>& info) {
    if (!info || !_entranceData || !info->commonRewardData) return;
    for (const std::string& key : Data.CanReplacePrizePropertyNameList)
        if (info->commonRewardData->IsContainReward(key)) {
            _isNeedRequestNewIfo = true;
            return;
        }
}

// ---- fly target ----

void HammyLotteryMgr::RegisterIconTrans(engine::Transform* rect) { _transIcon = rect; }

// The open board's icon comes first, then the main screen's entrance, but only on the wheel page
// while the activity shows. Null means there is nowhere to fly to.
engine::Transform* HammyLotteryMgr::GetCurEffectTarget() const {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsWinShowing(WinID::UIHammyLotteryPanel)) return _transIcon.get();
    NavigationMgr* navigation = NavigationMgr::Instance();
    if (!navigation || !navigation->IsOnWheelPage() || !IsActivityShow()) return nullptr;
    return FindMainEntrance();
}

}  // namespace game::lottery
