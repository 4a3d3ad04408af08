#pragma once
// Gift-bag products for the tests, beside the content's catalogue: 501 a cash super bag
// (button style 102, a discount, two rewards), 502 a cash multi-pay bag with the special
// template, 503 and 504 coin-priced achievement bags (one and three rewards).

#include <string>

#include <nlohmann/json.hpp>

#include "features/shop/tests/ShopFixture.h"

namespace game::shop::test {

inline const char* GiftBagProducts = R"([
  {"PID": 501, "PriceID": 8, "ProductId": 9501, "TradeType": 3, "isShowGood": 1, "showDisType": 1,
   "discountRate": 20, "buyBtnIndex": 102, "insetName": "bigitem", "isShowRemainTimes": 1,
   "BuyItem": [{"type": "money", "num": 100000, "maxNum": 100000}, {"type": "summon", "num": 2, "maxNum": 2, "param": 3}]},
  {"PID": 502, "PriceID": 1, "ProductId": 9502, "TradeType": 5, "templateId": 2, "isShowRemainTimes": 1,
   "BuyItem": [{"type": "tili", "num": 50, "maxNum": 50}]},
  {"PID": 503, "PriceID": 3, "ProductId": 9503, "TradeType": 7, "BuyItem": [{"type": "money", "num": 5000, "maxNum": 5000}]},
  {"PID": 504, "PriceID": 3, "ProductId": 9504, "TradeType": 7, "isShowRemainTimes": 1, "BuyItem": [
    {"type": "money", "num": 5000, "maxNum": 5000}, {"type": "tili", "num": 5, "maxNum": 5}, {"type": "heart", "num": 1, "maxNum": 1}]}
])";

// The content's product table with those of the gift-bag products it lacks.
inline std::string GiftBagProductTable() {
    nlohmann::json table = nlohmann::json::parse(ContentTable("ProductInfo"));
    auto has = [&table](int pid) {
        for (const auto& row : table["ary"])
            if (row.value("PID", 0) == pid) return true;
        return false;
    };
    for (const auto& row : nlohmann::json::parse(GiftBagProducts))
        if (!has(row.value("PID", 0))) table["ary"].push_back(row);
    return table.dump();
}

}  // namespace game::shop::test
