#include "features/events/puzzle/PuzzleNewGuide.h"

#include <any>
#include <string>
#include <vector>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game::puzzle {

namespace {

// How long the finger waits for the puzzle's card after the entrance's tap.
constexpr float CardWaitSeconds = 3;

// The puzzle's card as the player sees it: a list closed earlier leaves its card
// registered, hidden with it.
bool CardShown() {
    const GuideTarget* card = GuideMgr::Instance().GetTarget(GuideTargetID::ActivityPuzzleBtn);
    return card && card->transform && card->transform->gameObject().activeInHierarchy();
}

}  // namespace

engine::Routine PuzzleNewGuide::MainGuide() {
    std::vector<int> intro{IntroDialog};
    co_await ShowDialogListOnMask(std::move(intro));
    // A finger whose target is missing has ended the guide.
    co_await ShowFingerWithMask(GuideTargetID::ActionActivityEntrance, std::string(), 0);
    if (ExitRequested()) co_return;
    // The tap opens the activity list, created from its asset and filled card by card over
    // the next frames: the finger waits for the puzzle's card; a list without it ends the guide.
    for (float waited = 0; !CardShown() && waited < CardWaitSeconds; waited += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    if (!CardShown()) {
        Exit();
        co_return;
    }
    co_await ShowFingerWithMask(GuideTargetID::ActivityPuzzleBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await WaitForFingerTargetRegister(GuideTargetID::PuzzleInfo);
    std::vector<int> info{InfoDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::PuzzleInfo, std::move(info));
    Services::Get<IPuzzleBoard>().SlidePuzzle();
    std::vector<int> list{ListDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::PuzzleBottomList, std::move(list));
}

}  // namespace game::puzzle
