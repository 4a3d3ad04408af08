#include "core/Services.h"
#include "features/adverts/IMinecraftExchangeLimit.h"

namespace game {

namespace {

class NullMinecraftExchangeLimit final : public IMinecraftExchangeLimit {
public:
    std::int32_t MaxExchangeGiftCount() override {
        Services::LogMissing(ServiceName, "MaxExchangeGiftCount");
        return 0;
    }
    void SetMaxExchangeCount(std::int32_t) override { Services::LogMissing(ServiceName, "SetMaxExchangeCount"); }
};

}  // namespace

IMinecraftExchangeLimit& IMinecraftExchangeLimit::Null() {
    static NullMinecraftExchangeLimit instance;
    return instance;
}

ISLAND_SERVICE(IMinecraftExchangeLimit);

}  // namespace game
