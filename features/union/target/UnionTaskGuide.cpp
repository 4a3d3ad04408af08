/*
 * Plays the guide as one coroutine whose steps wait for each other. The report comes last, so a
 * run dropped at an earlier wait leaves none, and the base's _type names the guide reported.
 */
#include "features/union/target/UnionTaskGuide.h"

#include <any>
#include <vector>

#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game {

engine::Routine UnionTaskGuide::MainGuide() { co_await ShowInfo(); }

engine::Routine UnionTaskGuide::ShowInfo() {
    std::vector<int> first{FirstDialog};
    co_await ShowDialogListOnMask(std::move(first));
    co_await WaitForTime(Pause);
    std::vector<int> second{SecondDialog};
    co_await ShowDialogListOnMask(std::move(second));
    GuideMgr::Instance().ReportGuide(_type);
}

void UnionTaskGuide::Register() { GuideRegistry::Register<UnionTaskGuide>(GuideID::UnionTask); }

}  // namespace game
