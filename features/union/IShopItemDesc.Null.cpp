/*
 * Fallback for the shop's item bubble: both calls pass their own name to Missing, so callers
 * always have an object to call.
 */
#include "features/union/IShopItemDesc.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullShopItemDesc final : public NullService<IShopItemDesc> {
public:
    void Hide() override { Missing("Hide"); }
    void Show(engine::Vector3, const std::string&, float) override { Missing("Show"); }
};

}  // namespace

IShopItemDesc& IShopItemDesc::Null() { return NullInstance<NullShopItemDesc>(); }

ISLAND_SERVICE(IShopItemDesc);

}  // namespace game
