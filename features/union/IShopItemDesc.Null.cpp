#include "features/union/IShopItemDesc.h"

#include "core/Services.h"

namespace game {

namespace {

class NullShopItemDesc final : public IShopItemDesc {
public:
    void Hide() override { Services::LogMissing(ServiceName, "Hide"); }
    void Show(engine::Vector3, const std::string&, float) override { Services::LogMissing(ServiceName, "Show"); }
};

}  // namespace

IShopItemDesc& IShopItemDesc::Null() {
    static NullShopItemDesc instance;
    return instance;
}

ISLAND_SERVICE(IShopItemDesc);

}  // namespace game
