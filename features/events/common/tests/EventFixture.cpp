// The timed events' fixture, compiled once for the test binaries that use it.

#include "features/events/common/tests/EventFixture.h"

#include "assets/TopTip.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/LanguageController.h"

namespace game::test {

EventTest::EventTest() = default;
EventTest::~EventTest() = default;

void EventTest::SetUp() {
    ActivityTest::SetUp();
    EventDispatch::Provide(&dispatchOwner_);
}
void EventTest::TearDown() {
    // The CDN's last fetches land before the listeners they may reach go.
    if (configDir_) StopConfigCdn();
    // What the test registered as itself (listeners, a provided loading cover) goes first.
    EventCenter::RemoveListenersOf(this);
    Services::RemoveAllFor(this);
    Services::RemoveAllFor(&dispatchOwner_);
    ActivityTest::TearDown();
    if (configDir_) ConfigCenterMgr::ResetKeys();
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

void EventTest::Run(engine::Routine routine, int maxFrames) {
    engine::RoutineHandle run = CoroutineProxy::Start(std::move(routine));
    RunUntil([&] { return !run.IsRunning(); }, maxFrames);
}

bool EventTest::TipShown(const std::string& text) {
    for (const ShownTip& tip : TopTip::ShownLog())
        if (tip.message == text) return true;
    return false;
}

void EventTest::SetTexts(std::initializer_list<const char*> keys) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (const char* key : keys) texts[key] = key;
}

int EventTest::OpenAttempts(const std::string& winName) const {
    int n = 0;
    for (const std::string& line : errors_)
        if (line.find("Load win resource fail with id = " + winName + ",") != std::string::npos) ++n;
    return n;
}

void EventTest::ServeConfigCdn(std::string_view name) {
    configDir_ = std::make_unique<engine::test::TempDir>(name);
    ActivityTest::ServeConfigCdn(configDir_->path());
}

}  // namespace game::test
