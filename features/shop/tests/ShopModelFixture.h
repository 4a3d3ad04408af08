#pragma once
// The shop model on top of the catalogue fixture: a ShopMgr component, its tables from
// JSON descriptions (the content's by default), and server-zone time texts around the
// test's server time.

#include <array>
#include <ctime>
#include <initializer_list>
#include <string>

#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/tests/ShopFixture.h"

namespace game::shop::test {

// A server-zone time text ("yyyyMMdd HH:mm:ss") `seconds` from the server's now.
inline std::string PromotionTimeText(std::int64_t seconds) {
    std::int64_t epochWall = 0;
    Utils::TryParseDateToTimestamp("19700101 00:00:00", epochWall);
    const std::time_t wall = static_cast<std::time_t>(UserData::ServerTime() + seconds - epochWall);
    std::tm parts{};
    gmtime_r(&wall, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d %H:%M:%S", &parts);
    return text;
}
// A switch table of one window per row: {type, start, end} in seconds from now.
inline std::string SwitchTable(std::initializer_list<std::array<std::int64_t, 3>> rows) {
    std::string json = "{\"ary\": [";
    for (const auto& row : rows) {
        if (json.back() != '[') json += ", ";
        json += "{\"propType\": " + std::to_string(row[0]) + ", \"startTime\": \"" + PromotionTimeText(row[1]) +
                "\", \"endTime\": \"" + PromotionTimeText(row[2]) + "\"}";
    }
    return json + "]}";
}


class ShopModelTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // Before the catalogue, so its grouping hears the catalogue arrive.
        Shop();
    }

    ShopMgr& Shop() {
        if (!shop_) {
            Catalogue();
            shop_ = managers_->AddComponent<ShopMgr>();
        }
        return *shop_;
    }
    // The five tables as the configuration centre hands them over.
    void LoadShopTables(const std::string& groups = ContentTable("ShopGroup"),
                        const std::string& switches = ContentTable("ShopDisSwitch"),
                        const std::string& discounts = ContentTable("ShopDiscount")) {
        ShopMgr& shop = Shop();
        shop.OnShopGroupConfig(Decode<pb::ShopGroupConfigAry>("ShopGroup.bytes", groups));
        shop.OnMallBoxShowConfig(Decode<pb::ShopMallBoxShowConfigAry>("ShopMallBoxShow.bytes", ContentTable("ShopMallBoxShow")));
        shop.OnMallBoxPopConfig(Decode<pb::ShopMallBoxPopConfigAry>("ShopMallBoxPop.bytes", ContentTable("ShopMallBoxPop")));
        shop.OnDisSwitchConfig(Decode<pb::ShopDisSwitchConfigAry>("ShopDisSwitch.bytes", switches));
        if (!shop.IsConfigBack()) shop.OnDiscountConfig(Decode<pb::ShopDiscountConfigAry>("ShopDiscount.bytes", discounts));
    }
    static std::string TimeText(std::int64_t seconds) { return PromotionTimeText(seconds); }
    static std::string Switches(std::initializer_list<std::array<std::int64_t, 3>> rows) { return SwitchTable(rows); }

    ShopMgr* shop_ = nullptr;
};

}  // namespace game::shop::test
