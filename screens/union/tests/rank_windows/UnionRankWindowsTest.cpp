// The union ranking windows made from their asset builders, against the devserver: the
// row's places, scores, rewards and flag, the ranking window's tabs and replies, the
// season reward window's claim, and the season's end queueing that window.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/union/rank/UnionRank.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UnionRankWindows.h"
#include "screens/union/UnionUIManager.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "state/GameTask.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/VirtualList.h"
#include "screens/union/tests/UnionWindowFixture.h"

namespace game::test {
namespace {

// Makes the ranking row, the ranking window and the season reward window from their builders,
// while a scripted server answers their requests. SetUp registers the builders, resets the server,
// and loads a reward table and texts, so it has to run before any window is made. A test logs in,
// opens a window, pumps frames until the rows arrive, then reads the widgets and the number of
// requests per path. The windows and the union manager meet in the HasSeasonRankReward flag, which
// the season's end raises and a finished claim lowers.
class UnionRankWindowsTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionRankPrefabs();
        ASSERT_EQ(PostDev("/dev/rank/reset", "{}"), 200);
        // Places 1, 2 to 3, 4 to 10 (no items) and 11 on.
        pb::FamilyRankRewardConfigAry table;
        // A count of zero still adds the row but leaves its reward list empty: place 5 falls in 4
        // to 10 and finds a row with nothing to preview. The last row's maximum of 0 means no
        // upper end, so place 12 gets its 50.
        for (auto [min, max, num] : {std::tuple{1, 1, 500}, std::tuple{2, 3, 300}, std::tuple{4, 10, 0}, std::tuple{11, 0, 50}}) {
            auto* row = table.add_ary();
            row->set_minrank(min);
            row->set_maxrank(max);
            if (num > 0) {
                auto* item = row->add_rewardlist();
                item->set_type("diamond");
                item->set_num(num);
            }
        }
        UnionConfig::Instance()->SetUpFamilyRankRewardConfig(&table);
        // The tests compare the filled-in texts, such as "Lv.3" and "last season 5", so these
        // patterns and those expectations change together.
        texts_["union.level.desc"] = "Lv.{0}";
        texts_["ui.UnionRankPanel.countDown"] = "ends in {0}";
        texts_["ui.UnionRankPanel.seasonDown"] = "season over";
        texts_["ui.UnionRankPanel.lastSeason"] = "last season {0}";
        texts_["ui.unionRewardPanel.noRankTip"] = "no reward";
    }

    // A row copied from the ranking window's template.
    UIUnionRankItem* Row() {
        // The window is made only for its row template; the tests fill a copy and leave the
        // template alone.
        auto* win = Make<UIUnionRankPanel>(UIUnionRankPanel::AssetPath);
        return Copy(*win->_itemPrefab)->GetComponent<UIUnionRankItem>();
    }
    // The score goes into both the stars and the contribution, so one record serves either kind of
    // row. The member count stays unset, which the check for fresh info relies on.
    static std::shared_ptr<UnionInfoData> Union(int id, const std::string& name, int score, int flag = 1) {
        auto data = std::make_shared<UnionInfoData>();
        data->UnionId = id;
        data->Name = name;
        data->TotalStars = score;
        data->Contribution = score;
        data->Flag = flag;
        data->Level = 3;
        return data;
    }
    // The reward window of a player owed a season reward, the server scripted, open with its
    // rows; `closed` counts its closes.
    UIUnionRankRewardPanel* OpenedReward(const std::string& script, int& closed) {
        // Login, flag and script come before the window opens, because opening sends the request
        // that the script answers.
        Login(1002, 2);
        union_->HasSeasonRankReward = true;
        Set(script);
        auto* win = Make<UIUnionRankRewardPanel>(UIUnionRankRewardPanel::AssetPath);
        // The counter is captured by reference, so it has to outlive the window.
        win->Open([&closed](const WinClosed<>&) { ++closed; }, std::any{});
        // Four rows mean that the reply has been handled, so a button pressed afterwards works on
        // the player's real place.
        RunUntil([&] { return win->Rows()->size() == 4; });
        return win;
    }
    // A null component counts as hidden. Only the object's own flag is read, so an inactive parent
    // makes no difference.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }
    // A failed assertion leaves only this helper: the calling test is marked as failed but runs
    // on.
    void Set(const std::string& body) { ASSERT_EQ(PostDev("/dev/rank/set", body), 200); }
    std::size_t Calls(const std::string& path) const { return api_->Calls(path).size(); }
};

TEST_F(UnionRankWindowsTest, ARowShowsBadgesPlacesAndCappedScores) {
    UIUnionRankItem* row = Row();
    ASSERT_NE(row, nullptr);
    struct Case {
        int index;
        bool badge;
        const char* label;
    };
    // One row goes through the cases in turn, so SetData must also undo the last one: place 4 has
    // to switch off the badge that place 3 put on. The label's limit lies between 999, printed as
    // it is, and 1000, printed as "999+". A negative place prints the same, while zero prints
    // itself.
    for (const Case& c : std::vector<Case>{{1, true, "1"}, {3, true, "3"}, {4, false, "4"}, {999, false, "999"},
                                           {1000, false, "999+"}, {-1, false, "999+"}, {0, false, "0"}}) {
        SCOPED_TRACE(c.index);
        row->SetData(Union(201, "Coral", 10), false, c.index, false, false);
        EXPECT_EQ(Shown(row->_top3.get()), c.badge);
        EXPECT_EQ(Shown(row->_rankLabel.get()), !c.badge);
        // The label gets its text even where the badge covers for it, so places 1 and 3 are
        // checked too.
        EXPECT_EQ(row->_rankLabel->text(), c.label);
    }
    // Seven digits are the most a score shows: 9999999 is printed whole, and one more turns into
    // "9999999+".
    for (auto [score, text] : std::vector<std::pair<int, std::string>>{{10000000, "9999999+"}, {9999999, "9999999"}, {0, "0"}}) {
        row->SetData(Union(201, "Coral", score), false, 5, false, false);
        EXPECT_EQ(row->_numLabel->text(), text);
    }
    row->SetData(Union(201, "Coral", 7), true, 5, false, false);
    EXPECT_EQ(row->_levelText->text(), "Lv.3");
    EXPECT_FALSE(row->_currentRank->activeSelf());
    // Only the fourth argument differs from the call before, and it alone switches the marker on.
    row->SetData(Union(201, "Coral", 7), true, 5, true, false);
    EXPECT_TRUE(row->_currentRank->activeSelf());
}

TEST_F(UnionRankWindowsTest, RewardsShowOnlyOnContributionRowsWhileTheSeasonRuns) {
    UIUnionRankItem* row = Row();
    struct Case {
        bool isPower;
        int index;
        bool showReward;
        bool container;
        bool preview;
    };
    // The container needs a contribution row, a running season and a place that the table covers.
    // Place 0 matches no range and hides it; place 5 matches one without items, so the container
    // stays and just the preview is missing.
    const std::vector<Case> cases = {
        {false, 1, true, true, true},   {false, 12, true, true, true},  {true, 1, true, false, false},
        {false, 1, false, false, false}, {false, 5, true, true, false},  // a row without items: no preview
        {false, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.isPower ? " stars" : " contribution"));
        row->SetData(Union(201, "Coral", 10), c.isPower, c.index, false, c.showReward);
        EXPECT_EQ(row->_rewardContainer->gameObject().activeSelf(), c.container);
        if (!c.container) continue;
        RewardPreviewItem* preview = row->Preview();
        ASSERT_NE(preview, nullptr);
        // The preview counts as shown only with data and an active object, so the false case
        // accepts either one missing.
        EXPECT_EQ(preview->Data() != nullptr && preview->gameObject().activeSelf(), c.preview);
    }
}

TEST_F(UnionRankWindowsTest, TheOwnUnionsRowShowsTheOwnRecordsFlag) {
    Login(1002, 2);
    UIUnionRankItem* row = Row();
    // The record says flag 9, yet the row shows the flag from the player's own union data. The own
    // union is told by its id, as the fourth argument is false here. Union 201 keeps the flag 2 of
    // its record.
    row->SetData(Union(77, "Reef", 10, 9), false, 4, false, false);
    EXPECT_EQ(row->_flagImage->sprite(), Global::GetUnionFlag(UnionData::Instance()->MyData->Flag));
    row->SetData(Union(201, "Coral", 10, 2), false, 4, false, false);
    EXPECT_EQ(row->_flagImage->sprite(), Global::GetUnionFlag(2));
}

TEST_F(UnionRankWindowsTest, ATapOpensTheUnionsInfoExceptOnTheUnionPage) {
    Login(1002, 2);
    UIUnionRankItem* row = Row();
    auto coral = Union(201, "Coral", 10);
    row->SetData(coral, false, 4, false, false);
    // The blocked tap goes first, because the second one leaves the looked-at union set and the
    // null check would then fail.
    panel_ = true;
    row->OnClick();
    EXPECT_EQ(UnionData::Instance()->RankLookIslandData, nullptr);
    panel_ = false;
    row->OnClick();
    // Compares pointers: the row hands over the very record it was given.
    EXPECT_EQ(UnionData::Instance()->RankLookIslandData, coral);
    EXPECT_TRUE(UIUnionRankItem::NeedFreshInfo(*coral));  // no member count
    coral->CurrentMeberNum = 10;
    EXPECT_TRUE(UIUnionRankItem::NeedFreshInfo(*coral));  // never fetched
}

TEST_F(UnionRankWindowsTest, TheRankingWindowAsksEachTabsListOnceAndKeepsTheOtherTabsRows) {
    Login(1002, 2);
    auto* win = Make<UIUnionRankPanel>(UIUnionRankPanel::AssetPath);
    ASSERT_NE(win, nullptr);
    win->Open({}, std::any{});
    // The request count is this test's measure: one after opening, two after the star tab, three
    // after the request made by hand, and still three on coming back.
    RunUntil([&] { return win->CtbList()->size() == 3; });
    EXPECT_EQ(Calls("family/rank"), 1u);
    EXPECT_EQ(win->CurrentTab(), 0);
    EXPECT_EQ(win->_ctbVlist->ItemCount(), 3);
    EXPECT_TRUE(win->_selfItemAreaGo->activeSelf());
    ASSERT_NE(win->MyRank(), nullptr);
    EXPECT_EQ(win->MyRank()->_rankLabel->text(), "999+");  // -1 while the season runs
    EXPECT_TRUE(win->_coutAreaTrans->gameObject().activeSelf());
    EXPECT_EQ(win->_lastRankTxt->text(), "last season 5");
    // Gives the countdown time to write its label. Only the start of the text is compared, since
    // the rest depends on the clock, and white means the end is not yet near.
    engine().RunFor(1.5);
    EXPECT_EQ(win->_expireTimeTxt->text().rfind("ends in ", 0), 0u);
    EXPECT_EQ(win->_expireTimeTxt->color(), engine::Color::white());

    win->_mainTab->SetDefaultSelectIndex(1);
    RunUntil([&] { return win->StarList()->size() == 5; });
    EXPECT_EQ(Calls("family/rank"), 2u);
    EXPECT_EQ(win->_starVlist->ItemCount(), 5);
    EXPECT_EQ(win->MyRank()->_rankLabel->text(), "3");
    // A contribution reply while the star tab shows: the star view keeps its rows.
    Set(R"({"type": "ctb", "isOn": 0})");
    auto& rank = GetUnionRank();
    // The model is asked directly, without the window, so the reply reaches the window through the
    // model's event while the other tab is in front. It now says that the season is off, which
    // hides the countdown area but leaves the star rows alone.
    rank.GetCtbRankData();
    RunUntil([&] { return Calls("family/rank") == 3u; });
    // The request count does not tell whether the reply was handled, so the frames run on before
    // the rows are checked.
    engine().RunFor(0.5);
    EXPECT_EQ(win->_starVlist->ItemCount(), 5);
    EXPECT_FALSE(win->_coutAreaTrans->gameObject().activeSelf());
    // Back on the contribution tab: the held list, no new request.
    win->_mainTab->SetDefaultSelectIndex(0);
    // Leaves time for an unwanted request to show up in the count.
    engine().RunFor(0.5);
    EXPECT_EQ(Calls("family/rank"), 3u);
    EXPECT_EQ(win->_ctbVlist->ItemCount(), 4);  // with the own union appended off-season
}

// As at quit: the managers go first and the open window with them, its disable hook
// leaving the union model's events.
TEST_F(UnionRankWindowsTest, TheOpenRankingWindowGoesWithTheUnionManager) {
    Login(1002, 2);
    auto* win = Make<UIUnionRankPanel>(UIUnionRankPanel::AssetPath);
    ASSERT_NE(win, nullptr);
    win->Open({}, std::any{});
    RunUntil([&] { return win->CtbList()->size() == 3; });
    // Without this the test could pass with a window that had never subscribed.
    ASSERT_TRUE(GetUnionRank().OnCtbRankListChangedEvent.Has(win));
    engine::Ref<UIUnionRankPanel> window(win);
    // The exchange clears the fixture's pointer, so later cleanup does not destroy the managers
    // twice. The two manager pointers are cleared for the same reason: nothing may reach through
    // them any more.
    engine::Destroy(std::exchange(managers_, nullptr));
    union_ = nullptr;
    friends_ = nullptr;
    // The window follows its manager, so its disable hook runs with the manager already on its way
    // out. After the frame only the Ref may be asked, as the raw pointer is stale.
    engine::Destroy(&win->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(window);
}

TEST_F(UnionRankWindowsTest, TheSeasonCountDown) {
    struct Case {
        std::int64_t left;
        bool goesOn;
        bool red;
        std::string text;
    };
    auto* text = &engine::GameObject::Create("CountDown")->AddComponent<engine::ui::Text>()->gameObject();
    made_.emplace_back(text);
    auto* label = text->GetComponent<engine::ui::Text>();
    // Three hours left is red and two days is white, so the colour changes somewhere between them.
    // Zero ends the countdown, writes the closing text and raises the reward flag.
    const std::vector<Case> cases = {
        {3 * 3600, true, true, "ends in 03:00:00"},
        {2 * 86400, true, false, "ends in " + Utils::GetTimeStringDHMS(2 * 86400)},
        {0, false, true, "season over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Lowered before each step, so the check below sees what this step did and not the one
        // before.
        union_->HasSeasonRankReward = false;
        EXPECT_EQ(SeasonCountDown::Step(c.left, label), c.goesOn);
        EXPECT_EQ(label->color(), c.red ? engine::Color::red() : engine::Color::white());
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(union_->HasSeasonRankReward, !c.goesOn);
    }
    // A marker text shows that a negative time stops the countdown without touching the label.
    label->set_text("kept");
    EXPECT_FALSE(SeasonCountDown::Step(-1, label));
    EXPECT_EQ(label->text(), "kept");
}

TEST_F(UnionRankWindowsTest, TheSeasonsEndQueuesTheRewardWindowOnce) {
    auto* tasks = managers_->AddComponent<TaskManager>();
    panel_ = true;
    union_->HasSeasonRankReward = false;
    // The end lies two seconds ahead and the run lasts 3.5, which leaves room for a countdown that
    // moves in whole seconds.
    union_->SeasonEndTimestamp = NewDays::LocalTimeStamp() + 2;
    union_->StartTimeCount();
    engine().RunFor(3.5);
    EXPECT_TRUE(union_->HasSeasonRankReward);
    // Without the game states the queue waits, so the task is still there.
    ASSERT_EQ(tasks->QueuedCount(), 1u);
    // The flag is still up and a task is already waiting, so asking again must not queue a second
    // one.
    union_->ShowRewardRankPanel();
    EXPECT_EQ(tasks->QueuedCount(), 1u);
    panel_ = false;
    union_->HasSeasonRankReward = false;
    union_->ShowRewardRankPanel();
    EXPECT_EQ(tasks->QueuedCount(), 1u);
}

TEST_F(UnionRankWindowsTest, TheRewardWindowClaimsOnceAndClosesOnSuccess) {
    Login(1002, 2);
    union_->HasSeasonRankReward = true;
    auto* win = Make<UIUnionRankRewardPanel>(UIUnionRankRewardPanel::AssetPath);
    int closed = 0;
    win->Open([&](const WinClosed<>&) { ++closed; }, std::any{});
    ASSERT_NE(win->MyRank(), nullptr);
    // The own row exists before the reply and shows the text for an unknown place; the reply then
    // turns it into 4.
    EXPECT_EQ(win->MyRank()->_rankLabel->text(), "999+");  // blank until the reply
    RunUntil([&] { return win->Rows()->size() == 4; });
    EXPECT_EQ(Calls("family/lastSeasonRank"), 1u);
    EXPECT_EQ(win->_rankVlist->ItemCount(), 4);
    EXPECT_EQ(win->MyRank()->_rankLabel->text(), "4");
    win->OnRewardBtnClick();
    // The close comes with the server's answer and not with the press, so the test waits for it.
    RunUntil([&] { return closed == 1; });
    EXPECT_EQ(Calls("family/rankReward"), 1u);
    EXPECT_FALSE(union_->HasSeasonRankReward);
}

TEST_F(UnionRankWindowsTest, AFailedClaimKeepsTheWindowAndTheFlagAndTheNextPressOnlyCloses) {
    int closed = 0;
    auto* win = OpenedReward(R"({"type": "reward", "ret": 5})", closed);
    win->OnRewardBtnClick();
    RunUntil([&] { return Calls("family/rankReward") == 1u; });
    // A second is enough for the refusal to arrive and for a wrong close to show itself.
    engine().RunFor(1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(win->HasTryReward());
    EXPECT_TRUE(union_->HasSeasonRankReward);
    // The first attempt is remembered, so this press closes without asking again. The flag stays
    // up, because the reward is still owed.
    win->_closeBtn->onClick().Invoke();
    engine().RunFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Calls("family/rankReward"), 1u);
    EXPECT_TRUE(union_->HasSeasonRankReward);
}

TEST_F(UnionRankWindowsTest, APlaceWithoutARewardRowTipsClearsTheFlagAndCloses) {
    int closed = 0;
    auto* win = OpenedReward(R"({"type": "lastSeason", "mineRank": 0})", closed);
    win->OnRewardBtnClick();
    // Place 0 matches no range of the table, so the press closes at once, before another frame
    // runs, and sends no claim.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(union_->HasSeasonRankReward);
    engine().RunFor(0.5);
    EXPECT_EQ(Calls("family/rankReward"), 0u);
}

}  // namespace
}  // namespace game::test
