/*
 * Builds a signed-in player on an island, a filled catalogue and the gift-bag managers on one game
 * object, then gives tests short ways to drive them. A test posts bags to the devserver, inserts
 * an activity row and raises a purchase event, running frames so that replies can arrive.
 */
#include "features/shop/tests/GiftBagFixture.h"

namespace game::shop::test {

GiftBagTest::GiftBagTest() = default;

GiftBagTest::~GiftBagTest() = default;

void GiftBagTest::SetUp() {
    GameNetTest::SetUp();
    SignIn(700);
    globals_.Enter(user_, island_, 5);
    Global::gameStatus = GameStatus::Playing;
    ServeFeatures();
    managers_ = engine::GameObject::Create("Managers");
    products_ = managers_->AddComponent<ProductMgr>();
    // Prices go in before the products, whose rows refer to them by PriceID.
    products_->OnPriceConfig(Decode<pb::PayPriceConfigAry>("PayPrice.bytes", ContentTable("PayPrice")));
    products_->ParseShopItemCfg(Decode<pb::ProductInfoConfigAry>("ProductInfo.bytes", GiftBagProductTable()));
    centre_ = managers_->AddComponent<activity::ActivityCenterMgr>();
    registry_ = managers_->AddComponent<GiftBagMgr>();
    super_ = managers_->AddComponent<SuperGiftBagMgr>();
    multi_ = managers_->AddComponent<MutiPayGiftBagMgr>();
    achieve_ = managers_->AddComponent<AchieveGiftBagMgr>();
}

void GiftBagTest::TearDown() {
    if (managers_) engine::Destroy(managers_);
    // This frame runs before the globals are left, so work that the managers still do on
    // destruction finds them in place.
    engine().RunFrame();
    globals_.Leave();
    GameNetTest::TearDown();
}

void GiftBagTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame();
}

// A failed ASSERT ends this helper but not the calling test, which goes on with the failure
// recorded.
void GiftBagTest::PostBags(const nlohmann::json& bags) { ASSERT_EQ(PostDev("/dev/shop/giftbags", bags.dump()), 200); }

std::string GiftBagTest::Calls() { return GetDev("/dev/shop/giftbags/calls"); }

void GiftBagTest::Insert(const pb::ActData& row) { centre_->InsertAct(activity::ActivityDataFactory::CreateActivityData(row)); }

// Raises the event alone, without a payment or an exchange request; trade picks which of the two
// purchase paths is imitated.
void GiftBagTest::Bought(int pid, bool trade) {
    ShopListItemPtr item = products_->GetItemByPid(pid);
    EventCenter::Invoke(trade ? EventNames::TradeSuccessBeforeShowReward : EventNames::PaySuccessBeforeShowReward,
                        item);
}

}  // namespace game::shop::test
