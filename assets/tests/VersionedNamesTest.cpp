// Bundle names and file names from the language resources' "AssetBundleTable": the
// newest versioned dynamic module at or below the app version, and the CDN file of a
// downloadable bundle, fetched from the bundle CDN.

#include "assets/tests/AssetsFixture.h"
#include "table.pb.h"
#include "tools/devserver/LanguageCdn.h"

namespace game::test {
namespace {

class VersionedNamesTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        engine::Application::set_version("3.5.1");
        StartCdn();
        fs::copy(fs::path(ASSETS_FIXTURE_DIR) / "i18n", root_ / "i18n", fs::copy_options::recursive);
        languages_ = std::make_unique<devserver::LanguageCdn>(
            *server_, devserver::LanguageCdn::Options{.folder = (root_ / "i18n").string()});
        I18NManager::Instance()->Initialize(languages_->LocalConfigs());
        RunUntil([] { return !I18NManager::Instance()->IsInitializing(); });
        ASSERT_TRUE(I18NManager::Instance()->IsInitedSuccess());
    }
    void TearDown() override {
        I18NManager::Instance()->Dispose();
        AssetsTest::TearDown();
        languages_.reset();
    }
    std::unique_ptr<devserver::LanguageCdn> languages_;
};

TEST_F(VersionedNamesTest, ADynamicModuleTakesItsNewestListedVersion) {
    std::string asset, bundle;
    ASSERT_TRUE(GameAssetRequest::ParseDynamicPath("DynamicModules/Pet/UI_Pet", asset, bundle));
    EXPECT_EQ(bundle, "dynamicmodules_pet_3.4.98");
    // Listed only for versions older than 3.0.0: the plain name.
    ASSERT_TRUE(GameAssetRequest::ParseDynamicPath("DynamicModules/Shop/UI_Shop", asset, bundle));
    EXPECT_EQ(bundle, "dynamicmodules_shop");
}

TEST_F(VersionedNamesTest, ADownloadableBundleIsFetchedUnderItsListedFileName) {
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("dynamicmodules_pet_3.4.98"),
              cdn_->Url("dynamicmodules_pet_3.4.98-aa11"));
    Write({Bundle("dynamicmodules_pet_3.4.98", {TextEntry("UI_Pet", "pet window")})}, root_ / "cdn", false, "-aa11");
    auto request = GameAssets::LoadAsync<engine::assets::TextAsset>("DynamicModules/Pet/UI_Pet");
    RunUntil([&] { return !request->keepWaiting(); }, 300);
    ASSERT_NE(request->Get<engine::assets::TextAsset>(), nullptr);
    EXPECT_EQ(request->Get<engine::assets::TextAsset>()->text(), "pet window");
    EXPECT_EQ(cdn_->Hits("dynamicmodules_pet_3.4.98-aa11"), 1u);
    // A name the table does not list has no address.
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("island_4"), "");
}

TEST_F(VersionedNamesTest, ABundleAskedForBeforeItsListingArrivesIsFoundOnceItIsListed) {
    I18NManager::Instance()->Dispose();
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("dynamicmodules_pet_3.4.98"), "");
    I18NManager::Instance()->Initialize(languages_->LocalConfigs());
    RunUntil([] { return !I18NManager::Instance()->IsInitializing(); });
    ASSERT_TRUE(I18NManager::Instance()->IsInitedSuccess());
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("dynamicmodules_pet_3.4.98"),
              cdn_->Url("dynamicmodules_pet_3.4.98-aa11"));
}

}  // namespace
}  // namespace game::test
