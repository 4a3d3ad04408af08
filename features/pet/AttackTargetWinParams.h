#pragma once
// What the skill bar hands the attack's target panel when it shows it again after a
// quick purchase: the attack's targets and the one on show. The attack opens the panel
// by its id with this record.

#include <memory>

namespace game {

class AttackInfoData;
class InteractTargetDataBase;

struct AttackTargetWinParams {
    float delay = 0;
    std::shared_ptr<AttackInfoData> infoData;
    std::shared_ptr<InteractTargetDataBase> showTarget;
};

}  // namespace game
