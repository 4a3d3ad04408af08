// The activity centre's fixture, compiled once for the test binaries that use it.

#include "features/activity/tests/ActivityFixture.h"

#include "interface.pb.h"

namespace game::test {

// Sets up the activity centre for a test and lets the test move time, serve rows and read back
// what happened. A RowSpec becomes either a protobuf row for direct use or JSON for the devserver;
// ServeRows posts the latter, and Load then has the centre fetch it. SetUp fixes the clock before
// the day keeper starts and adds its listeners after the managers, while TearDown removes the
// listeners first, so destroying the managers adds nothing to the records.
pb::ActData MakeRow(const RowSpec& s) {
    pb::ActData row;
    row.set_id(s.id);
    row.set_location(s.location);
    row.set_status(static_cast<pb::ActivityStatus>(s.status));
    row.set_starttime(s.startTime);
    row.set_endtime(s.endTime);
    row.set_needshowremaintime(s.needShowRemainTime);
    row.set_stay(s.stay);
    row.set_done(s.done);
    row.set_unlockplanet(s.unlockPlanet);
    row.set_closeplanet(s.closePlanet);
    row.set_priority(s.priority);
    row.set_redstatus(s.redStatus);
    row.set_operate(static_cast<pb::ActivityOperationType>(s.operate));
    row.set_jumportext(s.jumpOrText);
    row.set_content(s.content);
    return row;
}

// Times travel as strings. The planet range, operation, jump text and content are left out, so
// setting them in a spec changes MakeRow's row but not what ServeRows posts.
nlohmann::json RowJson(const RowSpec& s) {
    return {{"id", s.id},           {"location", s.location},
            {"status", s.status},   {"startTime", std::to_string(s.startTime)},
            {"endTime", std::to_string(s.endTime)}, {"needShowRemainTime", s.needShowRemainTime},
            {"stay", s.stay},       {"done", s.done},
            {"priority", s.priority}, {"redStatus", s.redStatus}};
}

ActivityTest::ActivityTest() = default;
ActivityTest::~ActivityTest() = default;

void ActivityTest::SetUp() {
    GameNetTest::SetUp();
    SignIn(501);
    UseOwnGlobals();
    island_->islandId = 5;
    Global::gameStatus = GameStatus::Playing;
    ServeFeatures();
    Services::Provide<IFucUnlock>(gate_, this);
    // The clock counts microseconds, and it has to stand at kStart before NewDays::init starts the
    // day keeper.
    engine().virtualClock()->SetUtcNowMicros(kStart * 1'000'000);
    Config::TimeZone = 8;
    user_->set_LoginTimeStamp(kStart);
    NewDays::init();
    managers_ = engine::GameObject::Create("GameController");
    managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<GameStateUtils>();
    managers_->AddComponent<TaskManager>();
    mgr_ = managers_->AddComponent<activity::ActivityCenterMgr>();
    // These two events carry an id that OnEvent does not take, hence the lambda. Both also get a
    // recording listener below, so one event raises events_ and adds to the log.
    for (const TypedEventName<std::string>& name : {EventNames::RefreshActivityStatus, EventNames::RefreshActivityNotice})
        EventCenter::AddListener(name, [this](const std::string&) { OnEvent(); }, this);
    for (const EventName& name : {EventNames::UpdateNoticeNum, EventNames::ActivityDataReady})
        EventCenter::AddListener(name, {this, &ActivityTest::OnEvent}, this);
    EventCenter::AddListener(EventNames::RefreshActivityStatus, {this, &ActivityTest::OnStatus}, this);
    EventCenter::AddListener(EventNames::RefreshActivityNotice, {this, &ActivityTest::OnNoticeEvent}, this);
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &ActivityTest::OnReady}, this);
}

void ActivityTest::TearDown() {
    EventCenter::RemoveListenersOf(this);
    // The frame that follows completes the destruction, while the test's globals are still in
    // place.
    engine::Destroy(managers_);
    engine().RunFrame();
    RestoreGlobals();
    GameNetTest::TearDown();
}

// Moves the device clock on; passing the server's midnight starts the next game day.
void ActivityTest::Advance(std::int64_t seconds) {
    const std::int64_t target = NewDays::LocalTimeStamp() + seconds;
    // A target exactly on midnight counts as passed. Over two midnights NewDay runs twice, with
    // the clock set to the midnight in question both times; the loop relies on NewDay to move the
    // refresh time on.
    while (NewDays::timeStampRefresh() <= target) {
        engine().virtualClock()->SetUtcNowMicros(NewDays::timeStampRefresh() * 1'000'000);
        NewDays::NewDay();
    }
    engine().virtualClock()->SetUtcNowMicros(target * 1'000'000);
}

std::vector<nlohmann::json> ActivityTest::DevCallsOf(const std::string& feature, int cmd) {
    std::vector<nlohmann::json> out;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/" + feature + "/calls")))
        if (call.value("cmd", 0) == cmd) out.push_back(call);
    return out;
}

std::vector<int> ActivityTest::DevCallCmds(const std::string& feature) {
    std::vector<int> cmds;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/" + feature + "/calls")))
        cmds.push_back(call.value("cmd", 0));
    return cmds;
}

void ActivityTest::ServeRows(const std::vector<RowSpec>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const RowSpec& row : rows) list.push_back(RowJson(row));
    // A fatal assertion in a helper returns from the helper alone; the test itself goes on.
    ASSERT_EQ(PostDev("/dev/activity/list", list.dump()), 200);
}

// The list request as the game controller starts it, run until it has ended.
void ActivityTest::Load() {
    engine::RoutineHandle run = CoroutineProxy::Start(activity::ActivityCenterMgr::RequestData());
    RunUntil([&] { return !run.IsRunning(); });
}

void ActivityTest::OnEvent() { ++events_; }
void ActivityTest::OnStatus(const std::string& id) {
    statusEvents_.push_back(id);
    log_.push_back("status:" + id);
}
void ActivityTest::OnNoticeEvent(const std::string& id) { log_.push_back("notice:" + id); }
void ActivityTest::OnReady() { ++ready_; }

}  // namespace game::test
