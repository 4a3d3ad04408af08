#pragma once
// The puzzle's first-time guide (forced): into the puzzle from the activity entrance,
// then its frame and its piece list. PuzzleGuideData activates it when the server says it
// is due; the server's flag decides, so it is never reported.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::puzzle {

class PuzzleNewGuide : public ForceGuideBase {
public:
    static constexpr int IntroDialog = 120;
    static constexpr int InfoDialog = 121;
    static constexpr int ListDialog = 122;

    PuzzleNewGuide() : ForceGuideBase(GuideID::Puzzle) {}
    engine::Routine MainGuide() override;

    // Makes guide id 17 build this guide.
    static void Register();
};

}  // namespace game::puzzle
