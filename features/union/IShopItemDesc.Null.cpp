#include "features/union/IShopItemDesc.h"

#include "core/Services.h"

namespace game {

namespace {

class NullShopItemDesc final : public IShopItemDesc {
public:
    void Hide() override { Services::LogMissing(ServiceName, "Hide"); }
};

}  // namespace

IShopItemDesc& IShopItemDesc::Null() {
    static NullShopItemDesc instance;
    return instance;
}

ISLAND_SERVICE(IShopItemDesc);

}  // namespace game
