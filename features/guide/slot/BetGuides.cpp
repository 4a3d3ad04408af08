#include "features/guide/slot/BetGuides.h"

#include <any>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/Time.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game {

engine::Routine BetNewGuide::MainGuide() {
    co_await ForceGuideBase::MainGuide();
    EventCenter::Invoke(EventNames::BetMultipleNewGuideStarting);
    std::vector<int> lines(1, Dialog);
    co_await ShowDialogListOnMask(std::move(lines));
    co_await ShowFingerWithMask(GuideTargetID::BetMultipleButton, std::string(), 0);
    // A missing button ended the guide unreported; the forced base exits it otherwise.
    if (ExitRequested()) co_return;
    GuideMgr::Instance().ReportGuide(GuideID::Bet);
}

void BetNewGuide::Register() { GuideRegistry::Register<BetNewGuide>(GuideID::Bet); }

BetUnlockMultipleGuide::BetUnlockMultipleGuide() : ForceGuideBase(GuideID::BetUnlockMultiple), _startTime(engine::Time::time()) {}

engine::Routine BetUnlockMultipleGuide::MainGuide() {
    EventCenter::Invoke(EventNames::BetMultipleNewGuideStarting);
    _startTime = engine::Time::time();
    CoroutineProxy::Start(ExitWaitForSeconds(weak_from_this()));
    co_await ForceGuideBase::MainGuide();
    co_await ShowFingerOutMask(GuideTargetID::BetMultipleButton, 0, std::string(), 0);
}

// Ends a guide left untouched. It acts only while its guide is still the current one, so
// a guide that has already exited is not exited (and reported) a second time.
engine::Routine BetUnlockMultipleGuide::ExitWaitForSeconds(std::weak_ptr<GuideBase> guide) {
    for (;;) {
        auto self = std::static_pointer_cast<BetUnlockMultipleGuide>(guide.lock());
        if (!self || self->IsCompleted || self->ExitRequested() || !GuideMgr::HasInstance() ||
            GuideMgr::Instance().CurrentGuide() != self)
            co_return;
        if (engine::Time::time() - self->_startTime > ShowTimeLimit) {
            self->Exit();
            co_return;
        }
        self.reset();
        co_await engine::Seconds{1};
    }
}

void BetUnlockMultipleGuide::OnGuideExit() {
    ForceGuideBase::OnGuideExit();
    GuideMgr::Instance().ReportGuide(GuideID::BetUnlockMultiple);
    EventCenter::Invoke(EventNames::BetMultipleGuidePlayFinish);
    EventCenter::Invoke(EventNames::FucUnlockGuideComplete);
}

void BetUnlockMultipleGuide::Register() { GuideRegistry::Register<BetUnlockMultipleGuide>(GuideID::BetUnlockMultiple); }

}  // namespace game
