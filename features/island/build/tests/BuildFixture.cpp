/*
 * Builds and dismantles the world each build test runs in. SetUp puts the fakes, texts, island and
 * purse in place before it adds the build manager, and starts counting events only after that, so
 * events raised earlier are not counted. TearDown removes the listeners first, then the managers,
 * then restores the globals.
 */
#include "features/island/build/tests/BuildFixture.h"

namespace game::island::test {

BuildTest::BuildTest() = default;

BuildTest::~BuildTest() = default;

void BuildTest::SetUp() {
    GameNetTest::SetUp();
    SignIn(700);
    UseOwnGlobals();
    savedShields_ = Global::miniShieldData;
    Global::miniShieldData = std::make_shared<MiniShieldData>();
    Services::Provide<IIslandConfigs>(configs_, this);
    Services::Provide<IStartSource>(start_, this);
    Services::Provide<IBuildHost>(host_, this);
    Services::Provide<IBuildOffers>(offers_, this);
    ServeFeatures();
    texts_["UI.upgrade.buildFailed"] = "build failed";
    texts_["UI.upgrade.buildingInfoError"] = "building info error";
    texts_["UIUpgradeWin.Assets.DisLoad"] = "not loaded";

    SetIsland({0, 0, 0, 0, 0});
    user_->Money()->set_Value(100000);
    user_->Star()->set_Value(0);

    managers_ = engine::GameObject::Create("Managers");
    managers_->AddComponent<GameStateMgr>();
    managers_->AddComponent<GameStateUtils>();
    managers_->AddComponent<TaskManager>();
    mgr_ = managers_->AddComponent<BuildMgr>();
    for (const EventName& name : kEvents) {
        // Listeners hold the counter's address, so each one is allocated on its own and stays put
        // when the vector grows.
        counters_.push_back(std::make_unique<Counter>(Counter{name, &events_}));
        EventCenter::AddListener(name, {counters_.back().get(), &Counter::On}, this);
    }
    // Build carries a ShowBuildInfo, so it needs a listener of its own beside the counters.
    EventCenter::AddListener(EventNames::Build, [this](const island::ShowBuildInfo&) { ++events_["Build"]; }, this);
}

void BuildTest::TearDown() {
    EventCenter::RemoveListenersOf(this);
    if (managers_) engine::Destroy(managers_);
    engine().RunFrame();
    RestoreGlobals();
    Global::miniShieldData = savedShields_;
    GameNetTest::TearDown();
}

// Buildings beyond the end of `hps` get 1.0: levels {3, 2, 0} with {1.0, 0.5} leave only the
// second below full.
void BuildTest::SetIsland(std::vector<int> levels, std::vector<float> hps) {
    island_->islandId = 7;
    island_->config = configs_.config;
    island_->buildingDataList.clear();
    for (std::size_t i = 0; i < levels.size(); ++i)
        island_->buildingDataList.push_back({levels[i], i < hps.size() ? hps[i] : 1.0f, 0});
}

void BuildTest::Script(std::vector<std::pair<pb::PlanetOperationRsp, std::int64_t>> replies) {
    scripted_.assign(replies.begin(), replies.end());
    api_->HandleRpc(pb::CMD_PLANET_OPERATION_REQ, [this](const devserver::GameCall& call) {
        // Once the script is used up, further operations fail with code 9.
        if (scripted_.empty()) return Reply(0, 0, {}, 9).SerializeAsString();
        auto [rsp, stamp] = scripted_.front();
        scripted_.pop_front();
        if (stamp) call.replyTime = stamp;
        return rsp.SerializeAsString();
    });
}

void BuildTest::RunUntilIdle(double maxSeconds) {
    // Reaching the limit is no failure here; a test must check IsRequesting() itself if that
    // matters.
    for (double t = 0; t < maxSeconds && mgr_->IsRequesting(); t += 0.1) engine().RunFor(0.1);
    engine().RunFrames(3);
}

}  // namespace game::island::test
