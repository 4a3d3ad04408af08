// The tree tab, its items, the ranking window and the score tip, made from their asset
// builders, against the devserver.

#include "features/union/target/tests/UnionTargetFixture.h"

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/union/UIUnionTargetItems.h"
#include "screens/union/UIUnionTargetPanel.h"
#include "state/GameStateMgr.h"
#include "screens/union/UIUnionTargetWindows.h"
#include "screens/union/UnionTargetPrefabs.h"
#include "screens/union/UnionUIPrefabs.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/VirtualList.h"
#include "screens/union/tests/UnionWindowFixture.h"

namespace game::test {

namespace {

constexpr const char* kPagePath = "Test/UnionTargetPage";

// The bottom navigation at the union page.
class UnionNavigation final : public INavigation {
public:
    bool IsOnWheelPage() override { return false; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Union; }
    float CurrentTotalProgress() override { return 0; }
    // Requests to move are swallowed, so the reported page stays Union whatever the screen under
    // test asks for.
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
};

}  // namespace

// Adds the target page's prefab and a fixed navigation to the window fixture, plus helpers that
// load a tree and show the page. A test that loads data does so before calling Page or ShownPage.
class UnionTargetWindowsTest : public UnionWindowTest<UnionTargetTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionTargetPrefabs();
        engine::assets::PrefabRegistry::Register(kPagePath, [](engine::GameObject& root, const nlohmann::json&) {
            // The page has no window around it here, so the root gets a fixed size before the
            // builder lays out its parts in it.
            root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1400});
            BuildUnionTargetPage(root);
        });
        // Any navigation already registered is taken out first, so that the page resolves the stub
        // and not another one.
        Services::Remove<INavigation>();
        ASSERT_TRUE(Services::Provide<INavigation>(nav_, this));
        // The {0} stands for the argument that is filled in when the text is shown.
        texts_["UI.Union.Target.unlockTip"] = "union level {0}";
        texts_["UI.Union.Target.unlockIsland"] = "island {0}";
        texts_["UI.Union.Target.rewardMiss"] = "missed";
    }
    void TearDown() override {
        // The built copies go first, while the prefab path and the navigation they were made with
        // are still registered.
        DestroyCopies();
        engine::assets::PrefabRegistry::Unregister(kPagePath);
        // nav_ is a member of this fixture, so its registration must end before the fixture is
        // destroyed.
        Services::Remove<INavigation>();
        UnionTargetTest::TearDown();
    }

    UIUnionTargetPanel* Page() {
        engine::GameObject* go = Make(kPagePath);
        auto* page = go->GetComponent<UIUnionTargetPanel>();
        page->Init();
        return page;
    }
    // Returns only when the opening is over, a rise of the score included. Tests that look at the
    // rise itself call Page and Show on their own.
    UIUnionTargetPanel* ShownPage() {
        UIUnionTargetPanel* page = Page();
        page->Show();
        RunUntil([&] { return page->IsShowingDone(); });
        // A few more frames let layout and fills settle after the page reports that it is done.
        Frames(5);
        return page;
    }
    // 8 levels in section 1 and 4 in section 2, 100 points each.
    void LoadTwelve(int score, int unionLevelOfSection2 = 1) {
        std::vector<int> levels(12, 1);
        std::vector<int> plates(12, 1);
        // Rows count from 0 and levels from 1, so rows 8 to 11 are levels 9 to 12; they go to
        // plate 2.
        for (int i = 8; i < 12; ++i) {
            levels[static_cast<std::size_t>(i)] = unionLevelOfSection2;
            plates[static_cast<std::size_t>(i)] = 2;
        }
        std::vector<int> thresholds;
        // The server's thresholds are running totals, 100, 200 and so on to 1200, while each row
        // carries only its own 100 points.
        for (int i = 1; i <= 12; ++i) thresholds.push_back(100 * i);
        PublishTree(TreeRows(std::vector<int>(12, 100), levels, {}, plates));
        SetServer({{"score", score}, {"stages", ServerStages(thresholds)}});
        LoadTree();
    }
    // Turns the page's items into short strings: "pic" for a picture, otherwise the four stages
    // with "-" for an empty slot, such as "5,6,-,-". Null entries are skipped, so a position in
    // the result matches one in _listItem only when there are none.
    static std::vector<std::string> Kinds(const UIUnionTargetPanel& page) {
        std::vector<std::string> kinds;
        for (const auto& item : page._listItem) {
            if (!item) continue;
            if (item->IsPicture()) {
                kinds.push_back("pic");
                continue;
            }
            // The cast is unchecked; it holds because pictures were dealt with above.
            auto* levels = static_cast<UIUnionTargetItem*>(item.get());
            std::string text;
            for (int i = 0; i < 4; ++i)
                text += (i ? "," : "") + std::string(levels->SlotData(i) ? std::to_string(levels->SlotData(i)->stage) : "-");
            kinds.push_back(text);
        }
        return kinds;
    }

    UnionNavigation nav_;
};

TEST_F(UnionTargetWindowsTest, TheListReadsPictureThenItemsOfFourPerSection) {
    LoadTwelve(0);
    UIUnionTargetPanel* page = ShownPage();
    EXPECT_EQ(Kinds(*page), (std::vector<std::string>{"pic", "1,2,3,4", "5,6,7,8", "pic", "9,10,11,12", "pic"}));
    // Later objects sit above earlier ones: the last one is the content's first child.
    auto* content = page->_scrollRect->content();
    EXPECT_EQ(&content->transform().GetChild(0)->gameObject(), &page->_listItem.back()->gameObject());
    // Score 0: every image is empty, pictures included.
    for (const auto& item : page->_listItem) EXPECT_EQ(item->ProgressHeight(), 0);
}

TEST_F(UnionTargetWindowsTest, TheFillFollowsTheScoreAndStopsAtTheMarker) {
    LoadTwelve(199);
    UIUnionTargetPanel* page = ShownPage();
    // Entry 0 is the picture at the start of the section, so entry 1 holds levels 1 to 4.
    auto* first = static_cast<UIUnionTargetItem*>(page->_listItem[1].get());
    ASSERT_EQ(first->_listImg.size(), 2u);
    const auto& markers = first->_keyAmount;
    // At one below level 2's score the lower image stops at the second marker's lower edge.
    EXPECT_NEAR(first->_listImg[0].Fill(), markers[2], 1e-5);
    EXPECT_EQ(first->_listImg[1].Fill(), 0);
    // The picture below level 1 is full as soon as the score is positive.
    EXPECT_EQ(page->_listItem[0]->ProgressHeight(), page->_listItem[0]->_listImg[0].height);
    // The fill's material carries the gradient.
    auto material = first->_imgs[0]->material();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), "Custom/UnionTargetProgress");
    EXPECT_TRUE(material->HasProperty("_Pos0"));

    // The score property moves the fill at once.
    Mgr()->SetScore(200);
    // One point more, from 199 to 200, reaches level 2, and the fill steps from the marker's lower
    // edge, markers[2], to its upper edge, markers[3].
    EXPECT_NEAR(first->_listImg[0].Fill(), markers[3], 1e-5);
    // The label stands on the first item that is not full, never on the lowest one.
    EXPECT_FALSE(page->_listItem[0]->_txtScore->gameObject().activeSelf());
    EXPECT_TRUE(first->_txtScore->gameObject().activeSelf());
    EXPECT_EQ(first->_txtScore->text(), "200");
    // This item holds levels 5 to 8, which 200 points do not touch, so it has no label either.
    EXPECT_FALSE(page->_listItem[2]->_txtScore->gameObject().activeSelf());
}

TEST_F(UnionTargetWindowsTest, AnItemWithEmptySlotsShowsAnEmptyFill) {
    // Section 1 holds six levels: its second item has two empty slots.
    PublishTree(TreeRows(std::vector<int>(6, 100)));
    // The score reaches all six thresholds, so the zero fill below comes from the empty slots and
    // not from a low score.
    SetServer({{"score", 600}, {"stages", ServerStages({100, 200, 300, 400, 500, 600})}});
    LoadTree();
    UIUnionTargetPanel* page = ShownPage();
    EXPECT_EQ(Kinds(*page), (std::vector<std::string>{"pic", "1,2,3,4", "5,6,-,-", "pic"}));
    auto* second = static_cast<UIUnionTargetItem*>(page->_listItem[2].get());
    for (const auto& img : second->_listImg) {
        EXPECT_TRUE(img._listPos.empty());
        EXPECT_EQ(img.Fill(), 0);
    }
}

TEST_F(UnionTargetWindowsTest, ClaimAllSendsOneBulkClaimAndRefreshesTheItems) {
    // 450 points reach levels 1 to 4, since level 5 needs 500; section 2 is given union level 3.
    LoadTwelve(450, 3);
    UIUnionTargetPanel* page = ShownPage();
    EXPECT_TRUE(page->_btnClaimAll->interactable());
    auto* first = static_cast<UIUnionTargetItem*>(page->_listItem[1].get());
    auto* level1 = first->_items[0].get();
    EXPECT_FALSE(level1->_imgScoreState->gameObject().activeSelf()) << "claimable: no state image";
    EXPECT_EQ(level1->_rewardScore.at(0)->gameObject().GetComponent<engine::anim::Animator>()->currentStateName(),
              UIUnionTargetLevelItem::RewardIdleState);
    // Section 2 needs union level 3: its items are locked.
    EXPECT_TRUE(page->_listItem[4]->IsLocked);
    EXPECT_FALSE(page->_listItem[1]->IsLocked);

    page->_btnClaimAll->onClick().Invoke();
    // The request is counted before its reply need have been applied, so the wait also asks that
    // nothing is left to claim.
    RunUntil([&] { return CallsOf(301002) == 1 && Mgr()->CanClaimNum() == 0; });
    Frames(5);
    EXPECT_EQ(CallsOf(301002), 1);
    // A bulk claim names no level: stage is 0 and isBulk is true. A tap on one level sends its
    // stage with isBulk false.
    EXPECT_EQ(TreeCalls().back(), (nlohmann::json{{"cmd", 301002}, {"stage", 0}, {"isLock", false}, {"isBulk", true}}));
    EXPECT_TRUE(level1->_imgScoreState->gameObject().activeSelf());
    EXPECT_EQ(level1->_imgScoreState->sprite(), level1->_spriteClaimed);
    auto* jump = level1->_rewardScore.at(0)->gameObject().GetComponent<engine::anim::Animator>();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->currentStateName(), UIUnionTargetLevelItem::RewardNotJumpState) << "claimed: it stops jumping";
    EXPECT_FALSE(level1->_btnScore->interactable());
    EXPECT_FALSE(page->_btnClaimAll->interactable());
    EXPECT_FALSE(TaskDot());
}

TEST_F(UnionTargetWindowsTest, ALevelTapClaimsItsReward) {
    // With 150 points only level 1, at 100, is reached.
    LoadTwelve(150);
    UIUnionTargetPanel* page = ShownPage();
    auto* level1 = static_cast<UIUnionTargetItem*>(page->_listItem[1].get())->_items[0].get();
    // A level has two rewards with a button each. This one is the island's, which goes out with
    // isLock true; the score reward stays claimable, as the last check shows.
    level1->_btnIsland->onClick().Invoke();
    RunUntil([&] { return CallsOf(301002) == 1; });
    Frames(10);
    EXPECT_EQ(TreeCalls().back(), (nlohmann::json{{"cmd", 301002}, {"stage", 1}, {"isLock", true}, {"isBulk", false}}));
    EXPECT_EQ(Mgr()->GetData(1).IslandRewardState(), State::Claimed);
    EXPECT_FALSE(level1->_btnIsland->interactable());
    EXPECT_TRUE(level1->_btnScore->interactable());
}

TEST_F(UnionTargetWindowsTest, TheRankingListsTheMembersInReplyOrder) {
    // The three rows differ on purpose: a built-in picture number, a picture address, and a member
    // who has left.
    SetServer({{"rank", nlohmann::json::array({{{"uid", 1}, {"name", "Ann"}, {"star", 9}, {"score", 90}, {"CurPic", 7}},
                                               {{"uid", 2}, {"name", "Bob"}, {"score", 50}, {"fbPic", "https://img/b.jpg"}},
                                               {{"uid", 3}, {"name", "Cid"}, {"score", 10}, {"isLeave", true}}})}});
    engine::GameObject* go = Make(UIUnionTargetRank::AssetPath);
    auto* win = go->GetComponent<UIUnionTargetRank>();
    win->Open({}, std::any{});
    // The loading mark must be up as soon as Open returns, before any frame has run.
    EXPECT_TRUE(win->_loading->activeSelf());
    RunUntil([&] { return win->_rsp != nullptr; });
    Frames(5);
    EXPECT_FALSE(win->_loading->activeSelf());
    EXPECT_FALSE(win->_empty->activeSelf());
    EXPECT_EQ(win->RowCount(), 3);

    // Rows: medal sprites for 1 to 3, font sizes by digits, the built-in head.
    engine::GameObject* rowGo = engine::Instantiate(*win->_itemPrefab);
    rowGo->SetActive(true);
    made_.emplace_back(rowGo);
    auto* row = rowGo->GetComponent<UIUnionTargetRankItem>();
    row->Init(win->_rsp->list(0), 1);
    EXPECT_EQ(row->HeadPath, "head/7");
    EXPECT_TRUE(row->_top3Image->gameObject().activeSelf());
    EXPECT_FALSE(row->_rankText->gameObject().activeSelf());
    EXPECT_EQ(row->_txtScore->text(), "90");
    EXPECT_FALSE(row->_leaveTip->activeSelf());
    row->Init(win->_rsp->list(2), 3);
    EXPECT_EQ(row->_top3Image->gameObject().name(), "UnionTarget_Rank3");
    EXPECT_TRUE(row->_leaveTip->activeSelf());
    // The rank shown is the argument, not the place in the reply: the second entry is drawn as
    // rank 10, which has no medal and so uses the text.
    row->Init(win->_rsp->list(1), 10);
    EXPECT_EQ(row->HeadPath, "https://img/b.jpg");
    EXPECT_TRUE(row->_rankText->gameObject().activeSelf());
    EXPECT_EQ(row->_rankText->text(), "10");
    EXPECT_EQ(row->_rankText->fontSize(), 40);
    // The pairs sit at the changes of length: one digit gives 45, two give 40 and three give 32.
    for (auto [rank, size] : {std::pair{4, 45}, std::pair{9, 45}, std::pair{99, 40}, std::pair{100, 32}})
        EXPECT_EQ(UIUnionTargetRankItem::FontSizeOf(rank), size);

    // An empty list shows the empty mark; a failed reply leaves the list empty.
    SetServer({{"rank", nlohmann::json::array()}});
    win->Open({}, std::any{});
    RunUntil([&] { return win->_rsp != nullptr; });
    EXPECT_TRUE(win->_empty->activeSelf());
    EXPECT_EQ(win->RowCount(), 0);
    // Command 301004 now answers with code 7. The wait below relies on _rsp being set for a failed
    // reply too.
    SetServer({{"code", {{"301004", 7}}}});
    win->Open({}, std::any{});
    RunUntil([&] { return win->_rsp != nullptr; });
    EXPECT_EQ(win->RowCount(), 0);
    EXPECT_FALSE(win->_loading->activeSelf());
}

TEST_F(UnionTargetWindowsTest, TheScoreTipShowsTheGainAndClosesItself) {
    engine::GameObject* go = Make(UIUnionTargetScoreTip::AssetPath);
    auto* tip = go->GetComponent<UIUnionTargetScoreTip>();
    int closed = 0;
    // The gain travels as an int inside the any, and the callback counts closings so that a second
    // one would show.
    tip->Open([&](const WinClosed<>&) { ++closed; }, std::any(15));
    Frames(2);
    auto* text = go->transform().Find("Gain")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "+15");
    engine().RunFor(1.0);
    EXPECT_EQ(closed, 0);
    // The tip is still open after 1.0 second and closed after 0.3 more, so its lifetime ends in
    // between.
    engine().RunFor(0.3);
    EXPECT_EQ(closed, 1);
}

TEST_F(UnionTargetWindowsTest, NoRiseWithoutGainsFromOthers) {
    LoadTwelve(300);
    ASSERT_EQ(Mgr()->animCacheScore, 300);
    // With no stored score the whole 300 counts as gained; setting it to 0 before the page is
    // shown leaves nothing to play.
    Mgr()->animCacheScore = 0;
    UIUnionTargetPanel* page = ShownPage();
    EXPECT_EQ(Mgr()->Score(), 300);
    EXPECT_FALSE(page->_effect->gameObject().activeSelf());
    // The day's check is recorded even though no rise was played.
    EXPECT_TRUE(activity::ActivityCenterMgr::Instance()->HasCheckDetailToday("familyTree"));
}

TEST_F(UnionTargetWindowsTest, TheRisePlaysOnceADayFromScoreMinusGain) {
    // The stored score must be there before the load, which works out the gain from it: 300 - 100
    // = 200.
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, 100);
    LoadTwelve(300);
    ASSERT_EQ(Mgr()->animCacheScore, 200);
    UIUnionTargetPanel* page = Page();
    page->Show();
    Frames(3);
    // The rise starts from the score without what others added.
    RunUntil([&] { return Mgr()->Score() == 100 || page->IsShowingDone(); });
    EXPECT_EQ(Mgr()->Score(), 100);
    RunUntil([&] { return page->IsShowingDone(); });
    EXPECT_EQ(Mgr()->Score(), 300);
    EXPECT_TRUE(activity::ActivityCenterMgr::Instance()->HasCheckDetailToday("familyTree"));
}

// The first showing holds the input while its rise plays; a page left before the rise
// ends gives the input back at once.
TEST_F(UnionTargetWindowsTest, LeavingThePageDuringItsRiseGivesTheInputBack) {
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, 100);
    LoadTwelve(300);
    ASSERT_EQ(Mgr()->animCacheScore, 200);
    UIUnionTargetPanel* page = Page();
    page->Show();
    RunUntil([&] { return Mgr()->Score() == 100 || page->IsShowingDone(); });
    // The page must still be in its rise here; once it is done, the input would be back anyway and
    // leaving would prove nothing.
    ASSERT_FALSE(page->IsShowingDone());
    EXPECT_FALSE(GameStateMgr::Instance()->InputEnabled().Value());
    page->Hide();
    page->gameObject().SetActive(false);
    Frames(3);
    EXPECT_TRUE(GameStateMgr::Instance()->InputEnabled().Value());
}

}  // namespace game::test
