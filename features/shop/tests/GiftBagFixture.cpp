#include "features/shop/tests/GiftBagFixture.h"

namespace game::shop::test {

GiftBagTest::GiftBagTest() = default;

GiftBagTest::~GiftBagTest() = default;

void GiftBagTest::SetUp() {
    GameNetTest::SetUp();
    SignIn(700);
    Global::ResetToDefaults();
    savedUser_ = Global::userData;
    savedIsland_ = Global::islandData;
    Global::userData = user_;
    Global::islandData = island_;
    Global::gameStatus = GameStatus::Playing;
    island_->islandId = 5;
    island::TotalIslandConfig::Instance().SetCoefficientTable(
        Decode<pb::CoefficientConfigAry>("Coefficient.bytes", ContentTable("Coefficient")));
    island::TotalIslandConfig::ProvideCoefficient();
    servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
    devserver::RegisterFeatures(*servers_);
    managers_ = engine::GameObject::Create("Managers");
    products_ = managers_->AddComponent<ProductMgr>();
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
    engine().RunFrame();
    island::TotalIslandConfig::Instance().Clear();
    Global::userData = savedUser_;
    Global::islandData = savedIsland_;
    Global::ResetToDefaults();
    GameNetTest::TearDown();
}

void GiftBagTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine().RunFrame();
}

void GiftBagTest::PostBags(const nlohmann::json& bags) { ASSERT_EQ(PostDev("/dev/shop/giftbags", bags.dump()), 200); }

std::string GiftBagTest::Calls() { return GetDev("/dev/shop/giftbags/calls"); }

void GiftBagTest::Insert(const pb::ActData& row) { centre_->InsertAct(activity::ActivityDataFactory::CreateActivityData(row)); }

void GiftBagTest::Bought(int pid, bool trade) {
    ShopListItemPtr item = products_->GetItemByPid(pid);
    EventCenter::Invoke(trade ? EventNames::TradeSuccessBeforeShowReward : EventNames::PaySuccessBeforeShowReward,
                        item);
}

}  // namespace game::shop::test
