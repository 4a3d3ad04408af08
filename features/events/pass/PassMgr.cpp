/*
 * Runs the battle pass on the client: loads its tables, reads its state from the server, sends
 * claims and level purchases, and turns game events into medals. InitMgr keeps the activity record
 * and starts the load; the tables come one after another and the info request follows, because
 * claim marks are laid on the levels the tables built. Server replies and locally earned medals
 * both end in PassRuntimeData, from which levels and open claims are worked out. The long flows
 * are coroutines that hold a Ref to the manager and check it after each wait. Windows learn of
 * changes through EventCenter events and callbacks.
 */
#include "features/events/pass/PassMgr.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/pass/ActDataPassMedal.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/ProductMgr.h"
#include "features/slot/BetData.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/ConfirmDialogs.h"
#include "ui/UILittltTip.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "proto/ConfigKeys.h"

namespace game::pass {

namespace {

// Announces a single claim, hence the fixed false for getAllReward; claim-all answers through
// requestBack instead.
void RaiseGotReward(int levelID, bool isFree) {
    EventCenter::Invoke(EventNames::PassGotReward, PassGetRewardParam(false, isFree, levelID));
}

}  // namespace

// ---- life ----

void PassMgr::OnAwake() {
    RegisterKinds(this);
    RegisterJumpTo(JumpType::Pass, &PassMgr::OpenPassPanel);
    EventCenter::AddListener(EventNames::ActivityStatistic, {this, &PassMgr::OnActivityStatistic}, this);
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &PassMgr::OnPassMedalChanged}, this);
    // A record that was below its island limit when InitMgr ran gets its load here, once the
    // player moves on.
    EventCenter::AddListener(EventNames::NewIsland, [this] { RequestPassData(); }, this);
    // A purchase whose reply is lost is followed by ReadBack. The claim command is registered as
    // handled at its call site, because ReqGetReward reads the pass again itself.
    ReadBacks::Register({CallEffects::Command(BuyCommand)}, this, [this] { return ReadBack(); });
    ReadBacks::RegisterAtCallSite({CallEffects::Command(RewardCommand)}, this);
}

// Looks at the time left only; IsRecordOpen also wants the record active.
bool PassMgr::IsEventOnline() const { return _actData && _actData->LeftSecond() > 0; }

bool PassMgr::IsRecordOpen() const { return _actData && _actData->IsActive() && _actData->LeftSecond() > 0; }

void PassMgr::RefreshNotice() {
    if (_actData) _actData->RefreshNoticeStatus();
}

// ---- flows ----

void PassMgr::InitMgr(std::shared_ptr<activity::ActivityData> entranceData) {
    _actData = std::move(entranceData);
    RequestPassData();
}

void PassMgr::RequestPassData() {
    if (!_actData || !_actData->IsActive() || _actData->IsUnReachIslandLimit()) return;
    // IsInfoBack ends loading for good. A failed table puts the status back to None and a failed
    // info request leaves IsInfoBack false, so in both cases the next call starts again from the
    // tables.
    if (IsInfoBack || _configStatus == RequestDataStatus::Requesting) return;
    _configStatus = RequestDataStatus::Requesting;
    StartRoutine(InitConfig());
}

engine::Routine PassMgr::InitConfig() {
    using Handler = void (PassRuntimeData::*)(const google::protobuf::Message*);
    // PassRewardConfig has to be parsed before the info request, since ParseData puts claim marks
    // on LevelData and walks it to find the level.
    static constexpr std::pair<const char*, Handler> kTables[] = {
        {pb::ConfigKeys::PassBaseConfig, &PassRuntimeData::ParseBaseConfig},
        {pb::ConfigKeys::PassRewardConfig, &PassRuntimeData::ParseLevelConfig},
        {pb::ConfigKeys::PassMedalScoreConfig, &PassRuntimeData::ParseExpConfig},
    };
    engine::Ref<PassMgr> self(this);
    for (const auto& [file, handler] : kTables) {
        ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
        if (!self) co_return;
        if (!centre) {
            _configStatus = RequestDataStatus::None;
            co_return;
        }
        // The handler may run after the manager is gone, so it goes through the Ref. A null table
        // reaches the parser as a null pointer, which its dynamic_cast check turns into a no-op.
        ConfigCenterMgr::ConfigHandler take = [self, handler = handler](const ConfigCenterMgr::Table& table) {
            if (self) (self->_data.*handler)(table.get());
        };
        std::function<void()> onFail = [self] {
            if (self) self->_configStatus = RequestDataStatus::None;
        };
        co_await centre->RequestConfig(file, std::move(take), std::move(onFail));
        // onFail reports only by setting the status to None, so this check is what stops the
        // remaining tables and the info request after a failure.
        if (!self || _configStatus == RequestDataStatus::None) co_return;
    }
    StartRoutine(RequestInfo({}, false));
    _configStatus = RequestDataStatus::Back;
}

// The callback gets true for a good reply and false for any other, but is not called if the
// manager went away during the wait. A failed request leaves the model and IsInfoBack as they
// were.
engine::Routine PassMgr::RequestInfo(std::function<void(bool)> callback, bool needShowLoading) {
    engine::Ref<PassMgr> self(this);
    pb::PassInfoReq req;
    auto operation = HTTP::Call<InfoCommand>(req, true);
    co_await events::AwaitReply(operation, needShowLoading);
    if (!self) co_return;
    const auto* rsp = events::GoodReply(operation);
    if (rsp) {
        // Parsing comes before RefreshNotice because the record's IsShowNotice counts claims from
        // this model.
        _data.ParseData(rsp->data());
        RefreshNotice();
        IsInfoBack = true;
    }
    if (callback) callback(rsp != nullptr);
}

engine::Routine PassMgr::ReadBack() {
    engine::Ref<PassMgr> self(this);
    // Taken before the request, as ParseData overwrites the total. The gain is held at 0 or more:
    // a server total below the one counted here, say 480 against 500, is sent as 0, and so is a
    // failed read.
    const int before = _data.TotalExp();
    co_await RequestInfo({}, false);
    if (!self) co_return;
    EventCenter::Invoke(EventNames::PassBuyPassBoost, std::max(_data.TotalExp() - before, 0));
}

engine::Routine PassMgr::ReqGetReward(int levelID, bool isFree, bool isReceiveAll,
                                      std::function<void(std::shared_ptr<const pb::CommonRewardData>)> requestBack) {
    engine::Ref<PassMgr> self(this);
    pb::PassRewardReq req;
    // Claim-all sends id 0 and the pay type whatever levelID and isFree say; a single claim sends
    // its level and its own track.
    req.set_id(isReceiveAll ? 0u : static_cast<std::uint32_t>(std::max(levelID, 0)));
    req.set_rewardtype(isReceiveAll || !isFree ? pb::PassTypePay : pb::PassTypeFree);
    req.set_isreceiveall(isReceiveAll);
    auto operation = HTTP::Call<RewardCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = events::GoodReply(operation);
    if (!rsp && operation->OutcomeUnknown()) {
        // The server may have given the reward: the levels' marks are read back, so a
        // claimed level is not offered again.
        KTDebug::LogError(LogTag, "the pass claim's reply was lost; the pass is read from the server");
        co_await RequestInfo({}, false);
        if (!self) co_return;
    }
    if (isReceiveAll) {
        if (requestBack) requestBack(rsp ? std::make_shared<const pb::CommonRewardData>(rsp->data()) : nullptr);
        co_return;
    }
    // A single claim without a good reply ends here: no mark, no event, and requestBack is not
    // called. Only claim-all reports a null.
    if (!rsp) co_return;
    // Levels are numbered from 1 and LevelData from 0, so level 3 is entry 2. An id outside the
    // table marks nothing, though its reward is still shown.
    const int index = levelID - 1;
    if (index >= 0 && index < _data.MaxLevel()) _data.LevelData[static_cast<std::size_t>(index)].SetGotReward(isFree);
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->data());
    // Counted after this claim was marked, so it asks what is left. With three rewards open,
    // claiming one leaves two, which meets CanClaimAllRewardLimit, and the pass's own reward
    // window opens; with two open, one is left and the usual reward display is used. Free and paid
    // rewards of one level count separately.
    if (CanClaimAllRewards()) {
        if (UIManager* ui = UIManager::Instance()) {
            // PassGotReward waits until the window closes, or below until the display completes,
            // so its listeners act after the player has seen the reward.
            UIManager::CloseCallback onClose = [levelID, isFree](const WinClosed<>&) { RaiseGotReward(levelID, isFree); };
            CoroutineProxy::Start(ui->OpenWin(WindowIds::UIPassDisplayReward, onClose, info));
        }
    } else if (info) {
        info->SetCompleteCallback([levelID, isFree] { RaiseGotReward(levelID, isFree); });
        info->Display();
    }
    RefreshNotice();
    if (requestBack) requestBack(std::make_shared<const pb::CommonRewardData>(rsp->data()));
}

engine::Routine PassMgr::ReqBuyBoost(int buyLevelCount, std::function<void(bool)> callback) {
    engine::Ref<PassMgr> self(this);
    pb::PassBuyReq req;
    // The request names the level to reach, not the number bought, and stops at the last level: at
    // level 48 of 50, buying 5 sends 50.
    const int target = std::min(_data.CurrentLevel + std::max(buyLevelCount, 0), _data.MaxLevel());
    req.set_id(static_cast<std::uint32_t>(std::max(target, 0)));
    auto operation = HTTP::Call<BuyCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = events::GoodReply(operation);
    if (!rsp && operation->OutcomeUnknown()) {
        // The server may have sold the levels: the offer closes rather than sell them
        // again, and the pass is read back (with the request layer's one tip).
        if (callback) callback(true);
        co_return;
    }
    if (!rsp) {
        Tip("UIPass.BuyBoostFail");
        if (callback) callback(false);
        co_return;
    }
    // Read before CalculateLevelAndExp, which writes the new total; the event below carries the
    // difference as the medals gained.
    const int before = _data.TotalExp();
    if (_actData) _actData->SetNoticeStatus(true);
    // The reply holds the new total, not the amount added. It is unsigned, so it is capped before
    // the cast to keep it from turning negative.
    _data.CalculateLevelAndExp(static_cast<int>(std::min<std::uint32_t>(rsp->data().passmedal(), INT32_MAX)));
    if (Global::userData) Global::userData->Diamond()->set_Value(rsp->diamondnum());
    Tip("UIPass.BuyBoostSucc");
    EventCenter::Invoke(EventNames::PassBuyPassBoost, _data.TotalExp() - before);
    if (callback) callback(true);
}

engine::Routine PassMgr::OpenPassPanel() {
    if (!IsInfoBack || !IsConfigBack()) {
        Tip("UIPass.WrongData");
        co_return;
    }
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIPass);
}

std::shared_ptr<ShopListItem> PassMgr::GetBuyPassShopItem() {
    if (_passShopListItem) return _passShopListItem;
    ProductMgr* products = ProductMgr::Instance();
    std::vector<ShopListItemPtr> items = products ? products->GetItemList(pb::TradeTypePass) : std::vector<ShopListItemPtr>{};
    if (items.empty() || !items.front()) {
        // A miss is not kept, so a call made before the catalogue has the item fails only that
        // once and a later one looks again.
        KTDebug::LogError(LogTag, "can't find shopitem [pass].");
        return nullptr;
    }
    _passShopListItem = items.front();
    return _passShopListItem;
}

void PassMgr::DoActivePass() {
    // The model changes before the event goes out, so listeners read the pass's new state.
    _data.ActivePass();
    EventCenter::Invoke(EventNames::PassActivePass);
}

// wheelType is a group of the score table; groups with no online row are not found.
bool PassMgr::IsSocialTypeActive(const std::string& wheelType) const {
    return _actData && _actData->IsActive() && _data.ScoreConfigDict.Find(wheelType) != nullptr;
}

// ---- medals ----

void PassMgr::OnActivityStatistic(const std::string& eventType) {
    if (eventType.empty() || (Global::userData && Global::userData->IsOnNoviceGuide())) return;
    const std::int32_t score = _data.GetEventScore(eventType);
    // Events that score nothing stop here. IsRecordOpen also guarantees that _actData is set for
    // the island check below.
    if (score < 1 || !IsRecordOpen()) return;
    const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    if (island < _actData->UnlockIslandId) return;
    // The event's base score is combined with the current bet multiple before it is added.
    ClientSendReceiveMedal(activity::ScoreGain(score, slot::BetData::Multiple()), false);
}

// A shown reward that held pass medals leads here. Nothing is added: with num 0 the stored total
// is walked again, so the level catches up with medals credited elsewhere, and no medals fly.
void PassMgr::OnPassMedalChanged(const std::shared_ptr<RewardDisplayInfo>& info) {
    if (!info || !_actData || !info->commonRewardData) return;
    if (info->commonRewardData->GetRewardsByType("passMedal").empty()) return;
    ClientSendReceiveMedal(0, true);
}

void PassMgr::ClientSendReceiveMedal(int num, bool noAnim) {
    // Summed in 64 bits and capped at INT32_MAX, so a total near the limit stays there instead of
    // wrapping to a negative number.
    const std::int64_t total = static_cast<std::int64_t>(_data.TotalExp()) + num;
    OnReceiveMedal({{"data", {{"num", num}, {"passMedal", std::min<std::int64_t>(total, INT32_MAX)}}}}, noAnim);
}

// passMedal is the new total and sets the level; num is the gain and only sets how many medals
// fly. A record without data or passMedal counts as a total of 0.
void PassMgr::OnReceiveMedal(const Json& record, bool noAnim) {
    const Json data = record.contains("data") && record["data"].is_object() ? record["data"] : Json::object();
    const int num = data.value("num", 0);
    _data.CalculateLevelAndExp(data.value("passMedal", 0));
    if (_data.IsLvUp() && _actData) _actData->SetNoticeStatus(true);
    // The model and notice are already updated, so these cases skip the animation alone.
    if (noAnim || !IsRecordOpen() || _data.GetScoreItems().empty() || _data.IsReachMaxLevel()) return;
    FlyMedals(num);
}

void PassMgr::FlyMedals(int num) {
    engine::ui::RectTransform* entrance = FindMainEntrance();
    if (!entrance) return;
    // The entrance can be destroyed while medals are in flight, so the callbacks hold a Ref and
    // test it.
    engine::Ref<MainEntranceItem_Pass> item(entrance->gameObject().GetComponent<MainEntranceItem_Pass>());
    auto param = std::make_shared<activity::WheelCollectionAnimParam>(activity::ActivityName::Pass, true,
                                                                      std::min(num, MaxFlyCount));
    param->CallBackEveryArrive = [item] {
        if (item) item->PlayReceiveAction();
    };
    param->CallBackAllArriveFinish = [item](bool) {
        if (item) item->ShowProgressAnimat();
    };
    activity::WheelCollectionAnimMgr::Instance()->Show(std::move(param));
}

// ---- tips and offers ----

void PassMgr::ShowTips(const std::string& tips) {
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UILittleTip, {}, UILittltTip::Param(tips, TipSeconds)));
}

void PassMgr::ShowEventEndTips(std::function<void()> callback) {
    // Either answer runs the callback; the choice itself is dropped.
    std::function<void(bool)> answered = [callback = std::move(callback)](bool) {
        if (callback) callback();
    };
    CoroutineProxy::Start(UIConfirmOptionNoRole::Show(Language::GetText("UIPass.ActEnd.Content"),
                                                      Language::GetText("UIPass.ActEnd.Title"), std::move(answered),
                                                      Language::GetText("UIPass.ActEnd.OK"), std::string()));
}

// The day is part of the key, so each day starts with a count of 0 and nothing has to be reset.
std::string PassMgr::PopupKey() { return std::string(PopupPrefsKey) + Utils::GetDate("yyyyMMdd"); }

// With MaxPopTime 2, counts 0 and 1 allow the offer and 2 refuses it.
bool PassMgr::CanPopupBuyPassTipsToday() const { return UserPrefs::GetInt(PopupKey(), 0) < _data.MaxPopTime; }

// Does not test the daily limit; callers ask CanPopupBuyPassTipsToday first. The offer is counted
// when asked for, not when its window opens.
void PassMgr::ShowBuyPassTips() {
    const std::string key = PopupKey();
    UserPrefs::SetInt(key, UserPrefs::GetInt(key, 0) + 1);
    StartRoutine(ShowBuyPassTipsWhenFree());
}

engine::Routine PassMgr::ShowBuyPassTipsWhenFree() {
    engine::Ref<PassMgr> self(this);
    // Holds the offer back while a reward is on display. Without a reward manager there is nothing
    // to wait for.
    const engine::Until free{[] {
        RewardMgr* rewards = RewardMgr::Instance();
        return !rewards || !rewards->IsDisplayingReward();
    }};
    co_await free;
    if (!self) co_return;
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIPassBuyPass);
}

// The wait runs on the manager, so closing the calling window does not cancel it. doAction must
// therefore check that whatever it captured still exists.
void PassMgr::DelayDo(std::function<void()> doAction, float delayTime) {
    StartRoutine(RunDelayed(std::move(doAction), delayTime));
}

engine::Routine PassMgr::RunDelayed(std::function<void()> doAction, float delayTime) {
    engine::Ref<PassMgr> self(this);
    co_await engine::Seconds{delayTime};
    if (self && doAction) doAction();
}

}  // namespace game::pass
