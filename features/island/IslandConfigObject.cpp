/*
 * Reads one island's table row through typed getters, converting the row's unsigned numbers to the
 * signed ones the game uses. Prices are computed from the row on each call, while the discount
 * record is fetched once through IslandDiscountConfigObj and then held by this object.
 */
#include "features/island/IslandConfigObject.h"

#include <algorithm>

#include "table.pb.h"

namespace game::island {

// The row must not be null: the getters dereference it unchecked.
IslandConfigObject::IslandConfigObject(std::shared_ptr<const pb::PlanetConfig> row) : _islandConfig(std::move(row)) {}

std::int32_t IslandConfigObject::PlanetId() const { return static_cast<std::int32_t>(_islandConfig->planetid()); }
std::int32_t IslandConfigObject::SceneIndex() const { return static_cast<std::int32_t>(_islandConfig->sceneindex()); }
const std::string& IslandConfigObject::ConfigString() const { return _islandConfig->config(); }
std::int32_t IslandConfigObject::BuildingMaxLevel() const {
    // Clamped before the cast, since a value above INT32_MAX would otherwise turn negative.
    return static_cast<std::int32_t>(std::min<std::uint32_t>(_islandConfig->buildinglength(), INT32_MAX));
}
std::int32_t IslandConfigObject::BuildingNum() const {
    // A row saying 7 gives 5, keeping callers inside their five places; 3 stays 3.
    return static_cast<std::int32_t>(std::min<std::uint32_t>(_islandConfig->buildingnum(), MaxBuildingNum));
}
std::int32_t IslandConfigObject::MaxShield() const {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(_islandConfig->shield().max(), INT32_MAX));
}
std::int32_t IslandConfigObject::HandBookBuildingIndex() const {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(_islandConfig->handbook(), INT32_MAX));
}
const pb::PlanetTiliItem& IslandConfigObject::GetEnergyRecoverConfig() const { return _islandConfig->tili(); }

// Both index and level count from 0, and anything outside the row's lists costs 0.
std::int64_t IslandConfigObject::GetBuildingPrice(std::int32_t index, std::int32_t level, bool isRepair) const {
    if (index < 0 || level < 0 || index >= _islandConfig->price_size()) return 0;
    const pb::PlanetPriceItem& item = _islandConfig->price(index);
    if (level >= item.buildingprice_size()) return 0;
    const std::int64_t price = item.buildingprice(level);
    // The repair rate is a percentage. Multiplying before dividing rounds down only once: 1999 at
    // 50 gives 99950 / 100 = 999. A level with no rate pays the full price.
    if (isRepair && level < _islandConfig->repairratelevel_size())
        return price * static_cast<std::int64_t>(_islandConfig->repairratelevel(level)) / 100;
    return price;
}

const IslandDiscountConfigObj& IslandConfigObject::GetDiscountObj() const {
    if (!_discountCfg) _discountCfg = IslandDiscountConfigObj::GetDiscountCfg(PlanetId());
    return *_discountCfg;
}

IIslandConfig::Discount IslandConfigObject::DiscountCfg() const {
    // The time check runs anew on each call, though the record behind it is kept.
    const IslandDiscountConfigObj& d = GetDiscountObj();
    return Discount{d.TimeInDiscount(), d.IsDiscountIsland, d.DiscountRate};
}

}  // namespace game::island
