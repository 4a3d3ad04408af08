#include "features/shop/tests/ShopFixture.h"

namespace game::shop::test {

std::string ContentTable(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(SHOP_FIXTURE_DIR) / ".." / ".." / ".." / ".." / "content" /
                                       "devserver" / "config" / (name + ".json");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CatalogueTest::CatalogueTest() = default;

CatalogueTest::~CatalogueTest() = default;

void CatalogueTest::SetUp() {
    ServicesTest::SetUp();
    game::test::ResetCoreFakes();
    std::filesystem::create_directories(temp_.path() / "data");
    engine::Application::set_persistentDataPath((temp_.path() / "data").string());
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    engine::Application::set_version("2.31.0");
    Global::ResetToDefaults();
    savedUser_ = Global::userData;
    savedIsland_ = Global::islandData;
    Global::userData = user_;
    Global::islandData = island_;
    island_->islandId = 3;
    island::TotalIslandConfig::Instance().SetCoefficientTable(
        Decode<pb::CoefficientConfigAry>("Coefficient.bytes", ContentTable("Coefficient")));
    island::TotalIslandConfig::ProvideCoefficient();
    game::test::InstallCoreFakes({.userData = [this] { return user_; }, .islandData = [this] { return island_; }});
    ProductMgr::s_defaultChannel = "OFFICIAL";
    managers_ = engine::GameObject::Create("Managers");
}

void CatalogueTest::TearDown() {
    PayController::Reset();
    if (managers_) engine::Destroy(managers_);
    engine().RunFrame();
    island::TotalIslandConfig::Instance().Clear();
    Global::userData = savedUser_;
    Global::islandData = savedIsland_;
    Global::ResetToDefaults();
    game::test::ResetCoreFakes();
    ServicesTest::TearDown();
}

ProductMgr& CatalogueTest::Catalogue() {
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
