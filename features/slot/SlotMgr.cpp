/*
 * Runs the spins of the slot machine from the bet to the presentation. PlaySlot charges the bet,
 * raises the playing flag, starts the reels and sends the request; RequestPlay stores the reply in
 * slotData, and HandleResult lets the reels stop on it and present it. The flag refuses a second
 * spin, so every path has to clear it: the presentation does so after a result, HandleResult or
 * AfterRotate when there is none to show. At login ApplyDetail fills the reels and queues an
 * attack or raid left unused.
 */
#include "features/slot/SlotMgr.h"
#include "core/FormatOrText.h"
#include "features/slot/SlotPeers.h"

#include <charconv>
#include <utility>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StealData.h"
#include "core/StringUtils.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "features/ads/ISpinBet.h"
#include "features/slot/BetData.h"
#include "features/slot/ITestSlotPanel.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotHandOvers.h"
#include "features/slot/BetTips.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/IGameRefresh.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game::slot {

namespace {

constexpr int ResumptionPriority = 100;

// A missing reply and one without a head count as failures, just like a code other than 0.
bool IsGood(const pb::SlotPlayRpcRsp* rsp) { return rsp && rsp->has_head() && rsp->head().code() == 0; }

std::shared_ptr<UserPropertyData> Energy() { return Global::userData->Energy(); }

std::string NotUnlockedText(std::int32_t multiple) {
    return FormatOrText(Language::GetText("Bet.notUnlock.multiple"), multiple);
}

// The tracker's tier of each finished spin, below the slot: the spin's own bet, from its
// result (the tracker asks as the reels stop on one); the choice while there is none.
class SpinBet final : public ISpinBet {
public:
    explicit SpinBet(const SlotMgr& mgr) : _mgr(mgr) {}
    std::int32_t Multiple() override {
        const auto& result = _mgr.slotData.resultData;
        return result ? result->spin.multiple : BetData::Multiple();
    }

private:
    const SlotMgr& _mgr;  // the provider's owner, so it outlives the service
};

}  // namespace

// ---- the default reels: stop at once, present by showing the new values ----

void SlotReels::StartRoll(const SlotSpin&, std::function<void()> afterRotate) { _afterRotate = std::move(afterRotate); }

engine::Routine SlotReels::OnPlayResult(std::optional<SlotPlayResultData> pattern) {
    // The callback is taken out before it runs, so one roll reports its end once, and a callback
    // that starts another roll does not lose the new one.
    auto afterRotate = std::exchange(_afterRotate, {});
    if (afterRotate) afterRotate();
    // No pattern means there is nothing to present; AfterRotate or HandleResult has then cleared
    // the playing flag.
    if (pattern && _mgr && _mgr->slotData.resultData) PlaySlotResultEffect(*_mgr->slotData.resultData);
    co_return;
}

// Shows the values ProcessData held back: it leaves the total of an energy result to this step.
// The playing flag is cleared for a result that is not valid too, or the next spin would be
// refused.
void SlotReels::PlaySlotResultEffect(const SlotResultData& result) {
    if (result.IsDataValid) {
        const std::string& type = result.item.type();
        if (type == SlotResultType::Money) Global::userData->Money()->ResumeValueOnShow();
        if (type == SlotResultType::Energy) Energy()->set_Value(result.TotalEnergy);
    }
    if (_mgr) _mgr->SetPlaying(false);
}

engine::Routine SlotReels::ShowGainEnergyText(std::int32_t count, std::int32_t multiple) {
    KTDebug::LogInfo(SlotMgr::LogTag, "+" + std::to_string(count * multiple));
    co_return;
}

// ---- the manager ----

void SlotMgr::OnAwake() {
    // Reels set before the manager awakes are kept. Some must exist from here on, as the methods
    // below use them without a check.
    if (!_reels) SetReels(std::make_unique<SlotMachineReels>());
    Services::Provide<ISlot>(*this, this);
    Services::Provide<ISpinBet>(std::make_shared<SpinBet>(*this), this);
    // A spin whose reply was lost reads the game back where it is played (RequestPlay).
    ReadBacks::RegisterAtCallSite({"cmd 800004"}, this);
    // The protection reward repairs the island and pays: the game data holds both.
    ReadBacks::Register({"backUser/protectReward"}, this, [] { return Services::Get<IGameRefresh>().UpdateGame(); });
}

void SlotMgr::OnDestroyed() {
    // A manager destroyed in mid-spin would otherwise leave the wheel's content disabled in
    // GameStateMgr.
    if (_isPlaying) SetPlaying(false);
}

void SlotMgr::OnEnable() {
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase1, {this, &SlotMgr::OnPreGameStartLoadingPhase1},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &SlotMgr::OnActivityChanged}, WhileEnabled());
    EventCenter::AddListener(
        EventNames::RefreshActivityStatus, [this](const std::string&) { OnActivityChanged(); }, WhileEnabled());
}

void SlotMgr::SetReels(std::unique_ptr<SlotReels> reels) {
    // Assigning destroys the reels held before. The new ones must not be null, since they are
    // attached at once.
    _reels = std::move(reels);
    _reels->Attach(this);
}

void SlotMgr::SetPlaying(bool playing) {
    if (_isPlaying == playing) return;
    _isPlaying = playing;
    // The state manager gets the inverse of the flag: a running spin switches the content off for
    // the wheel channel, and its end switches it on again.
    if (GameStateMgr* states = GameStateMgr::Instance()) states->ContentEnabled().SetValue(!playing, GameStateChannel::Wheel);
}

bool SlotMgr::CanShowIcon(const std::string& name) const {
    if (name != SlotResultType::Point) return true;
    return Services::Get<IScoreEvent>().IsScoreEventOnline();
}

void SlotMgr::HandleCommand() {
    StartRoutine(Services::Get<ITestSlotPanel>().Initialize());
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom(WinID::None);
}

void SlotMgr::OnPreGameStartLoadingPhase1() {
    // One detail routine per manager: the next login makes a new manager.
    if (_detailStarted) return;
    _detailStarted = true;
    StartRoutine(RequestDetail());
}

void SlotMgr::OnActivityChanged() {
    // Until the detail is back the reels have no items to renew; ApplyDetail builds them with the
    // activities of that moment.
    if (!_detailBack) return;
    UpdateReelIcons();
    _reels->UpdateIcons();
}

void SlotMgr::UpdateReelIcons() {
    // Records whether this build let the score icon in, so RequestPlay can tell when the reels
    // have fallen behind the score event.
    _scoreIconShown = CanShowIcon(std::string(SlotResultType::Point));
    slotData.UpdateSlotReelItemData(SlotCfg, [this](const std::string& name) { return CanShowIcon(name); });
}

engine::Routine SlotMgr::RequestDetail() {
    while (!_detailBack && _detailRequestTimes < _maxDetailRequestTimes) {
        co_await RequestDetailOnce();
        ++_detailRequestTimes;
        // The pause grows with the attempts: once _waitScapeTime after the first, twice after the
        // second. It also follows a success, after which the loop ends.
        co_await engine::Seconds{_waitScapeTime * static_cast<float>(_detailRequestTimes)};
    }
}

engine::Routine SlotMgr::RequestDetailOnce() {
    SlotCfg.SetCfgs();
    pb::SlotDetailRpcReq req;
    auto operation = HTTP::Call<pb::CMD_SLOT_DETAIL_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) co_return;
    // The reply is copied into shared ownership because the resumption task may still need it long
    // after this operation has gone.
    co_await ApplyDetail(std::make_shared<pb::SlotDetailRpcRsp>(*rsp));
}

engine::Routine SlotMgr::ApplyDetail(std::shared_ptr<const pb::SlotDetailRpcRsp> detail) {
    _detail = detail;
    slotData.nextEnergyTime = static_cast<std::int32_t>(detail->nextrecovertime());
    auto cashKing = std::make_shared<const StealCashKingInfo>(detail->has_ck() ? &detail->ck() : nullptr);
    // During the novice guide the cash king goes to its own field, so the regular one stays
    // untouched.
    if (Global::userData && Global::userData->IsOnNoviceGuide())
        slotData.guideCashking = std::move(cashKing);
    else
        slotData.cashKing = std::move(cashKing);
    EventCenter::Invoke(EventNames::RefreshWheelPower);
    const std::string& unused = detail->unusedtype();
    // The effect starts loading before the wait for the tables, as the resumption task below waits
    // until it is ready.
    if (!unused.empty()) _reels->InitEffect(unused);
    const engine::Until tablesIn{[this] { return SlotCfg.CfgBack(); }};
    co_await tablesIn;
    UpdateReelIcons();
    EventCenter::Invoke(EventNames::CashKingChange, CashKingUpdateParam(true, false, 0));
    _reels->SetDatas(slotData);

    _queuedResumption.clear();
    // A type without its payload is not resumed, since Resume hands exactly that payload over. A
    // steal goes first, so at most one of the two is true.
    const bool steal = unused == SlotResultType::Steal && detail->has_unusedsteal();
    const bool fire = !steal && unused == SlotResultType::Attack && detail->has_unusedfire();
    if (steal || fire) {
        _queuedResumption = unused;
        const std::string type = unused;
        // The action may run much later, so both functions hold copies of what they need. The
        // second is the condition: the camera is at play and the effect has loaded.
        auto task = GameTask::Create(
            [this, detail, type] { StartRoutine(Resume(detail, type)); },
            [this, type] { return TaskPredicate::CameraAtPlay() && _reels->IsEffectReady(type); }, ResumptionPriority);
        task->SetTaskName("SlotResume_" + type);
        task->Invoke();
    }
    // Set last, when the reels have their data: it ends the retries in RequestDetail and lets
    // OnActivityChanged and RequestPlay renew the icons.
    _detailBack = true;
}

engine::Routine SlotMgr::Resume(std::shared_ptr<const pb::SlotDetailRpcRsp> detail, std::string type) {
    const bool accepted = type == SlotResultType::Steal
                              ? Services::Get<ISlotStealHandOver>().Initialize(detail->unusedsteal())
                              : Services::Get<ISlotAttackHandOver>().Initialize(detail->unusedfire());
    // A refusal leaves before the playing flag is raised, so there is nothing to undo.
    if (!accepted) co_return;
    const engine::Until playing{[] { return Global::gameStatus == GameStatus::Playing; }};
    co_await playing;
    SetPlaying(true);
    // The resumed result is built from its type alone; its bet was paid in an earlier spin, so no
    // energy is charged here.
    _reels->PlaySlotResultEffect(SlotResultData(type));
    const CameraStatus prepare = type == SlotResultType::Steal ? CameraStatus::StealPrepare : CameraStatus::AttackPrepare;
    const engine::Until prepared{[prepare] { return Global::Camera() && Global::Camera()->Status() == prepare; }};
    co_await prepared;
    const engine::Until onWheel{[] { return Services::Get<INavigation>().IsOnWheelPage(); }};
    co_await onWheel;
}

bool SlotMgr::PlaySlot(SlotSpin spin) {
    if (_isPlaying) {
        KTDebug::LogError(LogTag, "PlaySlot while a spin runs is refused");
        return false;
    }
    // The bet is taken before the server answers: 50 energy with a multiple of 3 becomes 47.
    // ProcessData later brings the server's total, and RequestFailed gives the bet back.
    Energy()->set_Value(Energy()->Value() - spin.multiple);
    // Raised before the reels start, because their callback AfterRotate may clear it; raised
    // afterwards, it could stay set.
    SetPlaying(true);
    _reels->StartRoll(spin, [this] { AfterRotate(); });
    Services::Get<IGuide>().InvokeWheelRotating(true);
    StartRoutine(RequestPlay(spin));
    return true;
}

engine::Routine SlotMgr::RequestPlay(SlotSpin spin) {
    const std::int32_t multiple = spin.multiple;
    pb::SlotPlayRpcReq req;
    req.set_multiple(static_cast<std::uint32_t>(multiple));
    auto operation = HTTP::Call<pb::CMD_SLOT_PLAY_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (IsGood(rsp)) {
        const pb::SlotPlayRpcRsp reply = *rsp;
        slotData.resultData = SlotResultData(reply.result(), spin);
        slotData.FreshFastModeInfo(SlotCfg, spin.autoPlay, static_cast<std::int32_t>(reply.result().amount().tili()),
                                   multiple);
        // A score event's own table can land after the last activity refresh: reels built
        // before it lack the score icon, and a score result would have nothing to stop on.
        if (_detailBack && CanShowIcon(std::string(SlotResultType::Point)) != _scoreIconShown) {
            UpdateReelIcons();
            _reels->UpdateIcons();
        }
        slotData.GetDeckInfo(SlotCfg);
        const std::string type = reply.result().item().type();
        bool ready = true;
        // Only an effect that InitEffect has just begun is waited for; otherwise ready stays true.
        // The pointer stays valid, as this routine's frame lives on while it waits.
        if (_reels->InitEffect(type)) co_await WaitForEffect(type, &ready);
        ProcessData(reply, ready);
    } else {
        std::int64_t restore = 0;
        if (rsp) {
            if (rsp->has_head() && rsp->head().code() == NotUnlockMultipleCode) {
                TopTip::ShowTopTip(NotUnlockedText(multiple), 2.0f);
                BetTips::ChangeMultiple(1);
                // The saved choice falls back too, so the next spin asks for what is unlocked.
                if (BetData::Multiple() != 1) BetData::SetMultiple(1);
            }
            // A refusal may carry the player's energy total. Zero counts as none, and
            // RequestFailed then returns the bet instead.
            restore = rsp->result().amount().tili();
        }
        // The last spin's result has to go, or HandleResult and AfterRotate would take it for this
        // one and present it again.
        slotData.resultData.reset();
        slotData.ResultDeckData.reset();
        if (operation->OutcomeUnknown()) {
            // The server may have played this spin: giving the bet back would leave the
            // client's coins and energy apart from its own. The read-back brings both.
            KTDebug::LogError(LogTag, "the spin's reply was lost; the player's state is read from the server");
            co_await Services::Get<IGameRefresh>().UpdateGame();
        } else {
            co_await RequestFailed(restore, multiple);
        }
    }
    co_await HandleResult();
}

engine::Routine SlotMgr::WaitForEffect(std::string type, bool* ready) {
    // Without an end the playing flag would block navigation, guides and popups for good.
    double waited = 0;
    // Looks once per frame, and first without waiting, so a loaded effect costs no frame. Giving
    // up makes ProcessData skip the hand-over, which marks the result as not valid.
    while (!_reels->IsEffectReady(type)) {
        if (waited >= EffectTimeoutSeconds) {
            KTDebug::LogError(LogTag, "the \"" + type + "\" effect was not ready in time; the result is given up");
            *ready = false;
            co_return;
        }
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
}

void SlotMgr::ProcessData(const pb::SlotPlayRpcRsp& rsp, bool handOver) {
    const pb::SlotResult& result = rsp.result();
    const std::string& type = result.item().type();
    bool valid = true;
    if (type == SlotResultType::Attack) {
        // With handOver false, Initialize is not called at all, so the attack flow never receives
        // a result whose effect cannot be shown.
        valid = handOver && Services::Get<ISlotAttackHandOver>().Initialize(rsp.fireinfo());
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SimpleFire"));
    } else if (type == SlotResultType::Steal) {
        valid = handOver && Services::Get<ISlotStealHandOver>().Initialize(rsp.stealtarget());
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("StealSimple"));
    } else if (type == SlotResultType::Money) {
        Global::userData->Money()->SyncRealValue(result.amount().money());
        TryLowEnergyOffer(result.item());
    } else if (type == SlotResultType::Shield) {
        IslandData& island = *Global::islandData;
        island.preShield = island.shield;
        island.shield = static_cast<std::int32_t>(result.amount().shield());
        // Measured before the sync below brings in the server's total, with the bet already taken:
        // 47 left and a total of 50 give 3. From 1 upwards the new energy is shown later, not at
        // the end of this method.
        EnergyDiff = static_cast<std::int32_t>(result.amount().tili() - Energy()->Value());
        Energy()->SyncRealValue(result.amount().tili());
    } else if (type == SlotResultType::Point) {
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SlotScore"));
    } else if (type == SlotResultType::Energy) {
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SlotTili"));
    }
    if (slotData.resultData) slotData.resultData->SetDataValid(valid);

    if (result.amount().tili() == 0) EventCenter::Invoke(EventNames::UpdateNoticeNum);
    Services::Get<ISceneSubsidy>().TryTriggerNoEnergyScene();
    // The type is tested along with EnergyDiff because other results do not reset it here, so it
    // may still hold an earlier shield's difference.
    const bool shownLater = type == SlotResultType::Energy || (type == SlotResultType::Shield && EnergyDiff >= 1);
    if (!shownLater) Energy()->set_Value(result.amount().tili());
}

void SlotMgr::TryLowEnergyOffer(const pb::SlotItem& item) {
    if (Services::Get<ISlotTutorial>().IsInNoviceGuide()) return;
    if (item.param() != 1) return;
    ISceneSubsidy& subsidy = Services::Get<ISceneSubsidy>();
    const std::string data = subsidy.GetSceneData(LowEnergyScene);
    std::int64_t limit = 0;
    // Text that does not start with a number, or is empty or too large, gives a limit of 0, so the
    // offer needs energy of 0 or less. "20" allows it at 20 and below.
    if (std::from_chars(data.data(), data.data() + data.size(), limit).ec != std::errc{}) limit = 0;
    if (Energy()->Value() > limit) return;
    if (!subsidy.IsTriggerAble(LowEnergyScene)) return;
    subsidy.Trigger(LowEnergyScene, std::to_string(item.value()));
}

engine::Routine SlotMgr::RequestFailed(std::int64_t energy, std::int32_t multiple) {
    // The flag flips on each failure, so the network message appears on every second one and not
    // each time.
    if (_isShowNoInternet) {
        NetUtils::BadNetwork();
        _isShowNoInternet = false;
    } else {
        _isShowNoInternet = true;
    }
    co_await engine::Seconds{RefundDelaySeconds};
    // With 47 energy left after a bet of 3, a zero here leads back to 50 and a gain tip for 3; a
    // total of 48 from the server would simply replace the 47.
    if (energy == 0) {
        // The bet charged for this spin, even when a refusal has reset the multiple.
        Energy()->set_Value(Energy()->Value() + multiple);
        co_await _reels->ShowGainEnergyText(multiple, 1);
    } else {
        Energy()->set_Value(energy);
    }
}

engine::Routine SlotMgr::HandleResult() {
    if (slotData.resultData) {
        co_await _reels->OnPlayResult(slotData.ResultDeckData);
    } else {
        // No presentation will follow to clear the flag, so it is cleared here; the reels still
        // have to be told to stop, without a pattern.
        SetPlaying(false);
        co_await _reels->OnPlayResult(std::nullopt);
    }
}

void SlotMgr::AfterRotate() {
    Services::Get<IGuide>().InvokeWheelRotating(false);
    // Both parts are needed: a result without a deck pattern gives the reels nothing to stop on or
    // present, so the spin ends here. Clearing a flag that HandleResult has already cleared does
    // nothing.
    if (slotData.resultData && slotData.ResultDeckData) {
        EventCenter::Invoke(EventNames::OnWheelRotateFinish, std::string(slotData.resultData->item.type()));
    } else {
        SetPlaying(false);
    }
}

}  // namespace game::slot
