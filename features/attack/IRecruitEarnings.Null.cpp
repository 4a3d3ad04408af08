/*
 * Fallback for the recruit earnings tip: the document and the show time are both ignored, and only
 * the method's name reaches MissingRoutine.
 */
#include "features/attack/IRecruitEarnings.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullRecruitEarnings final : public NullService<IRecruitEarnings> {
public:
    engine::Routine ParaseEarnings(std::shared_ptr<const Json>, float) override {
        return MissingRoutine("ParaseEarnings");
    }
};

}  // namespace

IRecruitEarnings& IRecruitEarnings::Null() { return NullInstance<NullRecruitEarnings>(); }

ISLAND_SERVICE(IRecruitEarnings);

}  // namespace game
