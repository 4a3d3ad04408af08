#include "features/ads/ISpinBet.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullSpinBet final : public NullService<ISpinBet> {
public:
    std::int32_t Multiple() override { return Missing("Multiple", 0); }
};
}  // namespace

ISpinBet& ISpinBet::Null() { return NullInstance<NullSpinBet>(); }
ISLAND_SERVICE(ISpinBet);

}  // namespace game
