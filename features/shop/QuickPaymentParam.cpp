/*
 * Chooses the product a quick payment offers, asking the catalogue at each call instead of keeping
 * an item.
 */
#include "features/shop/QuickPaymentParam.h"

#include "features/shop/ProductMgr.h"
#include "features/shop/ShortCutManager.h"

namespace game {

ShopListItemPtr QuickPaymentEnergyParam::GetItem() const {
    const FastPayConfigInfo row = ShortCutManager::Instance()->GetFastPayConfigInfoByPlanet();
    // A row without products gives an empty item, because null means the catalogue is not in.
    if (row.pids.empty()) return std::make_shared<ShopListItem>();
    ProductMgr* catalogue = ProductMgr::Instance();
    return catalogue ? catalogue->GetItemByPid(row.pids.front()) : nullptr;
}

ShopListItemPtr QuickPaymentMoneyParam::GetItem() const {
    ProductMgr* catalogue = ProductMgr::Instance();
    return catalogue ? catalogue->GetItemByMoney(_num) : nullptr;
}

}  // namespace game
