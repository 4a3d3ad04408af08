#pragma once
// Set-up for the request layer's tests: a fresh engine on the virtual clock, a devserver
// with the game API on loopback whose settle runs before every frame (a reply is there
// at the next frame, time-outs are whole frame counts), the request settings back at
// their defaults, and the neighbouring services recorded.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/UserId.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/TestTexts.h"
#include "core/IslandData.h"
#include "core/NetUtils.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "net/HTTPOperation.h"
#include "net/NetSettings.h"
#include "net/PivotraNetworkReporter.h"
#include "net/WebRequest.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace game::test {

// The login key of the tests, so that signature vectors do not depend on the build's.
inline constexpr const char* kTestSymKey = "00112233445566778899aabbccddeeff";

// The short-connection statistics as "success/<retries>" and "fail/<retries>".
class RecordingShortConn : public INetStat4ShortConn {
public:
    explicit RecordingShortConn(std::vector<std::string>& out) : out_(out) {}
    void ReportCNDDownloadSuccess(const std::string&, std::int64_t, std::int32_t, std::int64_t, std::int32_t) override;
    void ReportCNDDownloadFail(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                               const std::string&) override;
    void ReportAPICallSuccess(const std::string&, std::int64_t, std::int32_t, std::int64_t,
                              std::int32_t retried) override;
    void ReportAPICallFail(const std::string&, std::int64_t, std::int32_t retried, std::int64_t,
                           const std::string&) override;

private:
    std::vector<std::string>& out_;
};

class NetTest : public ServicesTest {
protected:
    NetTest();
    ~NetTest() override;
    void SetUp() override;
    void TearDown() override;

    // Requests from here on go to a loopback port where nothing listens: refused before
    // anything is sent.
    void Unreachable() { baseUrl_ = "http://127.0.0.1:1/"; }

    // Polls the operation once per frame, from the next one on (as a routine awaiting
    // it does), until it has finished; the frames run.
    template <class Op>
    int Finish(Op& operation, int maxFrames = 3000) {
        int frames = 0;
        do {
            engine().RunFrame();
            if (++frames >= maxFrames) {
                ADD_FAILURE() << "the operation did not finish";
                break;
            }
        } while (operation.Poll());
        return frames;
    }

    // The devserver's own control paths ("/dev/..."). Each blocks until answered and
    // runs no frame: setting or reading the server's state never moves the game on, so a
    // test's frames do not depend on how fast loopback answered.
    long PostDev(const std::string& path, const std::string& body);
    std::string GetDev(const std::string& path);

    // A signed-in player whose session the server knows.
    void SignIn(UserId uid = 1234, std::string secret = "0123456789abcdefFEDCBA");

    // The server answers the avatar-frame call (the tests' plain remote call) with the
    // given code; each call it applies adds one to *applied when given.
    void AnswerFrameUse(int code = 0, int* applied = nullptr);

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    std::string baseUrl_;
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::GameApi> api_;
    int settler_ = 0;
    test::LanguageEntries texts_;
    // Tips shown through the core's tip service, as the request layer shows them.
    std::vector<std::string> serviceTips_;
    std::vector<std::string> reports_;
};

}  // namespace game::test
