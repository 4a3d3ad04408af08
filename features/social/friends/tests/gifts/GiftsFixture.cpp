// Out of line: the tables' generated header stays out of the fixture's users.

#include "features/social/friends/tests/gifts/GiftsFixture.h"

#include "core/tests/ClientSetting.h"

namespace game::test {

void GiftsTest::SetConfig(const std::string& key, const std::string& value) { SetClientSetting(key, value); }

}  // namespace game::test
