/*
 * Constructing a record replaces the shared model and starts its list request; the notice stays
 * off while no model is held.
 */
#include "features/events/puzzle/ActDataPic.h"

#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"

namespace game::puzzle {

ActDataPic::ActDataPic(const pb::ActData& row) : activity::ActivityData(row, true) {
    PuzzleBoard::Data = PuzzleData::Create();
}

bool ActDataPic::IsShowNotice() const { return PuzzleBoard::Data && PuzzleBoard::Data->IsRedPoint(); }

}  // namespace game::puzzle
