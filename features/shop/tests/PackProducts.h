/*
 * Holds the pack tests' product rows as one JSON text that PackProductTable in PackFixture.h
 * parses and merges into the gift-bag table. A row there whose PID also occurs here is dropped
 * before these rows are appended, so a PID listed here replaces the gift-bag product of the same
 * number.
 */
#pragma once
// Products of the staged packs and the quick payments for the tests: 601 to 605 cash
// multi-stage stages, 606 a coin-priced one; 701 to 704 big-pack stages (701, 702 cash,
// 703 free, 704 coin-priced); 104 the energy quick payment; 801 to 803 coin products of
// 5,000, 10,000 and 50,000; 811 to 815 diamond products of 10, 20, 50, 100 and 500.

namespace game::shop::test {

// The text is a bare array, without the "ary" wrapper of a full table, because PackProductTable
// adds the rows one by one to the "ary" it already has. It must stay valid JSON, so notes on
// single rows cannot go inside it. Keep each PID unique: only the gift-bag rows are filtered, so a
// PID given twice here would reach the table twice. Each ProductId is the PID plus 9000 (601 gives
// 9601, 104 gives 9104), and num equals maxNum in each reward.
inline const char* PackProducts = R"([
  {"PID": 601, "PriceID": 1, "ProductId": 9601, "TradeType": 6, "BuyItem": [{"type": "money", "num": 100, "maxNum": 100}]},
  {"PID": 602, "PriceID": 2, "ProductId": 9602, "TradeType": 6, "BuyItem": [{"type": "money", "num": 200, "maxNum": 200}]},
  {"PID": 603, "PriceID": 8, "ProductId": 9603, "TradeType": 6, "BuyItem": [{"type": "money", "num": 300, "maxNum": 300}]},
  {"PID": 604, "PriceID": 1, "ProductId": 9604, "TradeType": 6, "BuyItem": [{"type": "money", "num": 400, "maxNum": 400}]},
  {"PID": 605, "PriceID": 2, "ProductId": 9605, "TradeType": 6, "BuyItem": [{"type": "money", "num": 500, "maxNum": 500}]},
  {"PID": 606, "PriceID": 3, "ProductId": 9606, "TradeType": 6, "BuyItem": [{"type": "tili", "num": 5, "maxNum": 5}]},
  {"PID": 701, "PriceID": 1, "ProductId": 9701, "TradeType": 4, "BuyItem": [{"type": "money", "num": 1000, "maxNum": 1000}]},
  {"PID": 702, "PriceID": 2, "ProductId": 9702, "TradeType": 4, "BuyItem": [{"type": "money", "num": 2000, "maxNum": 2000}]},
  {"PID": 703, "PriceID": 6, "ProductId": 9703, "TradeType": 4, "BuyItem": [{"type": "tili", "num": 10, "maxNum": 10}]},
  {"PID": 704, "PriceID": 3, "ProductId": 9704, "TradeType": 4, "BuyItem": [{"type": "tili", "num": 20, "maxNum": 20}]},
  {"PID": 104, "PriceID": 1, "ProductId": 9104, "TradeType": 1, "BuyItem": [{"type": "tili", "num": 300, "maxNum": 300}]},
  {"PID": 801, "PriceID": 1, "ProductId": 9801, "TradeType": 12, "groupType": 1, "BuyItem": [{"type": "money", "num": 5000, "maxNum": 5000}]},
  {"PID": 802, "PriceID": 2, "ProductId": 9802, "TradeType": 12, "groupType": 1, "BuyItem": [{"type": "money", "num": 10000, "maxNum": 10000}]},
  {"PID": 803, "PriceID": 8, "ProductId": 9803, "TradeType": 12, "groupType": 1, "BuyItem": [{"type": "money", "num": 50000, "maxNum": 50000}]},
  {"PID": 811, "PriceID": 1, "ProductId": 9811, "TradeType": 2, "groupType": 11, "BuyItem": [{"type": "diamond", "num": 10, "maxNum": 10}]},
  {"PID": 812, "PriceID": 1, "ProductId": 9812, "TradeType": 2, "groupType": 11, "BuyItem": [{"type": "diamond", "num": 20, "maxNum": 20}]},
  {"PID": 813, "PriceID": 2, "ProductId": 9813, "TradeType": 2, "groupType": 11, "BuyItem": [{"type": "diamond", "num": 50, "maxNum": 50}]},
  {"PID": 814, "PriceID": 2, "ProductId": 9814, "TradeType": 2, "groupType": 11, "BuyItem": [{"type": "diamond", "num": 100, "maxNum": 100}]},
  {"PID": 815, "PriceID": 8, "ProductId": 9815, "TradeType": 2, "groupType": 11, "BuyItem": [{"type": "diamond", "num": 500, "maxNum": 500}]}
])";

}  // namespace game::shop::test
