#include "features/pet/StarFishRepair.h"

#include <string>

#include <nlohmann/json.hpp>

#include "interface.pb.h"

namespace game::pet {

StarFishRepair::StarFishRepair(const pb::PetRecoveryBuild& build)
    : _index(static_cast<int>(build.buildno()) - 1),
      _hpFrom(build.buildprehp()),
      _hpTo(static_cast<float>(build.buildhp())),
      _levelTo(static_cast<int>(build.buildlv())) {}

StarFishRepair::StarFishRepair(int index, const Json& json) : _index(index - 1) {
    const std::string key = std::to_string(index);
    if (!json.is_object() || !json.contains(key)) return;
    const Json& pair = json[key];
    if (!pair.is_array() || pair.size() < 2 || !pair[0].is_number() || !pair[1].is_number()) return;
    _hpFrom = pair[0].get<float>();
    _hpTo = pair[1].get<float>();
}

StarFishRepair::StarFishRepair(int index, float from, float to) : _index(index), _hpFrom(from), _hpTo(to) {}

}  // namespace game::pet
