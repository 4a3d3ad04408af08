// Out of line so that the tests that set texts do not parse the tables' schema.

#include "core/tests/TestTexts.h"

#include "table.pb.h"

namespace game::test {

void SetServerLanguageKey(const std::string& serverKey) {
    pb::I18NLocalV2SwitchConfigAry list;
    pb::I18NLocalV2SwitchConfig* entry = list.add_ary();
    entry->set_supportlan(LanguageController::Instance()->CurrentLanguage());
    entry->set_serverkey(serverKey);
    entry->set_switch_(1);
    LanguageController::Instance()->ParseConfig(list.ary());
}

}  // namespace game::test
