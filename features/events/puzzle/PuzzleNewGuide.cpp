#include "features/events/puzzle/PuzzleNewGuide.h"

#include <any>
#include <string>
#include <vector>

#include "core/Services.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/guide/GuideRegistry.h"

namespace game::puzzle {

engine::Routine PuzzleNewGuide::MainGuide() {
    std::vector<int> intro{IntroDialog};
    co_await ShowDialogListOnMask(std::move(intro));
    // A finger whose target is missing has ended the guide.
    co_await ShowFingerWithMask(GuideTargetID::ActionActivityEntrance, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await ShowFingerWithMask(GuideTargetID::ActivityPuzzleBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::PuzzleInfo);
    std::vector<int> info{InfoDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::PuzzleInfo, std::move(info));
    Services::Get<IPuzzleBoard>().SlidePuzzle();
    std::vector<int> list{ListDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::PuzzleBottomList, std::move(list));
}

void PuzzleNewGuide::Register() {
    GuideRegistry::Register(GuideID::Puzzle, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<PuzzleNewGuide>();
    });
}

}  // namespace game::puzzle
