/*
 * Supplies the fallback for the cash-out event: 1500 becomes "1500", without symbol or separators.
 * The null target is not reported as missing, because none is a regular answer.
 */
#include "core/NullService.h"
#include "features/reward/IRedCoins.h"

namespace game {

namespace {

class NullRedCoins final : public NullService<IRedCoins> {
public:
    std::int64_t THBNum() override { return Missing("THBNum", 0); }
    std::string FormatCurrency(std::int64_t num) override { return Missing("FormatCurrency", std::to_string(num)); }
    engine::Transform* GetCurEffectTarget() override { return nullptr; }
};

}  // namespace

IRedCoins& IRedCoins::Null() { return NullInstance<NullRedCoins>(); }

ISLAND_SERVICE(IRedCoins);

}  // namespace game
