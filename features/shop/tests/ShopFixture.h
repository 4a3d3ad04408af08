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

// The devserver's description of a table ("PayPrice"). Out of line: the fixture folder
// it is read relative to is the support library's, the same for every test binary.
std::string ContentTable(const std::string& name);

template <class Table>
std::shared_ptr<const Table> Decode(const std::string& key, const std::string& json) {
    auto table = std::make_shared<Table>();
    const std::string bytes = tablegen::EncodeTable(key, json);
    EXPECT_TRUE(table->ParseFromString(bytes)) << key;
    return table;
}

// Global as a shop test sees it: its defaults, then the test's player and island (the
// earlier ones kept), the island's coin coefficients from the shipped table; Leave puts
// the earlier records and the defaults back.
class ShopGlobals {
public:
    void Enter(const std::shared_ptr<UserData>& user, const std::shared_ptr<IslandData>& island, int islandId);
    void Leave();

private:
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
};

// The client as an Android build at 2.31.0, its persistent data in `folder`/data.
void UseAndroidClient(const std::filesystem::path& folder);

class CatalogueTest : public game::test::ServicesTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    CatalogueTest();
    ~CatalogueTest() override;
    void SetUp() override;
    void TearDown() override;
    ProductMgr& Catalogue();
    // The content tables, as the configuration centre hands them over.
    void LoadTables(const std::string& prices = ContentTable("PayPrice"),
                    const std::string& products = ContentTable("ProductInfo"));
    std::filesystem::path DataPath() const;

    engine::test::TempDir temp_{"shop"};
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    ShopGlobals globals_;
    game::test::ShownTips tips_;
    engine::GameObject* managers_ = nullptr;
    ProductMgr* mgr_ = nullptr;
};

}  // namespace game::shop::test
