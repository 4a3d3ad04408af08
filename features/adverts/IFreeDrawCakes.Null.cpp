/*
 * Stands in for the lottery board while none is provided: the cake count reads 0 and an update
 * changes nothing, both going through Missing.
 */
#include "features/adverts/IFreeDrawCakes.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullFreeDrawCakes final : public NullService<IFreeDrawCakes> {
public:
    std::int32_t CakeNum() override { return Missing("CakeNum", 0); }
    void UpdateCakeNum(std::int32_t) override { Missing("UpdateCakeNum"); }
};
}  // namespace

IFreeDrawCakes& IFreeDrawCakes::Null() { return NullInstance<NullFreeDrawCakes>(); }

ISLAND_SERVICE(IFreeDrawCakes);

}  // namespace game
