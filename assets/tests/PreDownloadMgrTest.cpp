// Background pre-download: priorities by business, what is queued, the playing and
// Wi-Fi gates, retries, and the island walk.

#include "assets/IGuardCard.h"
#include "assets/PreDownloadMgr.h"
#include "assets/tests/AssetsFixture.h"
#include "engine/Random.h"

namespace game::test {
namespace {

// The id is a std::any because businesses use different key types: islands pass an int, head
// frames a string. Callers write std::string(...) around a literal, since std::any would otherwise
// hold a const char* and an any_cast to std::string would fail.
std::shared_ptr<UnitermInfo_Bundle> BundleItem(std::any id, BusinessType type, std::string name) {
    return std::make_shared<UnitermInfo_Bundle>(std::move(id), type, std::move(name));
}

class PreDownloadPriorityTest : public AssetsTest {};

// Ranks are computed from the current island, set to 3 here, so the same kind of item ranks
// differently by distance: islands 4 and 6 are High while island 9 is Middle. Guard card groups
// follow the same idea, with a group unlocking at island 4 ranked Middle and one at island 10 left
// at JustWait.
TEST_F(PreDownloadPriorityTest, EachBusinessRanksItsItems) {
    Global::islandData->islandId = 3;
    auto lockedGroup = std::make_shared<GuardCardGroupInfo>();
    lockedGroup->UnlockIslandId = 10;
    auto nearGroup = std::make_shared<GuardCardGroupInfo>();
    nearGroup->UnlockIslandId = 4;
    auto card = std::make_shared<GuardCardCardInfo>();
    card->UnlockIslandId = 2;
    struct Case {
        const char* what;
        std::shared_ptr<UnitermInfo> item;
        Priority priority;
    } cases[] = {
        {"the next island", BundleItem(4, BusinessType::Island, "island_4"), Priority::High},
        {"an early island", BundleItem(6, BusinessType::Island, "island_6"), Priority::High},
        {"a later island", BundleItem(9, BusinessType::Island, "island_9"), Priority::Middle},
        {"a module of no activity", BundleItem(std::string("dynamicmodules_pet"), BusinessType::DynamicModules,
                                               "dynamicmodules_pet"),
         Priority::High},
        {"a skin off show", BundleItem(std::string("skin_gold"), BusinessType::SkinUI, "skin_gold"), Priority::Low},
        {"a head frame", BundleItem(std::string("frame_7"), BusinessType::HeadFrame, "frame_7"), Priority::Immediately},
        {"a lucky box", BundleItem(2, BusinessType::LuckyBox, "luckybox_1"), Priority::Immediately},
        {"a far locked group",
         std::make_shared<UnitermInfo_CdnImage>(lockedGroup, BusinessType::GuardCardGroupIcon, "https://cdn/g.png"),
         Priority::JustWait},
        {"a near locked group",
         std::make_shared<UnitermInfo_CdnImage>(nearGroup, BusinessType::GuardCardGroupIcon, "https://cdn/n.png"),
         Priority::Middle},
        {"a card while cards are closed",
         std::make_shared<UnitermInfo_CdnImage>(card, BusinessType::GuardCardTexture, "https://cdn/c.png"),
         Priority::JustWait},
    };
    // GetPriority is static and takes the item alone, so no manager, queue or server is needed to
    // check a rank.
    for (const Case& c : cases) EXPECT_EQ(PreDownloadMgr::GetPriority(*c.item), c.priority) << c.what;

    // Failures worsen the rank one step per two, up to JustWait; urgent items stay urgent.
    auto later = BundleItem(9, BusinessType::Island, "island_9");
    // Indexed by FailTimes. Island 9 starts at Middle, and whole division by two gives the steps:
    // 3 failures make one step, to Low, and 6 make three, to JustWait.
    const Priority byFailures[] = {Priority::Middle, Priority::Middle, Priority::Low, Priority::Low,
                                   Priority::NiceTo, Priority::NiceTo, Priority::JustWait, Priority::JustWait};
    for (int fails = 0; fails < 8; ++fails) {
        later->FailTimes = fails;
        EXPECT_EQ(PreDownloadMgr::GetPriority(*later), byFailures[fails]) << fails;
    }
    // Three failures would move an ordinary item down one step, so this count tells an exempt item
    // from one whose rank has not yet had reason to change.
    auto frame = BundleItem(std::string("frame_7"), BusinessType::HeadFrame, "frame_7");
    frame->FailTimes = 3;
    EXPECT_EQ(PreDownloadMgr::GetPriority(*frame), Priority::Immediately);
}

class PreDownloadMgrTest : public AssetsTest {
protected:
    // The order matters: the base builds the engine and folders first, and the package, the CDN
    // and the current island are in place before the manager is created. The fixed random seed
    // makes draws repeat from run to run. The game status is left for each test to set, because it
    // decides when downloads may start.
    void SetUp() override {
        AssetsTest::SetUp();
        engine::Random::InitState(17);
        Pack({Bundle("assets/common", {TextEntry("Note")})}, false);
        StartCdn();
        Global::islandData->islandId = 3;
        mgr_ = engine::GameObject::Create("GameController")->AddComponent<PreDownloadMgr>();
    }
    // Not owned: the component belongs to the GameController object and goes with the scene.
    PreDownloadMgr* mgr_ = nullptr;
};

// The bundle assets/common is already in the package, so there is nothing to fetch for it. Without
// a store handler nobody would receive it either, so Insert drops it and does not start the loop.
// The same bundle with a handler is queued, because the handler still has to be given it.
TEST_F(PreDownloadMgrTest, LocalItemsWithoutAStoreAreNotQueued) {
    mgr_->Insert(BundleItem(std::string("assets/common"), BusinessType::DynamicModules, "assets/common"));
    EXPECT_TRUE(mgr_->ItemList().empty());
    EXPECT_FALSE(mgr_->IsLoopRunning());
    // With a store handler the business gets the bundle (from the package here).
    std::shared_ptr<engine::assets::AssetBundle> stored;
    auto item = BundleItem(std::string("assets/common"), BusinessType::SkinUI, "assets/common");
    item->SetupBusinessStoreHandler([&](const std::any&, std::shared_ptr<engine::assets::AssetBundle> b) { stored = b; });
    mgr_->Insert(item);
    EXPECT_EQ(mgr_->ItemList().size(), 1u);
    Global::gameStatus = GameStatus::Playing;
    RunUntil([&] { return stored != nullptr; }, 60 * 20);
    // The reference count is exactly 1 after the hand-over: the manager has released its own use,
    // and the stored bundle stays loaded for the business.
    EXPECT_EQ(Count("assets/common"), 1);  // the business's reference
}

// Insert accepts the item early, but the loop holds it. Twenty seconds on the virtual clock pass
// without a request, and the request follows within six seconds of the status changing to Playing,
// with no second Insert.
TEST_F(PreDownloadMgrTest, NothingStartsBeforeTheGameIsPlaying) {
    WriteCdn({Bundle("frame_7", {TextEntry("Frame")})});
    mgr_->Insert(BundleItem(std::string("frame_7"), BusinessType::HeadFrame, "frame_7"));
    engine().RunFor(20);
    EXPECT_EQ(CdnRequests("frame_7-v1"), 0u);
    Global::gameStatus = GameStatus::Playing;
    engine().RunFor(6);
    EXPECT_EQ(CdnRequests("frame_7-v1"), 1u);
    RunUntil([&] { return !mgr_->IsLoopRunning(); }, 60 * 20);
    // Without a store the reference goes at once; the loop ends with nothing left.
    EXPECT_EQ(Count("frame_7"), 0);
    EXPECT_TRUE(mgr_->InFlight().empty());
}

// Island 4 is the next island and ranks High, which is still not enough on a carrier network; the
// head frame ranks Immediately and goes through. The island is inserted first, so the test also
// shows that a held item does not block an urgent one queued behind it.
TEST_F(PreDownloadMgrTest, OffWiFiOnlyUrgentItemsDownload) {
    WriteCdn({Bundle("frame_7", {TextEntry("Frame")}), Bundle("island_4", {TextEntry("Land")})});
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Global::gameStatus = GameStatus::Playing;
    mgr_->Insert(BundleItem(4, BusinessType::Island, "island_4"));
    mgr_->Insert(BundleItem(std::string("frame_7"), BusinessType::HeadFrame, "frame_7"));
    engine().RunFor(30);
    EXPECT_EQ(CdnRequests("frame_7-v1"), 1u);
    EXPECT_EQ(CdnRequests("island_4-v1"), 0u);
    // The held island stayed in the queue, so the change of network alone releases it.
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine().RunFor(12);
    EXPECT_EQ(CdnRequests("island_4-v1"), 1u);
}

// Each failed request raises FailTimes by one, and the item leaves the queue at the fourth, so
// requests and failures both end at 4. A head frame keeps its urgent rank however often it fails,
// so a worsening rank does not hold back the retries. The loop must also end, and the failed
// bundle must leave no reference behind.
TEST_F(PreDownloadMgrTest, AnItemFailingFourTimesIsDropped) {
    WriteCdn({Bundle("frame_7", {TextEntry("Frame")})});
    server_->Inject("GET", CdnPath("frame_7-v1"), devserver::Fault::Status(404), -1);
    auto item = BundleItem(std::string("frame_7"), BusinessType::HeadFrame, "frame_7");
    mgr_->Insert(item);
    Global::gameStatus = GameStatus::Playing;
    RunUntil([&] { return !mgr_->IsLoopRunning(); }, 60 * 60);
    EXPECT_EQ(CdnRequests("frame_7-v1"), 4u);
    EXPECT_EQ(item->FailTimes, 4);
    EXPECT_TRUE(mgr_->ItemList().empty());
    EXPECT_EQ(Count("frame_7"), 0);
}

TEST_F(PreDownloadMgrTest, AWaitingItemIsRankedAgainAfterItsMinute) {
    // A PNG signature and header of a 4 x 4 picture.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04", 24);
    // The length 24 is given to the string above because the data holds zero bytes, at the first
    // of which a plain literal would end. It is 8 bytes of signature, 4 of length, 4 of chunk name
    // and 4 each for width and height. The stream is a temporary, so the file is flushed and
    // closed before the manager can ask for it.
    std::ofstream(root_ / "cdn" / "group1.png", std::ios::binary) << png;
    auto group = std::make_shared<GuardCardGroupInfo>();
    group->UnlockIslandId = 10;
    // The group unlocks at island 10 while the player is on island 3, so the item enters the queue
    // as JustWait.
    mgr_->Insert(std::make_shared<UnitermInfo_CdnImage>(group, BusinessType::GuardCardGroupIcon, cdn_->Url("group1.png")));
    Global::gameStatus = GameStatus::Playing;
    engine().RunFor(30);
    EXPECT_EQ(CdnRequests("group1.png"), 0u);
    Global::islandData->islandId = 9;  // the group is near now
    // 30 + 45 = 75 seconds in all, which takes the item past its minute. The rank is worked out
    // again from the current island, so moving from 3 to 9 is enough and the item need not be
    // inserted again.
    engine().RunFor(45);
    EXPECT_EQ(CdnRequests("group1.png"), 1u);
    RunUntil([&] { return !mgr_->IsLoopRunning(); }, 60 * 20);
    // The picture landed in the download cache.
    EXPECT_TRUE(DownloadHelper::Instance().IsHasCacheUrl(cdn_->Url("group1.png")));
}

// The key is the directory part of the path, in lower case with slashes turned into underscores.
// Both Dungeon prefabs lie in the same directory and give the same key, so the second adds
// nothing. A path without a slash has no directory and is ignored.
TEST_F(PreDownloadMgrTest, ADynamicModuleDirectoryIsQueuedOnce) {
    mgr_->InsertDynamicModules("DynamicModules/Dungeon/MainView/UI_DungeonMain");
    mgr_->InsertDynamicModules("DynamicModules/Dungeon/MainView/UI_DungeonReward");
    mgr_->InsertDynamicModules("NoDirectory");
    // ASSERT rather than EXPECT, because the next lines index the list.
    ASSERT_EQ(mgr_->ItemList().size(), 1u);
    EXPECT_EQ(mgr_->ItemList()[0]->DownloadKey, "dynamicmodules_dungeon_mainview");
    EXPECT_EQ(mgr_->ItemList()[0]->Type, BusinessType::DynamicModules);
}

}  // namespace
}  // namespace game::test
