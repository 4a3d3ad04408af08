#pragma once
// The activity centre on the virtual clock: a devserver with every feature's handlers on
// loopback, a signed-in player on island 5, the day keeper started at a fixed device
// time, a feature gate the test sets, and the registry on a manager object. Records the
// activity events raised.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/IFucUnlock.h"
#include "assets/tests/GameNetFixture.h"
#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "interface.pb.h"
#include "net/WebRequest.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

class TestGate final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view id, bool) override { return locked.count(std::string(id)) == 0; }
    std::set<std::string> locked;
};

// One row of the server's list.
struct RowSpec {
    std::string id;
    std::string location = "2";
    int status = 3;  // Active
    std::int64_t startTime = -10;
    std::int64_t endTime = 3600;
    int needShowRemainTime = 1;
    int stay = 0;
    int done = 0;
    int unlockPlanet = 0;
    int closePlanet = 0;
    int priority = 0;
    int redStatus = 0;
    int operate = 0;
    std::string jumpOrText = "";
    std::string content = "";
};

inline pb::ActData MakeRow(const RowSpec& s) {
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

inline nlohmann::json RowJson(const RowSpec& s) {
    return {{"id", s.id},           {"location", s.location},
            {"status", s.status},   {"startTime", std::to_string(s.startTime)},
            {"endTime", std::to_string(s.endTime)}, {"needShowRemainTime", s.needShowRemainTime},
            {"stay", s.stay},       {"done", s.done},
            {"priority", s.priority}, {"redStatus", s.redStatus}};
}

class ActivityTest : public GameNetTest {
protected:
    // 2026-03-05 10:00:00 UTC: a morning of the server's day (UTC+8).
    static constexpr std::int64_t kStart = 1772704800;

    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(501);
        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        Global::userData = user_;
        Global::islandData = island_;
        island_->islandId = 5;
        Global::gameStatus = GameStatus::Playing;
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        Services::Provide<IFucUnlock>(gate_, this);
        engine().virtualClock()->SetUtcNowMicros(kStart * 1'000'000);
        Config::TimeZone = 8;
        user_->set_LoginTimeStamp(kStart);
        NewDays::init();
        managers_ = engine::GameObject::Create("GameController");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        managers_->AddComponent<TaskManager>();
        mgr_ = managers_->AddComponent<activity::ActivityCenterMgr>();
        for (const EventName& name : {EventNames::RefreshActivityStatus, EventNames::RefreshActivityNotice,
                                      EventNames::UpdateNoticeNum, EventNames::ActivityDataReady})
            EventCenter::AddListener(name, EventCenter::Listener(this, &ActivityTest::OnEvent), this);
        EventCenter::AddListener(EventNames::RefreshActivityStatus,
                                 EventCenter::Listener(this, &ActivityTest::OnStatus), this);
        EventCenter::AddListener(EventNames::RefreshActivityNotice,
                                 EventCenter::Listener(this, &ActivityTest::OnNoticeEvent), this);
        EventCenter::AddListener(EventNames::ActivityDataReady, EventCenter::Listener(this, &ActivityTest::OnReady),
                                 this);
    }

    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        engine::Destroy(managers_);
        engine().RunFrame();
        NewDays::Reset();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        GameNetTest::TearDown();
    }

    // Moves the device clock on; passing the server's midnight starts the next game day.
    void Advance(std::int64_t seconds) {
        const std::int64_t target = NewDays::LocalTimeStamp() + seconds;
        while (NewDays::timeStampRefresh() <= target) {
            engine().virtualClock()->SetUtcNowMicros(NewDays::timeStampRefresh() * 1'000'000);
            NewDays::NewDay();
        }
        engine().virtualClock()->SetUtcNowMicros(target * 1'000'000);
    }

    template <class P>
    void RunUntil(P done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }

    void ServeRows(const std::vector<RowSpec>& rows) {
        nlohmann::json list = nlohmann::json::array();
        for (const RowSpec& row : rows) list.push_back(RowJson(row));
        ASSERT_EQ(PostDev("/dev/activity/list", list.dump()), 200);
    }

    // The list request as the game controller starts it, run until it has ended.
    void Load() {
        engine::RoutineHandle run = CoroutineProxy::Start(activity::ActivityCenterMgr::RequestData());
        RunUntil([&] { return !run.IsRunning(); });
    }

    void OnEvent(const std::any&) { ++events_; }
    void OnStatus(const std::any& id) {
        const auto* text = std::any_cast<std::string>(&id);
        statusEvents_.push_back(text ? *text : "");
        log_.push_back("status:" + (text ? *text : std::string()));
    }
    void OnNoticeEvent(const std::any& id) {
        const auto* text = std::any_cast<std::string>(&id);
        log_.push_back("notice:" + (text ? *text : std::string()));
    }
    void OnReady(const std::any&) { ++ready_; }

    std::shared_ptr<TestGate> gate_ = std::make_shared<TestGate>();
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    engine::GameObject* managers_ = nullptr;
    activity::ActivityCenterMgr* mgr_ = nullptr;
    int events_ = 0;
    int ready_ = 0;
    std::vector<std::string> statusEvents_;
    std::vector<std::string> log_;
};

}  // namespace game::test
