// The limited card box offer: the boxes of the activity's sub id with the server's counts,
// the purchase limit and the island lock on the box item, the three tries, and where the
// preview bubble opens.

#include "features/card/tests/CardFixture.h"

#include "assets/PrefabBuilder.h"
#include "assets/tests/ShownTips.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Time.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/UILimitCardBox.h"
#include "features/reward/RewardData.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/ShopListItem.h"
#include "ui/RichText.h"

namespace game::test {
namespace {

// Runs the limited box manager against a posted activity row and scripted server state, then feeds
// what it holds to a real box item and reads back the item's texts and tips. Each test publishes
// the card tables and posts the server state before LoadBoxes, because the load works from both.
// The manager's dictionary is the meeting point: the shop quota, the box items and the purchase
// callback are checked against the same box objects. Coins and the island number live in the
// Global objects, so changing them there alters how an item answers without another load.
class LimitCardBoxTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        boxes_ = managers_->AddComponent<LimitCardBoxMgr>();
        // Each key is registered as its own text, so an assertion can name the key. The
        // remaining-times label then reads as the key followed directly by the numbers, as in
        // "LimitCardBox.RemainTimes2/2".
        for (const char* key : {"LimitCardBox.OverBuyTimesLimit", "LimitCardBox.IslandLocked", "UI.shop.noMoney",
                                "LimitCardBox.NoDataBack", "LimitCardBox.RemainTimes"})
            SetText(key, key);
        // This text keeps a {0} slot, because the lock test looks for the island number that gets
        // filled in.
        SetText("LimitCardBox.unlockIsland", "island {0}");
    }
    // The activity's row with this sub id, through the registry, until the counts load or
    // the tries end.
    void LoadBoxes(int subId) {
        nlohmann::json row = RowJson({.id = "limitCardBox", .location = "2"});
        row["sid"] = subId;
        // A fatal assertion in a helper leaves the helper alone, so after a refused post Load is
        // skipped but the calling test still goes on.
        ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
        Load();
    }
    static ShopListItemPtr ShopItem(int boxId, std::int64_t price) {
        auto item = std::make_shared<ShopListItem>();
        item->ShopPriceInfo = std::make_shared<ProductBaseItem>();
        item->ShopPriceInfo->CostType = pb::BuyTypeMoney;
        item->ShopPriceInfo->CfgPrice = price;
        // The price is refreshed after the cost type and the configured price are set, so that
        // both are in place when it runs.
        item->ShopPriceInfo->FreshMoneyPrice();
        item->ProductInfo = std::make_shared<ProductInfoItem>();
        // The box id goes in as the reward's last argument; it is what tells one shop item from
        // another when the quota is asked.
        item->ProductInfo->RewardData = std::make_shared<RewardData>("limitCardBox", 1, boxId);
        return item;
    }
    // Builds a fresh window per call and returns the item in its first slot. The template is
    // destroyed once it has been instantiated; the reference stays valid as long as the window
    // kept in windows_ does.
    UILimitCardBoxItem& Item() {
        engine::GameObject* templ =
            engine::assets::PrefabRegistry::BuildTemplate(UILimitCardBox::AssetPath, "UILimitCardBox", nullptr);
        engine::GameObject* window = engine::Instantiate(*templ);
        engine::Destroy(templ);
        windows_.push_back(window);
        return *window->transform().Find("Container/Items/Item0")->gameObject().GetComponent<UILimitCardBoxItem>();
    }

    LimitCardBoxMgr* boxes_ = nullptr;
    ShownTips tips_;
    std::vector<engine::GameObject*> windows_;
};

TEST_F(LimitCardBoxTest, TheActivitysSubIdPicksTheRowsAndTheServerAddsTheCounts) {
    RegisterCardPrefabs();
    PublishCardTables();
    // The list is uneven on purpose: 72 belongs to the sub id but has no entry, and 99 has an
    // entry but no row. The first must still appear with zero counts, the second must not appear
    // at all.
    PostState({{"limitBoxes", {{{"boxId", 71}, {"cardNum", 6}, {"curCount", 2}},
                               {{"boxId", 73}, {"cardNum", 9}, {"curCount", 0}},
                               {{"boxId", 99}, {"cardNum", 1}, {"curCount", 1}}}}});
    LoadBoxes(4);
    RunUntil([&] { return boxes_->IsDataBack(); });
    std::vector<int> ids;
    for (const auto& [id, box] : boxes_->LimtCardDict()) ids.push_back(id);
    // The vectors compare in order, so this also needs the dictionary to iterate by ascending id.
    EXPECT_EQ(ids, (std::vector<int>{71, 72, 73}));
    const LimitCardBoxItemPtr box71 = boxes_->LimtCardDict().at(71);
    EXPECT_EQ(box71->BuyTimesLimit, 2);  // sid 4's row, not sid 3's
    EXPECT_EQ(box71->HasBuyTimes, 2);
    EXPECT_EQ(box71->CanGetCardNum, 6);
    // Reaching the limit is enough: 2 bought of 2 allowed already counts as over.
    EXPECT_TRUE(box71->OverLimit());
    EXPECT_EQ(boxes_->LimtCardDict().at(72)->CanGetCardNum, 0);  // no count listed
    // The shop's quantity for a box: the purchases left.
    ASSERT_TRUE(Services::Has<IShopLimitCardBoxes>());
    IShopLimitCardBoxes& quota = Services::Get<IShopLimitCardBoxes>();
    // Box 71 has 2 - 2 = 0 left, 72 has no purchases and so keeps its full 3, and 80 is not in the
    // dictionary and yields 0.
    EXPECT_EQ(quota.RemainingBuyTimes(*ShopItem(71, 10)), 0);
    EXPECT_EQ(quota.RemainingBuyTimes(*ShopItem(72, 10)), 3);
    EXPECT_EQ(quota.RemainingBuyTimes(*ShopItem(80, 10)), 0);

    // A box at its limit: 2/2, grey, and a tap explains.
    UILimitCardBoxItem& full = Item();
    full.InitContent(ShopItem(71, 10), box71);
    EXPECT_EQ(full._availbleText->text(), "LimitCardBox.RemainTimes2/2");
    EXPECT_TRUE(full.ExchangeGrey());
    full.OnBuyClick();
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(tips_.messages().back(), "LimitCardBox.OverBuyTimesLimit");

    // A box from island 12 on island 5: the lock replaces the price.
    UILimitCardBoxItem& locked = Item();
    const LimitCardBoxItemPtr box73 = boxes_->LimtCardDict().at(73);
    EXPECT_TRUE(box73->IsLocked());
    locked.InitContent(ShopItem(73, 10), box73);
    EXPECT_TRUE(locked._lockedText->gameObject().activeSelf());
    EXPECT_NE(locked._lockedText->text().find("island 12"), std::string::npos);
    // rfind with start position 0 can match just at the beginning, so this demands that the raw
    // text starts with the image tag.
    EXPECT_EQ(locked._lockedText->originText().rfind(UILimitCardBoxItem::LockImageTag, 0), 0u);
    // The lock picture comes with the text, so the tag shows.
    ASSERT_EQ(locked._lockedText->quadInfoList().size(), 1u);
    EXPECT_TRUE(locked._lockedText->quadInfoList()[0]->canShow);
    locked.OnBuyClick();
    EXPECT_EQ(tips_.messages().back(), "LimitCardBox.IslandLocked");
    // The lock is worked out from the current island on each call: the same box object opens
    // without a reload, and island 12 itself is enough.
    Global::islandData->islandId = 12;
    EXPECT_FALSE(box73->IsLocked());

    // Not enough coins: a tip, nothing bought.
    Global::userData->Money()->set_Value(0);
    UILimitCardBoxItem& open = Item();
    open.InitContent(ShopItem(72, 5000), boxes_->LimtCardDict().at(72));
    // The grey state does not reflect the player's coins: with 0 coins against a price of 5000 the
    // button looks normal, and the tap is what reports the shortage.
    EXPECT_FALSE(open.ExchangeGrey());
    open.OnBuyClick();
    EXPECT_EQ(tips_.messages().back(), "UI.shop.noMoney");

    // A purchase counts at once.
    TradeController::Param trade(ShopItem(72, 5000), ReportModules(pb::ReportMod1Empty), {});
    // One trade may cover several purchases, so the count rises by tradeTimes: 0 + 2 = 2, read
    // back with no frame or server answer in between.
    trade.tradeTimes = 2;
    boxes_->OnTradeSuccess(trade);
    EXPECT_EQ(boxes_->LimtCardDict().at(72)->HasBuyTimes, 2);
    for (engine::GameObject* window : windows_) engine::Destroy(window);
}

TEST_F(LimitCardBoxTest, TheThirdTryComesTwoSecondsAfterTheFirst) {
    PublishCardTables();
    // The first two requests are refused and the third is answered.
    PostState({{"limitBoxRefusals", 2}, {"limitBoxes", {{{"boxId", 71}, {"cardNum", 6}, {"curCount", 0}}}}});
    LoadBoxes(4);
    RunUntil([&] { return CallsTo("limitCardBox/get") == 1; });
    const float first = engine::Time::time();
    RunUntil([&] { return boxes_->IsDataBack(); });
    EXPECT_EQ(CallsTo("limitCardBox/get"), 3u);
    // This is a lower bound: the retries may come later, but the third must not come sooner than
    // two seconds after the first.
    EXPECT_GE(engine::Time::time() - first, 2.0);
    EXPECT_FALSE(boxes_->IsRequesting());
}

TEST_F(LimitCardBoxTest, ThreeFailuresLeaveNoDataAndOpeningAsksAgain) {
    PublishCardTables();
    PostState({{"limitBoxRefusals", 3}});
    LoadBoxes(4);
    // The call count reaches 3 while the last request may still be open, so the wait also needs
    // IsRequesting to fall.
    RunUntil([&] { return CallsTo("limitCardBox/get") == 3 && !boxes_->IsRequesting(); });
    // These extra frames would let a fourth automatic try show itself.
    for (int i = 0; i < 120; ++i) engine().RunFrame();
    EXPECT_FALSE(boxes_->IsDataBack());
    EXPECT_EQ(CallsTo("limitCardBox/get"), 3u);
    tips_.clear();
    // Opening without data shows the tip and sends a new request. The three refusals are used up
    // by then, so call number four succeeds.
    boxes_->OpenWin();
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"LimitCardBox.NoDataBack"}));
    RunUntil([&] { return boxes_->IsDataBack(); });
    EXPECT_EQ(CallsTo("limitCardBox/get"), 4u);
}

TEST_F(LimitCardBoxTest, TheBubbleOpensAboveALowAnchorAndKeepsOffTheEdges) {
    struct Case {
        const char* what;
        float viewportY, anchorX;
        // Tells where the anchor lies, not the bubble: true is a high anchor, with the bubble
        // hanging below it. An anchor at exactly 0.4 still counts as low.
        bool above;
        float pivotX;
    } cases[] = {
        {"a low anchor in the middle", 0.2f, 540, false, 0.5f},
        {"a high anchor in the middle", 0.8f, 540, true, 0.5f},
        {"at 40 % exactly: above it", 0.4f, 540, false, 0.5f},
        {"near the left edge", 0.2f, 100, false, 70.f / 400},
        {"near the right edge", 0.8f, 1000, true, 350.f / 400},
    };
    for (const Case& c : cases) {
        // The bubble is 400 wide on a 1080 screen and keeps 30 from either side. With the anchor
        // at 100, a pivot of 70/400 puts its left edge at 100 - 70 = 30; at 1000, 350/400 puts its
        // right edge at 1000 + 50 = 1050.
        const auto placement = LimitCardPreviewTip::Place(c.viewportY, {10, -50}, {80, 60}, {0.5f, 0.5f}, 400, 1080,
                                                          c.anchorX);
        EXPECT_EQ(placement.above, c.above) << c.what;
        EXPECT_FLOAT_EQ(placement.pivot.x, c.pivotX) << c.what;
        // The pivot sits on the side facing the anchor: the bubble's top when it hangs below, its
        // bottom when it stands above. The anchor is 60 high and centred on -50, so its edges are
        // -80 and -20.
        EXPECT_FLOAT_EQ(placement.pivot.y, c.above ? 1.f : 0.f) << c.what;
        // Below the anchor's lower edge, or above its upper edge.
        EXPECT_FLOAT_EQ(placement.position.y, c.above ? -80.f : -20.f) << c.what;
        // The arrow stays at the anchor's own x even when the pivot has moved to keep the bubble
        // on the screen.
        EXPECT_FLOAT_EQ(placement.arrowX, 10) << c.what;
    }
}

}  // namespace
}  // namespace game::test
