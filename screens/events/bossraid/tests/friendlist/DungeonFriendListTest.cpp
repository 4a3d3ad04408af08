// The friend list window (18) from its code-built asset in the raid: the rows in their
// order with the union header, the placeholder, the damage detail popup's height, a
// row's countdown and joining a friend's boss from its row.

#include <gtest/gtest.h>

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/bossraid/tests/RaidScreensFixture.h"
#include "features/social/FriendMgr.h"
#include "screens/events/bossraid/BossRaidWindowPrefabs.h"
#include "screens/events/bossraid/UIDungeonFriendList.h"
#include "state/GameStateMgr.h"
#include "ui/IInvites.h"
#include "ui/VirtualList.h"
#include "ui/tests/RecordingInvites.h"

namespace game::test {
namespace {

using dungeon::UIDungeonFriendItem;
using dungeon::UIDungeonFriendList;

// Stands for the header in the expected row lists, where the other values are uids.
constexpr std::int64_t Header = -1;

class DungeonFriendListTest : public RaidScreensTest {
protected:
    // The base fixture comes first, as the managers object that FriendMgr is added to belongs to
    // it. The window's prefab is registered before the windows are served. In the texts {0} takes
    // the boss's name, so "{0} fell" becomes "Kraken fell".
    void SetUp() override {
        RaidScreensTest::SetUp();
        dungeon::RegisterBossRaidWindowPrefabs();
        ServeWindows(WinID::UIDungeonFriendList, {WinID::UIDungeonFriendList},
                     {WinID::UIDungeonReward, WinID::UIDungeonFailed});
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["UI.Dungeon.FriendList.Tip"] = "Help against {0}";
        texts["UI.Dungeon.FriendList.Nomsg"] = "Nobody fights {0}";
        texts["UI.Dungeon.FriendList.Fail"] = "{0} got away";
        texts["UI.Dungeon.FriendList.Complete"] = "{0} fell";
        texts["Common.Failed"] = "Failed";
        texts["Common.Successfully"] = "Done";
        states_ = GameStateMgr::Instance();
        ASSERT_NE(states_, nullptr);
        friends_ = managers_->AddComponent<FriendMgr>();
    }

    // Friends by uid with their sources ("1" platform, "101" union); a union member has
    // the union "Reef".
    void Friends(const std::vector<std::pair<std::int64_t, const char*>>& friends) {
        nlohmann::json data = nlohmann::json::object();
        for (const auto& [uid, src] : friends) {
            // The source is searched for "101" anywhere in it, so a friend with both sources,
            // "1|101", gets the union name too. The list still treats that friend as a platform
            // friend, as the case without a union member shows.
            const bool member = std::string(src).find("101") != std::string::npos;
            data[std::to_string(uid)] = {{"uid", uid},       {"name", "F" + std::to_string(uid)},
                                         {"frdSrc", src},    {"familyName", member ? "Reef" : ""},
                                         {"icon", member ? 4 : 0}, {"star", 10}};
        }
        // The friends go in as a successful reply through the manager's own entry point, so their
        // types come from its handling of the sources and are not set here.
        friends_->ApplyFriendList(Json::parse(nlohmann::json{{"ret", 0}, {"data", data}}.dump()));
    }
    // By default a live boss with an hour left and no damage rows. Status -1 means defeated and -2
    // failed. Damage rises with the row: three rows give 100, 101 and 102 for P0, P1 and P2.
    static nlohmann::json Boss(std::int64_t uid, int status = 0, int damageRows = 0, int remainTime = 3600) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < damageRows; ++i)
            rows.push_back({{"uid", std::to_string(uid + i)}, {"name", "P" + std::to_string(i)}, {"damage", 100 + i}});
        return {{"dungeon_id", "f" + std::to_string(uid)}, {"uid", uid}, {"hp", 5000}, {"remain_hp", 3200},
                {"status", status}, {"remain_time", remainTime}, {"dmgList", rows}};
    }
    // Replaces the friends' bosses in the full raid state and posts that to the dev server, so it
    // has to run before the window asks for them. The assertion ends just this helper; the calling
    // test goes on with the failure recorded.
    void Bosses(const nlohmann::json& friends) {
        nlohmann::json raid = RaidJson();
        raid["friends"] = friends;
        ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    }
    // Waits for the window and for a friends request, but not for the rows, so callers that need
    // rows wait for them themselves. The cast gives null when no such window exists, which is why
    // callers assert the result.
    UIDungeonFriendList* Open() {
        CoroutineProxy::Start(ui_->OpenWin(WinID::UIDungeonFriendList));
        RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonFriendList) && CountOf("dungeon/friends") > 0; });
        RunFrames(5);
        return dynamic_cast<UIDungeonFriendList*>(ui_->GetWinInstance(WinID::UIDungeonFriendList));
    }
    // The rows by the uid they show, the header as -1.
    static std::vector<std::int64_t> Rows(UIDungeonFriendList& win) {
        // An item with no object, no row component or no entry in it is recorded as the header, so
        // the expected lists can be compared in one step.
        std::vector<std::int64_t> rows;
        for (const VirtualListItem& item : win.list->items()) {
            auto* row = item.itemObject ? item.itemObject->GetComponent<UIDungeonFriendItem>() : nullptr;
            rows.push_back(row && row->info() ? row->info()->uid : Header);
        }
        return rows;
    }
    // Null when no row shows the uid, the header included. Callers use that as a condition or wait
    // until it changes.
    static UIDungeonFriendItem* RowOf(UIDungeonFriendList& win, std::int64_t uid) {
        for (const VirtualListItem& item : win.list->items())
            if (auto* row = item.itemObject ? item.itemObject->GetComponent<UIDungeonFriendItem>() : nullptr)
                if (row->info() && row->info()->uid == uid) return row;
        return nullptr;
    }

    GameStateMgr* states_ = nullptr;
    FriendMgr* friends_ = nullptr;
};

TEST_F(DungeonFriendListTest, UnionMembersFollowTheOthersBehindOneHeaderOrThePlaceholderShows) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, const char*>> friends;
        // Given apart from the friends, because a row needs both a boss in the reply and a
        // suitable friend. The third case has two bosses and still expects no rows, so the
        // placeholder depends on the rows that are left and not on the size of the reply.
        std::vector<std::int64_t> bosses;  // in the reply's order
        std::vector<std::int64_t> rows;
        bool placeholder;
    };
    const Case cases[] = {
        {"platform A, union B, platform C", {{2001, "1"}, {2002, "101"}, {2003, "1"}}, {2001, 2002, 2003},
         {2001, 2003, Header, 2002}, false},
        {"no union member", {{2001, "1"}, {2003, "1|101"}}, {2001, 2003}, {2001, 2003}, false},
        {"no friend of the ask-help types", {{2004, "11"}}, {2001, 2002}, {}, true},
        {"no boss", {{2001, "1"}}, {}, {}, true},
    };
    Enter();
    // The cases share one visit to the raid, so each closes the window again and the next one
    // opens it on new data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Friends(c.friends);
        nlohmann::json bosses = nlohmann::json::array();
        for (std::int64_t uid : c.bosses) bosses.push_back(Boss(uid));
        Bosses(bosses);
        UIDungeonFriendList* win = Open();
        ASSERT_NE(win, nullptr);
        // The number of rows is awaited first, and the frames after it let them fill before the
        // uids are read. For the empty cases the size can match at once.
        RunUntil([&] { return win->list->items().size() == c.rows.size(); });
        RunFrames(5);
        EXPECT_EQ(Rows(*win), c.rows);
        EXPECT_EQ(win->listIsEmpty->activeSelf(), c.placeholder);
        EXPECT_FALSE(states_->LoadingActive().Value()) << "the cover is released with the reply";
        // Uid 2002 has a row in the first case alone; elsewhere RowOf gives null and the block is
        // passed over.
        if (UIDungeonFriendItem* b = RowOf(*win, 2002)) {
            // The index counts entries, not rows: 2002 sits in row 3 behind the header but is
            // entry 2.
            EXPECT_EQ(b->index, 2) << "the entry after the header";
            EXPECT_TRUE(b->unionAreaGo->activeSelf());
            EXPECT_EQ(b->unionName->text(), "Reef");
        }
        if (UIDungeonFriendItem* a = RowOf(*win, 2001)) {
            EXPECT_FALSE(a->unionAreaGo->activeSelf());
        }
        ui_->CloseWin(WinID::UIDungeonFriendList);
        // The window must be gone before the next case changes the data, or the next wait would be
        // met by the old one.
        RunUntil([&] { return !ui_->IsWinShowing(WinID::UIDungeonFriendList); });
        RunFrames(5);
    }
}

TEST_F(DungeonFriendListTest, ARefusedRequestShowsThePlaceholderAndReleasesTheCover) {
    Friends({{2001, "1"}});
    Bosses(nlohmann::json::array({Boss(2001)}));
    Enter();
    // Set after entering and before opening, so the refusal meets the window's own request. A
    // friend and a boss are in place, so an empty list can come just from the refusal.
    Script("dungeon/friends", 1);
    UIDungeonFriendList* win = Open();
    ASSERT_NE(win, nullptr);
    RunFrames(10);
    EXPECT_TRUE(Rows(*win).empty());
    EXPECT_TRUE(win->listIsEmpty->activeSelf());
    EXPECT_FALSE(states_->LoadingActive().Value());
}

TEST_F(DungeonFriendListTest, TheDetailPopupIsCappedFromFiveRowsAndAnOutcomeShowsItsTexts) {
    // Defeated with five and four rows, defeated without rows, failed, alive.
    Friends({{2001, "1"}, {2002, "1"}, {2003, "1"}, {2004, "1"}, {2005, "1"}});
    Bosses(nlohmann::json::array({Boss(2001, -1, 5), Boss(2002, -1, 4), Boss(2003, -1, 0), Boss(2004, -2), Boss(2005, 0)}));
    Enter();
    UIDungeonFriendList* win = Open();
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return win->list->items().size() == 5; });
    RunFrames(5);
    struct Case {
        std::int64_t uid;
        bool detailButton;
        const char* outcome;
        const char* msg;
        bool join;
    };
    // The detail button needs damage rows to show, so 2003 goes without it although its boss was
    // defeated. The join button is offered for the live boss alone, and the outcome area is its
    // exact opposite.
    const Case cases[] = {{2001, true, "Done", "Kraken fell", false},
                          {2002, true, "Done", "Kraken fell", false},
                          {2003, false, "Done", "Kraken fell", false},
                          {2004, false, "Failed", "Kraken got away", false},
                          {2005, false, nullptr, nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        UIDungeonFriendItem* row = RowOf(*win, c.uid);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->detailBtn->activeSelf(), c.detailButton);
        EXPECT_EQ(row->btn->activeSelf(), c.join);
        EXPECT_EQ(row->successGo->activeSelf(), !c.join);
        if (c.outcome) {
            EXPECT_EQ(row->successText->text(), c.outcome);
            EXPECT_EQ(row->msg->text(), c.msg);
        }
    }
    struct Detail {
        std::int64_t uid;
        int rows;
        bool capped;
    };
    // Five rows come first and four after, in the same popup. The second round therefore also
    // checks that the old rows are gone and that the height limit is switched off again.
    for (const Detail d : {Detail{2001, 5, true}, Detail{2002, 4, false}}) {
        SCOPED_TRACE(d.uid);
        RowOf(*win, d.uid)->ShowDetail(true);
        // The popup fills its list over the next frames, so the rows are counted after them.
        RunFrames(2);
        ASSERT_TRUE(win->detail->activeSelf());
        EXPECT_EQ(win->detailList->transform().childCount(), d.rows);
        engine::ui::LayoutElement* layout = win->DetailLayoutElement();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->enabled(), d.capped);
        if (d.capped) {
            EXPECT_EQ(layout->preferredHeight(), UIDungeonFriendList::DetailMaxHeight);
        }
        auto* first = win->detailList->transform().GetChild(0)->gameObject().GetComponent<dungeon::UIDungeonFriendDamageItem>();
        ASSERT_NE(first, nullptr);
        // P0 has the lowest damage, 100 against 104 for P4, so finding it first shows that the
        // popup keeps the reply's order and does not sort by damage.
        EXPECT_EQ(first->DamageInfo().name, "P0");
        win->ClickHideEvnt();
        EXPECT_FALSE(win->detail->activeSelf());
    }
}

TEST_F(DungeonFriendListTest, ARowCountsDownAndKeepsItsLastTimeWhenTheBossRunsAway) {
    Friends({{2001, "1"}});
    // Three seconds left, so the countdown runs out within the test.
    Bosses(nlohmann::json::array({Boss(2001, 0, 0, 3)}));
    Enter();
    UIDungeonFriendList* win = Open();
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return RowOf(*win, 2001) != nullptr; });
    UIDungeonFriendItem* row = RowOf(*win, 2001);
    ASSERT_NE(row, nullptr);
    engine().RunFor(1.5);
    const std::string counting = row->timeText->text();
    // Two values are accepted, since the frames spent opening the window also count against the
    // three seconds.
    EXPECT_TRUE(counting == "00:00:02" || counting == "00:00:01") << counting;
    // Runs well past the end. The text must then be neither zero nor the starting 00:00:03: it has
    // counted down and stopped at its last value above zero.
    engine().RunFor(5);
    const std::string last = row->timeText->text();
    EXPECT_NE(last, "00:00:00");
    EXPECT_NE(last, "00:00:03");
    EXPECT_TRUE(row->btn->activeSelf()) << "the join button stays";
}

TEST_F(DungeonFriendListTest, JoiningFromARowClosesTheWindowAndEntersTheFriendsBattle) {
    Friends({{1001, "1"}});
    Bosses(nlohmann::json::array({Boss(1001)}));
    Enter();
    UIDungeonFriendList* win = Open();
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return RowOf(*win, 1001) != nullptr; });
    ASSERT_NE(RowOf(*win, 1001), nullptr);
    // The live boss's row offers its join button with a label a player reads.
    ASSERT_TRUE(RowOf(*win, 1001)->btn->activeInHierarchy());
    const engine::Transform* label = RowOf(*win, 1001)->btn->transform().Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text(), "Help");
    RowOf(*win, 1001)->JoinOthers();
    RunUntil([&] { return mgr_->IsStage(Stage::InOthersBattle); });
    EXPECT_FALSE(ui_->IsWinShowing(WinID::UIDungeonFriendList));
    nlohmann::json join;
    // Keeps the last join request among the recorded calls. With none the value stays null, and
    // the object check below fails before the form is read.
    for (const auto& call : Calls())
        if (call.value("path", "") == "dungeon/join") join = call;
    ASSERT_TRUE(join.is_object());
    EXPECT_EQ(join["form"].value("uid", ""), "1001");
    EXPECT_EQ(join["form"].value("dungeon_id", ""), "f1001");
}

TEST_F(DungeonFriendListTest, TheInviteButtonClosesTheWindowForTheInvitePanel) {
    RecordingInvites invites;
    ASSERT_TRUE(Services::Provide<IInvites>(invites, this));
    Friends({{2001, "1"}});
    Bosses(nlohmann::json::array({Boss(2001)}));
    Enter();
    UIDungeonFriendList* win = Open();
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return RowOf(*win, 2001) != nullptr; });
    // Goes through the button's own click event, so its wiring is tested along with the closing of
    // the window.
    win->inviteBtn->onClick().Invoke();
    RunUntil([&] { return !ui_->IsWinShowing(WinID::UIDungeonFriendList); });
    EXPECT_EQ(invites.opened, std::vector<ShareType>{ShareType::FriendInvite});
    // The invite panel is opened without a callback, so the list does not wait for an answer from
    // it.
    EXPECT_FALSE(invites.withCallback);
    // The recorder is a local, so it is taken out of the services before it goes out of scope.
    Services::Remove<IInvites>();
}

}  // namespace
}  // namespace game::test
