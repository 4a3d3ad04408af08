#pragma once
// One building the starfish repairs: where it stands on the island, its health before
// and after and, from a feed reply, its level after. Made from a feed reply's entry, a
// JSON repair map's entry, or an attack result's values.

#include <cstdint>

#include "core/JsonUtils.h"

namespace pb {
class PetRecoveryBuild;
}

namespace game::pet {

class StarFishRepair {
public:
    // A feed reply's entry: `buildNo` counts from 1.
    explicit StarFishRepair(const pb::PetRecoveryBuild& build);
    // A JSON repair map's entry under the decimal key `index` (a building number from
    // 1): [health before, health after]. A malformed entry leaves both healths at 0.
    StarFishRepair(int index, const Json& json);
    // `index` already counts from 0.
    StarFishRepair(int index, float from, float to);

    int Index() const { return _index; }
    float HpFrom() const { return _hpFrom; }
    float HpTo() const { return _hpTo; }
    // 0 when the source gives no level.
    int LevelTo() const { return _levelTo; }

private:
    int _index = 0;
    float _hpFrom = 0;
    float _hpTo = 0;
    int _levelTo = 0;
};

}  // namespace game::pet
