/*
 * Runs a friend help from the wheel's offer to the return to the wheel, and keeps the list of
 * gifts received from helpers. ReadyForHelp() stores the offer and loads the cards, StartHelp()
 * shows them, and a pick leads to the spin for a limited offer or to the target's island, where an
 * upward swipe sends the use request. The reply leads to the effect, the result panel and Back(),
 * or to a retry or an early return. FriendHelpAction holds the visible side and the stage that the
 * guides poll. _helping spans the whole course and is released by ResetState(). Routines suspend
 * often, so many hold a Ref to their object and test it after waiting.
 */
#include "features/attack/FriendHelpMgr.h"

#include <algorithm>
#include <any>
#include <random>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/SpriteCache.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/FormatArg.h"
#include "core/FormatOrText.h"
#include "core/ILoadingCover.h"
#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/NetUtils.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/assets/Prefab.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/attack/ConfirmParms.h"
#include "features/attack/IAttackPanels.h"
#include "features/attack/PanelLayer.h"
#include "features/guide/GuideMgr.h"
#include "features/island/scene/Island.h"
#include "features/reward/RewardDisplayInfo.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "net/PushDispatch.h"
#include "state/GameCamera.h"
#include "state/GameState.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/IGuide.h"
#include "state/TaskManager.h"
#include "state/INavigation.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Writes on the Help channel only. StartHelp() passes false and ResetState() true, so each way out
// of a help has to reach ResetState() or the wheel stays hidden.
void SetHelpVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance()) {
        states->UIMainVisible().SetValue(visible, GameStateChannel::Help);
        states->WheelButonEnabled().SetValue(visible, GameStateChannel::Help);
    }
}

// While this is true the manager steps aside: no countdown starts, SelectCard() stops before the
// island or the spin, and ShowResult() holds the confirm panel.
bool InHelpGuide() { return Services::Get<IGuide>().IsForceGuideingById(FriendHelpMgr::HelpUnlockGuide); }

// engine::Random as a standard generator, for std::shuffle.
struct EngineRandom {
    using result_type = std::uint32_t;
    // std::shuffle takes the generator's range from min() and max(), so the two must enclose what
    // operator() returns.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0x7fffffff; }
    result_type operator()() const { return static_cast<result_type>(engine::Random::Range(0, 0x7fffffff)); }
};

const char* SuccessSound(FriendHelpType type) {
    switch (type) {
        case FriendHelpType::Spin: return "FriendHelp_toSpin.mp3";
        case FriendHelpType::Money: return "WheelGoldExcellent.mp3";
        case FriendHelpType::Minishield: return "FriendHelp_toShield.mp3";
        case FriendHelpType::Repair: return "UpgradeBuildDone5.mp3";
        default: return "";
    }
}

// The damaged building with the highest price at its level; the first on ties; -1: none.
std::int32_t MostValuableDamaged(const IslandData& island) {
    std::int32_t best = -1;
    // Starting below zero lets a price of 0 win, so without a config, where all prices are 0, the
    // first damaged building is still chosen. With prices 300, 500 and 500 at indexes 0, 2 and 3
    // the result is 2.
    std::int64_t bestPrice = -1;
    for (std::size_t i = 0; i < island.buildingDataList.size(); ++i) {
        const IslandBuildingData& b = island.buildingDataList[i];
        if (b.IsEmpty() || b.IsUndamage()) continue;
        const std::int64_t price =
            island.config ? island.config->GetBuildingPrice(static_cast<std::int32_t>(i), b.level, false) : 0;
        if (price > bestPrice) {
            bestPrice = price;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

}  // namespace

const char* StageTrigger(FriendHelpActionStage stage) {
    switch (stage) {
        case FriendHelpActionStage::none: return "none";
        case FriendHelpActionStage::show: return "show";
        case FriendHelpActionStage::rotate: return "rotate";
        case FriendHelpActionStage::prepareToFly: return "prepareToFly";
        case FriendHelpActionStage::flyToIsland: return "flyToIsland";
        case FriendHelpActionStage::readyToUse: return "readyToUse";
        case FriendHelpActionStage::use: return "use";
        case FriendHelpActionStage::usePause: return "usePause";
        case FriendHelpActionStage::useUnpause: return "useUnpause";
        case FriendHelpActionStage::animFinish: return "animFinish";
    }
    // Reached only by a value outside the enumeration, since the switch handles the named stages
    // without a default.
    return "none";
}

// ---- the manager ----

void FriendHelpMgr::OnAwake() {
    SetNeedNoticeClaim(false);
    IsGiftFull = false;
    NeedRequestHelpList = true;
    _action = gameObject().GetComponent<FriendHelpAction>();
    if (!_action) _action = gameObject().AddComponent<FriendHelpAction>();
    EventCenter::AddListener(EventNames::GameStart, {this, &FriendHelpMgr::OnGameStart}, this);
    // The push handler captures a Ref and tests it, so a message that comes after the manager is
    // gone does nothing.
    engine::Ref<FriendHelpMgr> self(this);
    PushDispatch::Register(
        BroadcastMsgType::FrdHelp,
        [self](const Json& frame) {
            if (self) self->OnFrdHelpMsg(frame);
        },
        this);
    ReadBacks::Register({"friendHelp/reward/"}, this, [this] { return ReadBackGifts(); });
    ReadBacks::Register({"friendHelp/help"}, this, [this] { return ReadBackHelp(); });
}

// Refetches the gift list before refreshing the game, so that a claim whose reply was lost is
// settled by what the server now reports.
engine::Routine FriendHelpMgr::ReadBackGifts() {
    engine::Ref<FriendHelpMgr> self(this);
    NeedRequestHelpList = true;
    co_await StartRoutine(RequestHelpList());
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

engine::Routine FriendHelpMgr::ReadBackHelp() {
    engine::Ref<FriendHelpMgr> self(this);
    // A shared slot rather than a local variable: the callback writes the reply into it and this
    // routine reads it after the wait, and the slot lives as long as either holds it.
    auto doc = std::make_shared<std::shared_ptr<Json>>();
    std::function<void(std::shared_ptr<Json>)> keep = [doc](std::shared_ptr<Json> reply) { *doc = std::move(reply); };
    const engine::RoutineHandle read = StartRoutine(TryRequestUnfinishOnLogin(std::move(keep)));
    co_await read;
    if (!self) co_return;
    // The help whose use was lost goes back to the wheel first; an offer the server still
    // holds is then offered again, as at a game start.
    const double giveUp = engine::Time::timeAsDouble() + HelpEndWaitSeconds;
    while (self && self->_helping && engine::Time::timeAsDouble() < giveUp) co_await engine::NextFrame{};
    if (!self) co_return;
    // If the old help is still running when the wait gives up, _helping is still set and
    // ResumeHelp() does nothing.
    ResumeHelp(*doc);
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

// The event goes out on each call, even when the value is unchanged, so a call also serves as a
// refresh for the listeners.
void FriendHelpMgr::SetNeedNoticeClaim(bool value) {
    _needNoticeClaim = value;
    EventCenter::Invoke(EventNames::RefreshFriendHelpRedDot);
}

// Returns a copy, so marking it claimed does not touch the list. An index outside the list gives a
// default record with uid 0.
FriendHelpGiftData FriendHelpMgr::GetHelpGiftData(int index) const {
    if (index < 0 || index >= MsgCount()) return {};
    return _helpGiftList[static_cast<std::size_t>(index)];
}

// An index outside the list, such as the -1 used for claiming everything, asks whether at least
// one gift can be claimed.
bool FriendHelpMgr::CanClaim(int index) const {
    if (index >= 0 && index < MsgCount()) return _helpGiftList[static_cast<std::size_t>(index)].CanClaim();
    return HasGiftToClaim();
}

bool FriendHelpMgr::HasGiftToClaim() const {
    return std::any_of(_helpGiftList.begin(), _helpGiftList.end(), [](const FriendHelpGiftData& g) { return g.CanClaim(); });
}

void FriendHelpMgr::SetAllHelpGiftClaimed() {
    SetNeedNoticeClaim(false);
    for (auto& gift : _helpGiftList) gift.SetClaimed();
}

// Keeps the claimable gifts in front of the claimed ones. With A and B claimable and C claimed,
// claiming index 0 removes A and inserts it before C, giving B, A, C. An index out of range or an
// already claimed gift changes nothing.
void FriendHelpMgr::SetHelpGiftClaimed(int index) {
    if (index < 0 || index >= MsgCount() || !_helpGiftList[static_cast<std::size_t>(index)].CanClaim()) return;
    // Copied before the erase, which destroys the element. The insert position is searched
    // afterwards because erasing invalidates iterators.
    FriendHelpGiftData gift = _helpGiftList[static_cast<std::size_t>(index)];
    gift.SetClaimed();
    _helpGiftList.erase(_helpGiftList.begin() + index);
    const auto firstClaimed = std::find_if(_helpGiftList.begin(), _helpGiftList.end(),
                                           [](const FriendHelpGiftData& g) { return !g.CanClaim(); });
    _helpGiftList.insert(firstClaimed, std::move(gift));
}

std::string FriendHelpMgr::FormatRewardTip(const std::string& name, std::int32_t type) {
    return FormatOrText(Language::GetText("WheelHelp.Reward.tips." + std::to_string(type)), name);
}

// Only marks the list as out of date and raises the notice; the entries stay as they are until
// RequestHelpList() runs.
void FriendHelpMgr::RefreshGift(const Json& json) {
    SetNeedNoticeClaim(true);
    NeedRequestHelpList = true;
    IsGiftFull = JsonUtils::GetInt(json, "isFull", 0) == 1;
}

void FriendHelpMgr::OnFrdHelpMsg(const Json& pushed) {
    if (!pushed.is_object()) return;
    // The fields sit in the frame's "message" (or, from older servers, in the frame).
    const Json& frame = pushed.contains("message") && pushed["message"].is_object() ? pushed["message"] : pushed;
    CoroutineProxy::Start(UIInform::Show(std::make_shared<InformDataFriendHelp>(frame)));
    RefreshGift(frame);
    const Json& planet = JsonUtils::GetJson(frame, "planet");
    // The planet part is optional. When present it carries the effect of the help on the player's
    // own island: stars, with the current value kept if the field is absent, and buildings.
    if (!planet.is_object()) return;
    if (Global::userData)
        Global::userData->Star()->set_Value(JsonUtils::GetLong(planet, "star", Global::userData->Star()->Value()));
    // The data is parsed before the island in the scene is told to update its buildings from it.
    if (Global::islandData) Global::islandData->ParseBuildings(planet, true);
    if (Island* own = Global::selfIsland.get()) own->StartRoutine(own->UpdateBuildings());
}

void FriendHelpMgr::Preprocess() { StartRoutine(RequestHelpList()); }

void FriendHelpMgr::OnRequestSuccess() { StartRoutine(RequestHelpList()); }

engine::Routine FriendHelpMgr::RequestHelpList() {
    auto operation = HTTP::Submit(URLs::HelpGiftInfoList, false);
    co_await operation;
    const auto& reply = operation->GetJsonData();
    // On failure the old gifts and NeedRequestHelpList stay untouched, so a failed read does not
    // empty the list.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) {
        // One retry after the next request of any kind succeeds.
        EventCenter::AddOneShot(EventNames::RequestSuccess, {this, &FriendHelpMgr::OnRequestSuccess}, this);
        co_return;
    }
    NeedRequestHelpList = false;
    IsGiftFull = JsonUtils::GetInt(*reply, "isFull", 0) == 1;
    _helpGiftList.clear();
    const Json& claimable = JsonUtils::GetArray(*reply, "list");
    // Claimable gifts go in first and claimed ones after. SetHelpGiftClaimed() relies on this
    // order, and RewardRoutine() sends a position in this list as the gift's index.
    for (const Json& gift : claimable) _helpGiftList.emplace_back(gift, true);
    for (const Json& gift : JsonUtils::GetArray(*reply, "passList")) _helpGiftList.emplace_back(gift, false);
    // Last: the list window refills on the notice.
    SetNeedNoticeClaim(!claimable.empty());
}

// The callback gets false at once when there is nothing to claim; otherwise RewardRoutine()
// answers it while the loading cover is up.
void FriendHelpMgr::Reward(std::function<void(bool)> callBack, int index) {
    if (!CanClaim(index)) {
        TopTip::ShowTopTip(Language::GetText("WheelHelp.NoReward"), 2.0f);
        if (callBack) callBack(false);
        return;
    }
    Services::Get<ILoadingCover>().ActiveLoadingUntil(RewardRoutine(std::move(callBack), index));
}

engine::Routine FriendHelpMgr::RewardRoutine(std::function<void(bool)> callBack, int index) {
    engine::Ref<FriendHelpMgr> self(this);
    auto form = std::make_shared<WWWForm>();
    // A negative index claims all gifts in one request. A single claim sends the helper's uid
    // along with the position.
    if (index < 0) {
        form->AddField("speed", "1");
    } else {
        form->AddField("index", std::to_string(index));
        form->AddField("fuid", std::to_string(GetHelpGiftData(index).Uid()));
    }
    auto operation = HTTP::Submit(URLs::HelpGiftReward, form, false);
    co_await operation;
    if (!self) co_return;
    // The cast gives null for a missing reply as well as for a message of another type, and both
    // are handled as a failed request.
    const auto* rsp = dynamic_cast<const pb::FriendHelpRewardRsp*>(operation->GetProtoData().get());
    if (!rsp) {
        // A lost reply has its tip from the request layer, and its read-back.
        if (!operation->OutcomeUnknown()) NetUtils::BadNetwork();
        if (callBack) callBack(false);
        co_return;
    }
    // The server has nothing left to give, so the local list is brought in line. The callback gets
    // true although no reward is shown.
    if (rsp->ret() == RewardListEmptyCode) {
        SetAllHelpGiftClaimed();
        TopTip::ShowTopTip(Language::GetText("WheelHelp.NoReward"), 2.0f);
        if (callBack) callBack(true);
        co_return;
    }
    if (rsp->ret() != 0) {
        if (callBack) callBack(false);
        co_return;
    }
    IsGiftFull = false;
    if (index < 0) {
        SetAllHelpGiftClaimed();
    } else {
        SetHelpGiftClaimed(index);
        // After a single claim the notice depends on the gifts that remain; the branch above
        // clears it inside SetAllHelpGiftClaimed().
        SetNeedNoticeClaim(HasGiftToClaim());
    }
    auto display = RewardDisplayInfo::Make(&rsp->data());
    display->SetBottomText(FormatRewardTip(rsp->name(), rsp->type()));
    display->Merge();
    display->Display();
    if (callBack) callBack(true);
}

engine::Routine FriendHelpMgr::TryRequestUnfinishOnLogin(std::function<void(std::shared_ptr<Json>)> callback) {
    auto operation = HTTP::Submit(URLs::HelpReconnect, false);
    co_await operation;
    // The reply is passed on without a check; HoldsOffer() turns away null, a non-object and an
    // error code.
    if (callback) callback(operation->GetJsonData());
}

void FriendHelpMgr::OnGameStart() {
    engine::Ref<FriendHelpMgr> self(this);
    StartRoutine(TryRequestUnfinishOnLogin([self](std::shared_ptr<Json> doc) {
        if (self) self->ResumeHelp(doc, true);
    }));
}

// A missing "ret" reads as -1 and so counts as failure. Types 1 to 4 are offers; 0 and 5, for
// example, are not.
bool FriendHelpMgr::HoldsOffer(const Json* doc) {
    if (!doc || !doc->is_object() || JsonUtils::GetInt(*doc, "ret", -1) != 0) return false;
    const std::int32_t type = JsonUtils::GetInt(*doc, "type");
    return type >= static_cast<std::int32_t>(FriendHelpType::Spin) && type <= static_cast<std::int32_t>(FriendHelpType::Repair);
}

void FriendHelpMgr::ResumeHelp(const std::shared_ptr<Json>& doc, bool queued) {
    if (!HoldsOffer(doc.get()) || _helping) return;
    // ReadyForHelp() may drop the offer. StartHelp() then finds no data and returns, so both paths
    // below cope with that.
    ReadyForHelp(*doc, 1);
    if (!queued) {
        StartHelp();
        return;
    }
    // Its countdown picks a card by itself, so it starts only where the player sees it.
    engine::Ref<FriendHelpMgr> self(this);
    GameTask::Create(
        [self] {
            if (self) self->StartHelp();
        },
        &TaskPredicate::CameraAtPlay, TaskPriority::FucUnlock)
        ->Invoke();
}

std::shared_ptr<IslandData> FriendHelpMgr::CurrentIslandData() const {
    AttackIslandMgr* islands = AttackIslandMgr::Instance();
    return islands ? islands->CurrentIslandData() : nullptr;
}

bool FriendHelpMgr::CanHelp(const InteractTargetDataBase& target) const { return CanHelpTarget(target, SelectType()); }

// ---- the offer on the wheel ----

void FriendHelpMgr::ReadyForHelp(const Json& json, std::int32_t) {
    _data = std::make_shared<FriendHelpInfoData>(json);
    if (_data->IsFakeHelp) return;
    // A limited offer passes without a target because it ends in the compensation on the wheel and
    // never opens an island.
    if (!_data->IsLimit() && !_data->randomTargetData) {
        // An offer to use on an island needs its target; without one nothing can be done.
        KTDebug::LogError(Tag, "a help offer without a target: dropped");
        _data.reset();
        return;
    }
    _data->SortFriendList();
    if (!_action) return;
    // The cards load here; the input stays off until they have.
    const engine::RoutineHandle load = _action->StartRoutine(_action->LoadAsset(_data->Type));
    GameStateUtils::DisableInputUntil(GameStateUtils::Condition([load] { return !load.IsRunning(); }));
}

void FriendHelpMgr::StartHelp() {
    // A second start during a running help is ignored. _helping is set before the first routine
    // starts and stays set until ResetState().
    if (!_data || _data->IsFakeHelp || _helping) return;
    _helping = true;
    SetHelpVisible(false);
    Services::Get<INavigation>().ShowNaviationPage(false, false);
    // Lives in its own listener scope, which OnSelectCard() clears, so a tap and the countdown
    // cannot both pick a card.
    EventCenter::AddListener(EventNames::SelectWheelHelpCard, {this, &FriendHelpMgr::OnSelectCard}, _untilCardPicked);
    StartRoutine(ShowCard());
    if (!(GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideFinish(GuideID::HelpUnlock))) StartHelpGuide();
}

void FriendHelpMgr::StartHelpGuide() {
    GameTask::Create(
        [] {
            // Checked when the task runs, which may be well after it was queued.
            if (GuideMgr::HasInstance()) GuideMgr::Instance().ActiveGuide(GuideID::HelpUnlock);
        },
        &TaskPredicate::CameraAtPlay, TaskPriority::FucUnlock)
        ->Invoke();
}

// Does nothing while a guide is active or a delayed hint is already pending, so repeated tab
// events do not pile up hints.
void FriendHelpMgr::GuideUse() {
    if (!GuideMgr::HasInstance() || GuideMgr::Instance().IsGuideing() || _useGuideCoroutine.IsRunning()) return;
    _useGuideCoroutine = StartRoutine(GuideUseInternal());
}

engine::Routine FriendHelpMgr::GuideUseInternal() {
    co_await engine::Seconds{UseGuideDelay};
    if (GuideMgr::HasInstance()) GuideMgr::Instance().ActiveGuide(GuideID::FriendHelpUseGuide);
}

void FriendHelpMgr::StopGuideUse() {
    if (_useGuideCoroutine.IsRunning()) _useGuideCoroutine.Stop();
    _useGuideCoroutine = {};
}

// The target list folded (no tab selected) lets the use hint come; unfolded, it waits.
void FriendHelpMgr::OnSliderPanelTabChange(int index) {
    // Tab changes count only from the end of ToIsland() until Back(), so a panel that is still
    // opening does not trigger the hint.
    if (!_listeningTabs) return;
    if (index < 0) {
        GuideUse();
    } else {
        StopGuideUse();
    }
}

engine::Routine FriendHelpMgr::ShowCard() {
    while (_action && !_action->IsInitial()) co_await engine::NextFrame{};
    // The wait above also ends after a failed load, because LoadAsset() sets its flag in that case
    // too. The countdown is left out during the forced guide, which waits for the player's own
    // tap.
    if (_action) _action->ShowCard();
    if (!InHelpGuide()) _countDownCoroutine = StartRoutine(CountDown());
}

// Shows the full number first and then one less after each second. A start value of 3 would show
// 3, 2, 1, 0 and pick on reaching 0.
engine::Routine FriendHelpMgr::CountDown() {
    int t = CountDownSeconds;
    if (_action) _action->SetCountDown(t);
    while (t > 0) {
        co_await engine::Seconds{1.0};
        --t;
        if (_action) _action->SetCountDown(t);
        // Picks the first card through the same event as a tap. It comes last in the loop because
        // OnSelectCard() stops this routine.
        if (t == 0) EventCenter::Invoke(EventNames::SelectWheelHelpCard, 0);
    }
}

void FriendHelpMgr::OnSelectCard(const std::int32_t& index) {
    if (!_data) return;
    _untilCardPicked.Clear();
    // Set before RandomSort(), which reads it to place the offered card.
    SelectIndex = index;
    RandomSort();
    StartRoutine(SelectCard());
    if (_countDownCoroutine.IsRunning()) _countDownCoroutine.Stop();
    if (_action) _action->SetCountDown(0);
}

// The server has already fixed the offer, so the pick only decides where it lies. With CardCount
// 4, offer 2 and index 2, the others 1, 3, 4 might shuffle to 4, 1, 3, and the insert gives 4, 1,
// 2, 3.
void FriendHelpMgr::RandomSort() {
    _cardList.clear();
    const FriendHelpType offer = SelectType();
    for (int t = 1; t <= CardCount; ++t)
        if (static_cast<FriendHelpType>(t) != offer) _cardList.push_back(static_cast<FriendHelpType>(t));
    std::shuffle(_cardList.begin(), _cardList.end(), EngineRandom{});
    // A negative index becomes 0 and one past the end becomes the size, so the insert position
    // stays valid.
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(SelectIndex, 0)), 0, _cardList.size());
    _cardList.insert(_cardList.begin() + static_cast<std::ptrdiff_t>(at), offer);
}

FriendHelpType FriendHelpMgr::GetTypeInList(int index) const {
    if (index < 0 || index >= static_cast<int>(_cardList.size())) return FriendHelpType::None;
    return _cardList[static_cast<std::size_t>(index)];
}

engine::Routine FriendHelpMgr::SelectCard() {
    if (_action) {
        co_await _action->SelectCard();
        co_await _action->PrepareToIsland();
    }
    if (InHelpGuide()) co_return;  // the guide goes on to the island or the spin
    // Only a held offer without a limit goes to the island; a missing one ends at the spin like a
    // limited one.
    if (_data && _data->LimitType() < 1) {
        co_await ToIsland();
    } else {
        co_await ToSpin();
    }
}

// The short way out: the camera has not left the wheel, so the cards are unloaded and the state is
// reset without going through Back().
engine::Routine FriendHelpMgr::ToSpin() {
    auto display = _data && _data->rewardJson ? RewardDisplayInfo::Make(*_data->rewardJson) : RewardDisplayInfo::Make();
    if (_data) display->SetBottomText(_data->GetFailMsg());
    display->Display();
    co_await engine::NextFrame{};
    if (_action) _action->UnloadAsset();
    ResetState();
}

// Needs a held offer, because the panel call reads through it. The local copy keeps that offer
// alive across the waits even if _data is replaced.
engine::Routine FriendHelpMgr::ToIsland() {
    engine::Ref<FriendHelpMgr> self(this);
    const auto data = _data;
    engine::RoutineHandle panel = StartRoutine(
        Services::Get<IAttackPanels>().ShowHelpTargetPanel(PanelDelaySeconds, data, data->IsRandomStranger, data->randomTargetData));
    if (AttackIslandMgr* islands = AttackIslandMgr::Instance()) {
        // Both hooks are set before MoveToIsland(), which is what shows the island. The swipe is
        // thus listened to from the island's arrival until just before it is hidden.
        islands->OnShowIslandComplete = [self] {
            if (self) self->AddEvent();
        };
        islands->BeforeHideIsland = [self] {
            if (self) self->RemoveEvent();
        };
    }
    if (_action) {
        engine::Routine move = _action->MoveToIsland(data->randomIslandData);
        co_await std::move(move);
    }
    while (panel.IsRunning()) co_await engine::NextFrame{};
    _listeningTabs = true;
    GuideUse();
}

bool FriendHelpMgr::AttackTargetPanelSliderPanelVisible() const {
    return Services::Get<IAttackPanels>().TargetListVisible();
}

bool FriendHelpMgr::OnFingerSwipe(const HelpSwipe& swipe, float screenHeight) {
    if (!_swipeListened) return false;
    // The swipe must go up by more than it goes sideways: a delta of (30, 80) passes, (80, 80) and
    // (-90, 80) do not.
    if (!(swipe.delta.y > std::abs(swipe.delta.x))) return false;
    // The height test comes first and prevents a division by zero. A start at y 500 on a height of
    // 2000 gives 0.25, which has to lie below SwipeBottomShare.
    if (screenHeight <= 0 || swipe.start.y / screenHeight >= SwipeBottomShare) return false;
    if (AttackTargetPanelSliderPanelVisible()) return false;
    if (!Global::Camera() || Global::Camera()->Status() != CameraStatus::Help) return false;
    // Listening stops before the request goes out, so a second swipe during the wait cannot use
    // the card again. ResetUsageStatus() turns it back on when a retry is allowed.
    RemoveEvent();
    TryUseCard();
    return true;
}

void FriendHelpMgr::AddEvent() {
    // The flag keeps the listener single, as both the island hook and ResetUsageStatus() come
    // through here.
    if (_swipeListened) return;
    _swipeListened = true;
    engine::GestureRecognizer::Ensure();
    Listen(engine::Gestures::OnFingerSwipe, {this, &FriendHelpMgr::OnGestureSwipe}, _whileSwipeListened);
}

void FriendHelpMgr::RemoveEvent() {
    if (!_swipeListened) return;
    _swipeListened = false;
    _whileSwipeListened.Clear();
}

void FriendHelpMgr::OnGestureSwipe(const engine::Finger& finger) {
    OnFingerSwipe({finger.startScreenPosition, finger.swipeScreenDelta}, static_cast<float>(engine::Screen::height()));
}

// Request and animation run side by side. The animation reaches usePause after one second and
// rests there until the reply moves the stage on to useUnpause or back to readyToUse.
void FriendHelpMgr::TryUseCard() {
    StartRoutine(RequestUsage());
    if (_action) _action->PlayPrepareToUseCard();
}

engine::Routine FriendHelpMgr::RequestUsage() {
    engine::Ref<FriendHelpMgr> self(this);
    // Taken before the request, so the result is tied to the island that was asked for.
    const auto island = CurrentIslandData();
    auto form = std::make_shared<WWWForm>();
    form->AddField("type", std::to_string(static_cast<int>(SelectType())));
    form->AddField("fUid", std::to_string(island ? island->Uid() : 0));
    if (SelectType() == FriendHelpType::Repair) {
        // Kept in the member because PlayUseSuccEff() later repairs the same building on screen.
        SelectBuildingIndex = island ? MostValuableDamaged(*island) : -1;
        // The server counts buildings from 1: index 3 is sent as "4", and -1 for no damaged
        // building as "0".
        form->AddField("index", std::to_string(SelectBuildingIndex + 1));
    }
    auto operation = HTTP::Submit(URLs::HelpFriend, form, false);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = dynamic_cast<const pb::FriendHelpRsp*>(operation->GetProtoData().get());
    if (!rsp && operation->OutcomeUnknown()) {
        // The card may have been used: no second swipe; the read-back offers it again
        // if the server still holds it.
        if (_action) _action->ResetUse();
        co_await Back();
        co_return;
    }
    // No usable reply, but the outcome is not marked unknown: the player stays on the island and
    // may swipe again.
    if (!rsp) {
        NetUtils::BadNetwork();
        ResetUsageStatus();
        co_return;
    }
    // The server refused the card, so there is no retry. A reward that comes with the refusal is
    // still displayed before the return to the wheel.
    if (rsp->ret() != 0) {
        if (_action) _action->ResetUse();
        KTDebug::LogError(Tag, "FailToUseCard :" + std::to_string(rsp->ret()));
        TopTip::ShowTopTip(Language::GetText("WheelHelp.FailToUseCommonTip"), 2.0f);
        if (rsp->has_data()) RewardDisplayInfo::Make(&rsp->data())->Display();
        co_await Back();
        co_return;
    }
    _resultData = std::make_shared<FriendHelpResultData>(*rsp, island, -1);
    Services::Get<IAttackPanels>().HideTargetPanel();
    // Passed to the effect as its final step, so ShowResult() starts after the animation; without
    // an action it starts at once.
    auto result = [self] {
        if (self) self->StartRoutine(self->ShowResult());
    };
    if (_action) {
        engine::Routine effect = _action->PlayUseSuccEff(result);
        co_await std::move(effect);
    } else {
        result();
    }
}

void FriendHelpMgr::ResetUsageStatus() {
    AddEvent();
    if (_action) _action->ResetUse();
}

engine::Routine FriendHelpMgr::ShowResult() {
    engine::Ref<FriendHelpMgr> self(this);
    const auto island = CurrentIslandData();
    engine::Routine card = Services::Get<IAttackPanels>().ShowTargetUser(island ? island->PlayerData : nullptr);
    co_await std::move(card);
    co_await engine::Seconds{0.2};
    if (!self) co_return;
    // Remembers the face object so that Back() can have it destroyed.
    auto keep = [self](engine::GameObject* face) {
        if (self) self->_emojiItemGO = face;
    };
    StartRoutine(Services::Get<IAttackPanels>().ShowFace(EmojiStatus::Help, keep));
    // Must come before the wait below. The first-help guide waits for animFinish to show its last
    // lines, and this routine waits for that guide to end; in the other order neither would go on.
    if (_action) _action->SetStage(FriendHelpActionStage::animFinish);
    while (InHelpGuide()) co_await engine::NextFrame{};
    StartRoutine(Services::Get<IAttackPanels>().ShowConfirmPanel(FormatParms()));
    if (Global::userData) Global::userData->Money()->ResumeValueOnShow();
}

// The result hands out the same object each time, so a repeated call just sets the callbacks anew.
// Without a result the panel gets default parameters with no callbacks.
std::shared_ptr<ConfirmParms> FriendHelpMgr::FormatParms() {
    if (!_resultData) return std::make_shared<ConfirmParms>();
    auto parms = _resultData->GetConfirmParms(SelectType());
    engine::Ref<FriendHelpMgr> self(this);
    parms->OnConfirm = [self] {
        if (self) self->OnConfirmPanelConfirm();
    };
    parms->OnAutoClose = [self] {
        if (self) self->BackToWheel();
    };
    parms->showShare = false;
    return parms;
}

void FriendHelpMgr::OnConfirmPanelConfirm() { StartRoutine(Back()); }
void FriendHelpMgr::BackToWheel() { StartRoutine(Back()); }

// The common way back from the island, used by the confirm button, the automatic close and the
// failed uses that allow no retry. It also works when no face was shown or no action exists.
engine::Routine FriendHelpMgr::Back() {
    if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::UIBetGainAnim);
    _untilCardPicked.Clear();
    IAttackPanels& panels = Services::Get<IAttackPanels>();
    panels.HideTargetPanel();
    panels.HideTargetUser();
    engine::Ref<FriendHelpMgr> self(this);
    if (_emojiItemGO) co_await panels.DestroyFace(_emojiItemGO.get());
    if (!self) co_return;
    if (_action) co_await _action->Back();
    if (!self) co_return;
    _listeningTabs = false;
    StopGuideUse();
    // The island's hide hook may call this as well; the flag in RemoveEvent() makes the second
    // call harmless.
    RemoveEvent();
    // Comes after the action's Back() has been awaited, so the island is not reset while the
    // camera is still moving away from it.
    if (AttackIslandMgr* islands = AttackIslandMgr::Instance()) islands->Reset();
    // Last, because clearing _helping allows a new help to start, and ReadBackHelp() waits for
    // exactly that.
    ResetState();
}

void FriendHelpMgr::ResetState() {
    _helping = false;
    SetHelpVisible(true);
    Services::Get<INavigation>().ShowNaviationPage(true, false);
}

// ---- the staging ----

void FriendHelpAction::OnDestroyed() { UnloadAsset(); }

// Null before the cards are loaded and after they are unloaded, so callers test the result.
IHelpCards* FriendHelpAction::Container() const {
    return _cards ? _cards->GetComponent<IHelpCards>() : nullptr;
}

void FriendHelpAction::SetStage(FriendHelpActionStage stage) {
    // Stored first, because PlayAnimator() takes no stage as an argument. The guides also read
    // this field, so the stage advances even without cards.
    _stage = stage;
    if (IHelpCards* cards = Container()) cards->PlayAnimator();
}

engine::Routine FriendHelpAction::LoadAsset(FriendHelpType type) {
    _isInitial = false;
    engine::Ref<FriendHelpAction> self(this);
    _assetRequest = GameAssets::LoadAsync<engine::assets::Prefab>(ContainerPath);
    // The local copy keeps the request alive if UnloadAsset() resets the member during the wait.
    const auto container = _assetRequest;
    co_await container;
    if (!self) co_return;
    // The effect is chosen by the type's number, so Repair loads "WheelHelp/Eff_4".
    _effAssetRequest = GameAssets::LoadAsync<engine::assets::Prefab>("WheelHelp/Eff_" + std::to_string(static_cast<int>(type)));
    const auto effect = _effAssetRequest;
    co_await effect;
    if (!self) co_return;
    const auto prefab = container->Get<engine::assets::Prefab>();
    if (prefab && prefab->gameObject()) {
        engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), PanelLayer(), false);
        go->SetActive(true);
        // An instance without the IHelpCards component is not kept as the cards, so Container()
        // then stays null.
        if (go->GetComponent<IHelpCards>()) _cards = go;
        _spCache = go->GetComponent<SpriteCache>();
    } else {
        KTDebug::LogError(LogTag(), std::string("the help cards \"") + ContainerPath + "\" could not be loaded");
    }
    // Set after a failed load too; otherwise ShowCard() in the manager would wait for ever.
    _isInitial = true;
}

void FriendHelpAction::ShowCard() {
    AudioPlayer::Play("FriendHelp_show.mp3");
    SetStage(FriendHelpActionStage::show);
}

void FriendHelpAction::SetCountDown(int remain) {
    AudioPlayer::Play("FriendHelp_countdown.mp3");
    if (IHelpCards* cards = Container()) cards->SetCountDown(remain);
}

engine::Routine FriendHelpAction::SelectCard() {
    SetStage(FriendHelpActionStage::rotate);
    // The manager awaits this routine, so prepareToFly follows the pick no sooner than 3.5 seconds
    // later.
    co_await engine::Seconds{3.5};
}

engine::Routine FriendHelpAction::PrepareToIsland() {
    AudioPlayer::Play("FriendHelp_prepareToFly.mp3");
    SetStage(FriendHelpActionStage::prepareToFly);
    co_await engine::Seconds{0.57};
}

engine::Routine FriendHelpAction::MoveToIsland(std::shared_ptr<IslandData> island) {
    if (AttackIslandMgr* islands = AttackIslandMgr::Instance()) islands->ShowIsland(std::move(island));
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Help);
    // Set only after the camera's move has finished, as both guides take readyToUse as the sign to
    // show the drag hint.
    SetStage(FriendHelpActionStage::readyToUse);
}

void FriendHelpAction::PlayPrepareToUseCard() {
    if (_prepareUseCoroutine.IsRunning()) _prepareUseCoroutine.Stop();
    _prepareUseCoroutine = StartRoutine(PrepareToUseCard());
}

engine::Routine FriendHelpAction::PrepareToUseCard() {
    AudioPlayer::Play("FriendHelp_use.mp3");
    SetStage(FriendHelpActionStage::use);
    co_await engine::Seconds{1.0};
    SetStage(FriendHelpActionStage::usePause);
}

void FriendHelpAction::ResetUse() {
    // Without the stop, the pending routine would still set usePause at the end of its second and
    // overwrite readyToUse.
    if (_prepareUseCoroutine.IsRunning()) _prepareUseCoroutine.Stop();
    SetStage(FriendHelpActionStage::readyToUse);
}

engine::Routine FriendHelpAction::PlayUseSuccEff(std::function<void()> callback) {
    // A reply after 0.3 seconds finds the one-second preparation still running; left alone, it
    // would set the stage back from useUnpause to usePause.
    if (_prepareUseCoroutine.IsRunning()) _prepareUseCoroutine.Stop();
    SetStage(FriendHelpActionStage::useUnpause);
    co_await engine::Seconds{0.2};
    // Looked up after the wait, as the manager may have gone in the meantime.
    FriendHelpMgr* mgr = FriendHelpMgr::Instance();
    const FriendHelpType type = mgr ? mgr->SelectType() : FriendHelpType::None;
    AudioPlayer::Play(SuccessSound(type));
    if (type == FriendHelpType::Repair && mgr) {
        const auto island = mgr->CurrentIslandData();
        const int index = mgr->SelectBuildingIndex;
        // The index is -1 when no building was damaged; then nothing is rebuilt and the effect
        // just runs on.
        if (island && index >= 0 && index < static_cast<int>(island->buildingDataList.size())) {
            // The island data is changed locally before the building is created again, so that the
            // new object is built from the repaired state.
            island->buildingDataList[static_cast<std::size_t>(index)].hp = 1.0f;
            if (Island* shown = Global::attackIsland.get()) shown->StartRoutine(shown->CreatBuilding(index, true));
        }
    }
    co_await engine::Seconds{2.5};
    // Runs about 2.7 seconds after the start, the sum of the two pauses.
    if (callback) callback();
}

// The cards and assets stay until the camera is back at the main view, and only then are they
// released.
engine::Routine FriendHelpAction::Back() {
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    UnloadAsset();
}

// May be called repeatedly, from ToSpin(), Back() and on destruction, since each part is tested
// and then cleared. Resetting _isInitial makes the next ShowCard() wait for a new load.
void FriendHelpAction::UnloadAsset() {
    _isInitial = false;
    if (_assetRequest) _assetRequest->Unload();
    if (_effAssetRequest) _effAssetRequest->Unload();
    _assetRequest.reset();
    _effAssetRequest.reset();
    _spCache = nullptr;
    if (_cards) engine::Destroy(_cards.get());
    _cards = nullptr;
}

std::shared_ptr<engine::assets::Sprite> FriendHelpAction::GetSpriteByType(FriendHelpType type) const {
    if (!_cards || !_spCache) return nullptr;
    // The cache is keyed by the type's number as text, so Money looks up "2".
    return _spCache->Get(std::to_string(static_cast<int>(type)));
}

}  // namespace game
