#pragma once
// A login reply's push switches from rows of (id, start, end, on).

#include <initializer_list>
#include <tuple>

#include "interface.pb.h"

namespace game::test {

inline pb::PushSwitchInfo PushSwitches(std::initializer_list<std::tuple<int, const char*, const char*, bool>> list) {
    pb::PushSwitchInfo info;
    for (const auto& [id, start, end, on] : list) {
        pb::PushSwitchState* state = info.add_switch_();
        state->mutable_cfg()->set_id(id);
        state->mutable_cfg()->set_starttime(start);
        state->mutable_cfg()->set_endtime(end);
        state->set_ison(on);
    }
    return info;
}

}  // namespace game::test
