/*
 * Stands in for the mining event while none is provided: the exchange limit reads 0 and setting it
 * has no effect, so callers need no null check.
 */
#include "core/NullService.h"
#include "features/adverts/IMinecraftExchangeLimit.h"

namespace game {

namespace {

class NullMinecraftExchangeLimit final : public NullService<IMinecraftExchangeLimit> {
public:
    std::int32_t MaxExchangeGiftCount() override { return Missing("MaxExchangeGiftCount", 0); }
    void SetMaxExchangeCount(std::int32_t) override { Missing("SetMaxExchangeCount"); }
};

}  // namespace

IMinecraftExchangeLimit& IMinecraftExchangeLimit::Null() { return NullInstance<NullMinecraftExchangeLimit>(); }

ISLAND_SERVICE(IMinecraftExchangeLimit);

}  // namespace game
