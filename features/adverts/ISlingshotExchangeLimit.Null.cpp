#include "core/Services.h"
#include "features/adverts/ISlingshotExchangeLimit.h"

namespace game {

namespace {

class NullSlingshotExchangeLimit final : public ISlingshotExchangeLimit {
public:
    std::int32_t MaxExchangeGiftCount() override {
        Services::LogMissing(ServiceName, "MaxExchangeGiftCount");
        return 0;
    }
    void SetExchangeLimit(std::int32_t) override { Services::LogMissing(ServiceName, "SetExchangeLimit"); }
};

}  // namespace

ISlingshotExchangeLimit& ISlingshotExchangeLimit::Null() {
    static NullSlingshotExchangeLimit instance;
    return instance;
}

ISLAND_SERVICE(ISlingshotExchangeLimit);

}  // namespace game
