/*
 * Prepares the state the shop's tests share: Global with the test's player and island, the
 * client's platform and version, and a catalogue component created on first use. CatalogueTest
 * enters that state before any component exists and leaves it only after the components are
 * destroyed.
 */
#include "features/shop/tests/ShopFixture.h"

namespace game::shop::test {

std::string ContentTable(const std::string& name) {
    // The content folder is found four levels above the fixture folder. A file that cannot be
    // opened gives an empty text and no error here.
    const std::filesystem::path path = std::filesystem::path(SHOP_FIXTURE_DIR) / ".." / ".." / ".." / ".." / "content" /
                                       "devserver" / "config" / (name + ".json");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ShopGlobals::Enter(const std::shared_ptr<UserData>& user, const std::shared_ptr<IslandData>& island, int islandId) {
    Global::ResetToDefaults();
    savedUser_ = Global::userData;
    savedIsland_ = Global::islandData;
    Global::userData = user;
    Global::islandData = island;
    island->islandId = islandId;
    island::TotalIslandConfig::Instance().SetCoefficientTable(
        Decode<pb::CoefficientConfigAry>("Coefficient.bytes", ContentTable("Coefficient")));
    island::TotalIslandConfig::ProvideCoefficient();
}

void ShopGlobals::Leave() {
    island::TotalIslandConfig::Instance().Clear();
    Global::userData = savedUser_;
    Global::islandData = savedIsland_;
    Global::ResetToDefaults();
}

void UseAndroidClient(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "data");
    engine::Application::set_persistentDataPath((folder / "data").string());
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    engine::Application::set_version("2.31.0");
}

CatalogueTest::CatalogueTest() = default;

CatalogueTest::~CatalogueTest() = default;

void CatalogueTest::SetUp() {
    ServicesTest::SetUp();
    game::test::ResetCoreFakes();
    UseAndroidClient(temp_.path());
    globals_.Enter(user_, island_, 3);
    // The lambdas read user_ and island_ at each call, so a test that replaces either is followed.
    // They capture the fixture, hence the reset in TearDown.
    game::test::InstallCoreFakes({.userData = [this] { return user_; }, .islandData = [this] { return island_; }});
    ProductMgr::s_defaultChannel = "OFFICIAL";
    managers_ = engine::GameObject::Create("Managers");
}

void CatalogueTest::TearDown() {
    if (managers_) engine::Destroy(managers_);
    // The frame runs after the destroy request and before Leave, while the test's player and
    // island are still in Global.
    engine().RunFrame();
    globals_.Leave();
    game::test::ResetCoreFakes();
    ServicesTest::TearDown();
}

ProductMgr& CatalogueTest::Catalogue() {
    // A test that destroys managers_ must also set mgr_ to null; otherwise the old pointer is
    // returned instead of a new component.
    if (!mgr_) mgr_ = managers_->AddComponent<ProductMgr>();
    return *mgr_;
}

void CatalogueTest::LoadTables(const std::string& prices,
                const std::string& products) {
    Catalogue().OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", prices));
    Catalogue().ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", products));
}

std::filesystem::path CatalogueTest::DataPath() const { return temp_.path() / "data"; }

}  // namespace game::shop::test
