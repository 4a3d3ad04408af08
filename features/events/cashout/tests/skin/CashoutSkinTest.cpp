// The country and skin bundles from a loopback bundle CDN: names, lookups skin first, and
// a country without a bundle.

#include <gtest/gtest.h>

#include <fstream>

#include "assets/AssetBundleManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "features/events/cashout/tests/CashoutFixture.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {
namespace {

using cashout::EarningOnlineSkinMgr;

// The country code becomes part of a bundle's name, so it is lowered and anything but ASCII
// letters is turned down: path parts, blanks, digits and UTF-8 letters. The refusal is an empty
// name, not an error.
TEST(CashoutSkinNames, TheCountryNamesABundleOnlyInAsciiLetters) {
    EXPECT_EQ(EarningOnlineSkinMgr::CountryBundleName("TH"), "earningcountry_th");
    EXPECT_EQ(EarningOnlineSkinMgr::CountryBundleName("vN"), "earningcountry_vn");
    for (const char* bad : {"", "../th", "t h", "TH1", "T\xC3\x9C"})
        EXPECT_EQ(EarningOnlineSkinMgr::CountryBundleName(bad), "") << bad;
}

// Writes small bundles into a temporary folder, serves them from the devserver and points the
// asset manager at them. Bundles and addresses must be in place before Load, which starts the
// event and with it the bundle requests.
class CashoutSkinTest : public CashoutTest {
protected:
    void SetUp() override {
        CashoutTest::SetUp();
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.string()});
        // Both bundles hold "entrance" but with different widths, so the width alone tells which
        // one answered; "redCoin" is in the country's bundle only.
        Write("earningcountry_th", {{"entrance", 100}, {"redCoin", 64}});
        Write("earningonline_skin_x", {{"entrance", 120}});
        EventCenter::AddListener(EventNames::EarningOnlineSkinBack, [this] { ++skinBacks_; }, this);
    }
    void Write(const std::string& name, const std::vector<std::pair<std::string, int>>& sprites) {
        engine::assets::BundleSource source;
        source.name = name;
        for (const auto& [sprite, width] : sprites) {
            // A sprite's content is just its size as JSON; the tests need nothing but the width.
            const std::string size = R"({"width": )" + std::to_string(width) + R"(, "height": 10})";
            source.assets.push_back({sprite, engine::assets::AssetKind::Sprite, "", {size.begin(), size.end()}});
        }
        const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
        // The stream is a temporary: it closes at the end of the statement, so the file is
        // complete before its address is registered.
        std::ofstream(cdnDir_ / (name + "-v1"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        AssetBundleManager::SetUrl(name, cdn_->Url(name + "-v1"));
    }
    // The event listed with the skin.
    void ListWithSkin() {
        nlohmann::json row = RowJson({.id = "earningOnline", .location = "1", .endTime = 7 * 86400});
        row["skinName"] = "earningonline_skin_x";
        ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
        PublishTables(CashoutTables());
        ASSERT_EQ(PostDev("/dev/cashout/state", CashoutState().dump()), 200);
        Load();
    }
    float Width(const std::string& sprite) {
        // A sprite found in neither bundle gives -1, a width that no sprite here has.
        auto found = cashout_->GetIcon(sprite);
        return found ? found->rect().width : -1;
    }

    // Declared before the CDN that serves it, so the folder is destroyed after it.
    engine::test::TempDir cdnDir_{"cashout-cdn"};
    std::unique_ptr<devserver::BundleCdn> cdn_;
    int skinBacks_ = 0;
};

TEST_F(CashoutSkinTest, TheSkinAnswersFirstAndTheCountryBundleFillsIn) {
    ListWithSkin();
    // The two bundles load independently, so both are awaited before the count of two events is
    // checked.
    RunUntil([&] { return cashout_->EarningSkinMgr.IsCountryBundleBack() && cashout_->EarningSkinMgr.SkinBundle(); });
    EXPECT_EQ(cashout_->EarningSkinMgr.CountryBundle()->name(), "earningcountry_th");
    EXPECT_EQ(skinBacks_, 2);
    EXPECT_EQ(Width("entrance"), 120) << "the skin's own";
    EXPECT_EQ(Width("redCoin"), 64) << "only the country bundle has it";
    EXPECT_EQ(Width("nothing"), -1);
}

TEST_F(CashoutSkinTest, ACountryWithoutABundleOnlyLogs) {
    // Set before the event loads, because the country decides which bundle is asked for; none was
    // written for this one.
    user_->SetCountry("VN");
    ListWithSkin();
    RunUntil([&] { return cashout_->EarningSkinMgr.SkinBundle() != nullptr; });
    // The load must have ended first: while it is still running, "not back" would be true for the
    // wrong reason.
    RunUntil([&] { return !cashout_->EarningSkinMgr.IsCountryBundleLoading(); });
    EXPECT_FALSE(cashout_->EarningSkinMgr.IsCountryBundleBack());
    EXPECT_EQ(skinBacks_, 1);
    EXPECT_EQ(Width("redCoin"), -1);
    EXPECT_GT(LoggedAnywhere("earningcountry_vn"), 0);
}

}  // namespace
}  // namespace game::test
