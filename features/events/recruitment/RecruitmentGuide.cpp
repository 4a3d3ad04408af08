/*
 * Runs the tour as one coroutine in which each step is awaited before the next, so the finger
 * comes after the window was opened; the constructor reports the tour before any step runs.
 */
#include "features/events/recruitment/RecruitmentGuide.h"

#include <any>
#include <string>
#include <vector>

#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/guide/GuideRegistry.h"
#include "ui/WindowManager.h"

namespace game::recruitment {

RecruitmentGuide::RecruitmentGuide() {
    if (RecruitmentMgr* mgr = RecruitmentMgr::Instance()) mgr->ReportFinishGuide();
}

engine::Routine RecruitmentGuide::MainGuide() {
    std::vector<int> intro{IntroDialog};
    co_await ShowDialogListOnMask(std::move(intro));
    // Without a UI manager this step is skipped.
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIRecruitment);
    co_await ShowFingerWithMask(GuideTargetID::RecruitmentBtn, std::string(), 0);
}

}  // namespace game::recruitment
