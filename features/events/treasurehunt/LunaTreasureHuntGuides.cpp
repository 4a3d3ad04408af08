#include "features/events/treasurehunt/LunaTreasureHuntGuides.h"

#include <any>
#include <iterator>
#include <string>
#include <vector>

#include "core/CoroutineProxy.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "ui/WindowManager.h"

namespace game::treasurehunt {

namespace {

void ReportFinished(GuideID id) {
    GuideMgr::Instance().ReportGuide(id);
}

template <class G>
void RegisterOne(GuideID id) {
    GuideRegistry::Register(id, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<G>();
    });
}

}  // namespace

engine::Routine LunaTreasureHuntNoviceGuide::MainGuide() {
    co_await ShowDialogListOnMask(std::vector<int>(std::begin(IntroDialogs), std::end(IntroDialogs)));
    if (ExitRequested()) co_return;
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UITreasureHuntMap));
    co_await engine::NextFrame{};
    co_await WaitForTime(0.3f);
    co_await ShowDialogListOnMask(std::vector<int>(1, MapDialog));
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::LunaTreasureHuntMapCloseBtn);
    co_await ShowFingerWithMask(GuideTargetID::LunaTreasureHuntMapCloseBtn, std::string(), 0);
}

void LunaTreasureHuntNoviceGuide::Exit() {
    ForceGuideBase::Exit();
    ReportFinished(GuideID::LunaTreasureHuntIntroduce);
}

engine::Routine LunaTreasureHuntCardGuide::MainGuide() {
    co_await WaitForFingerTargetRegister(GuideTargetID::LunaTreasureHuntCardEntranceBtn);
    co_await ShowFingerWithMask(GuideTargetID::LunaTreasureHuntCardEntranceBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await engine::NextFrame{};
    co_await ShowDialogListOnMask(std::vector<int>(1, CardDialog));
}

void LunaTreasureHuntCardGuide::Exit() {
    ForceGuideBase::Exit();
    ReportFinished(GuideID::LunaTreasureHuntFirstGetCard);
}

engine::Routine LunaTreasureHuntBetGuide::MainGuide() {
    co_await ShowDialogListOnMask(std::vector<int>(1, BetDialog));
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::LunaTreasureHuntBetAddBtn);
    co_await ShowFingerWithMask(GuideTargetID::LunaTreasureHuntBetAddBtn, std::string(), 0);
}

void LunaTreasureHuntBetGuide::Exit() {
    ForceGuideBase::Exit();
    ReportFinished(GuideID::LunaTreasureHuntFirstUpgradeBet);
}

void RegisterLunaTreasureHuntGuides() {
    RegisterOne<LunaTreasureHuntNoviceGuide>(GuideID::LunaTreasureHuntIntroduce);
    RegisterOne<LunaTreasureHuntCardGuide>(GuideID::LunaTreasureHuntFirstGetCard);
    RegisterOne<LunaTreasureHuntBetGuide>(GuideID::LunaTreasureHuntFirstUpgradeBet);
}

}  // namespace game::treasurehunt
