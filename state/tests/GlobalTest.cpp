/*
 * Exercises the static Global: which server replies may change its addresses and switches, how it
 * turns the app version into a code, what Reset renews, and how it finds or makes scene objects.
 * The tests write to Global directly or pass a reply to ParseData, then read the members back.
 * Because those members are static, a test first sets the values it depends on. Scene lookups are
 * repeated before an object exists, while it lives and after it is destroyed, with a frame run
 * after each destroy.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/Global.h"
#include "net/NetSettings.h"
#include "state/tests/AppFixture.h"
#include "state/tests/IdleCamera.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "interface.pb.h"

namespace game::test {
namespace {

class GlobalTest : public AppTest {};

// Which addresses a version-check reply may set. Every case starts from the same
// earlier addresses.
struct AddressCase {
    // Used as the test name. The four addresses that follow are the reply's fields, and the four
    // expectations come in the same order.
    const char* name;
    const char* cgi;
    const char* cdn;
    const char* confCdn;
    const char* share;
    const char* expectCgi;
    const char* expectCdn;
    const char* expectConfCdn;
    const char* expectShare;
    int ignored;  // log lines of refused addresses
};

// The earlier addresses have different hosts, so a failed check shows which of them was kept or
// mixed up.
constexpr const char* kOldCgi = "https://old.example/m/";
constexpr const char* kOldCdn = "https://cdn-old.example/";
constexpr const char* kOldConf = "https://conf-old.example/";
constexpr const char* kOldShare = "https://share-old.example/";

class AddressRules : public GlobalTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressRules, OnlyAbsoluteHttpAddressesReplace) {
    const AddressCase& c = GetParam();
    Global::CgiBaseUrl = kOldCgi;
    Global::CdnUrl = kOldCdn;
    Global::ConfigCdnUrl = kOldConf;
    // An old share address is needed to tell two outcomes apart: a refused one leaves this value
    // in place, while an empty one replaces it with an address built from CgiBaseUrl.
    Global::set_ShareCgi(kOldShare);
    pb::AccountCheckRsp rsp;
    rsp.set_cgi(c.cgi);
    rsp.set_cdnroot(c.cdn);
    rsp.set_confcdnroot(c.confCdn);
    rsp.set_sharecgi(c.share);
    // Cleared just before the reply is parsed, so the count below covers only the refusals from
    // this reply.
    ClearLines();
    Global::ParseData(rsp);
    EXPECT_EQ(Global::CgiBaseUrl, c.expectCgi);
    EXPECT_EQ(Global::CdnUrl, c.expectCdn);
    EXPECT_EQ(Global::ConfigCdnUrl, c.expectConfCdn);
    EXPECT_EQ(Global::ShareCgi(), c.expectShare);
    EXPECT_EQ(CountLines("not an http(s) address"), c.ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressRules,
    ::testing::Values(
        AddressCase{"AllNew", "https://game.example/m/", "https://cdn.example/", "http://conf.example/",
                    "https://share.example/", "https://game.example/m/", "https://cdn.example/", "http://conf.example/",
                    "https://share.example/", 0},
        // Empty keeps the old address; an empty configuration root takes the CDN root
        // and an empty share address is built from the game-server address.
        AddressCase{"AllEmpty", "", "", "", "", kOldCgi, kOldCdn, kOldCdn, "https://old.example/m/fbShare/show", 0},
        AddressCase{"NewCdnEmptyConf", "", "https://cdn.example/", "", "", kOldCgi, "https://cdn.example/",
                    "https://cdn.example/", "https://old.example/m/fbShare/show", 0},
        AddressCase{"NewCgiEmptyShare", "https://game.example/m/", "", "", "", "https://game.example/m/", kOldCdn,
                    kOldCdn, "https://game.example/m/fbShare/show", 0},
        AddressCase{"OtherSchemes", "file:///etc/passwd", "ftp://cdn.example/", "javascript:alert(1)",
                    "gopher://share.example/", kOldCgi, kOldCdn, kOldConf, kOldShare, 4},
        AddressCase{"RelativeAndSchemeless", "/m/", "cdn.example/", "//conf.example/", "share", kOldCgi, kOldCdn,
                    kOldConf, kOldShare, 4},
        AddressCase{"NoHostOrSpaces", "https://", "https://cdn example/", "http:///path", "https://share.example/a b",
                    kOldCgi, kOldCdn, kOldConf, kOldShare, 4},
        AddressCase{"UpperCaseScheme", "HTTPS://game.example/m/", "", "", "", "HTTPS://game.example/m/", kOldCdn,
                    kOldCdn, "HTTPS://game.example/m/fbShare/show", 0},
        AddressCase{"RefusedCgiKeepsOldForShare", "not a url", "", "", "", kOldCgi, kOldCdn, kOldCdn,
                    "https://old.example/m/fbShare/show", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The switches do not all land under their reply names or in Global: usesymcrypt goes to
// NetSettings, isreview to IsAppVerify and fbpiclink to HeadUrlFormat, with its {0} placeholder
// left unfilled.
TEST_F(GlobalTest, ParseDataTakesTheSwitches) {
    pb::AccountCheckRsp rsp;
    rsp.set_usesymcrypt(false);
    rsp.set_isreview(true);
    rsp.set_fbpiclink("https://graph.example/{0}");
    Global::ParseData(rsp);
    EXPECT_FALSE(NetSettings::IsEnableSymCrypt);
    EXPECT_TRUE(Global::IsAppVerify);
    EXPECT_EQ(Global::HeadUrlFormat, "https://graph.example/{0}");
}

TEST_F(GlobalTest, ServerAddressCheck) {
    EXPECT_TRUE(Global::IsServerAddress("https://a.example:8443/x?y=1"));
    EXPECT_TRUE(Global::IsServerAddress("http://127.0.0.1:8080/"));
    EXPECT_FALSE(Global::IsServerAddress(""));
    EXPECT_FALSE(Global::IsServerAddress("https://a.example/\r\nX-Injected: 1"));
    // The explicit length matters. The address up to the slash is 18 characters, so 19 takes in
    // the zero byte and leaves out the x; built from the plain literal, the view would stop before
    // the zero byte and hold an acceptable address.
    EXPECT_FALSE(Global::IsServerAddress(std::string_view("https://a.example/\0x", 19)));
}

struct VersionCase {
    const char* version;
    int code;
};

class VersionCodes : public GlobalTest, public ::testing::WithParamInterface<VersionCase> {};

// Each case needs an empty version cache when it starts, because Version() would otherwise return
// the string an earlier case had cached.
TEST_P(VersionCodes, FromTheAppVersion) {
    engine::Application::set_version(GetParam().version);
    EXPECT_EQ(Global::Version(), GetParam().version);
    EXPECT_EQ(Global::VersionCode(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionCodes,
                         ::testing::Values(VersionCase{"1.2.3", 1020300}, VersionCase{"1.2.3.4", 1020304},
                                           VersionCase{"1.2", 0}, VersionCase{"1.x.3", 0}));

TEST_F(GlobalTest, VersionsAreCachedButAZeroCodeIsAskedAgain) {
    engine::Application::set_version("2.0");
    EXPECT_EQ(Global::VersionCode(), 0);
    // The full version fills the missing third part with 0, yet the code for the same two-part
    // version stays 0.
    EXPECT_EQ(Global::FullVersion(), "2.0.0");
    engine::Application::set_version("3.1.0");
    EXPECT_EQ(Global::Version(), "2.0");  // cached
    // By the table's pattern 3.1.0 would give 3010000, so 0 shows that the code still follows the
    // cached 2.0.
    EXPECT_EQ(Global::VersionCode(), 0);
}

TEST_F(GlobalTest, ResetRenewsThePerLoginRecordsOnly) {
    // Holding the old record keeps it alive, so the new one cannot be allocated at the same
    // address and the pointer comparison after Reset is reliable.
    auto user = Global::userData;
    auto shields = Global::miniShieldData;
    Global::userData->uid = 9;
    // Login type 1 is one for which IsFackbook() is true; the check after Reset relies on that to
    // show the type was really cleared.
    Global::loginType = static_cast<pb::LoginType>(1);
    Global::gameStatus = GameStatus::Playing;
    Global::CdnUrl = kOldCdn;
    Global::MaxEnergy = 7000;
    EXPECT_TRUE(Global::IsFackbook());
    Global::Reset();
    EXPECT_NE(Global::userData, user);
    EXPECT_EQ(Global::userData->uid, 0);
    EXPECT_EQ(Global::miniShieldData, shields);
    EXPECT_EQ(static_cast<int>(Global::loginType), 999);
    EXPECT_FALSE(Global::IsFackbook());
    // The status, the CDN address and the energy limit were all set before Reset and must come
    // through it unchanged, unlike the user record and the login type.
    EXPECT_EQ(Global::gameStatus, GameStatus::Playing);
    EXPECT_EQ(Global::CdnUrl, kOldCdn);
    EXPECT_EQ(Global::MaxEnergy, 7000);
}

TEST_F(GlobalTest, SceneObjectsAreFoundOnceTheyExist) {
    // Asking before anything exists also checks that a failed lookup is not remembered, since the
    // same calls must succeed once the rig is there.
    EXPECT_EQ(Global::Camera(), nullptr);
    EXPECT_EQ(Global::Touch(), nullptr);
    auto* rig = engine::GameObject::Create("Camera")->AddComponent<IdleCamera>();
    EXPECT_EQ(Global::Camera(), rig);
    TouchGesture* touch = Global::Touch();
    EXPECT_NE(touch, nullptr);
    // The test never adds a TouchGesture itself; the one returned has to sit on the camera rig's
    // own object.
    EXPECT_EQ(touch, rig->gameObject().GetComponent<TouchGesture>());

    auto* canvas = engine::GameObject::Create("GameCanvas");
    // The UI camera is made as a child of GameCanvas, with both names set before the lookup is
    // made.
    auto* ui = engine::GameObject::Create("UI Camera", &canvas->transform())->AddComponent<engine::Camera>();
    EXPECT_EQ(Global::UiCamera(), ui);

    engine::Destroy(&rig->gameObject());
    // The frame lets the destroy take effect. A remembered camera must then read as null, and the
    // lookup must find the replacement instead of returning the old pointer.
    engine().RunFrame();
    EXPECT_EQ(Global::Camera(), nullptr);
    auto* next = engine::GameObject::Create("Camera")->AddComponent<IdleCamera>();
    EXPECT_EQ(Global::Camera(), next);
}

TEST_F(GlobalTest, MainSceneRootIsMadeAgainOnceDestroyed) {
    engine::Transform& first = Global::MainScene();
    EXPECT_EQ(first.gameObject().name(), "Main Scene");
    // Comparing addresses shows that a second call returns the same root and does not make
    // another.
    EXPECT_EQ(&Global::MainScene(), &first);
    engine::Destroy(&first.gameObject());
    engine().RunFrame();
    // Finding nothing here shows that the root is made only when MainScene() is called. The
    // reference first is dead by now, so the last check asks for the root afresh.
    EXPECT_EQ(engine::GameObject::Find("Main Scene"), nullptr);
    EXPECT_EQ(Global::MainScene().gameObject().name(), "Main Scene");
}

}  // namespace
}  // namespace game::test
