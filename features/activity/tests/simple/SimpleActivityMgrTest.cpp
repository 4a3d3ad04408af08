// The simple activities against the devserver on loopback: lucky boxes requested once
// per id and spread 100 ms apart, their icon bundles from the CDN, the daily pack's
// detail and limits, the day-change marks and the once-a-day gift-code task.

#include <gtest/gtest.h>

#include <any>
#include <fstream>

#include "assets/AssetBundleManager.h"
#include "assets/GlobalAssets.h"
#include "assets/PreDownloadMgr.h"
#include "assets/SpriteCache.h"
#include "core/Language.h"
#include "core/UserPrefs.h"
#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/activity/IActivityShop.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/RewardDetailData.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {
namespace {

using activity::ActDataDailyPackage;
using activity::SimpleActivityMgr;

// The manager is added to the managers object once the activity fixture is up, so it works beside
// the registry, and the requests it sends can be counted at the devserver.
class SimpleActivityMgrTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        simple_ = managers_->AddComponent<SimpleActivityMgr>();
    }
    // The devserver lists its box requests as id@milliseconds, parted by commas: "7@1000,8@1100"
    // becomes (7, 1000) and (8, 1100). With no calls the text is empty and may split into one
    // empty piece, which is skipped because stoi would throw on it.
    std::vector<std::pair<int, std::int64_t>> BoxCalls() {
        std::vector<std::pair<int, std::int64_t>> calls;
        const std::string text = GetDev("/dev/activity/chestBox/calls");
        for (const std::string& call : StringUtils::Split(text, ',')) {
            if (call.empty()) continue;
            const auto at = call.find('@');
            calls.emplace_back(std::stoi(call.substr(0, at)), std::stoll(call.substr(at + 1)));
        }
        return calls;
    }
    SimpleActivityMgr* simple_ = nullptr;
};

TEST_F(SimpleActivityMgrTest, LuckyBoxesBuiltTogetherAreAskedOnceEach100MsApart) {
    ASSERT_EQ(PostDev("/dev/activity/chestBox", R"({"id": 7, "rewards": [{"type": "money", "num": 10}]})"), 200);
    // Building a reward of this type is what asks for the box; the temporaries themselves are
    // dropped at once. The second 7 is the duplicate that must not reach the server.
    for (int id : {7, 8, 9, 7}) RewardDetailData("chestBox", 1, 1, id);
    engine().RunFrame();
    EXPECT_TRUE(simple_->IsLuckyBoxRequestInFlight(7));
    RunUntil([&] { return simple_->GetLuckyBoxConfig(7) && simple_->GetLuckyBoxConfig(8) && simple_->GetLuckyBoxConfig(9); });
    // The duplicate waits in 1-second steps; let it see the stored box.
    Advance(0);
    // Ninety frames are about a second and a half, longer than the duplicate's waiting step, so a
    // second request for 7 would have been sent by the time the calls are counted.
    for (int i = 0; i < 90; ++i) engine().RunFrame();
    const auto calls = BoxCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 7);
    EXPECT_EQ(calls[1].first, 8);
    EXPECT_EQ(calls[2].first, 9);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        // The times are those noted by the server on arrival, so the gap measures the spread as it
        // really went out: 100 ms, give or take 34.
        const std::int64_t gap = calls[i].second - calls[i - 1].second;
        // Within two frames of the spread.
        EXPECT_GE(gap, 66) << i;
        EXPECT_LE(gap, 134) << i;
    }
    EXPECT_EQ(simple_->GetLuckyBoxConfig(7)->Reward.DetailRwardList.size(), 1u);
}

// The refused box 3 ends with neither a config nor a request in flight, so it does not block a
// later attempt. Box 4 succeeds beside it and serves as the one that a new island asks for again.
TEST_F(SimpleActivityMgrTest, AFailedBoxLeavesNoEntryAndANewIslandAsksAgain) {
    ASSERT_EQ(PostDev("/dev/activity/chestBox", R"({"id": 3, "code": 5})"), 200);
    RewardDetailData("chestBox", 1, 1, 3);
    RewardDetailData("chestBox", 1, 1, 4);
    RunUntil([&] { return !simple_->IsLuckyBoxRequestInFlight(3) && simple_->GetLuckyBoxConfig(4); });
    EXPECT_EQ(simple_->GetLuckyBoxConfig(3), nullptr);
    EXPECT_FALSE(simple_->IsLuckyBoxRequestInFlight(3));
    // Nothing builds a reward after this point, so the second request for 4 comes from the
    // manager's own handling of the event. The config disappears at once and comes back with the
    // reply.
    EventCenter::Invoke(EventNames::NewIsland);
    EXPECT_EQ(simple_->GetLuckyBoxConfig(4), nullptr) << "forgotten until asked again";
    RunUntil([&] { return simple_->GetLuckyBoxConfig(4) != nullptr; });
    EXPECT_EQ(BoxCalls().size(), 3u) << "3 and 4, then 4 again";
}

// A box whose art is a bundle on a loopback CDN, and reward sprites holding the generic
// box icon.
class LuckyBoxIconTest : public SimpleActivityMgrTest {
protected:
    // Two pictures are set up that can be told apart by name and by size: "BoxIcon", 120 by 90,
    // inside a bundle that has to be downloaded, and the generic "chestBox", 40 by 30, ready in
    // the sprite cache.
    void SetUp() override {
        SimpleActivityMgrTest::SetUp();
        cdn_ = std::make_unique<devserver::BundleCdn>(*server_, devserver::BundleCdn::Options{.folder = cdnDir_.string()});
        engine::assets::BundleSource source;
        source.name = "luckybox_7";
        const std::string size = R"({"width": 120, "height": 90})";
        source.assets.push_back({"BoxIcon", engine::assets::AssetKind::Sprite, "", {size.begin(), size.end()}});
        const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before its address is given out.
        std::ofstream(cdnDir_ / "luckybox_7-v1", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        AssetBundleManager::SetUrl("luckybox_7", cdn_->Url("luckybox_7-v1"));

        auto* sprites = managers_->AddComponent<SpriteCache>();
        sprites->Set("chestBox", std::make_shared<engine::assets::Sprite>("chestBox", nullptr, engine::Rect{0, 0, 40, 30},
                                                                          engine::Vector2{0.5f, 0.5f}, 100.0f,
                                                                          engine::Vector4{}));
        Global::Assets().SetRewardAssetsForTests(sprites);
        auto* icon = engine::GameObject::Create("Icon", &managers_->transform());
        icon->AddComponent<engine::ui::RectTransform>();
        image_ = icon->AddComponent<engine::ui::Image>();
        EventCenter::AddListener(EventNames::OnPropIconBundleLoaded, {this, &LuckyBoxIconTest::OnIconBundle}, this);
    }
    void TearDown() override {
        // The sprite cache is a component of the managers object, so the global pointer to it is
        // cleared before the base teardown runs.
        Global::Assets().SetRewardAssetsForTests(nullptr);
        SimpleActivityMgrTest::TearDown();
    }
    // Key and sub-key are joined into one text, such as "chestBox/7", so a test can check which
    // box an event was for.
    void OnIconBundle(const PropertyItem& item) { loaded_.push_back(item.Key + "/" + std::to_string(item.SubKey)); }
    // An image without a sprite gives the empty string, which keeps a blank image apart from the
    // generic icon.
    std::string Shown() const { return image_->sprite() ? image_->sprite()->name() : std::string(); }

    engine::test::TempDir cdnDir_{"luckybox-cdn"};
    std::unique_ptr<devserver::BundleCdn> cdn_;
    engine::ui::Image* image_ = nullptr;
    std::vector<std::string> loaded_;
};

TEST_F(LuckyBoxIconTest, TheBoxsOwnIconShowsOnceItsBundleHasDownloaded) {
    // The download manager has to exist before the reply is taken in, since that is when the box's
    // bundle is queued. The other tests of this fixture do without it.
    managers_->AddComponent<PreDownloadMgr>();
    ASSERT_EQ(PostDev("/dev/activity/chestBox",
                      R"({"id": 7, "sourceID": "luckybox_7", "rewards": [{"type": "money", "num": 10}],
                          "special": {"type": "pet", "param": 2, "num": 100, "winNum": 3}})"),
              200);
    RewardDetailData("chestBox", 1, 1, 7);
    RunUntil([&] { return simple_->GetLuckyBoxConfig(7) != nullptr; });
    const auto box = simple_->GetLuckyBoxConfig(7);
    EXPECT_EQ(box->BundleName(), "luckybox_7");
    ASSERT_NE(box->SpecialReward, nullptr);
    EXPECT_EQ(box->SpecialReward->PropertyKey(), "pet");
    // The order of the arguments matters: the number of wins, 3, fills the first place and the
    // amount, 100, the second.
    EXPECT_EQ(box->SpecialRewardTips,
              StringUtils::Format(Language::GetText("RewardPreviewDetail.LuckyBox.SpecialRewardNotice"), 3, 100));
    // Queued for the background download, urgent, named by the box.
    ASSERT_EQ(PreDownloadMgr::Instance()->ItemList().size(), 1u);
    const auto& item = *PreDownloadMgr::Instance()->ItemList().front();
    EXPECT_EQ(item.Type, BusinessType::LuckyBox);
    // The identification is a std::any, and the cast throws unless it holds exactly an int.
    EXPECT_EQ(std::any_cast<int>(item.Identification), 7);

    // Before the art arrives: the generic icon at its size.
    Services::Get<ILuckyBoxes>().SetLuckyBoxIconSprite(image_, 7);
    EXPECT_EQ(Shown(), "chestBox");
    EXPECT_EQ(image_->rectTransform()->sizeDelta().x, 40);
    // Both have to finish: the box must hold its bundle and the download queue must be empty.
    // Either may come first.
    RunUntil([&] { return box->Bundle != nullptr && PreDownloadMgr::Instance()->ItemList().empty(); });
    // Lets what follows the two loads settle before the events and the references are counted.
    for (int i = 0; i < 120; ++i) engine().RunFrame();
    EXPECT_FALSE(loaded_.empty());
    // The number of events is left open; what counts is that each one names this box.
    for (const std::string& each : loaded_) EXPECT_EQ(each, "chestBox/7");
    EXPECT_EQ(AssetBundleManager::GetReferencedCount("luckybox_7"), 1) << "the icon's load and the download keep one";
    // The listener here only records, so the image still shows the generic icon until it is set
    // again. The second call finds the bundle and also takes over the new size, 120 wide.
    Services::Get<ILuckyBoxes>().SetLuckyBoxIconSprite(image_, 7);
    EXPECT_EQ(Shown(), "BoxIcon");
    EXPECT_EQ(image_->rectTransform()->sizeDelta().x, 120);
    EXPECT_EQ(Services::Get<ILuckyBoxes>().GetLuckyBoxConfig(7), box);

    // A new island forgets the box and gives its art back.
    EventCenter::Invoke(EventNames::NewIsland);
    // The test's own pointer still keeps the box object alive, so the reference is given back by
    // the forgetting itself and not by the box's destruction.
    EXPECT_EQ(AssetBundleManager::GetReferencedCount("luckybox_7"), 0);
}

TEST_F(LuckyBoxIconTest, AnUnknownOrArtlessBoxShowsTheGenericIconAndLateArtIsGivenBack) {
    ASSERT_EQ(PostDev("/dev/activity/chestBox", R"({"id": 5, "rewards": [{"type": "money", "num": 1}]})"), 200);
    RewardDetailData("chestBox", 1, 1, 5);
    RunUntil([&] { return simple_->GetLuckyBoxConfig(5) != nullptr; });
    // Box 5 is known but names no bundle, and box 6 was never asked for. Both end at the generic
    // icon.
    for (int box : {5, 6}) {
        // Blanks the image, so the picture from the round before cannot pass for this round's
        // result.
        image_->set_sprite(nullptr);
        simple_->SetLuckyBoxIconSprite(image_, box);
        EXPECT_EQ(Shown(), "chestBox") << box;
    }
    simple_->SetLuckyBoxIconSprite(nullptr, 5);  // nothing happens
    engine().RunFrame();
    EXPECT_EQ(AssetBundleManager::GetReferencedCount("luckybox_7"), 0) << "a box without art loads nothing";

    // Art for a box no longer known (or of other art) is not kept.
    auto operation = AssetBundleManager::Load("luckybox_7");
    RunUntil([&] { return operation->IsDone(); });
    ASSERT_NE(operation->Bundle(), nullptr);
    simple_->StoreLuckyBoxBundle(6, "luckybox_7", operation->Bundle());
    EXPECT_EQ(AssetBundleManager::GetReferencedCount("luckybox_7"), 0);
    EXPECT_TRUE(loaded_.empty());
}

// A game without the generic art: an unknown box's image keeps the picture it had, rather
// than going blank.
TEST_F(LuckyBoxIconTest, WithoutTheGenericArtAnImageKeepsItsPicture) {
    auto* sprites = managers_->AddComponent<SpriteCache>();
    // This second cache is empty and replaces the one filled in SetUp, so the lookup of "chestBox"
    // finds nothing.
    Global::Assets().SetRewardAssetsForTests(sprites);
    auto own = std::make_shared<engine::assets::Sprite>("Own", nullptr, engine::Rect{0, 0, 50, 50}, engine::Vector2{0.5f, 0.5f},
                                                        100.0f, engine::Vector4{});
    image_->set_sprite(own);
    simple_->SetLuckyBoxIconSprite(image_, 6);
    EXPECT_EQ(Shown(), "Own");
}

TEST_F(SimpleActivityMgrTest, DailyPackShowsFromItsDetailUntilItsLimit) {
    ASSERT_EQ(PostDev("/dev/activity/dailyPack",
                      R"({"ret": 0, "data": {"product": {"pid": 77}, "buy": 1, "dailyMaxBuy": 2, "modeID": 4, "endTime": 600}})"),
              200);
    // Stands in for the shop and notes each product it is given, so a product placed twice would
    // show as well.
    struct Shop final : activity::IDailyPackShop {
        void PlaceDailyPack(int pid) override { placed.push_back(pid); }
        std::vector<int> placed;
    };
    auto shop = std::make_shared<Shop>();
    ASSERT_TRUE(Services::Provide<activity::IDailyPackShop>(shop, this));
    ServeRows({{.id = "dailyPack", .location = "2"}});
    Load();
    // The registry hands out the base type. The cast succeeds only if the id "dailyPack" was built
    // as its own kind of record.
    auto pack = std::dynamic_pointer_cast<ActDataDailyPackage>(mgr_->GetActDataByID("dailyPack"));
    ASSERT_NE(pack, nullptr);
    // The pack's detail comes with a separate request after the list, so the list being loaded
    // does not yet mean that the product is known.
    RunUntil([&] { return pack->Pid == 77; });
    EXPECT_EQ(shop->placed, std::vector<int>{77}) << "the shop's daily-pack group takes the product";
    EXPECT_EQ(pack->ModelID, 4);
    EXPECT_TRUE(pack->IsActive());
    statusEvents_.clear();
    // The detail said 1 bought of at most 2, so one more reaches the limit. The change is
    // announced once and the pack goes inactive, although its 600 seconds have not run out.
    pack->IncreaseHasBuyTimes(1);
    EXPECT_EQ(statusEvents_, std::vector<std::string>{"dailyPack"});
    EXPECT_TRUE(pack->IsReachLimitTimes());
    EXPECT_FALSE(pack->IsActive()) << "bought 2 of 2";
}

TEST_F(SimpleActivityMgrTest, DailyPackWithoutLimitCountsNothingAndEndsWithItsOffer) {
    ASSERT_EQ(PostDev("/dev/activity/dailyPack",
                      R"({"ret": 0, "data": {"product": {"pid": 5}, "buy": 3, "dailyMaxBuy": 0, "endTime": 60}})"),
              200);
    // Without a countdown the row itself never ends by time, so the end checked below can come
    // only from the offer's own 60 seconds.
    ServeRows({{.id = "dailyPack", .location = "2", .needShowRemainTime = 0}});
    Load();
    auto pack = std::dynamic_pointer_cast<ActDataDailyPackage>(mgr_->GetActDataByID("dailyPack"));
    RunUntil([&] { return pack->Pid == 5; });
    EXPECT_TRUE(pack->IsActive());
    statusEvents_.clear();
    // A daily maximum of 0 means no limit. The count then stays at the server's 3 and nothing is
    // announced, so buying never hides the pack.
    pack->IncreaseHasBuyTimes(1);
    EXPECT_EQ(pack->HasBuyTimes, 3);
    EXPECT_TRUE(statusEvents_.empty());
    Advance(60);
    EXPECT_FALSE(pack->IsActive());
}

TEST_F(SimpleActivityMgrTest, ARefusedDailyPackStaysHidden) {
    ASSERT_EQ(PostDev("/dev/activity/dailyPack", R"({"ret": 9})"), 200);
    ServeRows({{.id = "dailyPack", .location = "2"}});
    Load();
    // A refusal changes nothing that could be waited on, so the test gives the reply thirty frames
    // to arrive before it looks.
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_FALSE(mgr_->IsActivityShow("dailyPack"));
}

TEST_F(SimpleActivityMgrTest, GiftCodeWindowIsQueuedOnceADayAndNeverInReview) {
    auto queued = [] { return TaskManager::Instance()->QueuedCount(); };
    // The task queue is shared and may already hold other tasks, so the test compares against the
    // count before.
    const std::size_t before = queued();
    engine::RoutineHandle step = CoroutineProxy::Start(SimpleActivityMgr::AutoShowBonusPanel());
    RunUntil([&] { return !step.IsRunning(); });
    EXPECT_EQ(queued(), before + 1);
    // The mark is the date as text. Writing today's by hand puts the test in the state after the
    // window was shown, and a day later the text no longer matches.
    UserPrefs::SetString(UserPrefsKeys::AutoShowBonusExchange, SimpleActivityMgr::TodayDateStr());
    EXPECT_FALSE(simple_->IsNeedShowBonusPanel());
    Advance(NewDays::SecondPerDay);
    EXPECT_TRUE(simple_->IsNeedShowBonusPanel());
    // A global flag, which overrules the date: the window was due a line earlier. It is set back
    // at the end because later tests would see it too.
    Global::IsAppVerify = true;
    EXPECT_FALSE(simple_->IsNeedShowBonusPanel());
    Global::IsAppVerify = false;
}

TEST_F(SimpleActivityMgrTest, ANewDayReannouncesTheDailyMarks) {
    ServeRows({{.id = "giftCode"}, {.id = "groupBanner"}});
    Load();
    log_.clear();
    // A full day crosses the day's refresh exactly once, whatever the time at the start.
    Advance(NewDays::SecondPerDay);
    // The log may hold other announcements from the same day change, so each mark is searched for
    // and the order is left open.
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:giftCode"), log_.end());
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:groupBanner"), log_.end());
}

}  // namespace
}  // namespace game::test
