/*
 * Sets up and takes down the world the unlock window tests run in. SetUp first registers prefabs
 * and loads the packed bundles, then provides texts and player data, and last starts the managers
 * and feeds them the feature table. TearDown takes back the listener, the guide manager and the
 * player before the base fixture closes.
 */
#include "screens/unlock/tests/windows/UnlockWindowsFixture.h"

#include "ui/tests/GameManagers.h"

namespace game::test {
namespace {

// Bets from island 2 (with 30 energy), pets from 3, the family from 4.
pb::FunctionUnlockConfigAry Table() {
    pb::FunctionUnlockConfigAry table;
    auto add = [&](const char* id, std::uint32_t island, std::uint32_t order, const char* extra) {
        auto* row = table.add_ary();
        row->set_id(id);
        row->set_showplanet(1);
        row->set_planetid(island);
        row->set_order(order);
        row->set_extra(extra);
    };
    add("bet", 2, 1, "30");
    add("pet", 3, 2, "");
    add("family", 4, 3, "");
    return table;
}

}  // namespace

UnlockWindowsTest::UnlockWindowsTest() = default;

UnlockWindowsTest::~UnlockWindowsTest() = default;

void UnlockWindowsTest::SetUp() {
    AssetsTest::SetUp();
    PhysicalBtnBack::Init();
    RegisterWindowPrefabs();
    RegisterUnlockPrefabs();
    RegisterGuidePrefabs();
    ProvideGuideOverlay(this);
    InstallPopupCurves();
    std::ifstream in(fs::path(UNLOCK_FIXTURE_DIR) / "../../../../content/packed/bundles.json");
    // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(in) << "no packed content description";
    const json description = json::parse(in);
    std::vector<json> bundles;
    for (const json& bundle : description["bundles"])
        if (bundle["name"] == "assets/fucunlock" || bundle["name"] == "assets/guide" ||
            bundle["name"] == GuideConfig::BundleName)
            bundles.push_back(bundle);
    ASSERT_EQ(bundles.size(), 3u);
    Pack(bundles);
    LoadManifest();

    texts_["FuncUnlock.Island.desc"] = "from island {0}";
    texts_["FuncUnlock.mix.desc"] = "island and energy";
    texts_["ActivityName.Name.pet"] = "Pets";
    texts_["ActivityName.Name.bet"] = "Bets";
    // The text equals its own key, so the tip test can compare the message with the key.
    texts_["FucUnlock.starless"] = "FucUnlock.starless";
    Services::Provide<INavigation>(wheel_, this);

    player_.Hold(std::make_shared<UserData>(), std::make_shared<IslandData>());
    // Island 2 with energy 50 meets the bet row (island 2, energy 30) but not pet or family, which
    // need islands 3 and 4.
    Global::islandData->islandId = 2;
    Global::userData->Energy()->set_RealValue(50);

    GameManagers managers = StartPlayingManagers();
    manager_ = managers.windows;
    controller_ = &managers.states->gameObject();
    controller_->AddComponent<TaskManager>();
    mgr_ = controller_->AddComponent<FucUnlockMgr>();
    engine().RunFrame();
    EventCenter::Invoke(EventNames::GameStart);
    mgr_->ApplyTable(Table());
    // From here each flight lands in flights_, where a test can count them.
    EventCenter::AddListener(EventNames::SpriteFly, {this, &UnlockWindowsTest::OnFly}, this);
}

void UnlockWindowsTest::TearDown() {
    EventCenter::RemoveListener(EventNames::SpriteFly, {this, &UnlockWindowsTest::OnFly});
    if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
    // This frame runs while the player's data and the fakes are still in place.
    engine().RunFrame();
    player_.Restore();
    ResetCoreFakes();
    AssetsTest::TearDown();
}

}  // namespace game::test
