/*
 * Stands in for the slingshot game while none is provided: its exchange limit reads 0 and a new
 * limit is dropped, both going through Missing.
 */
#include "core/NullService.h"
#include "features/adverts/ISlingshotExchangeLimit.h"

namespace game {

namespace {

class NullSlingshotExchangeLimit final : public NullService<ISlingshotExchangeLimit> {
public:
    std::int32_t MaxExchangeGiftCount() override { return Missing("MaxExchangeGiftCount", 0); }
    void SetExchangeLimit(std::int32_t) override { Missing("SetExchangeLimit"); }
};

}  // namespace

ISlingshotExchangeLimit& ISlingshotExchangeLimit::Null() { return NullInstance<NullSlingshotExchangeLimit>(); }

ISLAND_SERVICE(ISlingshotExchangeLimit);

}  // namespace game
