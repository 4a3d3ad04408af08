#include "features/union/IUnionTargetScores.h"

#include "core/Services.h"

namespace game {

namespace {

class NullUnionTargetScores final : public IUnionTargetScores {
public:
    std::vector<UnionTargetScoreRow> ScoreTypeDict() override {
        Services::LogMissing(ServiceName, "ScoreTypeDict");
        return {};
    }
};

}  // namespace

IUnionTargetScores& IUnionTargetScores::Null() {
    static NullUnionTargetScores instance;
    return instance;
}

ISLAND_SERVICE(IUnionTargetScores);

}  // namespace game
