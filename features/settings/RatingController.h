#pragma once
// The star-rating prompt: queued for a signed-in player until the camera reaches the
// play or island view, and the report of the stars chosen in its window.

#include <cstdint>

#include "core/PlainSingleton.h"
#include "engine/Routine.h"

namespace game {

class RatingController : public PlainSingleton<RatingController> {
public:
    static constexpr int TaskPriority = 24;
    // The server grants no reward for this rating.
    static constexpr std::int32_t E_MARK_REWARD_STAR_LESS = 127802;

    // Queues the rating window for a signed-in player until the camera is at or near
    // the play or island view; guests never see it.
    void ShowRatePanel();
    // Opens the rating window on the shared routine runner.
    void ShowCoroutine();
    // Reports the stars (370010); a reward, when granted, then the store's review page.
    engine::Routine ReportRating(int selectStarNum);
};

}  // namespace game
