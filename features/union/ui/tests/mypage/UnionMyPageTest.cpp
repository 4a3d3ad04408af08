// The my-union tab, made from the union page's asset builder, against the devserver's
// union: the union's card, the contribution bar and its texts, the info window's fresh
// request, the applications dot and the season-end notice posted once.

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "engine/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/ui/UIChatUnionComponent.h"
#include "features/union/chatarea/UIUnionChatArea.h"
#include "features/union/UnionRedController.h"
#include "features/union/ui/UIUnionMyPanel.h"
#include "features/union/ui/UnionMainPanel.h"
#include "features/union/ui/UnionSign.h"
#include "features/union/ui/UnionUIPrefabs.h"
#include "features/union/ui/tests/UnionLifeFixture.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

namespace {

std::string TextOf(engine::Component& root, const char* part) {
    engine::Transform* t = root.transform().Find(part);
    auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
}

// Uses activeInHierarchy, so a part under an inactive parent counts as hidden. A part that is not
// found also gives false, so a check for hidden says more when the same part was seen shown
// before.
bool Shown(engine::Component& root, const char* part) {
    engine::Transform* t = root.transform().Find(part);
    return t && t->gameObject().activeInHierarchy();
}

}  // namespace

TEST(UnionMyPageTextsTest, TheRankAndTheContributionAreCapped) {
    struct Rank {
        int rank;
        const char* place;
    };
    // Both -1 and 10000 give "9999+", while 9999 is the largest rank printed as it is.
    for (const Rank& r : std::vector<Rank>{{-1, "9999+"}, {10000, "9999+"}, {9999, "9999"}, {4, "4"}}) {
        EXPECT_EQ(UIUnionMyPanel::RankPlace(r.rank), r.place) << r.rank;
    }
    struct Bar {
        long long contribution;
        int max;
        std::string before;
        float value;
    };
    // 99999999 is the largest contribution printed in full; one more keeps those digits and adds a
    // plus. The first row still expects 0.5, since 99999999 / 200000000 is 0.499999995, which
    // rounds to 0.5 as a float. A maximum of -1 means no ceiling: a full bar and no slash.
    for (const Bar& b : std::vector<Bar>{{99999999, 200000000, "99999999/", 0.5f},
                                         {100000000, 200000000, "99999999+/", 0.5f},
                                         {50, 100, "50/", 0.5f},
                                         {1200, -1, "1200", 1.0f}}) {
        const auto bar = UIUnionMyPanel::ContributionBarFor(b.contribution, b.max);
        // Just the start is compared, so what follows the slash is left open; without a ceiling
        // the whole text must match.
        EXPECT_EQ(bar.text.substr(0, b.before.size()), b.before) << b.contribution;
        EXPECT_FLOAT_EQ(bar.value, b.value) << b.contribution;
        if (b.max < 0) {
            EXPECT_EQ(bar.text, b.before);
        }
    }
    // The font shrinks from 19 to 17 where the level gains a second digit.
    EXPECT_EQ(UIUnionMyPanel::LevelFontSize(9), 19);
    EXPECT_EQ(UIUnionMyPanel::LevelFontSize(10), 17);
}

// Adds to the union fixture what a my-union page needs: registered prefabs, popup curves, text
// patterns, a level table and a built window. A test calls LevelTable and Login, then Page, then
// Show, because the shown page reads the logged-in union and its level's ceiling.
class UnionMyPageTest : public UnionLifeTest {
protected:
    void SetUp() override {
        UnionLifeTest::SetUp();
        RegisterUnionUIPrefabs();
        InstallPopupCurves();
        // Short patterns let a test spell out the whole result: a rank of 4 must read "rank 4".
        texts_["UI.union.member.rank"] = "rank {0}";
        texts_["ui.UnionRankSeaon.comeToEnd"] = "the season ends in {0}";
        texts_["unionSpecialtips.info.star"] = "stars";
    }
    // The windows go first, and a frame runs after them while the base fixture is still up.
    void TearDown() override {
        for (auto& go : made_)
            if (go) engine::Destroy(go.get());
        made_.clear();
        engine().RunFrame();
        UnionLifeTest::TearDown();
    }
    // The level table with level 2's contribution ceiling.
    static void LevelTable(int maxContribution) {
        pb::FamilyLevelConfigAry table;
        // Level 1 is fixed and the parameter sets the ceiling of level 2 alone. With 2400, a
        // contribution of 1200 half fills the bar; with -1 the bar is full.
        for (auto [level, max, ctb] : {std::tuple{1, 5, 500}, std::tuple{2, 30, maxContribution}}) {
            auto* row = table.add_ary();
            row->set_level(level);
            row->set_maxmember(max);
            row->set_maxcontribution(ctb);
        }
        UnionConfig::Instance()->SetupFamilyLevelConfig(&table);
    }
    // Builds the whole union window and returns its my-union tab, or null if the tab or its
    // component is missing. The caller still has to call Show.
    UIUnionMyPanel* Page() {
        std::string error;
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(UIUnionMainPanel::AssetPath, "Window", nlohmann::json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        engine::GameObject* go = engine::Instantiate(*tpl);
        go->SetActive(true);
        // Recorded before the frames run, so TearDown destroys the window even if a later lookup
        // finds nothing.
        made_.emplace_back(go);
        engine().RunFrame();
        // As the window's opening does: the panel wakes and its tab bar sets up the pages.
        go->transform().Find("UnionPanel")->gameObject().SetActive(true);
        engine().RunFrame();
        engine::Transform* page = go->transform().Find("UnionPanel/TabSelect/PageMyUnion");
        return page ? page->gameObject().GetComponent<UIUnionMyPanel>() : nullptr;
    }

    std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(UnionMyPageTest, ThePageShowsTheOwnUnionWithAFullBarAtTheLastLevel) {
    LevelTable(-1);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->Show();
    Frames(5);
    EXPECT_EQ(TextOf(*page, "Name"), "Reef");
    EXPECT_EQ(TextOf(*page, "Star"), "900");
    EXPECT_EQ(TextOf(*page, "Rank"), "rank 4");
    EXPECT_EQ(TextOf(*page, "Level"), "LV2");
    EXPECT_EQ(page->_levelText->fontSize(), 19);
    // The last level: the bar is full and shows the contribution alone.
    EXPECT_EQ(TextOf(*page, "Contribution"), "1200");
    EXPECT_FLOAT_EQ(page->_contriSlider->value(), 1.0f);
    EXPECT_TRUE(Shown(*page, "Flag"));
    // The sign-in offer stays on the page.
    EXPECT_TRUE(Shown(*page, "Sign"));
    EXPECT_NE(page->_signPanel.get(), nullptr);
}

// The chat area comes from its own asset, loaded through the game's assets at the tab's
// first showing.
class UnionMyPageChatAreaTest : public UnionMyPageTest {
protected:
    // The order matters: the asset paths point into the temp folder before the assets start up,
    // the bundle files are on disk before the manifest is loaded, and GameAssets is added once
    // that load has ended.
    void SetUp() override {
        UnionMyPageTest::SetUp();
        std::filesystem::create_directories(temp_.path() / "package");
        std::filesystem::create_directories(temp_.path() / "data");
        engine::Application::set_streamingAssetsPath((temp_.path() / "package").string());
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        ResetAssets();
        InitializeAssets();
        RegisterUnionChatAreaPrefabs();
        // One bundle holds one asset, whose entry leads to the chat area prefab registered just
        // above.
        nlohmann::json assets = nlohmann::json::array(
            {{{"name", "UI_UnionChatArea"}, {"kind", "Prefab"}, {"prefab", UIUnionChatArea::AssetPath}}});
        nlohmann::json description = {{"bundles", nlohmann::json::array({{{"name", "assets/union"}, {"assets", assets}}})},
                                      {"manifest", AssetBundleManager::PlatformFolder}};
        const auto folder = temp_.path() / "package" / "AssetBundles" / "Android";
        // A bundle name such as "assets/union" contains a folder, so the parent directory is made
        // for each file. The stream is a temporary and closes the file at the end of its
        // statement.
        for (const auto& packed : engine::assets::PackDescription(description, temp_.path())) {
            const auto path = folder / packed.name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
        }
        auto manifest = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !manifest.IsRunning(); });
        assets_ = engine::GameObject::Create("GameManager");
        assets_->AddComponent<GameAssets>();
    }
    // Bundles are unloaded last, after the base has destroyed the pages that use them.
    void TearDown() override {
        engine::Destroy(assets_);
        UnionMyPageTest::TearDown();
        ResetAssets();
    }
    // Asset state is static and would outlast a test, so it is cleared both before and after.
    static void ResetAssets() {
        GameAssets::Reset();
        AssetBundleManager::Reset();
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
    }

    engine::test::TempDir temp_{"unionmypage"};
    engine::GameObject* assets_ = nullptr;
};

TEST_F(UnionMyPageChatAreaTest, TheUnionChatShowsInTheLoadedAreaOnceTheUnionRoomIsEntered) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->Show();
    RunUntil([&] { return page->_chatArea.get() != nullptr; });
    ASSERT_NE(page->_chatArea.get(), nullptr) << "the area's component was not found in its asset";
    EXPECT_TRUE(page->_chatArea->transform().IsChildOf(*page->transform().Find("Container")));
    UIChatUnionComponent* chat = page->_chatArea->_chatComponent.get();
    ASSERT_NE(chat, nullptr);
    engine().RunFor(0.2);  // past the tenth of a second the page gives the area
    EXPECT_TRUE(chat->gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(*chat, "Loading")) << "no union room yet";
    // Chat starts after the first check, so the page is first seen without a union room and must
    // drop its loading mark once the room is joined.
    MyChatMgr* rooms = StartChat(1002);
    RunUntil([&] { return rooms->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    engine().RunFor(0.1);
    EXPECT_FALSE(Shown(*chat, "Loading")) << "the union chat stayed on its loading mark";
}

TEST_F(UnionMyPageTest, BelowTheLastLevelTheBarShowsContributionOfItsCeiling) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    page->Show();
    Frames(5);
    EXPECT_EQ(TextOf(*page, "Contribution").substr(0, 5), "1200/");
    // 1200 of 2400 is 0.5.
    EXPECT_FLOAT_EQ(page->_contriSlider->value(), 0.5f);
}

TEST_F(UnionMyPageTest, TheInfoWindowAsksAgainOnlyAfterTheTabWasLeft) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    page->Show();
    // The first click uses up the fresh request and Hide renews it; a second click within the same
    // showing leaves it used up.
    EXPECT_TRUE(page->NeedFreshUnionData());
    page->OnClickMember();
    EXPECT_FALSE(page->NeedFreshUnionData());
    page->OnClickMember();
    EXPECT_FALSE(page->NeedFreshUnionData());
    page->Hide();
    EXPECT_TRUE(page->NeedFreshUnionData());
    // The star tip shows and hides with the tab.
    page->Show();
    page->OnClickStar();
    EXPECT_TRUE(page->_specialTips->IsShowing());
    page->Hide();
    EXPECT_FALSE(page->_specialTips->IsShowing());
}

TEST_F(UnionMyPageTest, TheApplicationsDotFollowsItsRedDotWhileShown) {
    LevelTable(2400);
    Login(1001, 1);
    UIUnionMyPanel* page = Page();
    page->Show();
    // No frame runs between the change and the check, so the dot must follow at once.
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    EXPECT_TRUE(page->_redMemberObj->activeSelf());
    union_->RedController->AddRed(UnionRedType::ApplyMessage, false);
    EXPECT_FALSE(page->_redMemberObj->activeSelf());
    page->Hide();
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    // activeSelf is the dot's own flag. activeInHierarchy would read false under an inactive
    // parent and could not show that the hidden page ignored the new red dot.
    EXPECT_FALSE(page->_redMemberObj->activeSelf());
}

TEST_F(UnionMyPageTest, TheSeasonEndNoticeIsPostedOnceIntoTheUnionRoom) {
    LevelTable(2400);
    Login(1002, 2);
    MyChatMgr* chat = StartChat(1002);
    // The room is joined before the event is raised, as the notice goes into that room.
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    union_->SeasonEndTimestamp = 0;
    UIUnionMyPanel* page = Page();
    page->Show();
    ASSERT_TRUE(union_->ShowTimeLimitTips);
    EventCenter::Invoke("UnionTimeLimitTips");
    EXPECT_FALSE(union_->ShowTimeLimitTips);
    auto last = chat->GetlastRoomMsg(ChatRoomType::Union, false);
    ASSERT_NE(last, nullptr);
    // rfind with position 0 tests for a prefix, so the remaining time in the message is left open.
    EXPECT_EQ(last->msg.rfind("the season ends in", 0), 0u) << last->msg;
    // Hidden, the page posts nothing.
    page->Hide();
    // Raised again by hand because the first event cleared it; if it is still up afterwards, the
    // hidden page did not act on the event.
    union_->ShowTimeLimitTips = true;
    EventCenter::Invoke("UnionTimeLimitTips");
    EXPECT_TRUE(union_->ShowTimeLimitTips);
}

TEST_F(UnionMyPageTest, AChangedUnionRecordRefreshesTheShownPage) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    page->Show();
    UnionData::Instance()->MyData->SetName("Lagoon");
    // SetName changes the record, and running the handlers announces the change. After Hide the
    // same loop must leave the old name on the page, so a hidden page may not react to it.
    for (const auto& handler : union_->GetUnionModel().GetUnionInfomation().OnMyUnionInfoChangedEvent) handler();
    EXPECT_EQ(TextOf(*page, "Name"), "Lagoon");
    page->Hide();
    UnionData::Instance()->MyData->SetName("Atoll");
    for (const auto& handler : union_->GetUnionModel().GetUnionInfomation().OnMyUnionInfoChangedEvent) handler();
    EXPECT_EQ(TextOf(*page, "Name"), "Lagoon");
}

}  // namespace game::test
