// The signed-in client's adverts: both managers live on the game controller, and the
// interstitials' fetches start a minute after the game login's success.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/InterstitialAdMgr.h"

namespace game::test {
namespace {

TEST_F(LogoutWindowsTest, TheGameLoginStartsTheInterstitialsFetches) {
    ASSERT_NE(AdvertisingMgr::Instance(), nullptr);
    InterstitialAdMgr* interstitials = InterstitialAdMgr::Instance();
    ASSERT_NE(interstitials, nullptr);
    EXPECT_TRUE(api_->Calls(InterstitialAdMgr::ScreenInfoPath).empty());
    engine().RunFor(InterstitialAdMgr::StartDelay + 1);
    RunUntil([&] { return interstitials->IsScreenInfoReady(); }, 60 * 30);
    EXPECT_EQ(api_->Calls(InterstitialAdMgr::ScreenInfoPath).size(), 1u);
    EXPECT_EQ(interstitials->RequestTimes("RequestConfig"), 1) << "the table was asked for beside the profile";
}

}  // namespace
}  // namespace game::test
