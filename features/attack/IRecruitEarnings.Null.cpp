#include "features/attack/IRecruitEarnings.h"

#include "core/Services.h"

namespace game {

namespace {

class NullRecruitEarnings final : public IRecruitEarnings {
public:
    engine::Routine ParaseEarnings(std::shared_ptr<const Json>, float) override {
        Services::LogMissing(ServiceName, "ParaseEarnings");
        co_return;
    }
};

}  // namespace

IRecruitEarnings& IRecruitEarnings::Null() {
    static NullRecruitEarnings instance;
    return instance;
}

ISLAND_SERVICE(IRecruitEarnings);

}  // namespace game
