/*
 * Runs two optional finger hints on a shared base. Begin hooks the page-change event and waits
 * until a page is up, then the subclass picks a target and hands it to the finger step. The end
 * comes from a page change, which requests Exit, or from IsPause turning true when the content is
 * disabled; OnExitDone then asks the idle service to arm the hint again.
 */
#include "features/guide/island/IdleGuides.h"

#include <any>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/guide/island/IIdleGuide.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildPage.h"
#include "state/GameStateMgr.h"

namespace game {

namespace {

bool ContentEnabled() {
    GameStateMgr* states = GameStateMgr::Instance();
    return states && states->ContentEnabled().Value();
}

}  // namespace

engine::Routine IdleGuideBase::Begin(bool waitForBuildPage) {
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &IdleGuideBase::OnSelectedPageChange},
                             UntilExitDone());
    INavigation& navigation = Services::Get<INavigation>();
    // Either page will do, whichever was asked for: ToPlayWheelGuide started on the build page
    // goes straight on and points at the wheel tab.
    if (navigation.IsOnBuildPage() || navigation.IsOnWheelPage()) co_return;
    while (!(waitForBuildPage ? navigation.IsOnBuildPage() : navigation.IsOnWheelPage())) co_await engine::NextFrame{};
}

void IdleGuideBase::OnSelectedPageChange(const SelectPageChangeParam&) {
    if (!ExitRequested()) Exit();
}

bool IdleGuideBase::IsPause() { return !ContentEnabled(); }

void IdleGuideBase::OnExitDone() {
    OptionalGuideBase::OnExitDone();
    // Reads the content state at the end, so a hint ended by disabled content passes false.
    Services::Get<IIdleGuide>().CheckIdleGuide(ContentEnabled());
}

engine::Routine ToBuildGuide::MainGuide() {
    co_await Begin(true);
    GuideMgr& mgr = GuideMgr::Instance();
    // A target left from an earlier showing would otherwise still be pointed at when nothing can
    // be upgraded.
    mgr.RemoveTarget(GuideTargetID::BuildButton);
    const island::BuildMgr* build = island::BuildMgr::Instance();
    // No building to upgrade leaves the target unregistered: the finger step ends the guide.
    if (const int first = build ? build->FirstCanUpdate() : 0; first > 0) {
        if (engine::Transform* item = Services::Get<island::IBuildPage>().GetBuildItem(first))
            mgr.SetTarget(GuideTargetID::BuildButton, item, GuideTargetType::UI);
    }
    co_await ShowFingerOutMask(GuideTargetID::BuildButton, 0, std::string(), 0);
}

void ToBuildGuide::Register() { GuideRegistry::Register<ToBuildGuide>(GuideID::ToBuild); }

engine::Routine ToPlayWheelGuide::MainGuide() {
    co_await Begin(false);
    const GuideTargetID target =
        Services::Get<INavigation>().IsOnWheelPage() ? GuideTargetID::Wheel : GuideTargetID::NaviWheel;
    co_await ShowFingerOutMask(target, 0, std::string(), 0);
}

void ToPlayWheelGuide::Register() { GuideRegistry::Register<ToPlayWheelGuide>(GuideID::ToPlayWheel); }

}  // namespace game
