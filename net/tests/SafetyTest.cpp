// Credentials never reach a log line, whichever road the line takes.

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "core/WWWForm.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/tests/LogReadings.h"
#include "net/tests/NetFixture.h"

namespace game::test {
namespace {

using devserver::Fault;
using devserver::GameCall;

// Plants recognisable secrets in the player record, the requests and the replies, sends three
// calls, and then searches the collected log and error lines for each secret. The search relies on
// LogReveals, which also sees through URL encoding and Base64. The second test checks LogReveals
// itself, since a blind search would let the first one pass for nothing.
TEST_F(NetTest, NoCredentialReachesTheLog) {
    SignIn(1234, "session-secret-0123456789");
    user_->mtkey = "mtkey-secret";
    user_->skey = "skey-secret";
    user_->deviceToken = "device-secret";
    // The server gets the same secret as the client, so the encrypted calls are understood and
    // their replies, secrets included, come back.
    api_->AddSession(1234, "session-secret-0123456789");
    api_->HandlePathCall("account/login", [](const GameCall&) {
        pb::AccountLoginRsp rsp;
        rsp.mutable_head();
        rsp.mutable_infosync()->set_secret("reply-session-secret");
        rsp.mutable_infosync()->set_mtkey("reply-mtkey");
        return rsp.SerializeAsString();
    });
    api_->HandleForm("cos/token", [](const GameCall&) {
        return Json{{"ret", 0}, {"data", {{"SecretKey", "reply-cos-key"}, {"Token", "reply-cos-token"}}}};
    });
    api_->HandleRpc(pb::CMD_GM_COS_TMP_SECRET_REQ, [](const GameCall&) {
        pb::CosTmpSecretRsp rsp;
        rsp.mutable_head();
        rsp.set_secretid("reply-secret-id");
        rsp.set_secretkey("reply-secret-key");
        rsp.set_token("reply-token");
        return rsp.SerializeAsString();
    });

    pb::AccountLoginReq login;
    login.set_devicetoken("request-device-token");
    login.set_accesstoken("request-access-token");
    Finish(*HTTP::SubmitProto("account/login", login));
    auto form = std::make_shared<WWWForm>();
    form->AddField("Sign", "request-sign");
    // One fault fails the first try; the second reaches the handler, so the reply's tokens pass
    // through the client as well.
    api_->Inject("cos/token", Fault::Status(503), 1);  // the retry and error lines too
    Finish(*HTTP::Submit("cos/token", form));
    Finish(*HTTP::SubmitProto(pb::CMD_GM_COS_TMP_SECRET_REQ, pb::CosTmpSecretReq()));

    // Guards against an empty pass: three sends and a retry must have been logged before the
    // absence of secrets means anything.
    ASSERT_GE(Logged("Send request, url="), 3);
    ASSERT_GE(Logged("Retry: url="), 1);
    // Shortened entries such as "session-secret" match any longer text that contains them. The
    // last one is the key that encrypts the login body.
    for (const char* secret :
         {"session-secret", "mtkey-secret", "skey-secret", "device-secret", "reply-session-secret", "reply-mtkey",
          "reply-cos-key", "reply-cos-token", "reply-secret-id", "reply-secret-key", "reply-token",
          "request-device-token", "request-access-token", "request-sign", kTestSymKey, "0011223344556677"}) {
        // The count finds the secret as plain text; the loop after it also looks for encoded
        // forms, line by line.
        EXPECT_EQ(Logged(secret), 0) << secret;
        for (const auto* lines : {&logs_, &errors_})
            for (const auto& line : *lines) EXPECT_FALSE(LogReveals(line, secret)) << secret << " in " << line;
    }
}

TEST(LogReadingsTest, FindsASecretInPlainUrlEncodedAndBase64Text) {
    const std::string secret = "mtkey-secret";
    // The secret's 12 bytes make exactly 16 Base64 characters, so there is no padding to mark
    // where it ends.
    const std::string b64 = "bXSjVJkiy0TcgzX9";  // Base64 of the secret
    // Base64 is read in groups of four, so the letters put in front matter: "xx" shifts the groups
    // by two and "md5" by three, and the search must still find the secret. The masked line holds
    // a length and a digest, which must not count as a leak.
    const struct {
        const char* name;
        std::string line;
        bool reveals;
    } cases[] = {
        {"plain", "a=" + secret, true},
        {"url encoded", "k%3Dmtkey%2Dsecret", true},
        {"base64 after a name", "rpcData=" + b64 + "&x=1", true},
        {"base64 url encoded behind letters", "rpcData=" + FormEncoding::Escape("xx" + b64), true},
        {"base64 misaligned in a word", "md5" + b64, true},
        {"masked", "rpcData=<16 bytes, md5 0123>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LogReveals(c.line, secret), c.reveals) << c.name;
}

}  // namespace
}  // namespace game::test
