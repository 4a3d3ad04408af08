#pragma once
// The activity centre on the virtual clock: a devserver with every feature's handlers on
// loopback, a signed-in player on island 5, the day keeper started at a fixed device
// time, a feature gate the test sets, and the registry on a manager object. Records the
// activity events raised.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/IFucUnlock.h"
#include "assets/tests/FeatureNetFixture.h"
#include "core/CdnFetch.h"
#include "core/Config.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "net/WebRequest.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "tools/tablegen/PublishTables.h"

namespace pb {
class ActData;
}  // namespace pb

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

pb::ActData MakeRow(const RowSpec& s);
nlohmann::json RowJson(const RowSpec& s);

class ActivityTest : public game::test::FeatureNetTest {
protected:
    // 2026-03-05 10:00:00 UTC: a morning of the server's day (UTC+8).
    static constexpr std::int64_t kStart = 1772704800;

    ActivityTest();
    ~ActivityTest() override;
    void SetUp() override;
    void TearDown() override;

    // Moves the device clock on; passing the server's midnight starts the next game day.
    void Advance(std::int64_t seconds);

    template <class P>
    void RunUntil(P done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }

    void ServeRows(const std::vector<RowSpec>& rows);

    // The configuration centre's CDN on the game server: its record files below
    // `folder`/configcdn (the persistent data below `folder`/data), its fetches settled
    // before every frame. StopConfigCdn settles what is in flight and stops settling.
    void ServeConfigCdn(const std::filesystem::path& folder) {
        ConfigCenterMgr::ResetKeys();
        std::filesystem::create_directories(folder / "configcdn");
        std::filesystem::create_directories(folder / "data");
        engine::Application::set_persistentDataPath((folder / "data").string());
        configCdn_ = std::make_unique<devserver::ConfigCdn>(
            *server_, devserver::ConfigCdn::Options{.folder = (folder / "configcdn").string()});
        fetchSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
        detail::Fakes().answers.ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); };
    }
    void StopConfigCdn() {
        server_->Settle([] { return CdnFetch::InFlight(); });
        engine().RemoveSettler(fetchSettler_);
    }
    // Publishes the tables (file name to JSON rows) as one new server record, which
    // `centre` loads.
    void PublishConfigTables(ConfigCenterMgr& centre, const std::map<std::string, nlohmann::json>& tables) {
        const std::string name = tablegen::PublishTables(*configCdn_, tables);
        auto handle = centre.StartRoutine(centre.InitAndPreLoad(name, {}));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    // The list request as the game controller starts it, run until it has ended.
    void Load();

    // The calls the devserver's `feature` handlers took, as they record them
    // ("/dev/<feature>/calls"), in order: those of command `cmd`; the commands alone.
    std::vector<nlohmann::json> DevCallsOf(const std::string& feature, int cmd);
    std::vector<int> DevCallCmds(const std::string& feature);

    void OnEvent();
    void OnStatus(const std::string& id);
    void OnNoticeEvent(const std::string& id);
    void OnReady();

    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    int fetchSettler_ = 0;
    std::shared_ptr<TestGate> gate_ = std::make_shared<TestGate>();
    engine::GameObject* managers_ = nullptr;
    activity::ActivityCenterMgr* mgr_ = nullptr;
    int events_ = 0;
    int ready_ = 0;
    std::vector<std::string> statusEvents_;
    std::vector<std::string> log_;
};

}  // namespace game::test
