// The headless store's shipped price list prices every store product of the catalogue,
// so the shop's cash items, the packs and the point card show a price, not "Loading...".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/StoreBillingHeadless.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return json::parse(in, nullptr, false);
}

// The store product ids of the catalogue's price rows, of every variant.
std::set<std::string> StoreProductIds(const json& payPrice) {
    std::set<std::string> ids;
    for (const json& row : payPrice.value("ary", json::array()))
        for (const char* column : {"AndroidID", "RovIdoID"})
            if (row.contains(column) && row[column].is_string() && !row[column].get<std::string>().empty())
                ids.insert(row[column].get<std::string>());
    return ids;
}

TEST(StorePricesContentTest, TheShippedListPricesEveryStoreProductOfTheCatalogue) {
    const json payPrice = ReadJson(fs::path(ISLAND_SOURCE_DIR) / "content" / "devserver" / "config" / "PayPrice.json");
    ASSERT_FALSE(payPrice.is_discarded());
    const std::set<std::string> ids = StoreProductIds(payPrice);
    ASSERT_TRUE(ids.contains("com.pivotra.island.coins1"));

    // Read as the running client reads it: through the store, which answers the list.
    platform::StoreBillingHeadless billing;
    std::string why;
    ASSERT_TRUE(billing.LoadPrices((fs::path(ISLAND_PACKED_DIR) / "StorePrices.json").string(), &why)) << why;
    const json list = ReadJson(fs::path(ISLAND_PACKED_DIR) / "StorePrices.json")["prices"];
    for (const std::string& id : ids) {
        ASSERT_TRUE(list.contains(id)) << "no store price for " << id;
        const std::string price = list[id].get<std::string>();
        // The store's own form: a currency sign before the amount with its cents.
        EXPECT_TRUE(price.starts_with("US$") && price.find('.') == price.size() - 3) << id << ": " << price;
    }
}

// The lottery's quick buy looks its offers up by catalogue id (pid): an offer naming
// anything else (a report id) shows without price or amount.
TEST(StorePricesContentTest, TheLotterysOffersAreCashProductsOfTheCatalogue) {
    const fs::path devserver = fs::path(ISLAND_SOURCE_DIR) / "content" / "devserver";
    const json products = ReadJson(devserver / "config" / "ProductInfo.json");
    const json prices = ReadJson(devserver / "config" / "PayPrice.json");
    const json party = ReadJson(devserver / "activity" / "hammyParty.json");
    ASSERT_FALSE(products.is_discarded() || prices.is_discarded() || party.is_discarded());
    ASSERT_FALSE(party.value("product", json::array()).empty());
    for (const json& offer : party["product"]) {
        const std::string id = offer.value("productID", std::string());
        SCOPED_TRACE(id);
        const json* product = nullptr;
        for (const json& row : products["ary"])
            if (std::to_string(row.value("PID", 0)) == id) product = &row;
        ASSERT_NE(product, nullptr) << "not a pid of the catalogue";
        bool cash = false;
        for (const json& row : prices["ary"])
            if (row.value("PriceID", 0) == product->value("PriceID", -1)) cash = row.value("BuyType", -1) == 0;
        EXPECT_TRUE(cash) << "the quick buy sells for real money";
    }
}

}  // namespace
}  // namespace game::test
