// Out of line: the tables' generated header stays out of the fixture's users.

#include "features/social/friends/tests/gifts/GiftsFixture.h"

#include "core/DynamicConfig.h"
#include "table.pb.h"

namespace game::test {

void GiftsTest::SetConfig(const std::string& key, const std::string& value) {
    pb::ClientGeneralConfigAry table;
    pb::ClientGeneralConfig* row = table.add_ary();
    row->set_key(key);
    row->set_value(value);
    DynamicConfig::StoreRows(table);
}

}  // namespace game::test
