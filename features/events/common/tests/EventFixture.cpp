// The timed events' fixture, compiled once for the test binaries that use it.

#include "features/events/common/tests/EventFixture.h"

namespace game::test {

EventTest::EventTest() = default;
EventTest::~EventTest() = default;

void EventTest::SetUp() {
    ActivityTest::SetUp();
    EventDispatch::Provide(&dispatchOwner_);
}
void EventTest::TearDown() {
    Services::RemoveAllFor(&dispatchOwner_);
    ActivityTest::TearDown();
}

// The list holds the event's row (active, at the main screen's top left unless told),
// and the centre has loaded it.
void EventTest::ListEvent(const std::string& id, int jumpType, std::int64_t end, const std::string& location) {
    nlohmann::json row = RowJson({.id = id, .location = location, .endTime = end});
    if (jumpType) {
        row["operate"] = 1;
        row["jumpOrText"] = std::to_string(jumpType);
    }
    ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
    Load();
}

}  // namespace game::test
