// The request layer's fixture, compiled once for the test binaries that use it.

#include "net/tests/NetFixture.h"

#include <utility>

namespace game::test {

void RecordingShortConn::ReportCNDDownloadSuccess(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                                                  std::int32_t) {}
void RecordingShortConn::ReportCNDDownloadFail(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                                               const std::string&) {}
void RecordingShortConn::ReportAPICallSuccess(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                                              std::int32_t retried) {
    out_.push_back("success/" + std::to_string(retried));
}
void RecordingShortConn::ReportAPICallFail(const std::string&, std::int64_t, std::int32_t retried, std::int64_t,
                                           const std::string&) {
    out_.push_back("fail/" + std::to_string(retried));
}

NetTest::NetTest() = default;
NetTest::~NetTest() = default;

void NetTest::SetUp() {
    ServicesTest::SetUp();
    test::ResetCoreFakes();
    NetSettings::SymKey = kTestSymKey;
    devserver::Server::Options serverOptions;
    serverOptions.clock = &engine().clock();
    server_ = std::make_unique<devserver::Server>(serverOptions);
    devserver::GameApi::Options apiOptions;
    apiOptions.symKey = NetSettings::SymKey;
    api_ = std::make_unique<devserver::GameApi>(*server_, apiOptions);
    server_->Start();
    settler_ = engine().AddSettler(server_->Settler([] { return WebRequest::InFlight(); }));
    baseUrl_ = api_->BaseUrl(server_->BaseUrl());
    test::CoreAnswers context;
    context.userData = [this] { return user_; };
    context.islandData = [this] { return island_; };
    context.Version = [] { return std::string("1.2.3"); };
    context.CgiBaseUrl = [this] { return baseUrl_; };
    context.Channel = [] { return std::string("google"); };
    context.ShowTopTip = [this](const std::string& message, float) { serviceTips_.push_back(message); };
    test::InstallCoreFakes(std::move(context));
    test::SetServerLanguageKey("en");
    PivotraNetworkReporter::Reset();
    PivotraNetworkReporter::Instance().SetNetStat(std::make_shared<RecordingShortConn>(reports_), nullptr);
}

void NetTest::TearDown() {
    engine().RemoveSettler(settler_);
    server_->Stop();
    NetSettings::Reset();
    test::ResetCoreFakes();
    ServicesTest::TearDown();
}

// The devserver's own control paths ("/dev/..."), waited for on the frames.
long NetTest::PostDev(const std::string& path, const std::string& body) {
    WebRequest request(server_->BaseUrl() + path, "POST");
    request.set_uploadData(body);
    request.SendWebRequest();
    for (int i = 0; i < 600 && !request.isDone(); ++i) engine().RunFrame();
    EXPECT_TRUE(request.isDone()) << path;
    return request.responseCode();
}
std::string NetTest::GetDev(const std::string& path) {
    WebRequest request(server_->BaseUrl() + path, "GET");
    request.SendWebRequest();
    for (int i = 0; i < 600 && !request.isDone(); ++i) engine().RunFrame();
    return request.text();
}

// A signed-in player whose session the server knows.
void NetTest::SignIn(UserId uid, std::string secret) {
    user_->uid = uid;
    user_->mtkey = "mt-" + std::to_string(uid);
    user_->skey = "sk-" + std::to_string(uid);
    user_->cryptKey = secret;
    user_->deviceToken = "device-token-1";
    user_->SetCountry("DE");
    user_->Star()->set_Value(42);
    island_->islandId = 7;
    api_->AddSession(uid, std::move(secret));
}

}  // namespace game::test
