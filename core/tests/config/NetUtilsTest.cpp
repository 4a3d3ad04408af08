/*
 * Checks the NetUtils helpers that build requests and judge their outcome: function names,
 * addresses, form fields, remote call heads and envelopes, and the tips for a bad network. Most
 * inputs come from the fakes, which hand out user_, island_, the version and the server base. A
 * later InstallCoreFakes call changes just the answers it names, so a test can sign the player out
 * and keep the rest. Remote calls share one running number, which matters wherever two heads are
 * compared.
 */
#include <gtest/gtest.h>

#include "core/tests/CoreFakes.h"
#include "core/tests/TestTexts.h"
#include "core/IslandData.h"
#include "core/NetUtils.h"
#include "core/UserData.h"
#include "core/tests/config/ConfigFixture.h"
#include "engine/Engine.h"
#include "rpc.pb.h"

namespace game::test {
namespace {

class NetUtilsTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        InstallPlayerFakes({
            .Version = [] { return std::string("1.2.3"); },
            .CgiBaseUrl = [] { return std::string("https://game.example/cgi/"); },
            .ShowTopTip = [this](const std::string& text, float seconds) { tips_.emplace_back(text, seconds); },
        });
        test::SetTexts({{"Common.badNetworks0", "text of Common.badNetworks0"},
                        {"Common.badNetworks1", "text of Common.badNetworks1"},
                        {"Common.badNetworks2", "text of Common.badNetworks2"}});
        test::SetServerLanguageKey("en-US");
    }
    void TearDown() override {
        PlayerDataTest::TearDown();
    }

    // The text and the duration of each tip, in the order shown.
    std::vector<std::pair<std::string, float>> tips_;
};

TEST_F(NetUtilsTest, FunctionNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"account/login", "account_login"},
        {"watchGo/pass/info", "watchGo_pass"},
        {"game/update/", "game_update"},
        {"report", "report"},
        {"game/", "game_"},
        {"", ""},
    };
    // The name is the first two path segments joined by an underscore; later segments and a
    // closing slash after the second are dropped. A single segment stays as it is, but "game/" has
    // an empty second segment and so gives "game_".
    for (const auto& [path, name] : cases) EXPECT_EQ(NetUtils::GetFunctionName(path), name) << path;
    // The server base is taken off first, then the same rule applies.
    EXPECT_EQ(NetUtils::GetFunctionNameFromFullUrl("https://game.example/cgi/userfriend/send/"), "userfriend_send");
}

TEST_F(NetUtilsTest, AddressesAroundTheServerBase) {
    EXPECT_EQ(NetUtils::AddCGIBaseURL("account/login"), "https://game.example/cgi/account/login");
    EXPECT_EQ(NetUtils::ConvertFullUrlToGameUrl("https://game.example/cgi/a/b"), "a/b");
    test::InstallCoreFakes({.userData = [] { return std::shared_ptr<UserData>(); }});
    // Without a user record the path comes back bare, although the base address is still being
    // answered.
    EXPECT_EQ(NetUtils::AddCGIBaseURL("account/login"), "account/login");
}

TEST_F(NetUtilsTest, FormFields) {
    const auto bare = [] {
        test::InstallCoreFakes({.userData = [] { return std::shared_ptr<UserData>(); }});
        return NetUtils::AddDefaultFields(nullptr);
    }();
    // A null form makes a new one, and with nobody signed in it carries just the language.
    ASSERT_EQ(bare->fields().size(), 1u);
    EXPECT_EQ(bare->fields()[0], (std::pair<std::string, std::string>{"language", "en-US"}));

    test::InstallCoreFakes({.userData = [this] { return user_; }});
    user_->uid = 42;
    user_->mtkey = "mt";
    user_->SetCountry("vn");
    user_->InsertPropertyData("star", 17);
    island_->islandId = 6;
    auto form = std::make_shared<WWWForm>();
    form->AddField("first", "1");
    // A form passed in is filled and returned itself, not copied; its own fields stay in front.
    EXPECT_EQ(NetUtils::AddDefaultFields(form), form);
    // The comparison covers the order too. The skey was never set, yet its field is sent with an
    // empty text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"first", "1"},        {"_mtkey", "mt"},       {"_skey", ""},           {"_uid", "42"},
        {"_version", "1.2.3"}, {"_device", "android"}, {"_channel", "android"}, {"_country", "vn"},
        {"_curplanet", "6"},   {"_star", "17"},        {"language", "en-US"},
    };
    EXPECT_EQ(form->fields(), expected);
}

TEST_F(NetUtilsTest, RemoteCallHeadsAreNumberedFromTheClock) {
    // Milliseconds, the unit of the head's time field. The virtual clock does not move between
    // this line and the calls, so the times can be compared exactly.
    const std::int64_t now = engine::Engine::Current()->clock().UtcNowMicros() / 1000;
    user_->uid = 42;
    user_->skey = "sk";
    user_->InsertPropertyData("star", 3);
    island_->islandId = 9;
    pb::Rpc first, second;
    NetUtils::AddPBDefaultHead(first, 1001);
    NetUtils::AddPBDefaultHead(second, 1002);
    // Numbering starts one above the clock's whole seconds: at 5000 ms the first number would be
    // 6.
    EXPECT_EQ(first.head().seq(), static_cast<std::int32_t>(now / 1000) + 1);
    // The clock has stood still, so this step comes from a counter and not from a new reading of
    // the time.
    EXPECT_EQ(second.head().seq(), first.head().seq() + 1);
    EXPECT_EQ(first.head().cmd(), 1001);
    EXPECT_EQ(first.head().time(), now);
    EXPECT_EQ(first.head().uid(), "42");
    EXPECT_EQ(first.head().skey(), "sk");
    EXPECT_EQ(first.head().language(), "en-US");
    EXPECT_EQ(first.head().version(), "1.2.3");
    EXPECT_EQ(first.head().curplanet(), 9u);
    EXPECT_EQ(first.head().star(), 3u);
    EXPECT_EQ(first.head().opts(), 0);
}

// The envelope written field by field is byte for byte what the messages serialise to,
// whatever the context leaves empty, zero or negative and however long its texts are.
TEST_F(NetUtilsTest, RemoteCallEnvelopesAreTheMessagesBytes) {
    // The lengths are chosen for protobuf's length prefixes, which hold 7 bits a byte: up to 127
    // fits one byte, 300 needs two, and the body's 20000, above 16383, needs three.
    const std::string longText(300, 'k');
    pb::RpcRspHead empty, small, large;
    small.set_code(-7);
    small.set_msg("ok");
    large.set_msg(std::string(20000, 'x'));
    // Each row sets up the whole context of a call. The large uid is 2^53 + 1, which a double
    // cannot hold, and the large star count does not fit 32 bits, so a detour through a narrower
    // type would change the bytes.
    const struct {
        const char* name;
        bool signedIn;
        std::int32_t cmd;
        std::int64_t uid;
        std::string mtkey, skey, country, version, language;
        std::int64_t star;
        std::int32_t island;
        const pb::RpcRspHead* body;
    } cases[] = {
        {"signed out", false, 1001, 0, "", "", "", "1.2.3", "en-US", 0, 0, &small},
        {"nothing set", false, 0, 0, "", "", "", "", "", 0, 0, &empty},
        {"signed in", true, 1001, 42, "mt", "sk", "vn", "1.2.3", "en-US", 17, 6, &small},
        {"empty texts, zeros", true, 7, 0, "", "", "", "", "", 0, 0, &empty},
        {"negatives, long texts", true, -5, -42, longText, longText, "vn", longText, "zh-TW", -1, -3, &large},
        {"large numbers", true, 2147483647, 9007199254740993, "m", "s", "us", "9.9.9", "en-US", 4294967296 + 5, 1 << 30,
         &large},
    };
    for (const auto& c : cases) {
        // Stays null for the signed-out rows, and the fake then answers with no user.
        std::shared_ptr<UserData> user;
        if (c.signedIn) {
            user = std::make_shared<UserData>();
            user->uid = c.uid;
            user->mtkey = c.mtkey;
            user->skey = c.skey;
            user->SetCountry(c.country);
            user->InsertPropertyData("star", c.star);
        }
        island_->islandId = c.island;
        // The version answer refers to the row in cases, so it must not be called once the test
        // body has returned; TearDown resets the fakes.
        test::InstallCoreFakes({
            .userData = [user] { return user; },
            .islandData = [this] { return island_; },
            .Version = [&c] { return c.version; },
        });
        test::SetServerLanguageKey(c.language);
        // Both ways of building the call must draw the same number, so the counter is reset before
        // each. Without the second reset the message would carry the next number and the bytes
        // would differ.
        NetUtils::Reset();
        const std::string envelope = NetUtils::RpcEnvelope(c.cmd, *c.body);
        NetUtils::Reset();
        pb::Rpc rpc;
        NetUtils::AddPBDefaultHead(rpc, c.cmd);
        // The body travels as the serialised bytes of the reply head, nested inside the outer
        // message.
        rpc.set_body(c.body->SerializeAsString());
        EXPECT_EQ(envelope, rpc.SerializeAsString()) << c.name;
    }
}

TEST_F(NetUtilsTest, WebRequestOutcome) {
    const struct {
        WebRequestResult request;
        bool success;
    } cases[] = {
        {{true, false, "", 200}, true},  {{true, false, "", 302}, true},       {{true, false, "", 404}, false},
        {{true, false, "", 503}, false}, {{true, false, "", 600}, true},       {{false, false, "", 200}, false},
        {{true, true, "", 200}, false},  {{true, false, "reset", 200}, false},
    };
    // Success needs the first flag set, the second clear, an empty error text and an acceptable
    // code. Of the codes tried, 404 and 503 fail while 302 passes, and so does 600, which lies
    // beyond the 5xx range.
    for (const auto& c : cases)
        EXPECT_EQ(NetUtils::IsWebRequestSuccess(&c.request), c.success) << c.request.responseCode;
    // No request at all counts as a failure, so callers may pass null.
    EXPECT_FALSE(NetUtils::IsWebRequestSuccess(nullptr));
}

TEST_F(NetUtilsTest, BadNetworkShowsOneOfThreeTips) {
    // Which text appears is not fixed, so the check accepts any of the three and asks for 2
    // seconds each time.
    for (int i = 0; i < 30; ++i) NetUtils::BadNetwork();
    for (const auto& [text, seconds] : tips_) {
        EXPECT_TRUE(text == "text of Common.badNetworks0" || text == "text of Common.badNetworks1" ||
                    text == "text of Common.badNetworks2")
            << text;
        EXPECT_EQ(seconds, 2);
    }
}

}  // namespace
}  // namespace game::test
