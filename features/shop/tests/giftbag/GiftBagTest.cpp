// The gift-bag registry and the three kinds' managers against the devserver: lookups,
// the analytics records, the super bag's status, the multi-pay bag's info, flush and
// purchases, the achievement bag's island rows and grants.

#include "core/CoroutineProxy.h"
#include "core/PayReportCache.h"
#include "core/RaycastHelper.h"
#include "core/UserPropertyData.h"
#include "engine/ui/Text.h"
#include "features/shop/GiftBagEntrance.h"
#include "features/shop/tests/GiftBagFixture.h"
#include "report.pb.h"
#include "state/NewDays.h"

namespace game::shop::test {
namespace {

using json = nlohmann::json;
using Row = AchieveGiftBagMgr::GiftBagPlanetCfgItem;

// A negative pid leaves the product message unset, which is how the tests build an offer without a
// product. The defaults give 2 purchases left of 3, 600 seconds and model 77, so a test names just
// the values it checks.
pb::ActBigItemData BigItem(int pid, int remainBuy = 2, int max = 3, int remainTime = 600, int model = 77) {
    pb::ActBigItemData data;
    if (pid >= 0) *data.mutable_product() = Product(pid);
    data.set_modeid(model);
    data.set_remainbuy(remainBuy);
    data.set_dailymaxcount(max);
    data.set_remaintime(remainTime);
    return data;
}

// As with the super bag, a negative pid means no product. The show time is fixed at 100 seconds,
// so an end time taken from the payload can be told from one taken from a configuration row.
pb::ActAchievePackageData Achieve(int pid, int remainTimes, int limited = 1, int limit = 3) {
    pb::ActAchievePackageData data;
    if (pid >= 0) *data.mutable_product() = Product(pid);
    data.set_remaintimes(remainTimes);
    data.set_islimittimes(limited);
    data.set_limit(limit);
    data.set_remainshowtime(100);
    return data;
}

// The reply body for the multi-pay info request. The product is fixed to 502; remainLimit becomes
// the bag's maximum count and remainTime is counted from the moment the reply is handled.
json MultiBag(int remainLimit, int remainTime = 300) {
    return {{"modelID", 88}, {"payInfo", {{"PID", 502}}}, {"remainLimit", remainLimit}, {"remainTime", remainTime}};
}

// A lookup by product id that finds nothing returns a fresh record with PId 0, not null, so
// callers tell a miss by PId. The default counts of 1 and the limited flag are part of that
// contract.
TEST_F(GiftBagTest, LookupsFindTheKindsBagsAndOtherwiseAFreshRecord) {
    GiftBagDataPtr fresh = registry_->GetGiftBagData(501);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->PId, 0);
    EXPECT_TRUE(fresh->IsLimitTimes);
    EXPECT_EQ(fresh->DailyRemainCount, 1);
    EXPECT_EQ(fresh->DailyMaxCount, 1);

    super_->SetGiftBagData(BigItem(501));
    multi_->AddBagData(nullptr);  // no activity yet: nothing changes
    pb::multiPayPackInfoItem info;
    *info.mutable_payinfo() = Product(502);
    multi_->AddBagData(&info);
    achieve_->SetGiftBagData(Achieve(503, 2));
    // These compare pointers: the lookup hands out the manager's own record, not a copy, so a
    // later change to the bag is seen through it.
    EXPECT_EQ(registry_->GetGiftBagData(501), super_->Data);
    EXPECT_EQ(registry_->GetGiftBagData(502), multi_->Data);
    EXPECT_EQ(registry_->GetGiftBagData(503), achieve_->Data);
    EXPECT_EQ(registry_->GetGiftBagData(101)->PId, 0);

    EXPECT_EQ(registry_->GetCurGiftBagData("bigItem"), super_->Data);
    EXPECT_EQ(registry_->GetCurGiftBagData("multiPayPack"), multi_->Data);
    EXPECT_EQ(registry_->GetCurGiftBagData("achievePackage"), achieve_->Data);
    EXPECT_EQ(registry_->GetCurGiftBagData("wheelEvent")->PId, 0);
    // A payload without a product sets the achievement bag's record to null. The lookup by
    // activity id then passes the null on, while the lookup by product id has to step over it and
    // still end with a fresh record. Callers of the first form need a null check.
    achieve_->SetGiftBagData(Achieve(-1, 2));
    EXPECT_EQ(registry_->GetCurGiftBagData("achievePackage"), nullptr);
    EXPECT_EQ(registry_->GetGiftBagData(503)->PId, 0);

    // The kinds' report modules and the money they are bought with.
    EXPECT_EQ(super_->Data->GetReportModuleId(), 1);
    EXPECT_EQ(multi_->Data->GetReportModuleId(), 9);
    EXPECT_EQ(GiftBagData("other", "", 0).GetReportModuleId(), 0);
    EXPECT_TRUE(super_->Data->IsBuyByCahce());
    EXPECT_FALSE(GiftBagData(GiftBagType::Achievement, "achievePackage", 503).IsBuyByCahce());
    // The end is never behind now.
    GiftBagData past(GiftBagType::Super, "bigItem", 501);
    // With the end 50 seconds in the past the plain difference would be -50; LeftSecond stops at
    // 0.
    past.endTimestamp = NewDays::LocalTimeStamp() - 50;
    EXPECT_EQ(past.LeftSecond(), 0);
}

TEST_F(GiftBagTest, TheImpressionRecordWritesItsFieldsInOrder) {
    // Energy 40 and money 1234 are chosen to be recognisable: they come back as the tenth and
    // eleventh fields of the record below.
    user_->Energy()->set_RealValue(40);
    user_->Money()->set_RealValue(1234);
    ShopListItemPtr item = products_->GetItemByPid(501);
    GiftBagImpressionReportData record(
        ReportModules(pb::ReportMod1Action, pb::ReportMod2GiftPackage, pb::ReportMod3BuyBigItemDiamond, ""), item);
    record.SetBuySuccess(true);
    // The reward is written as compact JSON inside one field. The param key appears just for the
    // summon reward and is left out for money.
    const std::string rewards = R"([{"num":100000,"type":"money"},{"num":2,"param":3,"type":"summon"}])";
    // The first twelve fields, each closed by a bar. Among them 9501 is the prop id of product
    // 501, the reward JSON is the seventh and 999 is the price. The module number is taken from
    // the enum, so the check holds if its value changes.
    const std::string head = "700|5|" + std::to_string(pb::ReportMod1Action) + "|51|1|9501|" + rewards + "|1|999|40|1234|0|";
    const std::string line = record.FormatContent(nullptr);
    EXPECT_EQ(line.substr(0, head.size()), head);
    // The last field is the success flag, 1 after SetBuySuccess(true) and 0 for the record below
    // that never had it set.
    EXPECT_EQ(line.back(), '1');
    // Seventeen bars make eighteen fields. The count catches a field added or dropped between the
    // checked head and the flag at the end, and it works because the reward JSON holds no bar
    // itself.
    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 17);
    EXPECT_EQ(record._rewardJson, rewards) << "cached";

    // A product without a configured reward leaves the seventh field empty.
    GiftBagImpressionReportData bare(ReportModules(pb::ReportMod1Action), std::make_shared<ShopListItem>());
    // The builder starts with text in it to show that FormatContent replaces the content and
    // doesn't append: the result must begin with the record's first field, not with "old".
    std::string builder = "old";
    bare.FormatContent(&builder);
    const std::string bareHead = "700|5|" + std::to_string(pb::ReportMod1Action) + "|0|0|0||1|0|";
    EXPECT_EQ(builder.substr(0, bareHead.size()), bareHead);
    EXPECT_EQ(builder.back(), '0');
}

TEST_F(GiftBagTest, PurchaseReportsOfBagProductsTakeTheBagsProperties) {
    super_->SetGiftBagData(BigItem(501, 2, 3, 600, 77));
    const ReportModules modules(pb::ReportMod1Action);
    const ShopItemReport superItem = products_->GetItemByPid(501)->ReportInfo();
    auto record = PayReportCache::Instance()->Report(ReportAction::ClickPay, &superItem, modules, 0);
    EXPECT_EQ(record->PropId, 9501);
    EXPECT_EQ(record->ModelID, 77);
    EXPECT_EQ(record->Price, 999);
    // A multi-pay product that no bag sells keeps the defaults.
    const ShopItemReport multiItem = products_->GetItemByPid(502)->ReportInfo();
    record = PayReportCache::Instance()->Report(ReportAction::ClickPay, &multiItem, modules, 0);
    EXPECT_EQ(record->PropId, 0);
    EXPECT_EQ(record->ModelID, 0);
    pb::multiPayPackInfoItem info;
    *info.mutable_payinfo() = Product(502);
    info.set_modelid(88);
    multi_->AddBagData(&info);
    record = PayReportCache::Instance()->Report(ReportAction::ClickPay, &multiItem, modules, 0);
    EXPECT_EQ(record->PropId, 9502);
    EXPECT_EQ(record->ModelID, 88);

    // The activity centre's report of a bag's activity is the bag's record.
    auto act = activity::ActivityDataFactory::CreateActivityData(GiftBagRow("bigItem"));
    auto reports = activity::ActivityDataFactory::MakeReports(ActivityPosition::ActivityPositionMainBottomLeft, *act,
                                                              ReportAction::ClickEntrance, ReportOperationType::Active);
    ASSERT_EQ(reports.size(), 1u);
    // The factory returns reports through a base type. The cast is null if the activity got a
    // general report instead of the bag's own, so it's asserted before its fields are read.
    auto* bagRecord = dynamic_cast<ReportOptionalData*>(reports[0].get());
    ASSERT_NE(bagRecord, nullptr);
    EXPECT_EQ(bagRecord->modules.module3, pb::ReportMod3BuyBigItemDiamond);
    // The model comes from the super bag set at the top of this test, not from the activity row,
    // which carries no payload here.
    EXPECT_EQ(bagRecord->ModelID, 77);
    EXPECT_EQ(bagRecord->ExtraField, "bigitem");
}

TEST_F(GiftBagTest, TheSuperBagFollowsItsActivityAndItsStatusReplies) {
    const pb::ActBigItemData detail = BigItem(501, 2, 3, 600, 77);
    // Inserting the row is enough to fill the bag: its payload is decoded into the manager's
    // record, with no request to the server.
    Insert(GiftBagRow("bigItem", &detail));
    auto act = super_->ActData();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(super_->Data->PId, 501);
    EXPECT_EQ(super_->Data->ModelID, 77);
    EXPECT_EQ(super_->Data->DailyRemainCount, 2);
    EXPECT_EQ(super_->Data->DailyMaxCount, 3);
    // The activity and the bag each hold an end time and the two must agree, since one decides
    // whether the offer is active and the other feeds the countdown.
    EXPECT_EQ(act->EndTimestamp(), super_->Data->endTimestamp);
    EXPECT_TRUE(super_->CanShow());

    // Another product bought: no status request.
    Bought(101);
    // Thirty frames give a wrongly sent request time to show up in the list of calls.
    Frames(30);
    EXPECT_EQ(Calls(), "");

    // A refreshed bag moves the activity's end.
    PostBags({{"bigItem", {{"product", {{"PID", 501}}}, {"remainBuy", 1}, {"dailyMaxCount", 3}, {"remainTime", 900}}}});
    Bought(501);
    RunUntil([&] { return super_->Data->DailyRemainCount == 1; });
    EXPECT_EQ(act->EndTimestamp(), super_->Data->endTimestamp);
    EXPECT_FALSE(act->IsDone);

    // Three replies that end the offer. The second and third send an empty codes object, so they
    // are judged by their bag and not by the error code of the first.
    struct Case {
        const char* name;
        json bags;
    } cases[] = {
        {"an error code", {{"codes", {{"306408", 1}}}}},
        {"no bag", {{"codes", json::object()}, {"bigItem", nullptr}}},
        {"a bag without a product", {{"codes", json::object()}, {"bigItem", {{"remainBuy", 1}}}}},
    };
    for (const Case& c : cases) {
        // The case before has left the activity done. Without this reset RunUntil would return at
        // once and the reply of this case would not be tested.
        act->IsDone = false;
        PostBags(c.bags);
        Bought(501, true);
        RunUntil([&] { return act->IsDone; });
        EXPECT_EQ(super_->Data->PId, 501) << c.name << ": the last bag stays";
    }
    // One request for the successful refresh and one for each of the three cases; the purchase of
    // product 101 added none.
    EXPECT_EQ(Calls(), "306408,306408,306408,306408");
}

TEST_F(GiftBagTest, ASuperOfferWithoutAProductShowsNothingAndIsDone) {
    const pb::ActBigItemData detail = BigItem(-1);
    Insert(GiftBagRow("bigItem", &detail));
    auto act = super_->ActData();
    ASSERT_NE(act, nullptr);
    EXPECT_TRUE(act->IsDone);
    EXPECT_FALSE(super_->CanShow());
    // The record is still there with PId 0, unlike the achievement bag, whose record becomes null
    // when the product is absent.
    EXPECT_EQ(super_->Data->PId, 0);
}

TEST_F(GiftBagTest, TheMultiPayBagEndsWithItsLastPurchaseOrAFailedReply) {
    // The reply is posted before the row is inserted, because this kind has no payload: inserting
    // the row sends the info request that fills the bag.
    PostBags({{"multiPayInfo", MultiBag(2)}});
    Insert(GiftBagRow("multiPayPack"));
    RunUntil([&] { return multi_->Data->PId == 502; });
    auto act = multi_->ActData();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(multi_->Data->ModelID, 88);
    EXPECT_EQ(multi_->Data->DailyMaxCount, 2);
    EXPECT_EQ(act->EndTimestamp(), NewDays::LocalTimeStamp() + 300);
    EXPECT_TRUE(act->IsActive());

    // The limit is 2. This purchase sets PayLimited to 1 and leaves 2 - 1 = 1, so the offer stays
    // active; the next one leaves 0.
    Bought(502);
    EXPECT_EQ(multi_->Data->PayLimited, 1);
    EXPECT_EQ(multi_->Data->DailyRemainCount, 1);
    EXPECT_TRUE(act->IsActive());
    Bought(502, true);
    EXPECT_FALSE(multi_->Data->CanBuyBagPack());
    // The last purchase moves the end to one second before now, so the activity stops at once
    // instead of running out its 300 seconds.
    EXPECT_EQ(act->EndTimestamp(), NewDays::LocalTimeStamp() - 1);
    EXPECT_FALSE(act->IsActive());

    // The next trigger asks for a new bag; none granted answers false.
    PostBags({{"multiPayFlush", nullptr}});
    std::vector<bool> answers;
    // The return value is false while the request is still open. The real answer comes later
    // through the callback, hence the wait on the next line.
    EXPECT_FALSE(multi_->TryTriggerBag([&](bool shown) { answers.push_back(shown); }, {}));
    RunUntil([&] { return !answers.empty(); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The first number is the info request of the insert, the second the request for a new bag.
    // The two purchases sent nothing: the counts are kept on the client.
    EXPECT_EQ(Calls(), "306400,306402");

    // An info reply with an error code ends a running bag.
    PostBags({{"codes", {{"306400", 1}}}, {"multiPayInfo", MultiBag(2)}});
    multi_->InitData(act);
    RunUntil([&] { return Calls() == "306400,306402,306400"; });
    // The call list shows that the request was made, not that its reply has been handled; the
    // extra frames leave time for that.
    Frames(5);
    EXPECT_FALSE(act->IsActive());
}

TEST_F(GiftBagTest, AMultiPayTriggerBelowTheActivitysIslandAnswersFalseWithoutARequest) {
    PostBags({{"multiPayInfo", MultiBag(2)}});
    pb::ActData row = GiftBagRow("multiPayPack");
    // The player is on island 5, so an activity that unlocks at 10 is out of reach. The info
    // request still goes out and fills the bag; it's the trigger that is held back.
    row.set_unlockplanet(10);
    Insert(row);
    RunUntil([&] { return multi_->Data->PId == 502; });
    std::vector<bool> answers;
    EXPECT_FALSE(multi_->TryTriggerBag([&](bool shown) { answers.push_back(shown); }, {}));
    // No frames have run since the trigger, so the callback was called from inside TryTriggerBag.
    EXPECT_EQ(answers, std::vector<bool>{false});
    Frames(30);
    EXPECT_EQ(Calls(), "306400");
    // Without the activity at all the same.
    multi_->ClearDataAndStatus();
    // Both arguments are empty, so the early way out has to cope with a callback that isn't set.
    EXPECT_FALSE(multi_->TryTriggerBag({}, {}));
}

// The first row takes 5, 10, 15 and 100 but not 7 or 21, so it goes in steps and a third value of
// 0 sets no upper end. The second takes 5, 6, 19 and 20 but neither 4 nor 21: both ends count as
// inside. With -1 in front the row takes what is tested from 5 up, and the all-zero row takes
// island 0 but not 5 or 10.
TEST_F(GiftBagTest, AchievementRowsFitByMinimumMaximumAndRange) {
    struct Case {
        Row row;
        std::vector<int> fit, unfit;
    } cases[] = {
        {{5, 5, 0, 60}, {5, 10, 15, 100}, {4, 7, 21}},
        {{1, 5, 20, 60}, {5, 6, 19, 20}, {4, 21}},
        {{-1, 5, 0, 60}, {5, 7, 1000}, {4}},
        {{0, 0, 0, 60}, {0}, {5, 10}},
    };
    for (const Case& c : cases) {
        for (int island : c.fit) EXPECT_TRUE(c.row.Fits(island)) << island;
        for (int island : c.unfit) EXPECT_FALSE(c.row.Fits(island)) << island;
    }
}

TEST_F(GiftBagTest, AnIslandGrantTakesTheFirstFittingRowsDuration) {
    const pb::ActAchievePackageData detail = Achieve(503, 3);
    Insert(GiftBagRow("achievePackage", &detail));
    auto act = achieve_->ActData();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(achieve_->RemainTimes, 3);
    // The order of adding matters. The third row would fit island 5 as well and give 30 seconds,
    // so an end of 120 shows that the search stops at the first match.
    achieve_->AddCfgRow(Row(7, 7, 0, 999));   // does not fit island 5
    achieve_->AddCfgRow(Row(5, 5, 0, 120));   // the first that fits decides
    achieve_->AddCfgRow(Row(1, 1, 20, 30));
    PostBags({{"achieve", {{"DiaLog", 1}, {"Detail", {{"product", {{"PID", 503}}}, {"remainTimes", 2}, {"limit", 4},
                                                      {"isLimitTimes", 1}, {"remainShowTime", 5}}}}}});
    std::vector<bool> answers;
    auto param = std::make_shared<AchieveGiftBagParam>(AchieveSceneOpenType::Island);
    param->callBack = [&](bool shown) { answers.push_back(shown); };
    achieve_->TryShow(param);
    // The flag is set before TryShow returns, which is what lets the second trigger be turned away
    // in the same frame.
    EXPECT_TRUE(achieve_->IsRequestingAchieveGiftBag);
    // A second trigger while the first runs answers false at once.
    auto second = std::make_shared<AchieveGiftBagParam>(AchieveSceneOpenType::Island);
    second->callBack = [&](bool shown) { answers.push_back(shown); };
    achieve_->TryShow(second);
    // The single answer belongs to the second trigger; the first stays unanswered until its reply
    // arrives.
    EXPECT_EQ(answers, std::vector<bool>{false});
    RunUntil([&] { return !achieve_->IsRequestingAchieveGiftBag; });
    // The duration is the fourth value of the fitting row, 120. Neither the 5 seconds in the reply
    // nor the 100 of the first payload is used.
    EXPECT_EQ(act->EndTimestamp(), NewDays::LocalTimeStamp() + 120);
    EXPECT_EQ(achieve_->Data->endTimestamp, act->EndTimestamp());
    EXPECT_EQ(achieve_->RemainTimes, 2);
    // The reply's limit of 4 replaces the 3 the bag was inserted with.
    EXPECT_EQ(achieve_->Data->DailyMaxCount, 4);
    EXPECT_EQ(Calls(), "306406");

    // Purchases count down; a limited bag with none left no longer shows.
    EXPECT_TRUE(act->IsShowAble());
    // Two remain after the grant, so two purchases bring the count to 0 and the activity stops
    // being showable.
    Bought(503, true);
    Bought(503, true);
    EXPECT_EQ(achieve_->RemainTimes, 0);
    EXPECT_EQ(achieve_->Data->DailyRemainCount, 0);
    EXPECT_FALSE(act->IsShowAble());
    achieve_->Data->IsLimitTimes = false;
    EXPECT_TRUE(act->IsShowAble()) << "an unlimited bag stays with none left";
}

TEST_F(GiftBagTest, RefusedAndEmptyAchievementGrantsAnswerFalse) {
    const pb::ActAchievePackageData detail = Achieve(503, 3);
    Insert(GiftBagRow("achievePackage", &detail));
    auto act = achieve_->ActData();
    ASSERT_NE(act, nullptr);
    // Runs one trigger to its answer. It has to wait before returning, because the callback holds
    // a reference to the local vector and must not run after the vector is gone.
    auto trigger = [&](AchieveSceneOpenType type) -> bool {
        std::vector<bool> answers;
        auto param = std::make_shared<AchieveGiftBagParam>(type);
        param->callBack = [&answers](bool shown) { answers.push_back(shown); };
        achieve_->TryShow(param);
        RunUntil([&] { return !answers.empty(); });
        return answers.front();
    };
    // No rows: nothing asked.
    EXPECT_FALSE(trigger(AchieveSceneOpenType::Island));
    EXPECT_EQ(Calls(), "");
    // This row fits the player's island. Without a fitting row the manager answers false before
    // asking, and the replies below would never be read.
    achieve_->AddCfgRow(Row(-1, 1, 0, 60));
    // DiaLog 0 is a refusal: the answer is false and the record is left alone.
    PostBags({{"achieve", {{"DiaLog", 0}}}});
    EXPECT_FALSE(trigger(AchieveSceneOpenType::Island));
    EXPECT_EQ(achieve_->Data->PId, 503) << "the held bag stays";
    PostBags({{"codes", {{"306406", 1}}}});
    EXPECT_FALSE(trigger(AchieveSceneOpenType::Island));
    // A grant without a product: nothing shown, the activity done.
    PostBags({{"codes", json::object()}, {"achieve", {{"DiaLog", 1}}}});
    EXPECT_FALSE(trigger(AchieveSceneOpenType::Island));
    EXPECT_EQ(achieve_->Data, nullptr);
    EXPECT_TRUE(act->IsDone);
    // Three requests for the refusal, the error code and the empty grant. That each was sent also
    // shows that the requesting flag is cleared after every kind of failure; left set, it would
    // turn the next trigger away.
    EXPECT_EQ(Calls(), "306406,306406,306406");
}

TEST_F(GiftBagTest, TheActivityListBringsTheBagsFromTheirDetailPayloads) {
    // Two rows carry their bag as a typed payload. The multi-pay row has none, so its bag must
    // come from a separate info request.
    const json rows = json::array({
        {{"id", "bigItem"}, {"location", "4"}, {"status", 3}, {"endTime", "7200"}, {"needShowRemainTime", 1},
         {"detail", {{"type", "ActBigItemData"},
                     {"value", {{"product", {{"PID", 501}}}, {"modeID", 7}, {"remainBuy", 1}, {"dailyMaxCount", 2},
                                {"remainTime", 7200}}}}}},
        {{"id", "achievePackage"}, {"location", "4"}, {"status", 3}, {"endTime", "3600"},
         {"detail", {{"type", "ActAchievePackageData"},
                     {"value", {{"product", {{"PID", 503}}}, {"remainTimes", 2}, {"isLimitTimes", 1}, {"limit", 2},
                                {"remainShowTime", 3600}}}}}},
        {{"id", "multiPayPack"}, {"location", "4"}, {"status", 3}, {"endTime", "3600"}},
    });
    ASSERT_EQ(PostDev("/dev/activity/list", rows.dump()), 200);
    // Posted before the list is requested, since handling the list sets off the info request by
    // itself.
    PostBags({{"multiPayInfo", MultiBag(3, 3600)}});
    CoroutineProxy::Start(activity::ActivityCenterMgr::RequestData());
    // The multi-pay bag needs a further request after the list, so once it's filled the other two
    // have been read from their payloads.
    RunUntil([&] { return multi_->Data->PId == 502; });
    EXPECT_EQ(super_->Data->PId, 501);
    // The 7 is from the list above; the helper's default of 77 would point to a different source.
    EXPECT_EQ(super_->Data->ModelID, 7);
    ASSERT_NE(achieve_->Data, nullptr);
    EXPECT_EQ(achieve_->Data->PId, 503);
    EXPECT_EQ(achieve_->RemainTimes, 2);
    EXPECT_TRUE(super_->CanShow());
    EXPECT_TRUE(achieve_->CanShow());
}

TEST_F(GiftBagTest, TheEntranceCountsDownThenRefreshesItsActivityAndSinks) {
    const pb::ActBigItemData detail = BigItem(501);
    Insert(GiftBagRow("bigItem", &detail));
    engine::GameObject* entrance = engine::GameObject::Create("GiftBagEntrance");
    engine::GameObject::Create("WheelEffect")->transform().SetParent(&entrance->transform());
    engine::GameObject::Create("IslandEffect")->transform().SetParent(&entrance->transform());
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->transform().SetParent(&entrance->transform());
    engine::GameObject* text = engine::GameObject::Create("CountDown");
    text->transform().SetParent(&canvas->transform());
    auto* label = text->AddComponent<engine::ui::Text>();
    auto* tap = entrance->AddComponent<RaycastHelper>();
    // The children and the RaycastHelper are put in place first. The checks right after this line
    // expect the component to have chosen between the two effects already, with no frame run in
    // between.
    auto* component = entrance->AddComponent<GiftBagEntrance>();
    EXPECT_TRUE(entrance->transform().Find("WheelEffect")->gameObject().activeSelf());
    EXPECT_FALSE(entrance->transform().Find("IslandEffect")->gameObject().activeSelf());

    // A record of its own, not the manager's, so the end can be set to three seconds without
    // touching the inserted offer.
    auto bag = std::make_shared<GiftBagData>(GiftBagType::Super, "bigItem", 501);
    bag->endTimestamp = NewDays::LocalTimeStamp() + 3;
    component->SetData(bag);
    Frames(3);
    EXPECT_EQ(label->text(), "00:00:03");
    // The component must have set a click handler; calling an empty one on the next line would
    // fail.
    ASSERT_TRUE(tap->OnClick());
    tap->OnClick()();  // asks the super bag to show: no failure without a window manager
    // The reference turns false once the object is destroyed. The raw pointer would dangle and
    // can't be used in the loop.
    engine::Ref<engine::GameObject> alive(entrance);
    // At most 360 frames, which at 60 a second is twice the three seconds of the countdown and
    // leaves room for the refresh and the sinking.
    for (int i = 0; i < 60 * 6 && alive; ++i) Frames(1);
    EXPECT_FALSE(alive) << "sunk and destroyed at the end of the offer";
}

}  // namespace
}  // namespace game::shop::test
