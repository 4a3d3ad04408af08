#include "sdk/core/PivotraRequest.h"

#include "sdk/core/KTProtoUtils.h"

#include <algorithm>
#include <thread>
#include "sdk/core/tests/session/SessionFixture.h"

namespace pivotra::test {
namespace {

using Request = PivotraRequest<pb::LogSrvPullReq, pb::LogSrvPullRsp>;

// A request of its own against the log server's pull route, with a handler that
// accepts every decoded reply.
class RequestTest : public SessionTest {
protected:
    std::unique_ptr<Request> Make(bool cache) {
        auto r = std::make_unique<Request>("TestPull", "pull", cache);
        r->RequestParam([this](CancellationToken) -> Task<std::shared_ptr<pb::LogSrvPullReq>> {
             ++built_;
             if (failBuild_) return Task<std::shared_ptr<pb::LogSrvPullReq>>::FromException(
                 std::make_exception_ptr(std::runtime_error("cannot build")));
             return Task<std::shared_ptr<pb::LogSrvPullReq>>::FromResult(std::make_shared<pb::LogSrvPullReq>());
         })
            .ResponseParser([](std::string_view body) {
                auto m = std::make_shared<pb::LogSrvPullRsp>();
                if (!m->ParseFromArray(body.data(), static_cast<int>(body.size()))) throw std::runtime_error("bad bytes");
                return m;
            })
            .OnResponse([this](std::shared_ptr<pb::LogSrvPullRsp>) {
                ++handled_;
                return Task<bool>::FromResult(true);
            });
        return r;
    }

    Request::Result Await(Task<Request::Result> t) {
        RunFramesUntil([&] { return t.IsCompleted(); }, 50);
        return t.Result();
    }

    std::string Path() const { return logServer_->options().root + "/pull"; }

    int built_ = 0;
    int handled_ = 0;
    bool failBuild_ = false;
};

TEST_F(RequestTest, ConcurrentCallsShareOneAttemptAndCachingDecidesWhatComesNext) {
    for (bool cache : {false, true}) {
        server_->ClearRequests();
        auto request = Make(cache);
        auto a = request->GetResultAsync({});
        auto b = request->GetResultAsync({});
        auto ra = Await(a);
        auto rb = Await(b);
        EXPECT_EQ(Count("pull"), 1u) << cache;
        EXPECT_TRUE(ra.success && rb.success);
        EXPECT_EQ(ra.reply, rb.reply);

        auto c = request->GetResultAsync({});
        if (cache) {
            ASSERT_TRUE(c.IsCompleted());  // the kept success, no request
            EXPECT_EQ(c.Result().reply, ra.reply);
        }
        Await(c);
        EXPECT_EQ(Count("pull"), cache ? 1u : 2u) << cache;
    }
}

TEST_F(RequestTest, WithCachingAFailureIsReplacedByTheNextCall) {
    auto request = Make(true);
    server_->Inject("POST", Path(), devserver::Fault::Refuse());
    auto first = Await(request->GetResultAsync({}));
    EXPECT_FALSE(first.success);
    EXPECT_FALSE(first.reply);
    EXPECT_EQ(LinesContaining("TestPull response is null").size(), 1u);
    auto second = Await(request->GetResultAsync({}));
    EXPECT_TRUE(second.success);
    EXPECT_EQ(Count("pull"), 2u);
    EXPECT_EQ(LinesContaining("[TestPull] last task failed, clear and recreate it").size(), 1u);
}

TEST_F(RequestTest, ABuildFailureFailsTheCallAndTheNextCallStartsAfresh) {
    auto request = Make(true);
    failBuild_ = true;
    auto failed = request->GetResultAsync({});
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(Count("pull"), 0u);
    failBuild_ = false;
    EXPECT_TRUE(Await(request->GetResultAsync({})).success);
    EXPECT_EQ(built_, 2);
}

TEST_F(RequestTest, RepliesAreJudgedByStatusAndBody) {
    struct Case {
        const char* name;
        long status;
        std::string message;
        std::string body;
        bool decoded;
        std::string logged;
    } cases[] = {
        {"200 with a reply", 200, "OK", pb::LogSrvPullRsp().SerializeAsString() + std::string("\x0a\x00", 2), true, ""},
        {"304 with a body counts as 200", 304, "Not Modified", std::string("\x0a\x00", 2), true, ""},
        {"200 without a body", 200, "OK", "", false, "TestPull failed. status code: 200, msg: OK"},
        {"braces in the message stay as sent", 503, "Busy {0} {", "", false, "TestPull failed. status code: 503, msg: Busy {0} {"},
        {"a body that does not decode", 200, "OK", "\xff\xff", false, "bad bytes"},
    };
    for (auto& c : cases) {
        output_->Clear();
        handled_ = 0;
        auto request = Make(false);
        auto attempt = std::make_shared<TaskCompletionSource<Request::Result>>();
        KTHttpResponse response{c.status, c.message, c.body};
        Request::OnRequestFinished(attempt, request->state(), &response);
        auto task = attempt->GetTask();
        RunFramesUntil([&] { return task.IsCompleted(); }, 5);
        EXPECT_EQ(task.Result().success, c.decoded) << c.name;
        EXPECT_EQ(static_cast<bool>(task.Result().reply), c.decoded) << c.name;
        EXPECT_EQ(handled_, c.decoded ? 1 : 0) << c.name;
        if (!c.logged.empty()) {
            EXPECT_EQ(LinesContaining(c.logged).size(), 1u) << c.name;
        }
    }
}

TEST_F(SessionTest, TheHttpClientDeliversOnTheEngineThreadAndSendsWhatItWasGiven) {
    server_->Handle("POST", "/echo", [](const devserver::Request& r) { return devserver::Response::Text(200, r.body); });
    std::vector<std::string> seen;
    std::thread::id where;
    std::thread([&] {
        KTHttpClient::Post(server_->BaseUrl() + "/echo", "form", [&](const KTHttpResponse* r) {
            where = std::this_thread::get_id();
            seen.push_back(r ? std::to_string(r->statusCode) + " " + r->statusMessage + " " + r->body : "none");
        }, "multipart/form-data; boundary=x");
    }).join();
    server_->Inject("POST", "/refused", devserver::Fault::Refuse());
    KTHttpClient::Post(server_->BaseUrl() + "/refused", "again", [&](const KTHttpResponse* r) { seen.push_back(r ? "reply" : "none"); });
    engine().RunFrames(2);

    std::sort(seen.begin(), seen.end());  // the two finish in the same frame, in either order
    EXPECT_EQ(seen, (std::vector<std::string>{"200 OK form", "none"}));
    EXPECT_EQ(where, std::this_thread::get_id());
    auto sent = server_->Requests("POST", "/echo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("Content-Type"), "multipart/form-data; boundary=x");
    auto refused = server_->Requests("POST", "/refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(refused[0].Header("Expect"), "");
}

TEST_F(SessionTest, HeadAndGetAskWithoutABodyAndATimeOutFollowsTheEngineClock) {
    server_->Handle("GET", "/probe", [](const devserver::Request&) { return devserver::Response::Text(200, "pong"); });
    std::vector<std::string> seen;
    const auto record = [&](const KTHttpResponse* r) {
        seen.push_back(r ? std::to_string(r->statusCode) + " [" + r->body + "]" : "none");
    };
    KTHttpClient::Send(KTHttpMethod::Head, server_->BaseUrl() + "/probe", "ignored", record);
    engine().RunFrames(2);
    KTHttpClient::Send(KTHttpMethod::Get, server_->BaseUrl() + "/probe", "ignored", record, 5, false);
    engine().RunFrames(2);
    KTHttpClient::Send(KTHttpMethod::Head, server_->BaseUrl() + "/missing", "", record);
    engine().RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"200 []", "200 [pong]", "404 []"}));
    const auto heads = server_->Requests("HEAD", "/probe");
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].body, "") << "a body goes only with a POST";
    const auto gets = server_->Requests("GET", "/probe");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].body, "");

    // A HEAD the server never answers ends without a response at its own time-out.
    seen.clear();
    server_->Inject("HEAD", "/probe", devserver::Fault::Drop());
    KTHttpClient::Send(KTHttpMethod::Head, server_->BaseUrl() + "/probe", "", record, 2);
    RunSeconds(1.5);
    EXPECT_TRUE(seen.empty());
    RunSeconds(1);
    EXPECT_EQ(seen, std::vector<std::string>{"none"});
}

TEST(KTProtoUtils, EncodesMessagesOnlyAndMasksCredentialsAtAnyDepth) {
    EXPECT_EQ(KTProtoUtils::EncodeMessage(pb::LogSrvPullReq()), std::string());
    EXPECT_EQ(KTProtoUtils::EncodeMessage(42), std::nullopt);
    pb::LogSrvPullReq pull;
    pull.set_uid("7");
    EXPECT_EQ(KTProtoUtils::EncodeMessage(pull), pull.SerializeAsString());

    pb::LogSrvLoginReq login;
    login.set_appid("app");
    login.set_appsecret("hunter2");
    auto text = KTProtoUtils::ToLogText(login);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_NE(text.find(R"("AppSecret":"******")"), std::string::npos);
    EXPECT_NE(text.find(R"("AppID":"app")"), std::string::npos);
    EXPECT_EQ(login.appsecret(), "hunter2");  // the message itself is untouched
    EXPECT_EQ(KTProtoUtils::TypeName(login), "LogSrvLoginReq");

    EXPECT_EQ(KTProtoUtils::MaskUrl("http://h/pull?AccessToken=abc"), "http://h/pull?AccessToken=******");
    EXPECT_EQ(KTProtoUtils::MaskUrl("http://h/x?a=1&AccessToken=abc&b=2"), "http://h/x?a=1&AccessToken=******&b=2");
    EXPECT_EQ(KTProtoUtils::MaskUrl("http://h/login"), "http://h/login");
}

TEST(PivotraCoreConfigText, NeverShowsTheSecret) {
    for (std::string secret : std::vector<std::string>{"", "s", "AppSecret-with-\"quotes\"", std::string(300, 'x')}) {
        PivotraCoreConfig config{"app-9", secret};
        auto text = config.ToString();
        EXPECT_EQ(text, R"(PivotraCoreConfig:[appId:"app-9", appSecret:"******"])");
        if (!secret.empty()) {
            EXPECT_EQ(text.find(secret), std::string::npos);
        }
    }
}

TEST_F(SessionTest, ALoginReplyWithoutConstantConfigurationKeepsTheDefaultPullInterval) {
    pb::LogSrvLoginRsp rsp;
    rsp.mutable_head()->set_code(0);
    rsp.set_accesstoken("t");
    server_->Script("POST", logServer_->options().root + "/login", devserver::Response::Bytes(rsp.SerializeAsString()));
    Context().StartUp();
    RunSeconds(2);
    EXPECT_TRUE(Context().sessionMgr()->isLoggedIn());
    EXPECT_EQ(PivotraCoreConfig::pullInterval.load(), 300000);
}

TEST_F(SessionTest, AConfigurationFileThatIsNotOneFailsToLoad) {
    std::ofstream(root_ / "packed" / "PivotraCoreConfig.json") << R"({"appId": 3, "appSecret": "zzz-secret"})";
    try {
        PivotraCoreConfig::Load();
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find("zzz-secret"), std::string::npos);
    }
    std::ofstream(root_ / "packed" / "PivotraCoreConfig.json") << "[]";
    EXPECT_THROW(PivotraCoreConfig::Load(), std::runtime_error);
    std::filesystem::remove(root_ / "packed" / "PivotraCoreConfig.json");
    EXPECT_FALSE(PivotraCoreConfig::Load().has_value());
}

}  // namespace
}  // namespace pivotra::test
