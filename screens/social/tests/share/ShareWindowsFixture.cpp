// The switch rows of the share windows' tests, kept here so that one file alone pays
// for the table messages' header.

#include "screens/social/tests/share/ShareWindowsFixture.h"

#include "table.pb.h"

namespace game::test {

void ShareWindowsTest::SetRows(std::initializer_list<std::tuple<const char*, const char*, int, int>> rows) {
    pb::ShareSwitchConfigAry table;
    for (const auto& [type, way, mainType, defaultSelect] : rows) {
        auto* row = table.add_ary();
        row->set_type(type);
        row->set_way(way);
        row->set_maintype(mainType);
        row->set_defaultselect(defaultSelect);
    }
    platform_->ApplyShareSwitchConfig(table);
}

}  // namespace game::test
