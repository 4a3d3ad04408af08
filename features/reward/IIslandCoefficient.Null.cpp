#include "core/Services.h"
#include "features/reward/IIslandCoefficient.h"

namespace game {

namespace {

class NullIslandCoefficient final : public IIslandCoefficient {
public:
    float GetCoefficient(int) override {
        Services::LogMissing(ServiceName, "GetCoefficient");
        return 1.0f;
    }
};

}  // namespace

IIslandCoefficient& IIslandCoefficient::Null() {
    static NullIslandCoefficient instance;
    return instance;
}

}  // namespace game
