/*
 * Builds and takes down the world a game test runs in: a loopback devserver on the engine's clock,
 * a symmetric key shared by both sides, and the client's global settings pointed at that server.
 * The server starts before its address is read, and tear-down lets outstanding requests settle
 * before the server stops. On top of that, a test can register a session directly or run the real
 * login step against the recording host.
 */
#include "client/tests/game/GameFixture.h"

#include "engine/GameObject.h"

namespace game::test {

namespace {

struct LoginStepRunner : engine::Component {};

}  // namespace

RecordingHost::RecordingHost() = default;
RecordingHost::~RecordingHost() = default;

std::unique_ptr<pb::AccountLoginReq> RecordingHost::CreateBaseLoginReq() {
    if (!hasPlatform) return nullptr;
    auto req = std::make_unique<pb::AccountLoginReq>();
    req->set_logintype(pb::LoginTypeGuest);
    return req;
}

GameTest::GameTest() = default;
GameTest::~GameTest() = default;

void GameTest::SetUp() {
    EngineTest::SetUp();
    fs::create_directories(root_ / "data");
    engine::Application::set_persistentDataPath((root_ / "data").string());
    ResetProcessState();

    devserver::Server::Options options;
    options.clock = &engine().clock();
    server_ = std::make_unique<devserver::Server>(options);
    api_ = std::make_unique<devserver::GameApi>(*server_, devserver::GameApi::Options{.symKey = kTestSymKey});
    login_ = std::make_unique<devserver::AccountLogin>(*api_, devserver::AccountLogin::Options{});
    server_->Start();
    // Counts plain requests and CDN fetches together, so a frame waits for either kind.
    settler_ = engine().AddSettler(server_->Settler([] { return WebRequest::InFlight() + CdnFetch::InFlight(); }));

    NetSettings::SymKey = kTestSymKey;
    Global::CgiBaseUrl = api_->BaseUrl(server_->BaseUrl());
    InstallStartupContext();
}

void GameTest::TearDown() {
    server_->Settle([] { return WebRequest::InFlight() + CdnFetch::InFlight(); });
    engine().RemoveSettler(settler_);
    server_->Stop();
    ResetProcessState();
    // Reverse order of creation: the login was built on the API, and the API on the server.
    login_.reset();
    api_.reset();
    server_.reset();
    EngineTest::TearDown();
}

void GameTest::ResetProcessState() { ResetUiLayerState(); }

void GameTest::SignIn() {
    Global::userData->uid = 10001;
    Global::userData->cryptKey = "0123456789abcdef0123456789abcdef";
    api_->AddSession(10001, Global::userData->cryptKey);
}

void GameTest::RunLoginServerStep() {
    auto* go = engine::GameObject::Create("LoginMgr");
    auto* component = go->AddComponent<LoginStepRunner>();
    // The step is a local that the routine works on, so the routine is run to its end before this
    // function returns.
    LoginServerStep step(host_);
    engine::RoutineHandle handle = component->StartRoutine(step.LoginServer());
    RunUntil([&] { return !handle.IsRunning(); });
    engine::Destroy(go);
    engine().RunFrame();
}

}  // namespace game::test
