// The request layer's fixture, compiled once for the test binaries that use it.

#include "net/tests/NetFixture.h"

#include <utility>

#include <curl/curl.h>

#include "cmd.pb.h"
#include "interface.pb.h"

namespace game::test {

// Gives each test its own game server on loopback and takes it down afterwards. SetUp resets the
// shared fakes, starts the server, ties it to the engine's clock and frames, and installs answers
// that read user_, island_ and baseUrl_ whenever they are asked. A test can therefore change those
// members later, as SignIn does, without installing anything again. API call reports land in
// reports_ and download reports are dropped. PostDev and GetDev reach the server's control paths
// through a curl handle of their own.
void RecordingShortConn::ReportCNDDownloadSuccess(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                                                  std::int32_t) {}
void RecordingShortConn::ReportCNDDownloadFail(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                                               const std::string&) {}
void RecordingShortConn::ReportAPICallSuccess(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                                              std::int32_t retried) {
    out_.push_back("success/" + std::to_string(retried));
}
// The retry count is the third argument here but the last in ReportAPICallSuccess, whose third is
// also an int32, so mixing them up would still compile. A call that fails after one retry records
// "fail/1".
void RecordingShortConn::ReportAPICallFail(const std::string&, std::int64_t, std::int32_t retried, std::int64_t,
                                           const std::string&) {
    out_.push_back("fail/" + std::to_string(retried));
}

// The handler keeps the pointer, so the counter must outlive the calls the server answers with it.
void NetTest::AnswerFrameUse(int code, int* applied) {
    api_->HandleRpc(pb::CMD_AVATAR_FRAME_USE_REQ, [code, applied](const devserver::GameCall&) {
        if (applied) ++*applied;
        pb::AvatarFrameUseRsp rsp;
        if (code != 0) {
            rsp.mutable_head()->set_code(code);
        } else {
            // Touching the head makes it present, so a success still carries an empty head instead
            // of serialising to no bytes at all.
            rsp.mutable_head();
        }
        return rsp.SerializeAsString();
    });
}

NetTest::NetTest() = default;
NetTest::~NetTest() = default;

void NetTest::SetUp() {
    ServicesTest::SetUp();
    test::ResetCoreFakes();
    // Set before the API's options copy it below, so that client and server work with the same
    // key.
    NetSettings::SymKey = kTestSymKey;
    devserver::Server::Options serverOptions;
    // Server delays run on the engine's virtual clock, so the engine has to outlive the server.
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
    PivotraNetworkReporter::Instance().SetNetStat(std::make_shared<RecordingShortConn>(reports_), nullptr);
}

// Undoes SetUp from the outside in: the settler goes before the server it was made from, and the
// fakes, whose answers capture this fixture, go before the base class is torn down.
void NetTest::TearDown() {
    engine().RemoveSettler(settler_);
    server_->Stop();
    test::ResetCoreFakes();
    ServicesTest::TearDown();
}

// The devserver's own control paths ("/dev/..."), waited for on the frames.
namespace {

struct DevReply {
    long status = 0;
    std::string body;
};

// curl may deliver a body in several pieces without a terminating zero, hence the append by
// length. Returning any other count would abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Outside the game's transfers: its own handle, performed to the end on this thread
// while the server answers on its own.
DevReply DevCall(const std::string& url, const char* method, const std::string* body) {
    DevReply reply;
    CURL* easy = curl_easy_init();
    if (!easy) return reply;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ten real seconds, since curl knows nothing of the virtual clock.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply.body);
    if (body) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy these bytes, so the body must live until the transfer ends. The
        // explicit size below lets it hold zero bytes or be empty.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method);
    const CURLcode code = curl_easy_perform(easy);
    // An HTTP error such as 400 still counts as CURLE_OK and yields its status; a failed transfer
    // leaves 0.
    if (code == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(easy);
    EXPECT_EQ(code, CURLE_OK) << method << " " << url << ": " << curl_easy_strerror(code);
    return reply;
}

}  // namespace

long NetTest::PostDev(const std::string& path, const std::string& body) {
    return DevCall(server_->BaseUrl() + path, "POST", &body).status;
}

std::string NetTest::GetDev(const std::string& path) { return DevCall(server_->BaseUrl() + path, "GET", nullptr).body; }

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
