/*
 * Runs the guide as one sequence: dialog, finger on the donation entrance, second dialog, then the
 * report. Each step is awaited, so a later one cannot begin early.
 */
#include "features/union/donate/UnionDotationGuide.h"

#include <any>
#include <string>
#include <vector>

#include "features/chat/MyChatMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game {

engine::Routine UnionDotationGuide::MainGuide() {
    co_await GuideBase::MainGuide();
    MyChatMgr* chat = MyChatMgr::Instance();
    if (!chat || !chat->IsJoinRoomSucc(ChatRoomType::Union)) co_return;
    // The entrance must be registered before the finger can point at it, so the guide waits here
    // for as long as that takes.
    co_await WaitForFingerTargetRegister(GuideTargetID::UnionDotationEntrance);
    co_await WaitForTime(TargetPause);
    std::vector<int> first{FirstDialog};
    co_await ShowDialogListOnMask(std::move(first));
    co_await ShowFinger(GuideTargetID::UnionDotationEntrance, GuideTargetID::UnionDotationEntrance, 0, std::string(), 0);
    co_await WaitForTime(TapPause);
    std::vector<int> second{SecondDialog};
    co_await ShowDialogListOnMask(std::move(second));
    // Reporting comes last, so a guide that stops earlier is not recorded as done.
    GuideMgr::Instance().ReportGuide(GuideID::UnionDotation);
}

void UnionDotationGuide::Register() { GuideRegistry::Register<UnionDotationGuide>(GuideID::UnionDotation); }

}  // namespace game
