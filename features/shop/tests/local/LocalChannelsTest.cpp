// The local channels' tables: which channels a player gets, which one is selected and
// remembered, each product's channels in order, and the local prices, rewards and
// discounts.

#include "features/shop/LocalChannelNames.h"
#include "features/shop/tests/LocalPayFixture.h"

namespace game::shop::test {
namespace {

using Ids = std::vector<std::string>;

TEST_F(LocalChannelsTest, TheSwitchTableOpensThePlayersSupportedChannels) {
    // Three rows drop out: NEWPAY isn't a supported id, ZING is switched off and MOL belongs to
    // another country than the player's. VNP passes through its vn row, and its later th row then
    // overwrites the settings.
    Switch({SwitchRow("VNP", "vn", 10, 1, 1), SwitchRow("VTT", "vn", 5), SwitchRow("NEWPAY", "vn", 1),
            SwitchRow("ZING", "vn", 7, 0), SwitchRow("MOL", "th", 1), SwitchRow("GATE", "vn", 20, 1, 1),
            // Another country's later row of an open channel decides its settings.
            SwitchRow("VNP", "th", 30, 1, 0, 0, 40, 1, 1)});
    // The ids stand in the order of the table, with VNP listed once despite its two rows. Sorting
    // is left to GetSupportedLocalPayChannel.
    EXPECT_EQ(Catalogue().LocalChannelIDs(), (Ids{"VNP", "VTT", "GATE"}));
    EXPECT_EQ(local_->SupportLocalPayCountryList(), (Ids{"vn", "th"}));
    const LocalPaymentCfgItem& vnp = Catalogue().ChannelCfgDict.at("VNP");
    EXPECT_EQ(vnp.SortIndex, 30);
    EXPECT_EQ(vnp.WaitTime, 40);
    EXPECT_TRUE(vnp.ShowTag);
    EXPECT_TRUE(vnp.UseWebView);
    EXPECT_TRUE(Catalogue().NeedShowTag("VNP"));
    EXPECT_FALSE(Catalogue().NeedShowTag("nothing"));
    EXPECT_EQ(Catalogue().ChannelCfgDict.at("OFFICIAL").SortIndex, 0);
    // The price table has not come: nothing selected yet.
    EXPECT_EQ(ProductMgr::s_defaultChannel, "OFFICIAL");
    EXPECT_FALSE(Catalogue().IsLocalConfigBack());
    // Ascending by sort index: OFFICIAL 0, VTT 5, GATE 20, VNP 30. The true flag reverses the
    // list. Neither 0 nor -1 names a product, so no channel is dropped for lacking a price.
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(0, false), (Ids{"OFFICIAL", "VTT", "GATE", "VNP"}));
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(-1, true), (Ids{"VNP", "GATE", "VTT", "OFFICIAL"}));
}

TEST_F(LocalChannelsTest, AnOpenIslandAboveThePlayersGivesNoChannelAtAll) {
    // The last argument of the VTT row opens it at island 4 while the player is on 3. That one row
    // empties the whole list, VNP and GATE included.
    Switch({SwitchRow("VNP", "vn", 10), SwitchRow("VTT", "vn", 5, 1, 0, 4), SwitchRow("GATE", "vn", 20)});
    EXPECT_TRUE(Catalogue().LocalChannelIDs().empty());
    // With no local channel open there are no prices to wait for, so the configuration counts as
    // complete without them.
    EXPECT_TRUE(Catalogue().IsLocalConfigBack());
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(0, false), Ids{"OFFICIAL"});
    EXPECT_FALSE(local_->CanShowLocalPayChannel(-1));
    // Reaching the island exactly is enough. The table is sent again because the list is built
    // when it arrives, not when it's read.
    island_->islandId = 4;
    Switch({SwitchRow("VNP", "vn", 10), SwitchRow("VTT", "vn", 5, 1, 0, 4)});
    EXPECT_EQ(Catalogue().LocalChannelIDs(), (Ids{"VNP", "VTT"}));
}

TEST_F(LocalChannelsTest, TheSelectionIsTheStoredChoiceTheDefaultOrTheStore) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* selected;
    };
    // VNP and GATE are both marked as default and GATE, the later row, wins. A stored channel that
    // is no longer open falls back to the store and not to that default.
    const Case cases[] = {
        {nullptr, "GATE"},       // the later of two defaults
        {"OFFICIAL", "OFFICIAL"},  // a stored store choice wins over the table's default
        {"VTT", "VTT"},
        {"MOMOPAY", "OFFICIAL"},  // no longer open
    };
    for (const Case& c : cases) {
        // Clears the choice of the case before, which would otherwise be read as this one's.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString(ProductMgr::DefaultPayChannelKey, c.stored);
        changes_ = 0;
        Switch({SwitchRow("VNP", "vn", 10, 1, 1), SwitchRow("VTT", "vn", 5), SwitchRow("GATE", "vn", 20, 1, 1)});
        // Even an empty price table completes the configuration, and the selection is made at that
        // point.
        Prices({});
        EXPECT_EQ(ProductMgr::s_defaultChannel, c.selected) << (c.stored ? c.stored : "none");
        EXPECT_EQ(changes_, 1);
        EXPECT_TRUE(Catalogue().IsLocalPaymentCfgBack);
    }
}

TEST_F(LocalChannelsTest, APickIsStoredOnTheDeviceAndRaisesOneChange) {
    Switch({SwitchRow("VNP", "vn", 10), SwitchRow("VTT", "vn", 5)});
    Prices({});
    // Completing the configuration raises a change of its own, so the count starts again here.
    changes_ = 0;
    Catalogue().SetDefaultChannel("VTT");
    EXPECT_EQ(ProductMgr::s_defaultChannel, "VTT");
    // The key is spelled out here and not taken from the constant, because choices already stored
    // on devices are found under this exact text.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DefaultPayChannelNew"), "VTT");
    Catalogue().SetDefaultChannel("VTT");  // already selected
    Catalogue().SetDefaultChannel("MOL");  // not open
    Catalogue().SetDefaultChannel("unknown");
    EXPECT_EQ(changes_, 1);
    Catalogue().SetDefaultChannel("OFFICIAL");
    EXPECT_EQ(engine::PlayerPrefs::GetString("DefaultPayChannelNew"), "OFFICIAL");
    EXPECT_EQ(changes_, 2);
}

TEST_F(LocalChannelsTest, AProductsChannelsPricesRewardsAndDiscounts) {
    LoadTables();
    Switch({SwitchRow("VNP", "vn", 10), SwitchRow("VTT", "vn", 5), SwitchRow("GATE", "vn", 20)});
    Prices({{{"PID", 101},
             {"disRate", 15},
             {"channels",
              {{{"channelID", "VNP"}, {"price", "35,000 VND"}, {"reward", {{{"type", "money"}, {"num", 100}}}}},
               {{"channelID", "VTT"}, {"price", "35.00"}, {"disRate", 30}},
               {{"channelID", "GATE"}, {"price", ""}},
               {{"channelID", "MOL"}, {"price", "10 THB"}}}}},
            {{"PID", 102}, {"channels", {{{"channelID", "VNP"}, {"price", "1"}}}}},
            // A later row of the same product replaces the earlier.
            {{"PID", 102}, {"channels", {{{"channelID", "GATE"}, {"price", "2"}}}}}});
    // GATE is left out because its price is empty and MOL because it isn't open. The rest follow
    // the sort index, VTT 5 before VNP 10.
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(101, false), (Ids{"OFFICIAL", "VTT", "VNP"}));
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(101, true), (Ids{"VNP", "VTT", "OFFICIAL"}));
    // VNP is gone for product 102: the later row replaces the earlier one as a whole and the two
    // aren't merged.
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(102, false), (Ids{"OFFICIAL", "GATE"}));
    EXPECT_EQ(Catalogue().GetSupportedLocalPayChannel(103, false), Ids{"OFFICIAL"});

    const ShopListItemPtr coins = Catalogue().GetItemByPid(101);
    const std::string storePrice = coins->Price();
    // Null digits mean that the store price is expected. VNP takes the product's rate of 15 and
    // VTT its own 30, while GATE gets 0 because it has no priced entry. VNP's own reward gives 100
    // * 2.5 = 250 coins, the others 30000 * 2.5 = 75000.
    struct Case {
        const char* channel;
        bool canPay;
        const char* digits;
        double disRate;
        std::int64_t coins;
    };
    // Island 3 scales coins by 2.5; the product's own reward is 30000 coins, scaled.
    const Case cases[] = {{"VNP", true, "35000", 15, 250},
                          {"VTT", true, "3500", 30, 75000},
                          {"GATE", false, nullptr, 0, 75000},
                          {"OFFICIAL", true, nullptr, 0, 75000}};
    for (const Case& c : cases) {
        // Set directly, so neither the device's stored choice nor the change count is touched.
        ProductMgr::s_defaultChannel = c.channel;
        EXPECT_EQ(Catalogue().IsCurrentChannelCanPay(101), c.canPay) << c.channel;
        std::string expectedDigits = c.digits ? c.digits : storePrice;
        if (!c.digits) std::erase_if(expectedDigits, [](char ch) { return ch < '0' || ch > '9'; });
        // With true the price is reduced to its digits: "35,000 VND" becomes 35000 and "35.00"
        // becomes 3500, the decimal point being dropped and not rounded away.
        EXPECT_EQ(ProductMgr::GetLocalPayPrice(*coins, true), expectedDigits) << c.channel;
        EXPECT_DOUBLE_EQ(ProductMgr::GetLocalDisRate(101), c.disRate) << c.channel;
        auto reward = ProductMgr::GetLocalRewardData(*coins);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->GetRewardNumByType("money"), c.coins) << c.channel;
    }
    ProductMgr::s_defaultChannel = "VNP";
    EXPECT_EQ(ProductMgr::GetLocalPayPrice(*coins, false), ProductMgr::FormatPrice("35,000 VND"));
    EXPECT_EQ(Catalogue().GetChannelInfo(101, "GATE"), nullptr) << "an entry without price";
    EXPECT_EQ(Catalogue().GetChannelInfo(999, "VNP"), nullptr);
}

TEST_F(LocalChannelsTest, TheGoodsGoLocalOnlyWhenTheSelectedChannelPricesThem) {
    LoadTables();
    Switch({SwitchRow("VNP", "vn", 10), SwitchRow("VTT", "vn", 5)});
    Prices({{{"PID", 101}, {"channels", {{{"channelID", "VNP"}, {"price", "35,000 VND"}}}}}});
    ProductMgr::s_defaultChannel = "VNP";
    EXPECT_TRUE(local_->IsGoodsSupportLocalChannel(101));
    EXPECT_FALSE(local_->IsGoodsSupportLocalChannel(102));
    ProductMgr::s_defaultChannel = "VTT";
    // The two questions differ: IsGoodsSupportLocalChannel looks at the selected channel, which
    // has no price for 101, while CanShowLocalPayChannel is satisfied by VNP, which has one though
    // it isn't selected.
    EXPECT_FALSE(local_->IsGoodsSupportLocalChannel(101));
    EXPECT_TRUE(local_->CanShowLocalPayChannel(101));
    EXPECT_TRUE(local_->CanShowLocalPayChannel(-1));
    EXPECT_FALSE(local_->CanShowLocalPayChannel(102));
    // On this platform local channels are closed whatever the tables say. It comes last because
    // the platform is global and would change the checks above.
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(local_->CanShowLocalPayChannel(101));
    EXPECT_FALSE(local_->CanShowLocalPayChannel(-1));
}

TEST_F(LocalChannelsTest, ReportIdsFallBackToTheStoresPartnerType) {
    LoadTables();
    Switch({SwitchRow("VNP", "vn", 10)});
    Prices({{{"PID", 101}, {"channels", {{{"channelID", "VNP"}, {"price", "1"}}}}}});
    auto ids = Decode<pb::LocalPaymentChannelIDInfoConfigAry>(
        "LocalPaymentChannelIDInfo.bytes",
        R"({"ary": [{"channelID": "VNP", "reportId": 3101}, {"channelID": "VTT", "reportId": 3102}]})");
    local_->OnChannelIDBack(ids);
    ProductMgr::s_defaultChannel = "VNP";
    // VTT's report id is found though the switch table doesn't open it; the id table is read on
    // its own.
    EXPECT_EQ(local_->GetPartnerTypeByChannel("VTT"), 3102);
    EXPECT_EQ(local_->GetPartnerTypeByChannel("OFFICIAL"), 3001);
    EXPECT_EQ(local_->GetCurrentReportChannel(-1), 3101);
    EXPECT_EQ(local_->GetCurrentReportChannel(101), 3101);
    // Product 102 has no VNP price, so although VNP is selected the store's 3001 is reported.
    EXPECT_EQ(local_->GetCurrentReportChannel(102), 3001) << "paid through the store";
}

TEST_F(LocalChannelsTest, FaceValuesPutThePlaceholderFirst) {
    local_->ParseAmountConfig(nlohmann::json::parse(R"([
        {"ChannelID": "VNP", "PinDefault": "pin", "SerriDefault": "serial", "AmountArr": "20000,50000,100000"},
        {"ChannelID": "GATE", "PinDefault": "g"},
        {"ChannelID": "VNP", "PinDefault": "pin2", "AmountArr": "10000"}])"));
    const PointCardConfigData* vnp = local_->GetSupportAmountByChannel("VNP");
    ASSERT_NE(vnp, nullptr);
    EXPECT_EQ(vnp->PinDefault, "pin2");
    // The later VNP row has no serial text and the earlier "serial" isn't kept: the row replaces
    // the whole record.
    EXPECT_EQ(vnp->SerriDefault, "");
    // One configured amount gives two entries, the placeholder at index 0 and "10000" at index 1.
    // A row without amounts, like GATE's, stays empty and gets no placeholder.
    ASSERT_EQ(vnp->SupportAmounts.size(), 2u);
    EXPECT_EQ(vnp->SupportAmounts[1], "10000");
    EXPECT_TRUE(local_->GetSupportAmountByChannel("GATE")->SupportAmounts.empty());
    EXPECT_EQ(local_->GetSupportAmountByChannel("VTT"), nullptr);
}

TEST(LocalChannelNamesTest, OnlyTheServedIdsAreSupported) {
    EXPECT_EQ(LocalChannelNames::SupportLocalChannels.size(), 24u);
    EXPECT_TRUE(LocalChannelNames::IsSupported("Tri Indonesia"));
    // The store's id isn't in the supported set, even though the catalogue adds it to the channel
    // lists itself.
    EXPECT_FALSE(LocalChannelNames::IsSupported("OFFICIAL"));
    EXPECT_FALSE(LocalChannelNames::IsSupported("mol"));
}

}  // namespace
}  // namespace game::shop::test
