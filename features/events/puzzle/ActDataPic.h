#pragma once
// The puzzle's activity record ("pic"): each construction makes a new model and keeps it
// in PuzzleBoard::Data, so the model lives apart from the board; its notice is the
// model's red point.

#include "features/activity/ActivityData.h"

namespace game::puzzle {

class ActDataPic : public activity::ActivityData {
public:
    explicit ActDataPic(const pb::ActData& row);

    bool IsShowNotice() const override;
};

}  // namespace game::puzzle
