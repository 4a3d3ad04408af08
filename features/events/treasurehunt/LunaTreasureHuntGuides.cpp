/*
 * Scripts three forced guides as coroutines that mix dialog lines on a mask with a finger on one
 * button. Between steps they ask ExitRequested() and return early, so a guide ended midway does
 * not start its next step. The exit itself is shared by all three: the template's Exit() closes
 * the base guide and reports the id it was instantiated with.
 */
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

template <GuideID Id>
void LunaTreasureHuntGuide<Id>::Exit() {
    ForceGuideBase::Exit();
    GuideMgr::Instance().ReportGuide(Id);
}

// Exit() is defined in this source file, so each id needs its instantiation here. A guide with a
// new id and no such line would fail to link.
template class LunaTreasureHuntGuide<GuideID::LunaTreasureHuntIntroduce>;
template class LunaTreasureHuntGuide<GuideID::LunaTreasureHuntFirstGetCard>;
template class LunaTreasureHuntGuide<GuideID::LunaTreasureHuntFirstUpgradeBet>;

engine::Routine LunaTreasureHuntNoviceGuide::MainGuide() {
    co_await ShowDialogListOnMask(std::vector<int>(std::begin(IntroDialogs), std::end(IntroDialogs)));
    if (ExitRequested()) co_return;
    // Started on the proxy and not awaited, so the script moves on to its own waits while the
    // window opens.
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UITreasureHuntMap));
    co_await engine::NextFrame{};
    co_await WaitForTime(0.3f);
    co_await ShowDialogListOnMask(std::vector<int>(1, MapDialog));
    if (ExitRequested()) co_return;
    // The button belongs to a window that may still be opening, so the finger waits until its
    // target is registered.
    co_await WaitForFingerTargetRegister(GuideTargetID::LunaTreasureHuntMapCloseBtn);
    co_await ShowFingerWithMask(GuideTargetID::LunaTreasureHuntMapCloseBtn, std::string(), 0);
}

engine::Routine LunaTreasureHuntCardGuide::MainGuide() {
    co_await WaitForFingerTargetRegister(GuideTargetID::LunaTreasureHuntCardEntranceBtn);
    co_await ShowFingerWithMask(GuideTargetID::LunaTreasureHuntCardEntranceBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await engine::NextFrame{};
    co_await ShowDialogListOnMask(std::vector<int>(1, CardDialog));
}

engine::Routine LunaTreasureHuntBetGuide::MainGuide() {
    co_await ShowDialogListOnMask(std::vector<int>(1, BetDialog));
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::LunaTreasureHuntBetAddBtn);
    co_await ShowFingerWithMask(GuideTargetID::LunaTreasureHuntBetAddBtn, std::string(), 0);
}

void RegisterLunaTreasureHuntGuides() {
    // The id given here must match the class's template argument, because Exit() reports that
    // argument and not the registry key.
    GuideRegistry::Register<LunaTreasureHuntNoviceGuide>(GuideID::LunaTreasureHuntIntroduce);
    GuideRegistry::Register<LunaTreasureHuntCardGuide>(GuideID::LunaTreasureHuntFirstGetCard);
    GuideRegistry::Register<LunaTreasureHuntBetGuide>(GuideID::LunaTreasureHuntFirstUpgradeBet);
}

}  // namespace game::treasurehunt
