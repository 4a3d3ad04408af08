#include "assets/IGuardCard.h"

#include "core/Services.h"

namespace game {

namespace {

class NullGuardCard final : public IGuardCard {
public:
    bool IsGroupUnlock(int, int) override {
        Services::LogMissing(ServiceName, "IsGroupUnlock");
        return false;
    }
    engine::Routine CheckAndGetCompleteReward() override {
        Services::LogMissing(ServiceName, "CheckAndGetCompleteReward");
        co_return;
    }
    void CheckTriggerGuide() override { Services::LogMissing(ServiceName, "CheckTriggerGuide"); }
};

}  // namespace

IGuardCard& IGuardCard::Null() {
    static NullGuardCard null;
    return null;
}
ISLAND_SERVICE(IGuardCard);

}  // namespace game
