// The leaderboard window made from its asset builder, against the devserver: the tab
// strips and their requests, the own-rank tip, the guest's social row, the rows' medals,
// font sizes and capped values, the union info refresh rule and the season countdown.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerBaseData.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/rank/LeaderboardMgr.h"
#include "features/union/UnionConfig.h"
#include "features/union/rank/UnionRank.h"
#include "screens/social/LeaderboardPanel.h"
#include "screens/social/LeaderboardPrefabs.h"
#include "features/union/tests/UnionLifeFixture.h"
#include "screens/social/tests/WindowCopy.h"
#include "state/IStartSource.h"
#include "ui/tests/TestStartSource.h"
#include "state/NewDays.h"
#include "table.pb.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

// The fixture signs in as player 500 with 300 stars and adds the board manager to the inherited
// managers. Star boards are addressed as (0, tab) for world, country and friends, union boards as
// (1, tab). Windows, row copies and the canvas made by tests go into made_, which is emptied
// before the base fixture is torn down.
class LeaderboardPanelTest : public UnionLifeBaseTest {
protected:
    void SetUp() override {
        UnionLifeBaseTest::SetUp();
        RegisterLeaderboardPrefabs();
        InstallPopupCurves();
        // Puts the devserver's rankings back to their start, so the fixed row counts and ranks
        // below hold in whatever order the tests run.
        ASSERT_EQ(PostDev("/dev/rank/reset", "{}"), 200);
        SignIn(500);
        user_->Star()->set_RealValue(300);
        board_ = managers_->AddComponent<LeaderboardMgr>();
        // Short texts of the test's own, so that the checks compare with known words; {0} is where
        // the window puts the value.
        texts_["LeaderboardPanel.Rank.tip"] = "rank {0}";
        texts_["UI.Profile.UnlockUnion.tip"] = "join a union";
        texts_["ui.UnionRankPanel.countDown"] = "ends in {0}";
        texts_["union.level.desc"] = "Lv.{0}";
    }
    void TearDown() override {
        for (auto& go : made_)
            if (go) engine::Destroy(go.get());
        made_.clear();
        engine().RunFrame();
        UnionLifeBaseTest::TearDown();
    }

    // The result is null if the asset gave no window or the window lacks its panel, which is why
    // some callers assert on it first.
    LeaderboardPanel* Make() {
        engine::GameObject* go = ActiveWindowCopy(LeaderboardPanel::AssetPath);
        made_.emplace_back(go);
        return go ? go->GetComponent<LeaderboardPanel>() : nullptr;
    }
    template <class T>
    T* Copy(engine::GameObject* tpl) {
        // Makes a free-standing row from one of the window's templates, so a test can fill it
        // directly without a list or a request. The copy is switched on whatever the template's
        // state, and a frame runs before it is handed over.
        engine::GameObject* row = engine::Instantiate(*tpl);
        row->SetActive(true);
        made_.emplace_back(row);
        engine().RunFrame();
        return row->GetComponent<T>();
    }
    // The board types in the order they were requested. A call without the field still counts, as
    // an empty string, so the size is the true number of calls.
    std::vector<std::string> TypesAsked() const {
        std::vector<std::string> out;
        for (const auto& call : api_->Calls(LeaderboardMgr::RankPath)) out.push_back(call.Field("type").value_or(""));
        return out;
    }
    // Waits for the three star boards only; the union tests wait for their own boards. The half
    // second after the replies gives the window time to show them.
    void Settle() {
        RunUntil([&] { return !board_->IsRequesting(0, 0) && !board_->IsRequesting(0, 1) && !board_->IsRequesting(0, 2); });
        engine().RunFor(0.5);
    }

    LeaderboardMgr* board_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(LeaderboardPanelTest, OpeningOnTheFriendsBoardAsksTheWorldBoardFirstAndShowsLoading) {
    auto* win = Make();
    ASSERT_NE(win, nullptr);
    // The parameter is the star tab to open on: 0 world, 1 country, 2 friends.
    win->Open({}, std::any(2));
    EXPECT_TRUE(win->_loading->activeSelf());  // the friends board is being asked for
    Settle();
    EXPECT_EQ(TypesAsked(), (std::vector<std::string>{"global", "friend"}));
    EXPECT_FALSE(win->_loading->activeSelf());
    EXPECT_EQ(win->_starTabGroup->SelectedIndex(), 2);
    EXPECT_EQ(win->_starLists[2]->ItemCount(), 5);
    EXPECT_TRUE(win->_starLists[2]->gameObject().activeSelf());
    EXPECT_FALSE(win->_starLists[0]->gameObject().activeSelf());
    // Built with the same formatter from the manager's own rank, so the check does not fix the
    // number itself.
    EXPECT_EQ(win->_rankTip->text(), "rank " + LeaderboardMgr::SelfRankText(board_->GetSelfRank(0, 2)));
    // The country board, then reopening on the tab it showed keeps that list.
    win->_starTabGroup->set_SelectedIndex(1);
    Settle();
    EXPECT_EQ(TypesAsked().back(), "local");
    win->Open({}, std::any(1));
    engine().RunFor(0.5);
    // Still the three calls global, friend and local: reopening on a loaded board asks for
    // nothing.
    EXPECT_EQ(TypesAsked().size(), 3u);
    EXPECT_EQ(win->_starLists[1]->ItemCount(), 4);
    // An open without a parameter selects the world board.
    win->Open({}, std::any());
    engine().RunFor(0.5);
    EXPECT_EQ(win->_starTabGroup->SelectedIndex(), 0);
    EXPECT_EQ(win->_starLists[0]->ItemCount(), 11);
    // One of another kind closes the window (which goes with it).
    int closed = 0;
    // The parameter holds a string where an int is expected. The callback has run by the time Open
    // returns, since no frame passes before the check.
    win->Open([&](const WinClosed<>&) { ++closed; }, std::any(std::string("x")));
    EXPECT_EQ(closed, 1);
}

TEST_F(LeaderboardPanelTest, AGuestsFriendsListHasTheSocialRowLast) {
    TestStartSource start;
    // Registered under its own address, which is also the key for removing it at the end. The
    // source is a local, so the removal has to come before it goes out of scope.
    Services::Provide<IStartSource>(start, &start);
    auto* win = Make();
    win->Open({}, std::any(2));
    Settle();
    const int rows = static_cast<int>(board_->GetStarItemDataList(2).size());
    ASSERT_EQ(rows, 5);
    // Not a guest yet: the five friends stand alone, which gives the count to compare with once
    // the flag is set.
    EXPECT_EQ(win->SocialItemCount(), 0);
    EXPECT_EQ(win->_starLists[2]->ItemCount(), 5);
    start.guest = true;
    // Goes by the world tab on purpose. Opening on the tab already shown keeps its list, so the
    // guest's extra row might not be added.
    win->Open({}, std::any(0));
    win->Open({}, std::any(2));
    engine().RunFor(0.5);
    EXPECT_EQ(win->SocialItemCount(), 1);
    EXPECT_EQ(win->_starLists[2]->ItemCount(), 6);
    // Index 4 is the last friend and uses the ordinary row prefab 0; index 5, just past the five
    // friends, is the social row with prefab 2.
    EXPECT_EQ(win->GetFriendItemPrefabIndex(4), 0);
    EXPECT_EQ(win->GetFriendItemPrefabIndex(5), 2);
    // The row says what its button does, in the words the friends window uses.
    std::vector<std::string> texts;
    // Passing true takes in texts on inactive objects too, as this reads the template and not a
    // row on show.
    for (const auto* text : win->_socialItemPrefab->GetComponentsInChildren<engine::ui::Text>(true)) texts.push_back(text->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Link account", "Link an account to see your friends here."}));
    Services::RemoveAllFor(&start);
}

TEST_F(LeaderboardPanelTest, TheUnionTabWithoutAUnionTellsToJoinOne) {
    Login(500, 4, 0);
    auto* win = Make();
    win->Open({}, std::any{});
    Settle();
    win->_tabGroup->set_SelectedIndex(1);
    // Settle does not cover the union boards, so this one is waited for by its own pair (1, 0).
    RunUntil([&] { return !board_->IsRequesting(1, 0); });
    engine().RunFor(0.5);
    // Without a union there is no rank to give, so the tip holds the invitation to join in place
    // of "rank {0}".
    EXPECT_EQ(win->_rankTip->text(), "join a union");
    EXPECT_EQ(win->_unionTabGroup->SelectedIndex(), 0);
    EXPECT_FALSE(win->_starRank->activeSelf());
    EXPECT_TRUE(win->_unionRank->activeSelf());
}

TEST_F(LeaderboardPanelTest, TheUnionTabsShowTheRankingsAndTheSeasonCountDown) {
    Login(1002, 2);
    auto* win = Make();
    win->Open({}, std::any{});
    Settle();
    win->_tabGroup->set_SelectedIndex(1);
    // Waits until the board no longer needs data, which means the reply has been stored and not
    // merely that no request is under way.
    RunUntil([&] { return !board_->NeedReqeustData(1, 0); });
    engine().RunFor(1.5);
    EXPECT_EQ(win->_unionLists[0]->ItemCount(), 3);
    EXPECT_EQ(win->_rankTip->text(), "rank 1000+");  // -1 while the season runs
    EXPECT_TRUE(win->_countDownTxt->gameObject().activeSelf());
    // rfind with position 0 can only match at the start, so this checks the prefix and leaves the
    // running time open.
    EXPECT_EQ(win->_countDownTxt->text().rfind("ends in ", 0), 0u);
    EXPECT_EQ(win->_countDownTxt->color(), engine::Color::white());  // three days left
    // Less than a day left: red, the hours alone.
    union_->SeasonEndTimestamp = NewDays::LocalTimeStamp() + 3 * 3600;
    win->SetCountDownText();
    engine().RunFor(0.5);
    EXPECT_EQ(win->_countDownTxt->color(), engine::Color::red());
    EXPECT_EQ(win->_countDownTxt->text().rfind("ends in 0", 0), 0u);
    // The union boards' tabs read as words, the chosen one and the other alike.
    for (const char* path : {"SliderPanel/UnionTabs/TabUnionStars/Text", "SliderPanel/UnionTabs/SelectedUnionStars/Text"}) {
        const engine::Transform* label = win->transform().Find(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text(), "Union stars") << path;
    }
    // The star board: only that board is asked for now.
    win->_unionTabGroup->set_SelectedIndex(1);
    RunUntil([&] { return !board_->NeedReqeustData(1, 1); });
    engine().RunFor(0.5);
    // Two calls in all, one for each union board: changing the tab did not ask for the season
    // board again.
    EXPECT_EQ(api_->Calls("family/rank").size(), 2u);
    EXPECT_EQ(win->_unionLists[1]->ItemCount(), 5);
    EXPECT_EQ(win->_rankTip->text(), "rank 3");
    // The countdown belongs to the season board, so it has to disappear when the star board is
    // chosen.
    EXPECT_FALSE(win->_countDownTxt->gameObject().activeSelf());
}

// The world board's eleven rows overrun its view: its column spans them all, so the list
// opens on its first row and scrolls on to its last, whose end then meets the view's.
TEST_F(LeaderboardPanelTest, TheWorldBoardOpensAtItsFirstRowAndScrollsToItsLastRow) {
    // On a canvas, as in the game: its layout pass places the rows.
    engine::GameObject* canvas = MakeWindowCanvas();
    made_.emplace_back(canvas);
    auto* win = Make();
    ASSERT_NE(win, nullptr);
    // Passing false keeps the window's local layout values under the canvas. This is done before
    // Open, so the list is laid out within the canvas from the start.
    win->transform().SetParent(&canvas->transform(), false);
    win->Open({}, std::any());
    Settle();
    VirtualList* list = win->_starLists[0].get();
    ASSERT_EQ(list->ItemCount(), 11);
    auto* scroll = list->gameObject().GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    engine::ui::RectTransform* column = scroll->content();
    const float viewHeight = scroll->viewport()->rect().height;
    // Eleven rows of 120 make 1320, the full length of the list, even though the list need not
    // hold a live row for each of them.
    EXPECT_FLOAT_EQ(column->rect().height, 11 * 120);
    ASSERT_FALSE(list->items().empty());
    EXPECT_EQ(list->items().front().Index, 0);
    // The column's offset is 0 at the top and grows as the list scrolls down; half a unit is
    // allowed for the layout.
    EXPECT_NEAR(column->anchoredPosition().y, 0, 0.5f);

    // For a scroll view, a normalized position of 0 is the bottom and 1 the top.
    scroll->set_verticalNormalizedPosition(0);
    engine().RunFor(1);
    ASSERT_FALSE(list->items().empty());
    EXPECT_EQ(list->items().back().Index, 10);
    // At the end the column has moved up by its own height less the view's, 1320 minus viewHeight;
    // a larger offset would leave a gap below the last row.
    EXPECT_NEAR(column->anchoredPosition().y, column->rect().height - viewHeight, 0.5f) << "the view shows the column's end";
}

TEST_F(LeaderboardPanelTest, PlayerRowsShowMedalsAndSizedRanks) {
    auto* win = Make();
    auto* row = Copy<LeaderboardListItem>(win->_starItemPrefab.get());
    ASSERT_NE(row, nullptr);
    struct Case {
        int rank;
        bool medal;
        int fontSize;
    };
    // Ranks 1 to 3 get a medal, and their font size of 0 is not checked. The others shrink with
    // the number of digits: 9 gives 45, 10 gives 40, 100 gives 32. Rank 0 has no medal and is
    // written as a plain one-digit number. One row serves all the cases, so rank 4 also shows that
    // the medal of rank 3 is taken off again.
    for (const Case& c : std::vector<Case>{{1, true, 0}, {2, true, 0}, {3, true, 0}, {4, false, 45}, {9, false, 45},
                                           {10, false, 40}, {99, false, 40}, {100, false, 32}, {0, false, 45}}) {
        SCOPED_TRACE(c.rank);
        auto data = std::make_shared<LeaderboardItemData>();
        data->BaseData = std::make_shared<PlayerBaseData>(9001, "Marlin", "");
        data->rank = c.rank;
        row->SetContent(data, 1);
        EXPECT_EQ(row->_top3Image->gameObject().activeSelf(), c.medal);
        EXPECT_EQ(row->_rankText->gameObject().activeSelf(), !c.medal);
        if (!c.medal) {
            EXPECT_EQ(row->_rankText->text(), std::to_string(c.rank));
            EXPECT_EQ(row->_rankText->fontSize(), c.fontSize);
        }
    }
    auto data = std::make_shared<LeaderboardItemData>();
    data->BaseData = std::make_shared<PlayerBaseData>(9001, "Marlin", "");
    // The value's font steps down at the fourth digit: 999 is written at 29 and 1000 at 24.
    data->BaseData->StarNum = 999;
    row->SetContent(data, 0);
    EXPECT_EQ(row->_valueText->fontSize(), 29);
    // No union name has been set yet, so its text is hidden; it comes back below once familyName
    // is filled.
    EXPECT_FALSE(row->_unionNameText->gameObject().activeSelf());
    data->BaseData->StarNum = 1000;
    data->familyName = "Coral";
    row->SetContent(data, 0);
    EXPECT_EQ(row->_valueText->fontSize(), 24);
    EXPECT_TRUE(row->_unionNameText->gameObject().activeSelf());
    EXPECT_EQ(row->_unionNameText->text(), "Coral");
    EXPECT_EQ(LeaderboardListItem::SceneFor(0), UserCardScene::WorldRank);
    EXPECT_EQ(LeaderboardListItem::SceneFor(1), UserCardScene::CountryRank);
    EXPECT_EQ(LeaderboardListItem::SceneFor(2), UserCardScene::Rank);
    // The scene comes from the tab given to the last SetContent, here 0.
    EXPECT_EQ(row->GetAddFriendScene(), UserCardScene::WorldRank);
}

TEST_F(LeaderboardPanelTest, UnionRowsCapTheirValueAndRefreshStaleInfo) {
    auto* win = Make();
    auto* row = Copy<LeaderboardUnionItem>(win->_unionItemPrefab.get());
    ASSERT_NE(row, nullptr);
    // The limit itself, 99999999, is still written out in full; one more turns into the limit with
    // a plus sign.
    for (auto [value, text] : std::vector<std::pair<int, std::string>>{{100000000, "99999999+"}, {99999999, "99999999"}, {5, "5"}})
        EXPECT_EQ(LeaderboardUnionItem::GetValueText(value), text);
    auto coral = std::make_shared<UnionInfoData>();
    coral->UnionId = 201;
    coral->Name = "Coral";
    coral->TotalStars = 9000;
    // Contribution and TotalStars are set far apart, so the text shows which of them the row took.
    coral->Contribution = 100000000;
    coral->Level = 5;
    // The second argument chooses the board: false shows Contribution with the union icon, true
    // shows TotalStars. The third is the rank, and 12 with its two digits gets the font size 40,
    // as in the player rows.
    row->SetData(coral, false, 12);
    EXPECT_EQ(row->_valueText->text(), "99999999+");
    EXPECT_EQ(row->_rank->text(), "12");
    EXPECT_EQ(row->_rank->fontSize(), 40);
    EXPECT_EQ(row->_levelText->text(), "Lv.5");
    EXPECT_TRUE(row->_unionIcon->enabled());
    EXPECT_FALSE(row->_starIcon->enabled());
    row->SetData(coral, true, 2);
    EXPECT_EQ(row->_valueText->text(), "9000");
    EXPECT_TRUE(row->_top3->gameObject().activeSelf());
    EXPECT_FALSE(row->_rewardContainer->gameObject().activeSelf());
    struct Case {
        int members;
        double seconds;
        bool fresh;
    };
    // Info is stale from 300 seconds on, that value included, so 299.9 is still fresh. With 0
    // members it is fetched again whatever its age, as the case with 100 seconds shows.
    for (const Case& c : std::vector<Case>{{10, 100, false}, {10, 299.9, false}, {10, 300, true}, {0, 100, true}, {1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.members) + "/" + std::to_string(c.seconds));
        EXPECT_EQ(LeaderboardUnionItem::NeedFreshInfo(c.members, c.seconds), c.fresh);
    }
    EXPECT_TRUE(LeaderboardUnionItem::NeedFreshInfo(*coral));  // never fetched, no members
    row->OnViewUnionInfo();
    // Compares pointers: viewing hands on the very object the row was filled with, not a copy of
    // its values.
    EXPECT_EQ(UnionData::Instance()->RankLookIslandData, coral);
}

TEST_F(LeaderboardPanelTest, ASeasonRowShowsItsPlacesRewardOnlyWhileTheSeasonRuns) {
    // Two reward bands: ranks 1 to 3 earn 500 diamonds, while the one starting at 4 has no items
    // at all.
    pb::FamilyRankRewardConfigAry table;
    auto* first = table.add_ary();
    first->set_minrank(1);
    first->set_maxrank(3);
    auto* item = first->add_rewardlist();
    item->set_type("diamond");
    item->set_num(500);
    auto* empty = table.add_ary();
    empty->set_minrank(4);
    empty->set_maxrank(0);
    UnionConfig::Instance()->SetUpFamilyRankRewardConfig(&table);
    auto* win = Make();
    auto* row = Copy<LeaderboardUnionItem>(win->_unionItemPrefab.get());
    auto coral = std::make_shared<UnionInfoData>();
    coral->Name = "Coral";
    union_->IsSeasonRankOn = false;
    row->SetData(coral, false, 1);
    EXPECT_FALSE(row->_rewardContainer->gameObject().activeSelf());
    union_->IsSeasonRankOn = true;
    // The row is filled again after the flag changes, with the same union and rank, so the season
    // flag alone accounts for the reward appearing.
    row->SetData(coral, false, 1);
    EXPECT_TRUE(row->_rewardContainer->gameObject().activeSelf());
    ASSERT_NE(row->Preview(), nullptr);
    EXPECT_NE(row->Preview()->Data(), nullptr);
    row->SetData(coral, false, 8);  // a row without items shows no preview
    // Rank 8 lies past the first band and has no items. Either outcome passes, a preview without
    // data or one that is hidden, since the player sees nothing in both.
    EXPECT_TRUE(row->Preview()->Data() == nullptr || !row->Preview()->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
