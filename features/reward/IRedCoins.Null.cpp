#include "core/Services.h"
#include "features/reward/IRedCoins.h"

namespace game {

namespace {

class NullRedCoins final : public IRedCoins {
public:
    std::int64_t THBNum() override {
        Services::LogMissing(ServiceName, "THBNum");
        return 0;
    }
    std::string FormatCurrency(std::int64_t num) override {
        Services::LogMissing(ServiceName, "FormatCurrency");
        return std::to_string(num);
    }
    engine::Transform* GetCurEffectTarget() override { return nullptr; }
};

}  // namespace

IRedCoins& IRedCoins::Null() {
    static NullRedCoins instance;
    return instance;
}

ISLAND_SERVICE(IRedCoins);

}  // namespace game
