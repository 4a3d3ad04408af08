#pragma once
// Which running event turns the slot's "score" symbols into points, and whose picture
// they wear: the wheel event, the island championship, the pass, then smash eggs.

#include "features/slot/SlotPeers.h"

namespace game::features {

class ScoreEvent final : public slot::IScoreEvent {
public:
    bool IsScoreEventOnline() override;
    ScorePicture GetScorePicture() override;
};

}  // namespace game::features
