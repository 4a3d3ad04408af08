/*
 * Runs one guide at a time and keeps the others waiting in the order they were queued. ActiveGuide
 * drops finished ids, builds the guide through the registry and hands it to StartGuide, which runs
 * it, queues it or drops it. Execute takes the next waiting guide, from LateUpdate or once
 * ExitGuideOf has cleared the current one at the end of a frame. LateUpdate may put the manager to
 * sleep, so whatever changes the current guide or the queue must wake it. Finish flags, events and
 * targets sit beside this as lookups keyed by id.
 */
#include "features/guide/GuideMgr.h"

#include <bitset>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideRegistry.h"
#include "features/guide/IGuideOverlay.h"
#include "features/main/IGuideActivity.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "sdk/core/EnumExtensions.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/GuideWindowName.h"

namespace game {

namespace {

using pivotra::EnumExtensions;

// The guide of the login that ended: it answers what the logout's last frames still ask
// (the old task queue's pause check) until the next login's guide takes its place.
engine::Ref<GuideMgr>& Leaving() {
    static engine::Ref<GuideMgr> leaving;
    // A static initialiser runs once, so the reset is joined on the first call and not again.
    [[maybe_unused]] static const bool joined = ProcessState::Join("GuideMgr.Leaving", [] { leaving = nullptr; });
    return leaving;
}

constexpr int SwipeLeft = 1;
constexpr int SwipeRight = 2;
constexpr int GuidePlaySlot = 6;
constexpr int GuideBuildBuilding = 4;
constexpr int GuideFixBuilding = 5;

// An id counts only when the enum has a member with that value; a number cast to GuideID need not.
bool IsGuideId(std::int32_t value) {
    return EnumExtensions::FindMember(static_cast<GuideID>(value)) != nullptr;
}

// The main screen's question, answered for the live manager.
class GuideActivity final : public IGuideActivity {
public:
    // HasInstance is asked first because Instance() would make a manager just to answer no.
    bool IsGuideing() override { return GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing(); }
};
GuideActivity s_activity;

ISLAND_PROCESS_STATE("GuideMgr.NoviceStepActionType", [] { GuideMgr::NoviceStepActionType = 0; });
ISLAND_PROCESS_STATE("GuideMgr.PetEnterEffectShown", [] { GuideMgr::ForgetPetEnterEffect(); });

}  // namespace

// ---- targets ----

GuideTarget::GuideTarget(engine::Transform* trans, std::shared_ptr<TargetConfigItem> item)
    : transform(trans),
      scale{item->ScaleX, item->ScaleY},
      screenOffset{item->OffsetX, item->OffsetY},
      configItem(std::move(item)) {
    // The initialisers read the row before it is moved into configItem, which relies on configItem
    // being declared after scale and screenOffset. From here on only configItem may be read, as
    // item is empty. The row must not be null.
    maskImageType = configItem->MaskImageType;
    if (trans && dynamic_cast<engine::ui::RectTransform*>(trans)) rectTransform = trans;
}

// Without a row configItem stays null and maskImageType keeps its default, true.
GuideTarget::GuideTarget(engine::Transform* trans, engine::Vector2 scale_) : transform(trans), scale(scale_) {
    if (trans && dynamic_cast<engine::ui::RectTransform*>(trans)) rectTransform = trans;
}

GuideTarget::GuideTarget(engine::Transform* trans, engine::Vector2 scale_, engine::Vector2 offset, bool imageType)
    : transform(trans), scale(scale_), screenOffset(offset), maskImageType(imageType) {
    if (trans && dynamic_cast<engine::ui::RectTransform*>(trans)) rectTransform = trans;
}

void GuideTargetRegister::Awake() {
    // A trans set beforehand is kept; otherwise the component's own object becomes the target.
    if (!trans) trans = &transform();
}
void GuideTargetRegister::OnEnable() { GuideMgr::Instance().RegisterTarget(*this); }
void GuideTargetRegister::OnDisable() {
    // Unlike OnEnable, this must not make a manager: after a logout there may be none, and then
    // there is nothing to remove.
    if (GuideMgr::HasInstance()) GuideMgr::Instance().RemoveRegisterTarget(*this);
}

// ---- life ----

void GuideMgr::OnAwake() {
    engine::DontDestroyOnLoad(&gameObject());
    // The slot is emptied as it is read, so the old manager is retired once. Its services go
    // before its object does, and both before the Provide calls below.
    if (GuideMgr* earlier = std::exchange(Leaving(), nullptr).get(); earlier && earlier != this) {
        Services::RemoveAllFor(earlier);
        engine::Destroy(&earlier->gameObject());
    }
    Services::Provide<IGuide>(*this, this);
    Services::Provide<IForceGuide>(*this, this);
    Services::Provide<IGuideActivity>(s_activity, this);
}

void GuideMgr::OnDestroyed() {}

void GuideMgr::InitData() {
    // Further calls add no second set of listeners; OnLogout clears the flag.
    if (_listening) return;
    _listening = true;
    EventCenter::AddListener(EventNames::CameraStatus, {this, &GuideMgr::OnCameraStatus}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &GuideMgr::OnNewIsland}, this);
    EventCenter::AddListener(EventNames::Logout, {this, &GuideMgr::OnLogout}, this);
}

// Rebuilds the flags from the server's mark, where guide id n is bit n - 1. A mark of 5 (binary
// 101) marks ids 1 and 3 finished and id 2 not. Old flags are cleared first, so none carries over
// from an earlier mark.
void GuideMgr::InitGuideFinishData(std::int64_t bit) {
    _guideFinishList.clear();
    // A negative mark reads as its 64-bit two's complement; bits past MAX's are not read.
    const std::bitset<64> bits(static_cast<std::uint64_t>(bit));
    for (const auto& member : pivotra::EnumInfo<GuideID>::members) {
        const int id = static_cast<int>(member.value);
        if (id == 0) continue;
        // The range check comes before test, which throws for a position of 64 or more; ids above
        // 64 therefore read as unfinished.
        _guideFinishList[member.value] = id - 1 < 64 && bits.test(static_cast<std::size_t>(id - 1));
    }
}

void GuideMgr::TriggerNoviceGuide() {
    // Guide() is 0 without user data, so nothing starts then.
    if (Guide() > 0) StartRoutine(WaitForPlayingThenNovice());
}

engine::Routine GuideMgr::WaitForPlayingThenNovice() {
    while (Global::gameStatus != GameStatus::Playing) co_await engine::NextFrame{};
    // ActiveGuide checks the finish flag now, after the wait, not when the routine was started.
    ActiveGuide(GuideID::Novice);
}

void GuideMgr::ResetData() {
    // The local copy keeps the guide alive through Exit even if that call changes _curGuide.
    if (std::shared_ptr<GuideBase> current = _curGuide) {
        current->Exit();
        _curGuide.reset();
        engine::Wake(*this);
    }
    // Cleared after Exit, so anything that call queues or posts is dropped too. Finish flags and
    // targets are kept.
    _guideList.clear();
    _guideEvents.clear();
    _guideCoroutine.Stop();
    _guideCoroutine = {};
    if (GameStateMgr* states = GameStateMgr::Instance()) {
        // With every guide dropped, none is left to release these buttons, so the Guide channel is
        // set back to enabled here.
        states->WheelButonEnabled().SetValue(true, GameStateChannel::Guide);
        states->BuildButtonEnabled().SetValue(true, GameStateChannel::Guide);
    }
    Services::Get<IGuideOverlay>().Hide();
}

void GuideMgr::OnLogout(const ::pb::LoginType&) {
    ResetData();
    _listening = false;
    // Kept, reset, until the next login's guide is made: that one withdraws this one's
    // services before it provides its own, which would otherwise be refused.
    LeaveSlot();
    Leaving() = this;
}

void GuideMgr::OnCameraStatus(const CameraStatus& status) {
    // Done for every status change, before the tests below can return.
    Services::Get<IGuideOverlay>().HideSwipe();
    // The attack-friends guide's builder also asks whether the guide is needed.
    if (status != CameraStatus::AttackPrepare || Global::IsGuest() || Guide() >= 1) return;
    // Missing user data does not stop the guide here, since Guide() reads 0 then and passes the
    // test above as well.
    if (Global::userData && Global::userData->IsOnNoviceGuide()) return;
    ActiveGuide(GuideID::AttackFriend);
}

void GuideMgr::OnNewIsland() {
    // While a guide runs, the overlay is in its use and must stay.
    if (!_curGuide)
        Services::Get<IGuideOverlay>().Hide();
}

// ---- guides ----

void GuideMgr::ActiveGuide(GuideID guideId, const std::vector<std::any>& args) {
    // An id without a flag counts as unfinished, so before InitGuideFinishData this filters
    // nothing.
    if (IsGuideFinish(guideId)) return;
    if (guideId == GuideID::MiniShield) return;
    const auto& builders = GuideRegistry::Builders();
    auto it = builders.find(guideId);
    if (it == builders.end()) {
        const std::int32_t value = static_cast<std::int32_t>(guideId);
        // Two cases are told apart: an id that can have no guide is logged as an error, while a
        // proper id whose builder was not registered gets only a warning.
        if (!IsGuideId(value) || guideId == GuideID::None || guideId == GuideID::AngryBirdGift || guideId == GuideID::MAX) {
            KTDebug::LogError(LogTag, "No Match Guide Instance for type = " + EnumExtensions::GetName(guideId));
        } else {
            KTDebug::LogWarning(LogTag, "no guide is registered for " + EnumExtensions::GetName(guideId));
        }
        return;
    }
    std::shared_ptr<GuideBase> guide = it->second(args);
    if (!guide) return;
    StartGuide(std::move(guide));
}

void GuideMgr::StartGuide(std::shared_ptr<GuideBase> guideItem) {
    if (!guideItem) return;
    engine::Wake(*this);
    // A second guide of the running type is dropped, neither restarted nor queued.
    if (_curGuide && _curGuide->Type() == guideItem->Type()) return;
    // The running optional guide is told to exit and the new one goes into the queue below. If the
    // exit is still pending, _curGuide remains set, and the new guide starts when ExitGuideOf
    // calls Execute.
    if (_curGuide && _curGuide->ProType() == GuidePropertyType::Optional) {
        _curGuide->Exit();
    } else if (!_curGuide && guideItem->ProType() == GuidePropertyType::Optional) {
        // With nothing running, an optional guide starts at once, ahead of any waiting guide. This
        // path leaves the posted events in place, unlike Execute.
        _curGuide = guideItem;
        Services::Get<IGuideOverlay>().SetCurrentGuide(EnumExtensions::GetName(guideItem->Type()));
        _guideCoroutine = StartRoutine(guideItem->StartGuide());
        return;
    }
    // One guide waits per type: the first one queued stays and later ones are dropped.
    if (!_guideList.contains(guideItem->Type())) _guideList[guideItem->Type()] = guideItem;
    if (!_curGuide) Execute();
}

void GuideMgr::Execute() {
    if (_curGuide || _guideList.empty()) return;
    auto first = _guideList.begin();
    // The pointer is copied before erase, which destroys the queue's entry.
    std::shared_ptr<GuideBase> guide = first->second;
    _guideList.erase(first);
    // Set before the routine starts, so the guide already counts as current when its first step
    // runs.
    _curGuide = guide;
    engine::Wake(*this);
    Services::Get<IGuideOverlay>().SetCurrentGuide(EnumExtensions::GetName(guide->Type()));
    _guideCoroutine = StartRoutine(guide->StartGuide());
    // Drops events posted for earlier guides, so a later wait is not met by an old one. Coming
    // after StartRoutine, it also drops whatever is posted during that call.
    _guideEvents.clear();
}

engine::Routine GuideMgr::ExitGuide() { return ExitGuideOf(this); }

// Run by the guide's exit routine on the shared host, so stopping the guide's script
// cannot stop it; the manager may be gone after the wait (a logout).
engine::Routine GuideMgr::ExitGuideOf(engine::Ref<GuideMgr> mgr) {
    // Remembered so that, after the wait, this routine can tell whether its guide is still the
    // current one.
    const std::shared_ptr<GuideBase> exiting = mgr->_curGuide;
    mgr->_guideCoroutine.Stop();
    mgr->_guideCoroutine = {};
    co_await engine::EndOfFrame{};
    // Another exit of the same guide got here first and started the next one.
    if (!mgr || mgr->_curGuide != exiting) co_return;
    Services::Get<IGuideOverlay>().Hide();
    mgr->_curGuide.reset();
    engine::Wake(*mgr);
    Services::Get<IGuideOverlay>().SetCurrentGuide({});
    // Must follow the reset above, since Execute returns at once while a guide is current.
    mgr->Execute();
}

void GuideMgr::ExitCurrentGuide() {
    // The copy holds the guide until Exit returns, even if the manager lets go of it meanwhile.
    if (std::shared_ptr<GuideBase> current = _curGuide) current->Exit();
}

void GuideMgr::StopGuide(GuideID id) {
    // Only the running guide is stopped; one of this id still waiting stays queued.
    if (_curGuide && _curGuide->Type() == id) ExitCurrentGuide();
}

bool GuideMgr::IsGuideFinish(GuideID guideId) const {
    auto it = _guideFinishList.find(guideId);
    return it != _guideFinishList.end() && it->second;
}

void GuideMgr::ReportGuide(GuideID guideId) { StartRoutine(ReportGuideFinish(guideId)); }

engine::Routine GuideMgr::ReportGuideFinish(GuideID guideId) {
    KTDebug::LogInfo(LogTag, "ReportGuideFinish: " + EnumExtensions::GetName(guideId));
    auto form = std::make_shared<WWWForm>();
    // The id itself is sent, not its bit position: guide 3 goes out as 3, though
    // InitGuideFinishData reads it from bit 2.
    form->AddField("pos", std::to_string(static_cast<int>(guideId)));
    auto operation = HTTP::Submit(ReportPath, form, true);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // Without a reply, or with a nonzero result, the flag stays unset and ActiveGuide will still
    // accept the guide.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    auto it = _guideFinishList.find(guideId);
    // Only a flag that InitGuideFinishData created is set; no new entry is added.
    if (it != _guideFinishList.end()) it->second = true;
}

bool GuideMgr::IsGuideing() const {
    // A completed guide stops counting here even while it is still current and waiting for its
    // exit to finish.
    return _curGuide && _curGuide->ProType() != GuidePropertyType::Optional && !_curGuide->IsCompleted;
}

bool GuideMgr::IsGuidingIncludeOptional() { return _curGuide && !_curGuide->IsCompleted; }

bool GuideMgr::IsNotNoviceGuideing() {
    // Narrower than IsGuideing: the guide must be of the Force kind, not merely other than
    // Optional.
    return _curGuide && _curGuide->Type() != GuideID::Novice && _curGuide->ProType() == GuidePropertyType::Force &&
           !_curGuide->IsCompleted;
}

bool GuideMgr::IsForceGuideingById(int guideId) {
    return _curGuide && static_cast<int>(_curGuide->Type()) == guideId && !_curGuide->IsCompleted &&
           _curGuide->ProType() == GuidePropertyType::Force;
}

bool GuideMgr::IsOptionalGuideingById(GuideID guideId) const {
    return _curGuide && _curGuide->Type() == guideId && !_curGuide->IsCompleted &&
           _curGuide->ProType() == GuidePropertyType::Optional;
}

// Without user data this is 0, which callers treat like a player below step 1.
int GuideMgr::Guide() const { return Global::userData ? Global::userData->GuideStep() : 0; }

std::vector<GuideID> GuideMgr::WaitingGuides() const {
    std::vector<GuideID> ids;
    for (const auto& entry : _guideList) ids.push_back(entry.first);
    return ids;
}

// ---- events ----

void GuideMgr::InvokeEvent(GuideEvent type, const std::vector<std::any>& args) {
    bool value = true;
    if (!args.empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing. So {false}
        // stores false, while {0}, an int, or no argument at all stores true.
        if (const bool* flag = std::any_cast<bool>(&args[0])) value = *flag;
    }
    _guideEvents[type] = value;
}

bool GuideMgr::GetEventValue(GuideEvent type) const {
    auto it = _guideEvents.find(type);
    // An event posted as false and one never posted both read false; HasEvent tells them apart.
    return it != _guideEvents.end() && it->second;
}

// ---- targets ----

void GuideMgr::SetTarget(GuideTargetID targetId, engine::Transform* rectTransform, GuideTargetType targetType) {
    std::shared_ptr<TargetConfigItem> record = GuideConfig::Instance().GetTargetConfigItem(targetId);
    if (!record) {
        KTDebug::LogError(LogTag,
                          "GuideConfig TargetConfig data Not is Null  targetId:" + EnumExtensions::GetName(targetId));
        return;
    }
    // Written to the same record the GuideTarget then holds, so configItem->targetType shows it.
    record->targetType = targetType;
    // A later registration under the same id replaces the earlier one. GuideTarget has no default
    // constructor, so operator[] could not be used here.
    _targetList.insert_or_assign(targetId, GuideTarget(rectTransform, record));
}

void GuideMgr::RegisterTarget(GuideTargetRegister& registerComponent) {
    SetTarget(registerComponent.targetid, registerComponent.trans, registerComponent.targetType);
}

void GuideMgr::RemoveRegisterTarget(GuideTargetRegister& registerComponent) { RemoveTarget(registerComponent.targetid); }

// The pointer leads into the map: it stays valid while other targets come and go, but not once
// this id is removed.
const GuideTarget* GuideMgr::GetTarget(GuideTargetID targetId) const {
    auto it = _targetList.find(targetId);
    return it == _targetList.end() ? nullptr : &it->second;
}

bool GuideMgr::IsContainTargetKey(GuideTargetID targetID) const { return _targetList.count(targetID) != 0; }

const std::string& GuideMgr::CurrentWinName() { return GuideWindowName::Get(); }
void GuideMgr::set_CurrentWinName(std::string name) { GuideWindowName::Set(std::move(name)); }

bool GuideMgr::SwipeValidTest(int swipeDirection) const {
    INavigation& navigation = Services::Get<INavigation>();
    // Below step 1 only one swipe is refused, a left swipe on the build page.
    if (Guide() < 1) return !(navigation.IsOnBuildPage() && swipeDirection == SwipeLeft);
    // From step 1 on, a swipe passes only when the tutorial's current step asks for it. On the
    // build page a right swipe needs action type 6; on the wheel page a left swipe needs 4 or 5.
    // Anything else is refused.
    if (navigation.IsOnBuildPage() && swipeDirection == SwipeRight) return NoviceStepActionType == GuidePlaySlot;
    if (navigation.IsOnWheelPage() && swipeDirection == SwipeLeft)
        return NoviceStepActionType == GuideBuildBuilding || NoviceStepActionType == GuideFixBuilding;
    return false;
}

void GuideMgr::SetPetEnterEffectShown() { s_petEnterEffectShown = true; }

// ---- frame ----

void GuideMgr::Update() {
    // A guide's update and the queue only look for their moment, which the frames that
    // run or the clocks bring.
    engine::CatchUpAtRest(*this);
    // The copy keeps the guide alive if its own Update leads to _curGuide being reset.
    if (std::shared_ptr<GuideBase> current = _curGuide) current->Update();
}

// After every other update of the frame: a guide queued during it starts now.
void GuideMgr::LateUpdate() {
    Execute();
    // No guide and none queued: nothing to do until StartGuide. A guide whose Update does
    // nothing leaves nothing to do while it stays the current one (the queue waits for
    // it too): every change of the current guide wakes the manager.
    if (_curGuide ? !_curGuide->HasFrameWork() : _guideList.empty()) engine::SleepUntilWoken(*this);
}

}  // namespace game
