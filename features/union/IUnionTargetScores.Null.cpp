/*
 * Fallback for the union target scores: its one query passes its name to Missing and returns what
 * that yields as the row list.
 */
#include "features/union/IUnionTargetScores.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullUnionTargetScores final : public NullService<IUnionTargetScores> {
public:
    std::vector<UnionTargetScoreRow> ScoreTypeDict() override {
        return Missing<std::vector<UnionTargetScoreRow>>("ScoreTypeDict");
    }
};

}  // namespace

IUnionTargetScores& IUnionTargetScores::Null() { return NullInstance<NullUnionTargetScores>(); }

ISLAND_SERVICE(IUnionTargetScores);

}  // namespace game
