// The championship windows made from their asset builders, against the devserver: the
// union list's row count and pinned own row, the rows' badges, rewards and bubble, the
// member rows around the separator, the countdown's refreshes, and the reward window's
// one claim.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LanguageController.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "screens/union/UnionChampionshipWindows.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "ui/TabGroup.h"
#include "ui/TapShowItem.h"
#include "ui/VirtualList.h"
#include "screens/union/tests/UnionWindowFixture.h"

namespace game::test {
namespace {

// Runs the championship windows on real manager data: Set changes the devserver's state, Run and
// Refresh carry a manager request through to its end, and OpenRank builds the ranking window and
// waits for its union data. A change made with Set reaches the manager only with its next request,
// so tests call Set before they refresh or open. The tests share one manager, mgr_, whose data the
// windows and rows read. Some tests skip the opening and fill single rows copied from the window's
// own row prefabs. Time moves only by the virtual clock, through Advance.
class UnionChampionshipWindowsTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionChampionshipPrefabs();
        // The devserver keeps championship state between requests, so it is reset here; otherwise
        // rows, end time or joined members set by one test would show up in the next.
        ASSERT_EQ(PostDev("/dev/unionchamp/reset", "{}"), 200);
        UnionData::Instance()->SetUnionId(77);
        mgr_ = managers_->AddComponent<UnionChampionshipMgr>();
        texts_["UnionChampion.RankPanel.ChampionEnd"] = "ended";
        texts_["UnionChampionship.RankPanel.LeftTime"] = "left {0}";
        texts_["UnionChampionship.Rank"] = "place {0}";
    }
    void TearDown() override {
        // Destroys wait for the frame: the texts go before the copies' last frame.
        LanguageController::Instance()->set_LanguageDict({});
        UnionWindowTest::TearDown();
    }

    void Set(const std::string& body) { ASSERT_EQ(PostDev("/dev/unionchamp/set", body), 200); }
    // Starts the routine on the manager and runs frames until its handle stops, so on return the
    // request is over and the manager's data can be read at once.
    void Run(engine::Routine routine) {
        engine::RoutineHandle handle = mgr_->StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    void Refresh() { Run(mgr_->RequestUnionChampionDataOnAct()); }
    // The window clears IsRequestUnionData once its ranking request is done; the five frames after
    // that let the list build its rows. Returns null if the window could not be made, so callers
    // assert on it before use.
    UnionChampionshipRankPanel* OpenRank(std::any param = {}) {
        auto* window = Make<UnionChampionshipRankPanel>(UnionChampionshipRankPanel::AssetPath);
        if (!window) return nullptr;
        window->Open({}, std::move(param));
        RunUntil([&] { return !window->IsRequestUnionData(); });
        Frames(5);
        return window;
    }
    // Moves the clock in half-second steps with three frames after each, so countdowns and the
    // requests they start get frames along the way instead of one big jump. Advance(5) is 10 steps
    // and 30 frames; a remainder under half a second is dropped by the cast.
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            engine().virtualClock()->Advance(0.5);
            Frames(3);
        }
    }
    // Looks at the object's own active flag, not its parents', and counts null as hidden. A false
    // result therefore doesn't prove the part exists; assert on the pointer where that matters.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
    static std::string TextOf(const engine::ui::Text* text) { return text ? text->text() : std::string(); }

    UnionChampionshipMgr* mgr_ = nullptr;
};

TEST_F(UnionChampionshipWindowsTest, TheUnionListHasAnExtraLastRowUnlessTheOwnPlaceIsAmongTheLastFive) {
    struct Case {
        int mineAt;
        int rows;
    };
    // With 20 unions the last five places are 16 to 20. Place 15 just misses them, so the list has
    // 20 + 1 rows; place 16 is among them and the list stays at 20.
    for (const Case& c : std::vector<Case>{{15, 21}, {16, 20}, {20, 20}, {1, 21}}) {
        SCOPED_TRACE(c.mineAt);
        Set(R"({"rows": 20, "mineAt": )" + std::to_string(c.mineAt) + "}");
        auto* window = OpenRank();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_unionVList->ItemCount(), c.rows);
        // Indexes count from 0: 19 is the twentieth union and uses the normal row prefab, 20 is
        // the extra row and uses the second one. The answer is the same in the cases where the
        // list has no row 20.
        EXPECT_EQ(window->GetUnionItemPrefabIndex(19), 0);
        EXPECT_EQ(window->GetUnionItemPrefabIndex(20), 1);
        EXPECT_EQ(mgr_->UnionChampionshipRank(), c.mineAt);
    }
}

// The union list opens at its top and fills from its first row down, each row staying
// where it was put, so a finger on a row meets the row it saw; and it scrolls to its end.
TEST_F(UnionChampionshipWindowsTest, TheUnionListFillsFromItsTopRowAndScrollsToItsLastRow) {
    Set(R"({"rows": 20, "mineAt": 15})");
    // On a canvas, as in the game: its layout pass sizes the list's column.
    MakeCanvas();
    auto* window = Make<UnionChampionshipRankPanel>(UnionChampionshipRankPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    // OpenRank is not used here because it runs five more frames after the data arrives, and the
    // loop below has to see the list's very first rows.
    RunUntil([&] { return !window->IsRequestUnionData(); });
    VirtualList* list = window->_unionVList.get();
    auto* scroll = window->UnionScrollRect();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(scroll, nullptr);
    // Where each row stands in the view (the window scales in meanwhile).
    const engine::Transform* view = scroll->viewport();
    ASSERT_NE(view, nullptr);
    // Keyed by row object, holding the list index it last showed and its height in the view. Rows
    // are recycled, so an object that comes back with another index was placed anew and hasn't
    // moved.
    std::map<const engine::GameObject*, std::pair<int, float>> placed;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const auto& rows = list->items();
        if (!rows.empty()) {
            EXPECT_EQ(rows.front().Index, 0) << "frame " << frame;
        }
        for (const VirtualListItem& row : rows) {
            const float y = view->InverseTransformPoint(row.gameObject->transform().position()).y;
            auto [at, fresh] = placed.try_emplace(row.gameObject, row.Index, y);
            // Compares only while the object still shows the same index, against its position one
            // frame earlier, with half a unit allowed for rounding.
            if (!fresh && at->second.first == row.Index) {
                EXPECT_NEAR(at->second.second, y, 0.5f) << "row " << row.Index;
            }
            at->second = {row.Index, y};
        }
    }
    // A vertical scroll position of 1 is the top and 0 the end of the content.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->set_verticalNormalizedPosition(0);
    Frames(60);
    std::vector<int> shown;
    for (const auto& [index, row] : list->shownItems()) shown.push_back(index);
    ASSERT_FALSE(shown.empty());
    // Place 15 gives 21 rows, so the last row shown must be index 20, the extra one.
    EXPECT_EQ(shown.back(), list->ItemCount() - 1);
}

TEST_F(UnionChampionshipWindowsTest, ThePinnedOwnRowShowsWhileTheOwnListRowIsOutOfView) {
    Set(R"({"rows": 20, "mineAt": 15})");
    auto* window = OpenRank();
    ASSERT_NE(window, nullptr);
    auto* pinned = window->_selfUnionRankItem.get();
    ASSERT_NE(pinned, nullptr);
    // The pinned row holds the manager's own data object for the player's union, not an equal
    // copy.
    EXPECT_EQ(pinned->Data(), mgr_->selfUnionData);
    // The view holds five rows of 125: place 15 (1875) lies below it at the top.
    EXPECT_TRUE(Shown(pinned));
    auto* content = window->UnionScrollRect()->content();
    struct Case {
        float y;
        bool shown;
    };
    // With rows 125 high, place 15 ends at 15 * 125 = 1875, and the view is 5 * 125 = 625 high.
    // The pinned row hides while the offset lies from 1875 - 625 = 1250 to 1875, both ends
    // included; 1249 and 1876 are one unit outside and show it.
    for (const Case& c : std::vector<Case>{{1500, false}, {1875, false}, {1250, false}, {1249, true}, {1876, true}, {0, true}}) {
        SCOPED_TRACE(c.y);
        content->set_localPosition({0, c.y, 0});
        // No frame runs after the content is moved, so the check is called directly.
        window->ShowHideSelfUnionRankItem();
        EXPECT_EQ(Shown(pinned), c.shown);
    }
}

TEST_F(UnionChampionshipWindowsTest, AUnionRowShowsItsBadgeAndRewardOnlyWithStars) {
    Refresh();
    auto* window = Make<UnionChampionshipRankPanel>(UnionChampionshipRankPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    auto* row = Copy(*window->_unionItemPrefab)->GetComponent<UnionChampionshipUnionRankItem>();
    ASSERT_NE(row, nullptr);
    struct Case {
        int place;
        int stars;
        bool badge;
        bool reward;
    };
    // Places 1 and 3 with stars show both parts. Place 2 loses them for want of stars, place 4 is
    // past the badges, and 0 is no place at all, however many stars there are.
    for (const Case& c : std::vector<Case>{{1, 10, true, true}, {3, 1, true, true}, {2, 0, false, false}, {4, 10, false, false},
                                           {0, 10, false, false}}) {
        SCOPED_TRACE(c.place);
        auto data = std::make_shared<UnionChampionUnionData>();
        // Any id other than the fixture's own union, 77, keeps the own-union background off.
        data->UnionID = 300;
        data->UnionName = "Spray";
        data->UnionRank = c.place;
        data->UnionStar = c.stars;
        row->Init(data, {}, true);
        EXPECT_EQ(Shown(row->_rankImg.get()), c.badge);
        EXPECT_EQ(Shown(row->_rewardAreaGo.get()), c.reward);
        // The place number is written even when the badge is shown.
        EXPECT_EQ(TextOf(row->_rankText.get()), std::to_string(c.place));
        EXPECT_EQ(TextOf(row->_championStarText.get()), std::to_string(c.stars));
        EXPECT_FALSE(Shown(row->_selfUnionBGGo.get()));
    }
    row->Init(mgr_->selfUnionData, {}, true);
    EXPECT_TRUE(Shown(row->_selfUnionBGGo.get()));
    // No data hides the row; the empty form hides only the content.
    row->Init(nullptr, {}, true);
    EXPECT_FALSE(Shown(row));
}

TEST_F(UnionChampionshipWindowsTest, OnlyADragonCardBoxRewardOpensTheDescriptionBubble) {
    // Feeds the check reply straight to the manager, so the rewards don't depend on the devserver.
    // Two boxes share a type and differ only in param, which shows that the type alone doesn't
    // make a reward tappable.
    mgr_->ApplyCheckData(Json::parse(R"({"maxRewardRank": 1, "cfgReward": [{"id": 1, "rewardList": [
        {"type": "guardCardBox", "num": 1, "param": 5}, {"type": "guardCardBox", "num": 1, "param": 3},
        {"type": "diamond", "num": 10}]}], "expireTime": 100})"));
    auto* window = Make<UnionChampionshipRankPanel>(UnionChampionshipRankPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    auto* row = Copy(*window->_unionItemPrefab)->GetComponent<UnionChampionshipUnionRankItem>();
    auto data = std::make_shared<UnionChampionUnionData>();
    data->UnionRank = 1;
    data->UnionStar = 5;
    std::vector<std::int32_t> taps;
    row->Init(data, [&taps](engine::Vector3, std::int32_t subKey) { taps.push_back(subKey); }, true);
    ASSERT_EQ(row->_rewardItem.size(), 3u);
    std::vector<bool> buttons;
    for (const auto& item : row->_rewardItem) buttons.push_back(item->gameObject().GetComponent<engine::ui::Button>() != nullptr);
    // Same order as the reward list: the box with param 5 gets a button, the box with param 3 and
    // the diamonds don't.
    EXPECT_EQ(buttons, (std::vector<bool>{true, false, false}));
    row->_rewardItem[0]->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
    // The tap hands the row's callback the box's param, 5, which the window uses to choose the
    // description.
    EXPECT_EQ(taps, (std::vector<std::int32_t>{5}));
    // A second fill adds no second button.
    row->Init(data, {}, true);
    EXPECT_EQ(row->_rewardItem[0]->gameObject().GetComponents<engine::ui::Button>().size(), 1u);
}

TEST_F(UnionChampionshipWindowsTest, TheBubbleShowsTheBoxsDescriptionWhereTheRowAsks) {
    // The key ends in the box's param: TapShowItemAction called with 5 looks up "guardCardBox5".
    LanguageController::Instance()->set_LanguageDict({{"UI.shop.desc.guardCardBox5", "A dragon box"}});
    auto* window = OpenRank();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->_tapShowItem, nullptr);
    EXPECT_FALSE(Shown(window->_tapShowItem.get()));
    window->TapShowItemAction({120, 40, 0}, 5);
    EXPECT_TRUE(Shown(window->_tapShowItem.get()));
    EXPECT_EQ(TextOf(window->_descTipsText.get()), "A dragon box");
    const engine::Vector3 at = window->_tapShowItem->transform().position();
    EXPECT_FLOAT_EQ(at.x, 120);
    EXPECT_FLOAT_EQ(at.y, 40);
    auto* rect = window->_tapShowItem->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 310);
    // The width is fixed, while the height follows the text with 50 units added, so a longer
    // description makes a taller bubble.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, window->_descTipsText->preferredHeight() + 50);
}

TEST_F(UnionChampionshipWindowsTest, MemberRowsShowPlacesBadgesOrADashAroundTheSeparator) {
    Run(mgr_->RequestUnionChampionshipUnionMember());
    auto* window = Make<UnionChampionshipRankPanel>(UnionChampionshipRankPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(mgr_->unionMemberJoinCompCount, 4);
    // Rows 0 to 3 take part, row 4 is the separator, row 5 the member who does not.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(window->GetUnionMemberPrefabIndex(i), i == 4 ? 1 : 0) << i;
    struct Case {
        int index;
        UserId uid;
        bool badge;
        const char* rank;
    };
    // Row 2 is place 3 and has a badge, row 3 is place 4 and shows its number. Row 5 comes after
    // the separator, so it stands for the fifth member, index 4 in the member data, who has no
    // place and gets a dash.
    for (const Case& c : std::vector<Case>{{2, 1003, true, ""}, {3, 1005, false, "4"}, {5, 1004, false, "—"}}) {
        SCOPED_TRACE(c.index);
        auto* rowGo = Copy(*window->_memberItemPrefab);
        auto* row = rowGo->GetComponent<UnionChampionshipMemberRankItem>();
        // Built by hand in place of the list, so the window's fill callback can be tested for one
        // index without scrolling.
        VirtualListItem item;
        item.gameObject = rowGo;
        item.Index = c.index;
        window->RequestUnionMemberItem(item);
        ASSERT_NE(row->Data(), nullptr);
        EXPECT_EQ(row->Data()->BaseData.Uid, c.uid);
        EXPECT_EQ(Shown(row->_rankImg.get()), c.badge);
        if (!c.badge) {
            EXPECT_EQ(TextOf(row->_rankText.get()), c.rank);
        }
    }
    // The chief shows a position badge, a member none.
    auto* rowGo = Copy(*window->_memberItemPrefab);
    auto* row = rowGo->GetComponent<UnionChampionshipMemberRankItem>();
    for (const auto& member : mgr_->unionMemberDataList) {
        row->Init(member);
        EXPECT_EQ(Shown(row->_unionPositionGo.get()), member->GetMemberType() != UnionMemberType::Member) << member->BaseData.Uid;
    }
    // Every member taking part: no separator row.
    Set(R"({"join": {"1004": 1}})");
    Run(mgr_->RequestUnionChampionshipUnionMember());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window->GetUnionMemberPrefabIndex(i), 0) << i;
}

TEST_F(UnionChampionshipWindowsTest, TheMemberTabAsksForTheMembersOncePerOpening) {
    auto* window = OpenRank();
    ASSERT_NE(window, nullptr);
    window->_tabGroup->set_SelectedIndex(1);
    RunUntil([&] { return !window->IsRequestUnionMemberData(); });
    Frames(3);
    EXPECT_EQ(CallsOf("unionStarComp/memberRank"), 1u);
    // Five members and the separator.
    EXPECT_EQ(window->_unionMemberVList->ItemCount(), 6);
    EXPECT_FALSE(Shown(window->_unionPanelGo.get()));
    EXPECT_TRUE(Shown(window->_unionMemberPanelGo.get()));
    // Leaving the tab and coming back must reuse the loaded members; the call count below stays at
    // 1.
    window->_tabGroup->set_SelectedIndex(0);
    window->_tabGroup->set_SelectedIndex(1);
    Frames(10);
    EXPECT_EQ(CallsOf("unionStarComp/memberRank"), 1u);
    // Closing sets both requests again.
    window->CloseWithoutParam();
    EXPECT_TRUE(window->IsRequestUnionData());
    EXPECT_TRUE(window->IsRequestUnionMemberData());
}

TEST_F(UnionChampionshipWindowsTest, OneOpeningAsksForTheUnionRankingOnceAndKeepsTheInfoButtonSetting) {
    // The false passed as the opening parameter turns the union info panel off for this window.
    auto* window = OpenRank(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CallsOf("unionStarComp/unionRank"), 1u);
    EXPECT_FALSE(window->ShowsUnionInfoPanel());
    EXPECT_EQ(window->_tabGroup->SelectedIndex(), 0);
    // Without a parameter the earlier setting stays.
    window->Open({}, {});
    Frames(10);
    EXPECT_FALSE(window->ShowsUnionInfoPanel());
}

TEST_F(UnionChampionshipWindowsTest, SixtySecondsBeforeTheEndAndAfterItTheWindowRefreshes) {
    // The 60-second mark comes 3 seconds after this, so Advance(5) crosses it with about 58
    // seconds left.
    Set(R"({"expire": 63})");
    Refresh();
    auto* window = OpenRank();
    ASSERT_NE(window, nullptr);
    // Refreshing and opening have already made calls, so later counts are measured from here.
    const std::size_t checks = CallsOf("unionStarComp/check");
    const std::size_t ranks = CallsOf("unionStarComp/unionRank");
    EXPECT_EQ(TextOf(window->_timeText.get()).rfind("left ", 0), 0u);
    Advance(5);
    RunUntil([&] { return CallsOf("unionStarComp/unionRank") > ranks; });
    EXPECT_EQ(CallsOf("unionStarComp/check"), checks + 1);
    // Extra frames after the awaited call, to catch a second refresh for the same mark.
    Frames(10);
    EXPECT_EQ(CallsOf("unionStarComp/unionRank"), ranks + 1);
    // The end: the end text and one more refresh of the check and the ranking.
    Set(R"({"expire": -1})");
    // 5 + 62 = 67 seconds passes the end at 63. The devserver was told first that the championship
    // is over, so the refresh at the end reads the ended state.
    Advance(62);
    RunUntil([&] { return CallsOf("unionStarComp/unionRank") > ranks + 1; });
    EXPECT_EQ(TextOf(window->_timeText.get()), "ended");
    EXPECT_GE(CallsOf("unionStarComp/check"), checks + 2);
    // Once ended, the window must not go on asking for the ranking as time passes.
    const std::size_t after = CallsOf("unionStarComp/unionRank");
    Advance(5);
    EXPECT_EQ(CallsOf("unionStarComp/unionRank"), after);
}

TEST_F(UnionChampionshipWindowsTest, TheRewardWindowShowsThePlaceAndClaimsOnce) {
    // An end time 5 seconds in the past: the reward can be claimed only after the championship is
    // over.
    Set(R"({"expire": -5})");
    Refresh();
    ASSERT_TRUE(mgr_->UnionChampionshipHasReward());
    auto* window = Make<UnionChampionshipRewardPanel>(UnionChampionshipRewardPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    Frames(3);
    EXPECT_EQ(TextOf(window->_rankText.get()), "place 2");
    ASSERT_NE(window->_rewardItem[0]->Data(), nullptr);
    EXPECT_EQ(window->_rewardItem[0]->Data()->Num(), 200);
    EXPECT_FALSE(Shown(window->_rewardItem[1].get()));
    // A failed claim keeps the window open; its close press then closes without a claim.
    Set(R"({"path": "reward", "ret": 5, "times": 1})");
    window->_rewardBtn->onClick().Invoke();
    // The call count rises when the request is made, so the wait also needs the manager's routines
    // to finish; otherwise the checks could run before the failure is handled.
    RunUntil([&] { return CallsOf("unionStarComp/reward") == 1 && mgr_->RunningRoutineCount() == 0; });
    EXPECT_TRUE(window->IsOpened());
    // A failed claim must leave the reward claimable.
    EXPECT_TRUE(mgr_->UnionChampionshipHasReward());
    window->_closeBtn->onClick().Invoke();
    Frames(10);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(CallsOf("unionStarComp/reward"), 1u);
}

TEST_F(UnionChampionshipWindowsTest, ClosingTheRewardWindowFirstClaimsAndASuccessCloses) {
    Set(R"({"expire": -5})");
    Refresh();
    auto* window = Make<UnionChampionshipRewardPanel>(UnionChampionshipRewardPanel::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    // No claim has been tried yet, so this press sends one, and the window closes on its success.
    // After a failed claim the same press only closes.
    window->_closeBtn->onClick().Invoke();
    RunUntil([&] { return !window || !window->IsOpened(); });
    EXPECT_EQ(CallsOf("unionStarComp/reward"), 1u);
    EXPECT_FALSE(mgr_->UnionChampionshipHasReward());
}

TEST_F(UnionChampionshipWindowsTest, APartShowsOnlyForItsChampionshipKind) {
    mgr_->SetType(1);
    for (auto [type, shown] : {std::pair{UnionChampionshipType::Spin, true}, std::pair{UnionChampionshipType::Star, false}}) {
        auto* go = engine::GameObject::Create("Part");
        made_.emplace_back(go);
        // The object stays inactive until _type is set, because the part decides on activation
        // whether it shows. For the wrong kind it switches its own object off again, which is why
        // activeSelf is false right after SetActive(true).
        go->SetActive(false);
        go->AddComponent<UnionChampionshipComponentVisible>()->_type = type;
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), shown);
    }
}

// The rank window's title is the one of the running kind.
TEST_F(UnionChampionshipWindowsTest, TheRankWindowShowsTheTitleOfTheRunningKind) {
    struct Case {
        int subId;
        bool star;
        bool spin;
    } cases[] = {{0, true, false}, {1, false, true}};
    for (const Case& c : cases) {
        // Set before the window is made: Make activates the copy, and the title parts choose by
        // the kind running at that moment. Sub id 0 is the star kind, 1 the spin kind.
        mgr_->SetType(c.subId);
        auto* panel = Make<UnionChampionshipRankPanel>(UnionChampionshipRankPanel::AssetPath);
        ASSERT_NE(panel, nullptr);
        engine::Transform* star = panel->transform().Find("Title/Star");
        engine::Transform* spin = panel->transform().Find("Title/Spin");
        ASSERT_NE(star, nullptr);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(star->gameObject().activeSelf(), c.star) << c.subId;
        EXPECT_EQ(spin->gameObject().activeSelf(), c.spin) << c.subId;
    }
}

}  // namespace
}  // namespace game::test
