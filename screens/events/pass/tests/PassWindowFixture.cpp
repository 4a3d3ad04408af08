/*
 * Prepares a world in which pass windows open from registered prefabs and show predictable texts.
 * Set-up runs the base fixture first, registers the reward and pass prefabs, makes a canvas and
 * then replaces the language entries, so a test compares a label with a key or a short pattern.
 * The catalogue is loaded separately, by the tests that need products.
 */
#include "screens/events/pass/tests/PassWindowFixture.h"

namespace game::test {

PassWindowTest::PassWindowTest() = default;

PassWindowTest::~PassWindowTest() = default;

void PassWindowTest::SetUp() {
    PrefabWindowTest::SetUp();
    RegisterRewardPrefabs();
    pass::RegisterPassPrefabs();
    MakeCanvas();
    TextsAsKeys({"UIPass.SeasonEndsIn.End", "UIPass.ActBtn.BuyBoost", "UIPass.ActBtn.BuyPass", "UIPass.CompleteTips",
                 "UIPass.BuyBoost.BuyLimit", "UIPass.BuyBoost.NoDiamond", "UIPass.ActEnd.Content",
                 "UIPass.ActivePassTips", "UIPass.GetMoreExpTips"});
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["UIPass.SeasonEndsIn.Days"] = "days:{0},{1}";
    texts["UIPass.SeasonEndsIn.Hours"] = "hours:{0},{1}";
    texts["UIPass.SeasonEndsIn.Minute"] = "minutes:{0},{1}";
    texts["UIPass.SeasonEndsIn.Second"] = "seconds:{0}";
    texts["UIPass.UIPassDisplayReward.CalimAllTip"] = "waiting:{0}";
    texts["UIPass.BuyBoost.Tips"] = "to:{0}";
}

void PassWindowTest::LoadCatalogue() {
    auto* products = managers_->AddComponent<ProductMgr>();
    products->OnPriceConfig(Table<pb::PayPriceConfigAry>("PayPrice"));
    products->ParseShopItemCfg(Table<pb::ProductInfoConfigAry>("ProductInfo"));
    // A fatal assertion leaves only this function; the calling test runs on after it.
    ASSERT_TRUE(products->IsDataBack());
}

}  // namespace game::test
