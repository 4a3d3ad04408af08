/*
 * Offers a new player one hint towards the wheel and one towards building. TryShowBeforeOffers
 * checks the page and a stored counter, raises the counter and activates the guide with the hint's
 * kind as its argument. The constructor reads that argument back, and MainGuide turns it into a
 * dialog line followed by a finger on the matching tab. A page change or IsPause ends it.
 */
#include "features/guide/island/NewUserWheelAndBuildGuide.h"

#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PrefsKeys.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/island/build/BuildMgr.h"
#include "features/main/NavigationMgr.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"

namespace game {

namespace {

// Last known counter values, shared by the getters and setters; the preferences remain the source,
// and the process-state hook zeroes both.
std::int32_t s_guide2Island = 0;
std::int32_t s_guide2Wheel = 0;
ISLAND_PROCESS_STATE("NewUserWheelAndBuildGuide.counters", [] { s_guide2Island = s_guide2Wheel = 0; });

std::int32_t ReadCounter(const char* key, std::int32_t& field) {
    field = UserPrefs::GetInt(key, 0);
    return field;
}

// Compares with the cached field, not the preferences, so the field must be fresh. The callers
// here ensure it by reading first: set_Guide2Wheel(Guide2Wheel() + 1) loads 0, then stores 1.
void WriteCounter(const char* key, std::int32_t& field, std::int32_t value) {
    if (value == field) return;
    field = value;
    UserPrefs::SetInt(key, value);
}

// A whole number of any integer kind.
bool ReadWhole(const std::any& value, std::int32_t& out) {
    // The pointer form of any_cast yields null on another type instead of throwing, so text falls
    // through to false.
    if (const auto* v = std::any_cast<std::int32_t>(&value)) {
        out = *v;
        return true;
    }
    if (const auto* v = std::any_cast<std::int64_t>(&value)) {
        out = static_cast<std::int32_t>(*v);
        return true;
    }
    return false;
}

}  // namespace

NewUserWheelAndBuildGuide::NewUserWheelAndBuildGuide(const std::vector<std::any>& args)
    : OptionalGuideBase(GuideID::NewUserWheelAndBuild) {
    // The empty check comes first because args[0] needs an element; on failure type stays 0 and
    // MainGuide exits before any dialog.
    _valid = !args.empty() && ReadWhole(args[0], type);
}

std::int32_t NewUserWheelAndBuildGuide::Guide2Island() { return ReadCounter(PrefsKeys::GuideToIsland, s_guide2Island); }
void NewUserWheelAndBuildGuide::set_Guide2Island(std::int32_t value) {
    WriteCounter(PrefsKeys::GuideToIsland, s_guide2Island, value);
}
std::int32_t NewUserWheelAndBuildGuide::Guide2Wheel() { return ReadCounter(PrefsKeys::GuideToWheel, s_guide2Wheel); }
void NewUserWheelAndBuildGuide::set_Guide2Wheel(std::int32_t value) {
    WriteCounter(PrefsKeys::GuideToWheel, s_guide2Wheel, value);
}

bool NewUserWheelAndBuildGuide::TryShowBeforeOffers() {
    INavigation& navigation = Services::Get<INavigation>();
    const std::int64_t energy = Global::userData ? Global::userData->Energy()->Value() : 0;
    if (navigation.IsOnBuildPage() && energy > 0 && Guide2Wheel() < 1) {
        // Counted before the guide starts, so a hint the player leaves early is still spent.
        set_Guide2Wheel(Guide2Wheel() + 1);
        GuideMgr::Instance().ActiveGuide(GuideID::NewUserWheelAndBuild, {ToWheel});
        return true;
    }
    if (navigation.IsOnWheelPage()) {
        // Refreshes the number that CanBuildNum returns on the next line.
        island::BuildMgr::CalculateBuildNum();
        if (island::BuildMgr::CanBuildNum() > 0 && Guide2Island() <= 0) {
            set_Guide2Island(Guide2Island() + 1);
            GuideMgr::Instance().ActiveGuide(GuideID::NewUserWheelAndBuild, {ToBuilding});
            return true;
        }
    }
    return false;
}

engine::Routine NewUserWheelAndBuildGuide::MainGuide() {
    if (!_valid) {
        Exit();
        co_return;
    }
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &NewUserWheelAndBuildGuide::OnSelectedPageChange},
                             UntilExitDone());
    co_await ShowDialogAndWait(DialogBase + type);
    if (ExitRequested()) co_return;
    if (type == ToBuilding) {
        co_await ShowFingerOutMask(GuideTargetID::NaviBuild, 0, std::string(), 0);
    } else if (type == ToWheel) {
        co_await ShowFingerOutMask(GuideTargetID::NaviWheel, 0, std::string(), 0);
    } else {
        co_return;
    }
    co_await engine::NextFrame{};
}

bool NewUserWheelAndBuildGuide::IsPause() {
    NavigationMgr* navigation = NavigationMgr::Instance();
    GameStateMgr* states = GameStateMgr::Instance();
    // A missing navigation manager counts as not moving, but a missing state manager counts as
    // disabled content.
    return (navigation && navigation->IsPageMoving()) || !(states && states->ContentEnabled().Value());
}

void NewUserWheelAndBuildGuide::OnSelectedPageChange(const SelectPageChangeParam&) {
    if (!ExitRequested()) Exit();
}

void NewUserWheelAndBuildGuide::Register() {
    GuideRegistry::Register(GuideID::NewUserWheelAndBuild, [](const std::vector<std::any>& args) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<NewUserWheelAndBuildGuide>(args);
    });
}

}  // namespace game
