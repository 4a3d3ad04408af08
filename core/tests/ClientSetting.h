#pragma once
// One client setting of the dynamic configuration, as the server's table would set it.

#include <string>

#include "core/DynamicConfig.h"
#include "table.pb.h"

namespace game::test {

inline void SetClientSetting(const std::string& key, const std::string& value) {
    pb::ClientGeneralConfigAry table;
    pb::ClientGeneralConfig* row = table.add_ary();
    row->set_key(key);
    row->set_value(value);
    DynamicConfig::StoreRows(table);
}

}  // namespace game::test
