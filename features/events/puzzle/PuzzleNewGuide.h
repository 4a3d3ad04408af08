#pragma once
// The puzzle's first-time guide (forced): into the puzzle from the activity entrance,
// then its frame and its piece list. PuzzleGuideData activates it when the server says it
// is due; the server's flag decides, so it is never reported.

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::puzzle {

class PuzzleNewGuide : public EventGuide<PuzzleNewGuide, GuideID::Puzzle> {
public:
    static constexpr int IntroDialog = 120;
    static constexpr int InfoDialog = 121;
    static constexpr int ListDialog = 122;

    engine::Routine MainGuide() override;
};

}  // namespace game::puzzle
