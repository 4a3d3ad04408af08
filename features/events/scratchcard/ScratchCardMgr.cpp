/*
 * Runs the scratch-card event around one flag, IsDataUpdated: scratches, purchases, gained points
 * and cards won elsewhere clear it, and RequestInfo asks the server only while it is clear. The
 * activity record starts the work through InitMgr; wheel results then add points through
 * GainIncrease, and ScratchAtPosition opens positions until the card ends in ShowReward or
 * AfterScratchCard. Windows are told of results through EventCenter. Routines hold an engine::Ref
 * to the manager and test it after waiting, since it can be destroyed meanwhile.
 */
#include "features/events/scratchcard/ScratchCardMgr.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/scratchcard/ActDataScratchCard.h"
#include "features/events/scratchcard/UIScratchEntranceSlider.h"
#include "features/guide/GuideMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/slot/BetData.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "report.pb.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::scratchcard {

namespace {

// Only a null field leaves the form empty, so position 0 and purchase kind 0 are sent like other
// values.
std::shared_ptr<HTTPOperation> Send(const char* path, const char* field = nullptr, std::int32_t value = 0) {
    auto form = std::make_shared<WWWForm>();
    if (field) form->AddField(field, std::to_string(value));
    return HTTP::Submit(path, form, true);
}

bool IsGuiding() { return GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing(); }

}  // namespace

// ---- life ----

void ScratchCardMgr::OnAwake() {
    RegisterKinds(this);
    RegisterJumpTo(JumpType::ScratchCard, &ScratchCardMgr::OpenScratchCard);
    // When the reply to either request is lost the server may still have acted on it, so ReadBack
    // fetches the state afresh.
    ReadBacks::Register({URLs::ScratchCardOpenReward, URLs::ScratchCardExchange}, this, [this] { return ReadBack(); });
}

void ScratchCardMgr::OnDestroyed() {
    UnloadSlider();
}

// ---- start ----

void ScratchCardMgr::InitMgr(std::shared_ptr<ActDataScratchCard> data) {
    _actData = std::move(data);
    if (!_actData) return;
    if (!_actData->IsUnReachIslandLimit()) {
        PrepareAssets();
        return;
    }
    // A record parsed again while waiting must not add a second listener.
    if (_waitingIsland) return;
    _waitingIsland = true;
    EventCenter::AddListener(EventNames::NewIsland, {this, &ScratchCardMgr::OnNewIsland}, this);
}

void ScratchCardMgr::OnNewIsland() {
    if (!_actData || _actData->IsUnReachIslandLimit()) return;
    _waitingIsland = false;
    EventCenter::RemoveListener(EventNames::NewIsland, {this, &ScratchCardMgr::OnNewIsland});
    // The event can run out while the player is still below the island limit.
    if (_actData->LeftSecond() > 0) PrepareAssets();
}

// The three listeners belong to _untilClosed, so CloseScratchWins drops them together and
// IsListening can count them.
void ScratchCardMgr::PrepareAssets() {
    StartRoutine(LoadSliderAndRequest());
    EventCenter::AddListener(EventNames::OnWheelRotateFinish, {this, &ScratchCardMgr::OnRotateFinish}, _untilClosed);
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &ScratchCardMgr::OnRewardDisplayComplete},
                             _untilClosed);
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward, {this, &ScratchCardMgr::OnGetSceneSubsidyReward},
                             _untilClosed);
}

bool ScratchCardMgr::IsListening() const { return EventCenter::ListenerCountOf(_untilClosed) > 0; }

engine::Routine ScratchCardMgr::LoadSliderAndRequest() {
    engine::Ref<ScratchCardMgr> self(this);
    if (!_request) _request = GameAssets::LoadAsync<engine::assets::Prefab>(SliderAssetPath);
    // Held locally as well, since UnloadSlider may reset _request during the wait.
    std::shared_ptr<GameAssetRequest> request = _request;
    co_await *request;
    if (!self) co_return;
    co_await RequestInfo();
}

// ---- info ----

engine::Routine ScratchCardMgr::RequestInfo() {
    if (IsDataUpdated) co_return;
    engine::Ref<ScratchCardMgr> self(this);
    auto operation = Send(URLs::ScratchCardInfo);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = operation ? operation->GetProtoData<pb::ScratchCardInfoRsp>() : nullptr;
    if (!rsp) co_return;
    if (rsp->ret() == E_SCRATCH_CARD_ACTION_CHECK) {
        CloseScratchWins();
        co_return;
    }
    if (rsp->ret() != 0 || !rsp->has_config() || !rsp->has_condition()) co_return;
    Data.ParseInfo(*rsp);
    // Set only after a full parse, so a failed, refused or incomplete reply leaves it clear and
    // the next caller asks again.
    IsDataUpdated = true;
}

engine::Routine ScratchCardMgr::ReadBack() {
    engine::Ref<ScratchCardMgr> self(this);
    // A reply ended the card while an open counted among its six was lost: the card is over
    // once the read shows it, and its reward (the ending reply's) is shown then.
    const bool ended = Data.nowStatue == ScratchCardStatus::End && Data.rewardItem &&
                       Data.hasOpendNum < ScratchCardData::PositionsPerCard;
    // Saved before the read: ParseInfo clears the reward and takes the server's current multiple,
    // while the reward and the offer after it belong to the finished card.
    const std::shared_ptr<const pb::CommonRewardData> reward = Data.rewardItem;
    const std::int32_t mutiple = Data.mutiple;
    IsDataUpdated = false;
    co_await RequestInfo();
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    FreshNotice();
    // If the read failed, ParseInfo did not run and the reward is still in place, so a later
    // read-back can find the card ended again.
    if (ended && IsDataUpdated) {
        // The next card comes with the info asked for after the reward.
        IsDataUpdated = false;
        Data.rewardItem = reward;
        Data.mutiple = mutiple;
        if (Data.CardPays()) {
            EventCenter::Invoke(EventNames::OnScratchRewardDataBack);
        } else {
            EventCenter::Invoke(EventNames::OnScratchNoRewardDataBack);
            AfterScratchCard();
        }
        co_return;
    }
    EventCenter::Invoke(EventNames::OnScratchInfoDataBack);
}

// The notice goes out even when the request brought nothing, so it does not prove new data;
// OpenScratchCard tests IsDataUpdated for that reason.
engine::Routine ScratchCardMgr::FreshDataAndUI() {
    if (IsDataUpdated) co_return;
    engine::Ref<ScratchCardMgr> self(this);
    engine::RoutineHandle blocked = GameStateUtils::DisableInputUntil(RequestInfo());
    co_await blocked;
    if (self) EventCenter::Invoke(EventNames::OnScratchInfoDataBack);
}

engine::Routine ScratchCardMgr::OpenScratchCard() {
    engine::Ref<ScratchCardMgr> self(this);
    co_await FreshDataAndUI();
    if (!self) co_return;
    if (!IsDataUpdated) {
        TopTip::ShowTopTip(Language::GetText("ScratchCard.WrongData"), TipSeconds);
        co_return;
    }
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIScratchCard);
}

// ---- points ----

void ScratchCardMgr::OnRotateFinish(const std::string& type) {
    // A result worth 3 points at bet multiple 10 gains 30; a kind without an entry gains nothing.
    const auto it = Data.eventCfg.find(type);
    const std::int32_t points = it == Data.eventCfg.end() ? 0 : it->second;
    if (!ActivityOnline() || points == 0 || IsGuiding()) return;
    GainIncrease(points * slot::BetData::Multiple());
}

void ScratchCardMgr::GainIncrease(std::int32_t n) {
    ProcessData& process = Data.processData;
    // No points are gained once the goal is reached, while the progress is switched off or while a
    // card is open.
    if (process.hasPoints >= process.needPoints || !process.showProcess || Data.nowStatue == ScratchCardStatus::Open)
        return;
    // The total below is the client's own count; the cleared flag makes the next refresh fetch the
    // server's.
    IsDataUpdated = false;
    // Created before the points are added, so the slider starts from the old total.
    if (!_entranceSlider) CreateSlider();
    // With 90 of 100 points a gain of 30 is cut to 10, so the total stops exactly at the goal.
    const std::int32_t gap = process.needPoints - process.hasPoints;
    if (n >= gap) {
        FreshNotice();
        n = gap;
    }
    process.hasPoints += n;
    StartRoutine(PlayCollectAnim(n));
}

void ScratchCardMgr::CreateSlider() {
    const auto prefab = _request ? _request->Get<engine::assets::Prefab>() : nullptr;
    // Without a usable prefab the load is started again and no slider appears this time; the
    // points still count, and the next gain tries again.
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, "Hasn't load UIScratchEntranceSlider prefab");
        if (_request) _request->Unload();
        _request = GameAssets::LoadAsync<engine::assets::Prefab>(SliderAssetPath);
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*prefab->gameObject(), &Global::MainScene());
    if (!instance) return;
    EventCenter::Invoke(EventNames::AttachMainEntranceHangItem, MainEntranceHangItemInfo("activity", instance));
    _entranceSlider = instance->GetComponent<UIScratchEntranceSlider>();
    if (_entranceSlider) _entranceSlider->Init(Data.processData.hasPoints, Data.processData.needPoints);
}

engine::Routine ScratchCardMgr::PlayCollectAnim(std::int32_t n) {
    engine::Ref<ScratchCardMgr> self(this);
    // Shared with the callbacks, which may run after this routine and the manager are gone.
    auto done = std::make_shared<bool>(false);
    // The cap limits only the animation; GainIncrease has already added the full amount.
    auto param = std::make_shared<activity::WheelCollectionAnimParam>(
        ActivityId, false, std::min(n, activity::WheelCollectionAnimMgr::MaxCount));
    param->CallBackLastArrive = [self, done] {
        if (self && self->_entranceSlider) self->_entranceSlider->ShowOut();
        *done = true;
    };
    // A group that flies nothing (no entrance shown) still ends.
    param->CallBackAllArriveFinish = [done](bool) { *done = true; };
    activity::WheelCollectionAnimMgr::Instance()->Show(std::move(param));
    const engine::Until arrived{[done] { return *done; }};
    co_await arrived;
    if (self) EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(ActivityId));
}

// ---- a card ----

engine::Routine ScratchCardMgr::ScratchAtPosition(std::int32_t position, std::function<void(bool)> callback) {
    engine::Ref<ScratchCardMgr> self(this);
    // ScratchCardGuide::IsPause reads this through CanShowGuide, so the finger goes once a scratch
    // is sent, whatever the reply says.
    canShowGuide = false;
    auto operation = Send(URLs::ScratchCardOpenReward, "positions", position);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = operation ? operation->GetProtoData<pb::ScratchCardOpenRsp>() : nullptr;
    if (rsp && rsp->ret() == E_SCRATCH_CARD_ACTION_CHECK) {
        CloseScratchWins();
        co_return;
    }
    if (!rsp || rsp->ret() != 0) {
        if (callback) callback(false);
        co_return;
    }
    // The reply outlives the callback, which may start other requests.
    auto kept = std::dynamic_pointer_cast<const pb::ScratchCardOpenRsp>(operation->GetProtoData());
    // Cleared before the callback, so that a refresh it starts really asks the server.
    IsDataUpdated = false;
    if (callback) callback(true);
    if (!self) co_return;
    // Counts accepted opens only, and after the callback, which still sees the old number; the
    // step from 0 to 1 reports a new card.
    if (++Data.hasOpendNum == 1) Report(static_cast<std::int32_t>(ReportAction::ScratchCardNewCard));
    Data.ParseOpenRsp(*kept);
    // An open whose reply was lost is missing from this count. Unless a read has recounted the
    // positions since, the ending reply then brings it only to 5, and ReadBack finishes the card
    // from the reward kept here.
    if (Data.hasOpendNum < ScratchCardData::PositionsPerCard) co_return;
    // A paying card waits for GetReward, which shows the reward and then moves on; a card that
    // pays nothing moves on at once.
    if (Data.CardPays()) {
        EventCenter::Invoke(EventNames::OnScratchRewardDataBack);
        co_return;
    }
    EventCenter::Invoke(EventNames::OnScratchNoRewardDataBack);
    AfterScratchCard();
}

void ScratchCardMgr::GetReward() { StartRoutine(ShowReward()); }

engine::Routine ScratchCardMgr::ShowReward() {
    engine::Ref<ScratchCardMgr> self(this);
    if (Data.rewardItem) {
        std::shared_ptr<RewardDisplayInfo> info = RewardDisplayInfo::Make(Data.rewardItem.get());
        info->Display();
        co_await info->WaitForComplete();
    }
    if (!self) co_return;
    // The offer to keep the multiple needs a multiple of at least 2, both switches and known
    // prices; at multiple 1 the next card follows directly.
    if (Data.mutiple < 2 || !Data.popStayMutiple || !Data.showMutiple || !Data.PriceConfig) {
        AfterScratchCard();
        co_return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    // A result of false goes on to the next card; true does not, since the player has then bought
    // cards.
    WinCloseCallback<bool> onClose = [self](const WinClosed<bool>& closed) {
        // Closed by the event's end, without a result: no next card.
        const bool* bought = closed.result;
        if (self && bought && !*bought) self->AfterScratchCard();
    };
    co_await ui->OpenWin(
        WindowIds::UIScratchBuyMutiple, onClose,
        UIScratchBuyMutipleOpenParam(Data.mutiple, Data.PriceConfig->StayMutiplePrice,
                                              Data.PriceConfig->StayMutipleRewardCardsNum, StayMutipleOfferSeconds));
}

void ScratchCardMgr::AfterScratchCard() {
    // The tip counts down by one per finished card and is refilled from the real count when it
    // runs out: 3 becomes 2, while 1 becomes 0 and is set anew.
    if (--Data.cardTip.nowNum < 1) Data.FreshCardTip();
    if (Data.RemainCardNum() > 0) {
        StartRoutine(FreshDataAndUI());
        return;
    }
    // With no cards left nothing is requested; the notice names the purchase kind to offer, the
    // discount if it is switched on.
    EventCenter::Invoke(EventNames::ScratchFreshBuyBtn, Data.buyBtnContent.discountOpend
                                                            ? MyScratchCardBuyType::ScratchCardBuyTypeDiscount
                                                            : MyScratchCardBuyType::ScratchCardBuyTypeNormal);
}

engine::Routine ScratchCardMgr::Buy(MyScratchCardBuyType type) {
    engine::Ref<ScratchCardMgr> self(this);
    auto operation = Send(URLs::ScratchCardExchange, "type", static_cast<std::int32_t>(type));
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = operation ? operation->GetProtoData<pb::ScratchCardExchangeRsp>() : nullptr;
    if (!rsp) co_return;
    if (rsp->ret() == E_SCRATCH_CARD_ACTION_CHECK) {
        CloseScratchWins();
        co_return;
    }
    // Refused: diamonds, cards and the flag stay as they were, and no notice goes out.
    if (rsp->ret() != 0) co_return;
    IsDataUpdated = false;
    // The server's count of the diamonds left: without it the purchase would leave the
    // player reading diamonds already spent until the next refresh.
    if (Global::userData) Global::userData->Diamond()->set_Value(static_cast<std::int64_t>(rsp->diamond()));
    Data.SetRemainCardNum(static_cast<std::int32_t>(rsp->remaindercard()));
    // Must follow the write above, because FreshCardTip reads the number back from the player's
    // properties.
    Data.FreshCardTip();
    EventCenter::Invoke(EventNames::OnScratchBuyQuestBack, type);
}

// ---- other sources of cards ----

void ScratchCardMgr::OnRewardDisplayComplete(const std::shared_ptr<RewardDisplayInfo>& info) {
    // Cards won elsewhere make the held info stale; it is only marked here and fetched when next
    // asked for.
    if (info && info->commonRewardData && !info->commonRewardData->GetRewardsByType(PropertyNames::ScratchCard).empty())
        IsDataUpdated = false;
}

void ScratchCardMgr::OnGetSceneSubsidyReward(const std::string& kind) {
    if (kind == activity::ActivityName::ScratchCard) StartRoutine(SubsidyRefresh());
}

engine::Routine ScratchCardMgr::SubsidyRefresh() {
    engine::Ref<ScratchCardMgr> self(this);
    // Cleared first, or FreshDataAndUI would return without asking; the tip is set last so that it
    // counts the granted cards.
    IsDataUpdated = false;
    co_await FreshDataAndUI();
    if (self) Data.FreshCardTip();
}

// ---- queries ----

bool ScratchCardMgr::CanShowRedNotice() const {
    const ProcessData& process = Data.processData;
    // Before the first info both point numbers are 0 and compare as reached; showProcess, false
    // until then, keeps that from showing the red point.
    return (process.hasPoints >= process.needPoints && process.showProcess) || Data.cardTip.nowNum > 0;
}

bool ScratchCardMgr::CanShowGuide() const {
    if (!canShowGuide) return false;
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    const WinID current = ui->CurrentWinId();
    return current == WinID::UIScratchCard || current == WinID::UIScratchCardWheel;
}

bool ScratchCardMgr::ActivityOnline() const { return _actData && _actData->IsActive(); }

std::string ScratchCardMgr::GetRemainTime() const {
    return ActivityOnline() ? _actData->RemainTimeText() : std::string();
}

void ScratchCardMgr::Report(std::int32_t action, MyScratchCardBuyType type) {
    auto record =
        std::make_shared<ReportOptionalData>(static_cast<ReportAction>(action), ReportOperationType::None,
                                             ReportModules(pb::ReportMod1Action, pb::ReportMod2ScratchCard), 0);
    // Kind 0 is a real purchase, so only None leaves the field unset.
    if (type != MyScratchCardBuyType::None) record->ExtraField = std::to_string(static_cast<int>(type));
    ReportHelper::ReportToDataCenter(std::move(record));
}

void ScratchCardMgr::FreshNotice() {
    if (_actData) _actData->RefreshNoticeStatus();
}

// ---- the end ----

void ScratchCardMgr::CloseScratchWins() {
    UnloadSlider();
    if (UIManager* ui = UIManager::Instance())
        for (const WinID id :
             {WinID::UIScratchCard, WinID::UIScratchBuyMutiple, WinID::UIScratchLeave, WinID::UIScratchCardMutipleTips})
            ui->CloseWin(id);
    // With these listeners gone wheel results earn no more points until PrepareAssets runs again.
    _untilClosed.Clear();
}

void ScratchCardMgr::UnloadSlider() {
    // Both CloseScratchWins and OnDestroyed come here; the reset makes a second call do nothing
    // and lets LoadSliderAndRequest load anew.
    if (!_request) return;
    _request->Unload();
    _request.reset();
}

}  // namespace game::scratchcard
