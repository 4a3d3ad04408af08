// The scene records: filled from a pull item and from JSON status, the way order and its
// turns, the limits, the bound activity, the parameter readers, the share kinds; and
// the advert report lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "features/adverts/AdvertisingReportData.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/tests/RecordingClaims.h"
#include "features/reward/RewardData.h"
#include "features/social/ISceneSubsidyReward.h"
#include "features/social/PlatformSocialMgr.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game::test {
namespace {

class SceneSubsidyDataTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Global::IsAppVerify = false;
        Global::IsHideShareEntry = false;
        Global::islandData->islandId = 10;
        managers_ = engine::GameObject::Create("GameController");
        social_ = managers_->AddComponent<PlatformSocialMgr>();
        AllowShare("FirstNoEnergy");
        Services::Provide<ISceneSubsidyReward>(claims_, this);
    }
    void TearDown() override {
        engine::Destroy(managers_);
        engine().RunFrame();
        ServicesTest::TearDown();
    }
    void AllowShare(const std::string& type) {
        pb::ShareSwitchConfigAry table;
        auto* row = table.add_ary();
        row->set_type(type);
        row->set_way("1|2");
        social_->ApplyShareSwitchConfig(table);
    }

    static pb::VideoADPullItemRsp Item(int ad, int share, int adValue, int shareValue, int popLimit = -1,
                                       int rewardLimit = -1, const std::string& name = "tili") {
        pb::VideoADPullItemRsp item;
        item.set_ad(ad);
        item.set_share(share);
        auto* cfg = item.mutable_cfg();
        cfg->set_id(7);
        cfg->set_name(name);
        cfg->set_advalue(adValue);
        cfg->set_sharevalue(shareValue);
        cfg->set_poplimit(popLimit);
        cfg->set_rewardlimit(rewardLimit);
        cfg->set_param("30");
        return item;
    }

    engine::GameObject* managers_ = nullptr;
    PlatformSocialMgr* social_ = nullptr;
    RecordingClaims claims_;
};

TEST_F(SceneSubsidyDataTest, APullItemFillsTheRecord) {
    pb::VideoADPullItemRsp item = Item(1, 1, 2, 1, 5, 3);
    item.set_popcount(1);
    item.set_rewardcount(2);
    item.mutable_cfg()->set_actionid("");
    auto* reward = item.mutable_cfg()->add_rewardlist();
    reward->set_type("money");
    reward->set_num(500);
    auto* stored = item.mutable_adlist()->add_list();
    stored->set_param("p1");
    SceneSubsidyData data(item);
    EXPECT_EQ(data.Id, 7);
    EXPECT_EQ(data.Type, "tili");
    EXPECT_EQ(data.TriggerLimit, 5);
    EXPECT_EQ(data.RewardLimit, 3);
    EXPECT_EQ(data.HasTriggerTimes, 1);
    EXPECT_EQ(data.HasRewardTimes, 2);
    EXPECT_EQ(data.GetIntExtraParam(), 30);
    EXPECT_EQ(data.reward->RewardCount(), 1);
    ASSERT_EQ(data.storageList.size(), 1u);
    EXPECT_EQ(data.storageList[0].Param, "p1");
    EXPECT_EQ(data.TotalTriggerTimes(), 2);
    EXPECT_TRUE(data.IsAdvertisingOnline());
    EXPECT_EQ(data.ToString(),
              "Type = tili, _adEnable = True, ShareEnable = True, _triggerLimit = 5, _hasTriggerTimes = 1, "
              "_hasRewardTimes = 2");

    // A later item without a stored list or rewards keeps both.
    pb::VideoADPullItemRsp bare = Item(2, 0, 2, 1);
    data.SetupStatus(bare);
    EXPECT_EQ(data.storageList.size(), 1u);
    EXPECT_EQ(data.reward->RewardCount(), 1);
    EXPECT_FALSE(data.IsAdvertisingOnline()) << "ad 2 closes the way as 0 does";
}

TEST_F(SceneSubsidyDataTest, WaysTakeTurnsAndStoredOffersCountAsShows) {
    SceneSubsidyData data(Item(1, 1, 2, 1));
    ASSERT_EQ(data.WayOrderList().size(), 2u);
    EXPECT_EQ(data.WayOrderList()[0].way, SceneSubsidyWay::Share);
    const SceneSubsidyWay expected[] = {SceneSubsidyWay::Share, SceneSubsidyWay::Advertising, SceneSubsidyWay::Share};
    for (int shows = 0; shows < 3; ++shows) {
        data.HasTriggerTimes = shows;
        EXPECT_EQ(data.GetCurrentTriggerWay(), expected[shows]) << shows << " shows";
    }
    data.HasTriggerTimes = 0;
    data.storageList.emplace_back(nullptr, "stored");
    EXPECT_EQ(data.GetCurrentTriggerWay(), SceneSubsidyWay::Advertising) << "one stored offer is one show";

    // Equal order values keep the advert first.
    SceneSubsidyData tie(Item(1, 1, 4, 4));
    EXPECT_EQ(tie.WayOrderList()[0].way, SceneSubsidyWay::Advertising);
}

TEST_F(SceneSubsidyDataTest, OneWayOpenOrShareRefused) {
    SceneSubsidyData shareOnly(Item(1, 1, 0, 3));
    EXPECT_EQ(shareOnly.GetCurrentTriggerWay(), SceneSubsidyWay::Share);
    SceneSubsidyData refused(Item(1, 1, 0, 3, -1, -1, "steal"));  // no switch row for StealShare
    EXPECT_EQ(refused.GetCurrentTriggerWay(), SceneSubsidyWay::None);
    EXPECT_TRUE(refused.IsTriggerAble()) << "the order list is not empty";
    SceneSubsidyData advertOnly(Item(1, 1, 3, 0));
    EXPECT_EQ(advertOnly.GetCurrentTriggerWay(), SceneSubsidyWay::Advertising);
    EXPECT_TRUE(advertOnly.IsAdvertisingEnable());
    SceneSubsidyData empty("tili");
    EXPECT_FALSE(empty.IsTriggerAble());
    EXPECT_EQ(empty.GetCurrentTriggerWay(), SceneSubsidyWay::None);
}

TEST_F(SceneSubsidyDataTest, Limits) {
    struct Case {
        int popLimit, rewardLimit, shows, rewards;
        bool limited;
    } cases[] = {
        {-1, -1, 1000, 1000, false}, {0, -1, 0, 0, true}, {-1, 0, 0, 0, true},
        {3, -1, 2, 0, false},        {3, -1, 3, 0, true}, {-1, 2, 0, 2, true},
    };
    for (const Case& c : cases) {
        SceneSubsidyData data(Item(1, 0, 1, 0, c.popLimit, c.rewardLimit));
        data.HasTriggerTimes = c.shows;
        data.HasRewardTimes = c.rewards;
        EXPECT_EQ(data.HasReachLimit(), c.limited) << c.popLimit << "/" << c.rewardLimit;
        EXPECT_EQ(data.IsTriggerAble(), !c.limited);
    }
}

TEST_F(SceneSubsidyDataTest, ABoundActivityThatIsOfflineClosesTheScene) {
    pb::VideoADPullItemRsp item = Item(1, 0, 1, 0, -1, -1, "luna");
    item.mutable_cfg()->set_actionid("LunaTreasureHunt");
    item.mutable_adlist()->add_list()->set_param("p");
    SceneSubsidyData data(item);
    EXPECT_FALSE(data.IsBindingActivityOnline());
    EXPECT_FALSE(data.IsTriggerAble());
    EXPECT_FALSE(data.HasStorageCount()) << "not listed as a stored offer either";
    item.mutable_cfg()->set_actionid("");
    SceneSubsidyData unbound(item);
    EXPECT_TRUE(unbound.HasStorageCount());
}

TEST_F(SceneSubsidyDataTest, JsonStatusKeepsWhatItLacks) {
    SceneSubsidyData data(Item(1, 1, 2, 1, 5, 3));
    data.HasTriggerTimes = 2;
    data.SetupStatus(Json::parse(R"({"popCount": 4})"), false);
    EXPECT_EQ(data.HasTriggerTimes, 4);
    EXPECT_EQ(data.TriggerLimit, 5) << "no cfg: the configuration stays";
    EXPECT_TRUE(data.IsAdvertisingOnline());
    EXPECT_EQ(data.GetIntExtraParam(), 30);

    data.SetupStatus(Json::parse(R"({"ad": 0, "cfg": {"popLimit": 9, "adValue": 0,
        "rewardList": [{"type": "money", "num": 7}]}})"),
                     false);
    EXPECT_FALSE(data.IsAdvertisingOnline());
    EXPECT_EQ(data.TriggerLimit, 9);
    EXPECT_EQ(data.RewardLimit, 3);
    EXPECT_EQ(data.WayOrderList().size(), 1u);
    EXPECT_EQ(data.Type, "tili");
    EXPECT_EQ(data.reward->RewardCount(), 1);
    EXPECT_TRUE(claims_.claims.empty());
}

TEST_F(SceneSubsidyDataTest, OnlyAnExtraObjectWithARewardClaims) {
    auto data = std::make_shared<SceneSubsidyData>(Item(1, 0, 1, 0));
    data->SetupStatus(Json::parse(R"({"extra": [{"reward": 1}]})"), false);
    data->SetupStatus(Json::parse(R"({"extra": {"other": 1}})"), false);
    engine().RunFrame();
    EXPECT_TRUE(claims_.claims.empty());
    data->SetupStatus(Json::parse(R"({"extra": {"reward": [{"type": "money", "num": 1}]}})"), false);
    engine().RunFrame();
    EXPECT_EQ(claims_.claims, (std::vector<std::string>{"tili/quiet"}));
}

TEST_F(SceneSubsidyDataTest, ParameterReaders) {
    struct Case {
        const char* param;
        int single;
        std::vector<int> list;
    } cases[] = {
        {"3|x|7|", 0, {3, 7}}, {"", 0, {}}, {"12", 12, {12}}, {"-4", -4, {-4}}, {"abc", 0, {}}, {"5|5", 0, {5, 5}},
    };
    for (const Case& c : cases) {
        SceneSubsidyData data("pic");
        data.SetupStatus(Json::parse(std::string(R"({"cfg": {"param": ")") + c.param + "\"}}"), false);
        EXPECT_EQ(data.GetIntExtraParam(), c.single) << c.param;
        EXPECT_EQ(data.GetIntListExtraParam(), c.list) << c.param;
    }
    SceneSubsidyData absent("pic");
    EXPECT_EQ(absent.GetIntExtraParam(), 0);
    EXPECT_TRUE(absent.GetIntListExtraParam().empty());
    EXPECT_EQ(absent.GetFirstStorageItem().Param, "");
    EXPECT_TRUE(absent.storageList.empty()) << "the empty offer is not kept";
}

TEST_F(SceneSubsidyDataTest, ShareKindsOfTheKeys) {
    EXPECT_EQ(SceneSubsidyType::MapToShareType("tili"), ShareType::FirstNoEnergy);
    EXPECT_EQ(SceneSubsidyType::MapToShareType("Tili"), ShareType::None);
    EXPECT_EQ(SceneSubsidyType::MapToShareType("FreeHammyLottery"), ShareType::HammyLottery);
    EXPECT_EQ(SceneSubsidyType::MapToShareType("freeHammyLottery"), ShareType::None);
    EXPECT_EQ(SceneSubsidyType::MapToShareType("lottery"), ShareType::LotteryAd);
    EXPECT_EQ(SceneSubsidyType::MapToShareType("minecraftRewardLimit"), ShareType::MinecraftExchangeChanceAd);
    EXPECT_EQ(SceneSubsidyType::MapToShareType(""), ShareType::None);
}

// ---- report lines ----

class AdvertReportTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Global::userData->uid = 4321;
    }
    static std::string Own(ReportDataBase& record) { return record.FormatContent(nullptr); }
};

TEST_F(AdvertReportTest, ColumnsByTable) {
    AdvertisingReportData plain(ShareType::LotteryAd, AdvertisingReportStep::WatchComplete, "unit-1", "");
    EXPECT_EQ(Own(plain), "4321|88|unit-1|3||0||") << "no revenue: 0 and two empty fields";

    ADRevenueData revenue;
    revenue.SetData("AdapterX", 1500, "USD");
    AdvertisingReportData paid(ShareType::FirstNoEnergy, AdvertisingReportStep::FakeComplete, "u", "a|b", &revenue);
    EXPECT_EQ(Own(paid), "4321|45|u|9|a|b|1500|AdapterX|USD") << "texts as they are";

    AdvertisingRequestReportData pull(AdvertisingRequestReportData::Status::RequestFailTotally, 5, "unit", 12, "no fill");
    EXPECT_EQ(Own(pull), "4321|5|2|unit|12|no fill");

    using Step = AdvertisingInterstitialReportData::InterstitialStep;
    AdvertisingInterstitialReportData screen(3, Step::MatchCondition, "ScreenMap", "", "0");
    EXPECT_EQ(Own(screen), "4321|3|1|99||0");
    AdvertisingInterstitialReportData other(3, Step::ShowComplete, "screenmap", "ch", "1.5");
    EXPECT_EQ(Own(other), "4321|3|7|0|ch|1.5") << "scene names compare exactly";

    std::string builder = "left over";
    EXPECT_EQ(plain.FormatContent(&builder), "4321|88|unit-1|3||0||");
    EXPECT_EQ(ReportHelper::BuildReportText(plain).rfind("t_advert|", 0), 0u);
}

TEST_F(AdvertReportTest, InterstitialScenesMapToTheirKinds) {
    EXPECT_EQ(AdvertisingInterstitialReportData::MapToShareType("ScreenIsland"), ShareType::SceneIsland);
    EXPECT_EQ(AdvertisingInterstitialReportData::MapToShareType("ScreenGuardCard"), ShareType::SceneGuardCard);
    EXPECT_EQ(AdvertisingInterstitialReportData::MapToShareType("ScreenMine"), ShareType::SceneMine);
    EXPECT_EQ(AdvertisingInterstitialReportData::MapToShareType("ScreenPet"), ShareType::ScenePet);
    EXPECT_EQ(AdvertisingInterstitialReportData::MapToShareType("ScreenUnion"), ShareType::SceneUnion);
    EXPECT_EQ(AdvertisingInterstitialReportData::MapToShareType("Other"), ShareType::None);
}

}  // namespace
}  // namespace game::test
