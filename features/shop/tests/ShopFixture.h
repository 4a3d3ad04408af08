#pragma once
// Set-up for the shop's tests: a fresh persistent folder, a player on island 3 (coin
// coefficient 2.5), the client at version 2.31.0, the catalogue component, and the
// catalogue tables built from the devserver's own descriptions (the tables the
// configuration CDN serves).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/tests/ShownTips.h"
#include "core/LanguageController.h"
#include "core/UserData.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tests/TempDir.h"
#include "features/island/TotalIslandConfig.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/tablegen/TableGen.h"

namespace game::shop::test {

// The devserver's description of a table ("PayPrice").
inline std::string ContentTable(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(SHOP_FIXTURE_DIR) / ".." / ".." / ".." / ".." / "content" /
                                       "devserver" / "config" / (name + ".json");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class Table>
std::shared_ptr<const Table> Decode(const std::string& key, const std::string& json) {
    auto table = std::make_shared<Table>();
    const std::string bytes = tablegen::EncodeTable(key, json);
    EXPECT_TRUE(table->ParseFromString(bytes)) << key;
    return table;
}

class CatalogueTest : public game::test::ServicesTest {
protected:
    void SetUp() override {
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
    void TearDown() override {
        PayController::Reset();
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        island::TotalIslandConfig::Instance().Clear();
        LanguageController::Reset();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        Global::ResetToDefaults();
        Services::ResetForTests();
        game::test::ResetCoreFakes();
        ServicesTest::TearDown();
    }
    ProductMgr& Catalogue() {
        if (!mgr_) mgr_ = managers_->AddComponent<ProductMgr>();
        return *mgr_;
    }
    // The content tables, as the configuration centre hands them over.
    void LoadTables(const std::string& prices = ContentTable("PayPrice"),
                    const std::string& products = ContentTable("ProductInfo")) {
        Catalogue().OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", prices));
        Catalogue().ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", products));
    }
    std::filesystem::path DataPath() const { return temp_.path() / "data"; }

    engine::test::TempDir temp_{"shop"};
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    game::test::ShownTips tips_;
    engine::GameObject* managers_ = nullptr;
    ProductMgr* mgr_ = nullptr;
};

}  // namespace game::shop::test
