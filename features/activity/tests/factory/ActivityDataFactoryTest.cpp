// The factory's id table: exact ids pick the kind and its modules, a kind that throws
// leaves a plain record, registered kinds, the click reports and the small kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/ReportDataBase.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityKinds.h"
#include "core/DynamicConfig.h"
#include "core/GiftBagReport.h"
#include "core/GameComponent.h"
#include "core/Services.h"
#include "core/SubOwner.h"
#include "core/tests/ClientSetting.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "interface.pb.h"
#include "state/tests/FakeStartSource.h"
#include "table.pb.h"

namespace game::test {
namespace {

using activity::ActivityDataFactory;
using P = ActivityPosition;

// Checks what the factory makes of a server row: the record's class, its click and report modules,
// and when it shows or carries a mark. A test builds a row with MakeRow and passes it to
// CreateActivityData, or serves rows and loads them through the centre, then often changes the
// island, account or service behind the record and asks again. Kinds are registered on the factory
// class itself, not on an instance, so they would outlast a test; kinds_ owns them here and is
// cleared before the base fixture goes.
class ActivityDataFactoryTest : public ActivityTest {
protected:
    void TearDown() override {
        kinds_.Clear();
        ActivityTest::TearDown();
    }
    SubOwner kinds_;
    static std::vector<std::string> Tables(const std::vector<std::shared_ptr<ReportDataBase>>& reports) {
        std::vector<std::string> out;
        for (const auto& r : reports) out.push_back(r->tableName());
        return out;
    }
};

TEST_F(ActivityDataFactoryTest, IdsMatchExactlyWithTheirCase) {
    auto lower = ActivityDataFactory::CreateActivityData(MakeRow({.id = "luna"}));
    auto upper = ActivityDataFactory::CreateActivityData(MakeRow({.id = "Luna"}));
    // The treasure hunt's class is its event's; a kind of this library shows the same.
    EXPECT_NE(dynamic_cast<activity::ActDataPet*>(ActivityDataFactory::CreateActivityData(MakeRow({.id = "pet"})).get()),
              nullptr);
    EXPECT_EQ(dynamic_cast<activity::ActDataPet*>(ActivityDataFactory::CreateActivityData(MakeRow({.id = "Pet"})).get()),
              nullptr);
    EXPECT_EQ(lower->ReportModuleID, 115);
    EXPECT_EQ(static_cast<int>(lower->ClickModuleID), 123);
    // An id outside the table has no modules: "Luna" gives 0 and None where "luna" gives 115 and
    // 123.
    EXPECT_EQ(upper->ReportModuleID, 0);
    EXPECT_EQ(upper->ClickModuleID, activity::ReportEntranceClickModuleID::None);
}

TEST_F(ActivityDataFactoryTest, AKindThatThrowsGivesThePlainRecordAndTheListKeepsIt) {
    ActivityDataFactory::RegisterKind("boom", [](const pb::ActData&) -> activity::ActivityDataPtr {
        throw std::runtime_error("bad detail");
    }, kinds_);
    // The overload that takes an id lets the kind's exception out; the one that takes just the row
    // falls back to the plain record.
    EXPECT_THROW(ActivityDataFactory::CreateActivityData("boom", MakeRow({.id = "boom"})), std::runtime_error);
    auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = "boom", .location = "2"}));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Id(), "boom");
    // The throwing row must cost neither itself nor the row after it its place in the list.
    ServeRows({{.id = "boom"}, {.id = "fine"}});
    Load();
    EXPECT_TRUE(mgr_->IsActivityShow("boom"));
    EXPECT_TRUE(mgr_->IsActivityShow("fine"));
}

TEST_F(ActivityDataFactoryTest, ARegisteredKindTakesItsRowsAndKeepsTheTableModules) {
    class Kind final : public activity::ActivityData {
    public:
        using ActivityData::ActivityData;
        // The row sets no red status, so a mark on the record tells the registered class from a
        // plain record.
        bool IsShowNotice() const override { return true; }
    };
    ActivityDataFactory::RegisterKind("boom", [](const pb::ActData& row) { return std::make_shared<Kind>(row, true); }, kinds_);
    auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = "boom"}));
    EXPECT_TRUE(record->IsNotice());
    auto wheel = ActivityDataFactory::CreateActivityData(MakeRow({.id = "wheelEvent"}));
    EXPECT_EQ(static_cast<int>(wheel->ClickModuleID), 122) << "a kind whose library registered no class is a plain record with its modules";
}

// A kind registered by a component as itself: its going takes the kind back.
class KindHolder final : public GameComponent {
public:
    void Awake() override {
        ActivityDataFactory::RegisterKind("boom", [](const pb::ActData& row) {
            return std::make_shared<activity::ActDataPet>(row, true);
        }, this);
    }
};

TEST_F(ActivityDataFactoryTest, AKindGoesWithItsOwnerAndOnlyWithIt) {
    auto isPet = [](const std::string& id) {
        return dynamic_cast<activity::ActDataPet*>(ActivityDataFactory::CreateActivityData(MakeRow({.id = id})).get()) !=
               nullptr;
    };
    const auto make = [](const pb::ActData& row) -> activity::ActivityDataPtr {
        return std::make_shared<activity::ActDataPet>(row, true);
    };
    struct Case {
        const char* name;
        bool replacedByOther;  // another owner registers the id after the first
        bool kept;             // the id still has the class after the first owner goes
    } cases[] = {
        {"the owner's going takes its kind", false, false},
        {"a replacement by another owner outlives the first", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubOwner first, second;
        ActivityDataFactory::RegisterKind("boom", make, first);
        EXPECT_TRUE(isPet("boom"));
        // The second registration takes the id over, so clearing the first owner finds nothing of
        // its own under "boom" and leaves the newer kind. Without it, the first Clear removes the
        // kind and the id gives a plain record again.
        if (c.replacedByOther) ActivityDataFactory::RegisterKind("boom", make, second);
        first.Clear();
        EXPECT_EQ(ActivityDataFactory::HasKind("boom"), c.kept);
        EXPECT_EQ(isPet("boom"), c.kept);
        // After a replacement this removes the newer kind, and the first registration does not
        // come back.
        second.Clear();
        EXPECT_FALSE(ActivityDataFactory::HasKind("boom"));
    }
    // This library's own classes have no owner for anyone's going to take.
    SubOwner other;
    other.Clear();
    EXPECT_TRUE(isPet("pet"));

    engine::GameObject* host = engine::GameObject::Create("KindHolder");
    host->AddComponent<KindHolder>();
    EXPECT_TRUE(isPet("boom"));
    engine::Destroy(host);
    // Destroy alone does not finish the component's going, so a frame runs before HasKind is
    // asked.
    engine().RunFrame();
    EXPECT_FALSE(ActivityDataFactory::HasKind("boom")) << "a component's kind goes with it, with no code of its own";
}

TEST_F(ActivityDataFactoryTest, AKindWithoutAnOwnerIsRefused) {
    const auto make = [](const pb::ActData& row) -> activity::ActivityDataPtr {
        return std::make_shared<activity::ActDataPet>(row, true);
    };
    // The refusal is silent: no exception, just no entry, so a caller learns of it through
    // HasKind. A valid owner with an empty function, tried next, fares the same.
    ActivityDataFactory::RegisterKind("boom", make, Owner::FromAddress(nullptr));
    EXPECT_FALSE(ActivityDataFactory::HasKind("boom")) << "nobody's going would ever take it back";
    ActivityDataFactory::RegisterKind("boom", {}, kinds_);
    EXPECT_FALSE(ActivityDataFactory::HasKind("boom"));
}

TEST_F(ActivityDataFactoryTest, ThePlanetUpgradeRecordAsksTheOfferAndShowsInItsIslandRange) {
    // Without the offer's manager there is nothing to show.
    auto alone = ActivityDataFactory::CreateActivityData(MakeRow({.id = "planetUpgrade"}));
    ASSERT_NE(dynamic_cast<activity::ActDataPlanetUpgrade*>(alone.get()), nullptr);
    EXPECT_FALSE(alone->IsShowAble());

    engine::GameObject* host = engine::GameObject::Create("PlanetUpgrade");
    auto* offer = host->AddComponent<island::PlanetUpgradeMgr>();
    island_->islandId = 1;
    // Made before the offer's reply and kept to the end: the record asks the manager at each
    // IsShowAble instead of storing an answer, so the same object goes from hidden to shown and
    // back.
    auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = "planetUpgrade"}));
    EXPECT_FALSE(record->IsShowAble()) << "before the offer's reply";
    RunUntil([&] { return offer->IslandLegal(); });  // the devserver's offer: islands 1 to 20, an hour
    EXPECT_TRUE(record->IsShowAble());
    island_->islandId = 21;
    EXPECT_FALSE(record->IsShowAble()) << "outside the offer's islands";
    engine::Destroy(host);
}

TEST_F(ActivityDataFactoryTest, BindingTheAccountShowsToAGuestFromThePlatformBonusIsland) {
    auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = "bindAccount"}));
    ASSERT_NE(dynamic_cast<activity::ActDataBindAccount*>(record.get()), nullptr);
    FakeStartSource start;
    bool guest = true;
    // Captured by reference, so the loop below can switch the account between guest and not
    // without providing the service again.
    start.guest = [&guest] { return guest; };
    Services::Provide<IStartSource>(start, &start);
    SetClientSetting("ShowPlatformBonusIslandId", "5");
    // The limit is inclusive and both conditions must hold: with the setting at 5, a guest is
    // shown the entrance on islands 5 and 9 but not on 4, and on 9 an account that is no guest is
    // not shown it.
    struct Case {
        int island;
        bool guest, shown;
    } cases[] = {{4, true, false}, {5, true, true}, {9, true, true}, {9, false, false}};
    for (const Case& c : cases) {
        island_->islandId = c.island;
        guest = c.guest;
        EXPECT_EQ(record->IsShowAble(), c.shown) << "island " << c.island << (c.guest ? ", a guest" : "");
    }
    // The source is a local, so the registry has to let go of it before the test returns.
    Services::RemoveAllFor(&start);
}

// A forced guide other than the tutorial, held while the test runs.
class HeldPetGuide final : public ForceGuideBase {
public:
    HeldPetGuide() : ForceGuideBase(GuideID::Pet) {}
    // Yields frame after frame without end, so the guide keeps running until its manager is
    // destroyed.
    engine::Routine Start() override {
        while (true) co_await engine::NextFrame{};
    }
};

TEST_F(ActivityDataFactoryTest, TheUnlockEntranceWaitsForTheTutorialsEndAndTheCurrentFeaturesIsland) {
    auto* unlock = managers_->AddComponent<FucUnlockMgr>();
    pb::FunctionUnlockConfigAry table;
    // Two features in unlocking order: "bet" comes first and shows from island 1, "pet" second,
    // from island 6. The entrance follows the current feature, so the island it needs changes once
    // "bet" is unlocked.
    for (auto [id, show, order] : {std::tuple{"bet", 1u, 1u}, std::tuple{"pet", 6u, 2u}}) {
        auto* row = table.add_ary();
        row->set_id(id);
        row->set_showplanet(show);
        row->set_planetid(show);
        row->set_order(order);
    }
    auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = "unlock", .location = "1"}));
    ASSERT_NE(dynamic_cast<activity::ActDataFunctionUnlock*>(record.get()), nullptr);
    EXPECT_FALSE(record->IsActive()) << "before the table";
    unlock->ApplyTable(table);
    island_->islandId = 1;

    user_->set_GuideStep(3);
    EXPECT_FALSE(record->IsActive()) << "in the novice tutorial";
    user_->set_GuideStep(0);
    EXPECT_TRUE(record->IsActive()) << "after the tutorial, on the current feature's island";
    GuideMgr::Instance().StartGuide(std::make_shared<HeldPetGuide>());
    ASSERT_TRUE(GuideMgr::Instance().IsNotNoviceGuideing());
    EXPECT_TRUE(record->IsActive()) << "another guide running is no tutorial";
    // Stops the held guide, which has no end of its own; the frame completes the destruction
    // before the unlock request starts.
    engine::Destroy(&GuideMgr::Instance().gameObject());
    engine().RunFrame();

    // "bet" unlocked on the server: "pet" is current, shown from island 6 on.
    bool answered = false;
    // The unlock needs the server's answer, so the test waits for the callback before it looks at
    // which feature is current.
    CoroutineProxy::Start(unlock->UnlockCurFucUntilOperationBack([&](bool) { answered = true; }));
    RunUntil([&] { return answered; });
    ASSERT_NE(unlock->CurFucUnlockItemData(), nullptr);
    ASSERT_EQ(unlock->CurFucUnlockItemData()->Id, "pet");
    EXPECT_FALSE(record->IsActive()) << "below the current feature's island";
    island_->islandId = 6;
    EXPECT_TRUE(record->IsActive());
}

TEST_F(ActivityDataFactoryTest, ClickReports) {
    struct Case {
        const char* id;
        std::vector<std::string> tables;
    };
    // Two sources add up here: a click module gives t_click_enter and an analytics module
    // t_user_action, the click first. This test provides no gift-bag service, so "bigItem" ends
    // with nothing.
    const Case cases[] = {
        {"pet", {"t_click_enter"}},                    // no analytics module
        {"bigItem", {}},                               // the gift-bag manager reports; no click module
        {"rank", {"t_click_enter", "t_user_action"}},  // both
        {"dailyPack", {"t_user_action"}},              // no click module
        {"other", {}},
    };
    for (const Case& c : cases) {
        auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = c.id}));
        EXPECT_EQ(Tables(ActivityDataFactory::MakeReports(P::ActivityPositionActivityPanel, *record,
                                                          ReportAction::ClickEntrance, ReportOperationType::Active)),
                  c.tables)
            << c.id;
    }
    auto pet = ActivityDataFactory::CreateActivityData(MakeRow({.id = "pet"}));
    auto reports = ActivityDataFactory::MakeReports(P::ActivityPositionActivityPanel, *pet, ReportAction::ClickEntrance,
                                                    ReportOperationType::Active);
    ASSERT_EQ(reports.size(), 1u);
    // uid | guest | island | star | position + 1000 | module | operation
    EXPECT_EQ(reports[0]->FormatContent(nullptr), "501|0|5|42|1005|18|1");
}

// The gift bags' offers report through the gift-bag registry, and only they; a bag
// activity without a bag reports nothing beyond its click.
TEST_F(ActivityDataFactoryTest, GiftBagActivitiesReportThroughTheBagRegistry) {
    // Notes the ids it is asked about and has a report for "bigItem" alone; null for the others
    // plays a bag activity that has no bag.
    struct Reports final : IGiftBagReports {
        GiftBagReport SuperGiftBag() override { return {}; }
        GiftBagReport GetGiftBagData(int) override { return {}; }
        std::shared_ptr<ReportDataBase> MakeActivityReport(const std::string& id, ReportAction,
                                                           ReportOperationType) override {
            calls.push_back(id);
            return id == "bigItem" ? record : nullptr;
        }
        std::shared_ptr<ReportDataBase> record = std::make_shared<ReportOptionalData>(
            ReportAction::ClickEntrance, ReportOperationType::Active, ReportModules(pb::ReportMod1Action, pb::ReportMod2(0)),
            0);
        std::vector<std::string> calls;
    };
    auto reports = std::make_shared<Reports>();
    ASSERT_TRUE(Services::Provide<IGiftBagReports>(reports, this));
    const auto made = [](const char* id) {
        auto data = ActivityDataFactory::CreateActivityData(MakeRow({.id = id}));
        return ActivityDataFactory::MakeReports(P::ActivityPositionActivityPanel, *data, ReportAction::ClickEntrance,
                                                ReportOperationType::Active);
    };
    const auto big = made("bigItem");
    // Shared pointers compare by address, so a count of 1 means the registry's own object is in
    // the list once, not a copy of it.
    EXPECT_EQ(std::count(big.begin(), big.end(), reports->record), 1);
    const auto multi = made("multiPayPack");
    EXPECT_EQ(std::count(multi.begin(), multi.end(), reports->record), 0);
    for (const auto& r : multi) EXPECT_EQ(dynamic_cast<ReportOptionalData*>(r.get()), nullptr);
    // The reports of these two are dropped; what counts is whether the registry was asked. It is
    // for "achievePackage" and not for "rank".
    made("achievePackage");
    made("rank");
    EXPECT_EQ(reports->calls, (std::vector<std::string>{"bigItem", "multiPayPack", "achievePackage"}));
}

TEST_F(ActivityDataFactoryTest, EntranceAssetsAndGuideTables) {
    auto wheel = ActivityDataFactory::CreateActivityData(MakeRow({.id = "wheelEvent"}));
    auto friends = ActivityDataFactory::CreateActivityData(MakeRow({.id = "friend"}));
    // A special path is the common prefix plus a prefab name; an id without one gives an empty
    // string, so a caller has to test for that.
    EXPECT_EQ(ActivityDataFactory::GetSpecialEntrancePrefabPath(*wheel),
              std::string(ActivityDataFactory::EntrancePrefabPath) + "MainEntranceItem_WheelEvent");
    EXPECT_EQ(ActivityDataFactory::GetSpecialEntrancePrefabPath(*friends), "");
    EXPECT_EQ(ActivityDataFactory::GuideTargetOf("activity"), GuideTargetID::ActionActivityEntrance);
    EXPECT_EQ(ActivityDataFactory::GuideTargetOf("friend"), GuideTargetID::None);
    // Ids and guide names can differ, as "slingshot" and AngryBird do, so the guide cannot be
    // derived from the id.
    EXPECT_EQ(ActivityDataFactory::GetGuideIdByActivityID("slingshot"), GuideID::AngryBird);
    EXPECT_EQ(ActivityDataFactory::GetGuideIdByActivityID("dungeon"), GuideID::Dungeon);
    EXPECT_EQ(ActivityDataFactory::GetGuideIdByActivityID("pet"), GuideID::None);
}

TEST_F(ActivityDataFactoryTest, GroupBannerMarksOnlyYoungAccountsUntilOpenedThatDay) {
    ServeRows({});
    Load();
    // The row's content is the age limit in days. With 3, an account registered 4 days ago is too
    // old for the mark, while one registered 1 day ago gets it.
    user_->RegisterTimestamp = kStart - 4 * NewDays::SecondPerDay;
    auto old = ActivityDataFactory::CreateActivityData(MakeRow({.id = "groupBanner", .content = "3"}));
    EXPECT_FALSE(old->IsNotice());
    user_->RegisterTimestamp = kStart - NewDays::SecondPerDay;
    auto young = ActivityDataFactory::CreateActivityData(MakeRow({.id = "groupBanner", .content = "3"}));
    // Opening is recorded by id, not on the record at hand, so the record is put in the centre
    // before that call.
    mgr_->InsertAct(young);
    EXPECT_TRUE(young->IsNotice());
    mgr_->RecordCheckDetailTimestamp("groupBanner");
    EXPECT_FALSE(young->IsNotice());
    auto junk = ActivityDataFactory::CreateActivityData(MakeRow({.id = "groupBanner", .content = "x"}));
    EXPECT_FALSE(junk->IsNotice()) << "no number counts as 0 days; opened today anyway";
}

// The pet entrance's mark: some pet carries the new tag.
TEST_F(ActivityDataFactoryTest, ThePetRecordsNoticeIsAPetsNewTag) {
    auto record = ActivityDataFactory::CreateActivityData(MakeRow({.id = "pet"}));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsShowNotice()) << "no pets";
    auto* pets = managers_->AddComponent<pet::PetMgr>();
    pb::PetListRpcRsp list;
    list.add_pets()->set_id(4);
    list.add_pets()->set_id(5);
    // The record was made before there were pets and follows the live list: a fresh list carries
    // no tags, and one tagged pet out of two is enough for the mark.
    pets->ApplyList(list);
    EXPECT_FALSE(record->IsShowNotice());
    pets->GetData(5)->SetHasNewTag(true);
    EXPECT_TRUE(record->IsShowNotice());
    pets->GetData(5)->SetHasNewTag(false);
    EXPECT_FALSE(record->IsShowNotice());
}

TEST_F(ActivityDataFactoryTest, ListEntranceShowsWhileAListActivityDoes) {
    // Served times are offsets in seconds. The entrance's own row runs for the default 3600 and
    // the list activity "a" for 2, so after Advance(2) the entrance closes because its list has
    // nothing left to show, not because its own time is up.
    ServeRows({{.id = "activity", .location = "3", .needShowRemainTime = 0},
               {.id = "a", .location = "5", .endTime = 2, .redStatus = 1}});
    Load();
    auto entrance = mgr_->GetActDataByID("activity");
    EXPECT_TRUE(entrance->IsActive());
    EXPECT_TRUE(entrance->IsNotice()) << "a marked list activity marks the entrance";
    Advance(2);
    EXPECT_FALSE(entrance->IsActive());
}

TEST_F(ActivityDataFactoryTest, GiftCodeAndRankFollowAppReviewMode) {
    ServeRows({{.id = "giftCode"}, {.id = "rank"}});
    Load();
    EXPECT_TRUE(mgr_->GetActDataByID("giftCode")->IsNotice());
    EXPECT_TRUE(mgr_->IsActivityShow("rank"));
    // Nothing is loaded again: the records already in the centre follow the flag when asked. It is
    // a static, so it is put back at the end for the tests that follow.
    Global::IsAppVerify = true;
    EXPECT_FALSE(mgr_->GetActDataByID("giftCode")->IsNotice());
    EXPECT_FALSE(mgr_->IsActivityShow("rank"));
    Global::IsAppVerify = false;
}

}  // namespace
}  // namespace game::test
