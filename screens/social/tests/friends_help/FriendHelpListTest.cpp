// The friend help list made from its asset builder over the friend-help manager against
// the devserver, on the virtual clock: the rows of a fetched list (claimable, past), the
// claim of one and the new order, claim-all, the guest's invite rows, the empty notice,
// and an index outside the list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ShownText.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/social/friends/tests/gifts/GiftsFixture.h"
#include "net/ReadBacks.h"
#include "screens/social/FriendHelpPrefabs.h"
#include "screens/social/UIFriendHelpList.h"
#include "screens/social/tests/WindowCopy.h"
#include "tools/devserver/LostReplies.h"
#include "ui/SocialListItem.h"
#include "ui/VirtualList.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

// The fixture joins a window copy to a help manager on the shared managers object, so a test can
// compare what the rows draw with what the manager holds and with what the devserver was asked.
// Rows are reached through the window's virtual list, and requests are counted from the calls that
// api_ recorded.
class FriendHelpListTest : public GiftsTest {
protected:
    // The base comes first, because the texts and the managers object used below belong to it. The
    // prefabs must be registered before Open builds the window from its asset path.
    void SetUp() override {
        GiftsTest::SetUp();
        InstallPopupCurves();
        RegisterFriendHelpPrefabs();
        texts_["WheelHelp.NoReward"] = "nothing to claim";
        texts_["FriendHelp.Msg.1"] = "sent you spins";
        texts_["FriendHelp.Msg.2"] = "sent you coins";
        texts_["FriendHelp.Msg.4"] = "repaired for you";
        helps_ = managers_->AddComponent<FriendHelpMgr>();
    }
    // The window goes before the base tears down what it works with, and the frame lets that
    // destruction finish first. The check on the reference covers a test that ended before it
    // opened a window.
    void TearDown() override {
        if (window_) engine::Destroy(&window_->gameObject());
        engine().RunFrame();
        GiftsTest::TearDown();
    }
    // A failed assertion in this helper returns from the helper alone; the calling test goes on,
    // marked as failed.
    void PostList(const nlohmann::json& list) { ASSERT_EQ(PostDev("/dev/friendhelp/msg", list.dump()), 200); }
    // The wait ends when the manager clears its need for a list, which is at once if the list is
    // already held. The further half second gives the window time to lay out its rows before a
    // test reads them.
    UIFriendHelpList* Open() {
        window_ = ActiveWindowCopyOf<UIFriendHelpList>(UIFriendHelpList::AssetPath);
        window_->Open({}, {});
        RunUntil([&] { return !helps_->NeedRequestHelpList; });
        engine().RunFor(0.5);
        return window_.get();
    }
    // Items without an object and rows of the other template are skipped, so a position in the
    // result matches the list index only while help rows come first and all have objects. The
    // order is that of the list's items.
    std::vector<UIFriendHelpItem*> HelpRows() {
        std::vector<UIFriendHelpItem*> out;
        for (const VirtualListItem& item : window_->_vList->items())
            if (item.itemObject)
                if (auto* row = item.itemObject->GetComponent<UIFriendHelpItem>()) out.push_back(row);
        return out;
    }
    // Invite rows are told from help rows by their component, so this and HelpRows split the same
    // items without sharing one.
    int InviteRows() {
        int n = 0;
        for (const VirtualListItem& item : window_->_vList->items())
            if (item.itemObject && item.itemObject->GetComponent<SocialListItem>()) ++n;
        return n;
    }
    std::vector<std::int64_t> Uids() {
        std::vector<std::int64_t> out;
        for (UIFriendHelpItem* row : HelpRows()) out.push_back(row->data().Uid());
        return out;
    }
    // Counts attempts, including those whose reply failed or was lost, so a test can show that a
    // press sent nothing.
    std::size_t Rewards() const { return api_->Calls("friendHelp/reward/").size(); }

    FriendHelpMgr* helps_ = nullptr;
    engine::Ref<UIFriendHelpList> window_;
};

// The devserver's own list is used, with no PostList. It yields two claimable entries, 30001 and
// 30004, and then the past entry 30002, which is why row 2 is the one checked for the done mark.
TEST_F(FriendHelpListTest, TheFetchedListShowsClaimableRowsThenThePastOne) {
    texts_["UI.msg.minute"] = "{0} min ago";
    texts_["UI.msg.hour"] = "{0} h ago";
    texts_["UI.msg.day"] = "{0} d ago";
    Open();
    EXPECT_EQ(api_->Calls("friendHelp/msg").size(), 1u);
    EXPECT_EQ(window_->_vList->ItemCount(), 3);
    EXPECT_EQ(Uids(), (std::vector<std::int64_t>{30001, 30004, 30002}));
    EXPECT_EQ(InviteRows(), 0);
    EXPECT_FALSE(window_->_noMsg->activeSelf());
    const auto rows = HelpRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->_msgText->text(), "sent you spins");
    EXPECT_TRUE(rows[0]->_claim->activeSelf());
    EXPECT_FALSE(rows[0]->_done->activeSelf());
    // The expected time is taken from the manager's entry rather than written out, so the check
    // does not depend on the clock's distance from the entry.
    EXPECT_EQ(rows[0]->_time->text(), helps_->GetHelpGiftData(0).HelpTimeText());
    // A past entry shows its mark and no time.
    EXPECT_EQ(rows[2]->_msgText->text(), "repaired for you");
    EXPECT_FALSE(rows[2]->_claim->activeSelf());
    EXPECT_TRUE(rows[2]->_done->activeSelf());
    EXPECT_TRUE(rows[2]->_time->text().empty());
    // The past row shows no time line at all; the screen check finds no row's time empty.
    EXPECT_TRUE(rows[0]->_time->gameObject().activeInHierarchy());
    // An empty text could still leave its object on screen, so the object's own visibility is
    // checked as well.
    EXPECT_FALSE(rows[2]->_time->gameObject().activeInHierarchy());
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window_->gameObject(), {}))
        EXPECT_FALSE(fault.path.ends_with("/Time/Text")) << fault.path << " " << fault.what;
    // Opened again with the list at hand: no second fetch.
    window_->CloseWithoutParam();
    // The closing must have run its course before the window is switched on again, or its end
    // could hide the reopened window.
    engine().RunFor(1);
    window_->gameObject().SetActive(true);
    window_->Open({}, {});
    engine().RunFor(0.5);
    // The count is still the one from the first opening: the manager no longer needed a list, so
    // the second Open filled the rows from what it held.
    EXPECT_EQ(api_->Calls("friendHelp/msg").size(), 1u);
    EXPECT_EQ(window_->_vList->ItemCount(), 3);
}

// All three posted entries are claimable and none is past, so any change in the order must come
// from the claim itself.
TEST_F(FriendHelpListTest, ClaimingOneSendsItsIndexAndMovesItBehindTheClaimableOnes) {
    PostList({{"ret", 0},
              {"isFull", 0},
              {"list",
               {{{"uid", 31}, {"name", "A"}, {"type", 1}, {"time", 1767200000}},
                {{"uid", 32}, {"name", "B"}, {"type", 2}, {"time", 1767200000}},
                {{"uid", 33}, {"name", "C"}, {"type", 3}, {"time", 1767200000}}}},
              {"passList", nlohmann::json::array()}});
    Open();
    ASSERT_EQ(Uids(), (std::vector<std::int64_t>{31, 32, 33}));
    HelpRows()[1]->_claim->GetComponent<engine::ui::Button>()->onClick().Invoke();
    // The first wait ends as soon as the request is recorded; the second that follows leaves room
    // for the reply and for the rows to be refilled.
    RunUntil([&] { return Rewards() == 1; });
    engine().RunFor(1);
    const auto call = api_->Calls("friendHelp/reward/").front();
    // The index is the entry's zero-based place before the claim: B is second of A, B, C, so 1 is
    // sent along with its uid 32. Afterwards B stands last, giving 31, 33, 32.
    EXPECT_EQ(call.Field("index").value_or(""), "1");
    EXPECT_EQ(call.Field("fuid").value_or(""), "32");
    EXPECT_EQ(Uids(), (std::vector<std::int64_t>{31, 33, 32}));
    const auto rows = HelpRows();
    EXPECT_TRUE(rows[1]->_claim->activeSelf());
    EXPECT_FALSE(rows[2]->_claim->activeSelf());
    EXPECT_TRUE(rows[2]->_done->activeSelf());
}

// Claim-all is one request carrying speed=1, not one request for each row, so the count of rewards
// stays at one however many rows were claimable.
TEST_F(FriendHelpListTest, ClaimAllSendsSpeedAndMarksEveryRow) {
    Open();
    window_->_btnClaimAll->onClick().Invoke();
    RunUntil([&] { return Rewards() == 1; });
    engine().RunFor(1);
    EXPECT_EQ(api_->Calls("friendHelp/reward/").front().Field("speed").value_or(""), "1");
    for (UIFriendHelpItem* row : HelpRows()) {
        EXPECT_FALSE(row->data().CanClaim()) << row->data().Uid();
        EXPECT_TRUE(row->_done->activeSelf()) << row->data().Uid();
    }
    EXPECT_FALSE(helps_->HasGiftToClaim());
    // Nothing left: the manager answers with the tip and sends nothing.
    window_->_btnClaimAll->onClick().Invoke();
    engine().RunFor(1);
    EXPECT_EQ(Rewards(), 1u);
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"nothing to claim"}));
}

// The server took the claim but its reply was lost: the open list shows the gifts the
// server holds once they are read back, not the rows that still offer the claim.
TEST_F(FriendHelpListTest, AClaimWhoseReplyWasLostShowsTheListReadBack) {
    // The window is opened before the server's list is replaced, so it still offers claims that
    // the server is about to hold as past.
    Open();
    ASSERT_TRUE(helps_->HasGiftToClaim());
    // This puts the server in the state that follows the claim: nothing claimable and both gifts
    // in the past list. The old past entry 30002 is left out, so its absence later proves that the
    // rows came from the new fetch.
    PostList({{"ret", 0},
              {"isFull", 0},
              {"list", nlohmann::json::array()},
              {"passList",
               {{{"uid", 30001}, {"name", "Rowena"}, {"type", 1}, {"time", 1767200000}},
                {{"uid", 30004}, {"name", "Tobias"}, {"type", 2}, {"time", 1767210000}}}}});
    // Opening has already fetched once, so the later check compares with this count instead of
    // with a fixed number.
    const std::size_t lists = api_->Calls("friendHelp/msg").size();
    devserver::LoseNextReply(*api_, "friendHelp/reward/", devserver::LostReply::Garbage);
    window_->_btnClaimAll->onClick().Invoke();
    // Both conditions are needed: before the request goes out no read-back is running either, so
    // the second alone would end the wait too early.
    RunUntil([&] { return Rewards() == 1 && !ReadBacks::Running(); });
    // An unchanged count means no list was fetched after the lost reply. The read-back registered
    // for the path is then started directly, and the assertion fails if that path has none.
    if (api_->Calls("friendHelp/msg").size() == lists) {  // the request layer did not start it
        ASSERT_TRUE(ReadBacks::OnOutcomeUnknown("friendHelp/reward/"));
        RunUntil([] { return !ReadBacks::Running(); });
    }
    engine().RunFor(0.5);
    EXPECT_EQ(Rewards(), 1u);
    EXPECT_EQ(Uids(), (std::vector<std::int64_t>{30001, 30004}));
    for (UIFriendHelpItem* row : HelpRows()) {
        EXPECT_FALSE(row->_claim->activeSelf()) << row->data().Uid();
        EXPECT_TRUE(row->_done->activeSelf()) << row->data().Uid();
    }
    EXPECT_FALSE(helps_->HasGiftToClaim());
    api_->SetDeduplication(true);
}

TEST_F(FriendHelpListTest, AGuestWithoutEntriesSeesThreeInviteRowsAndClaimAllSendsNothing) {
    // The guest answer is replaced before opening, since the window decides on its invite rows
    // while it fills the list.
    start_.guest = [] { return true; };
    PostList({{"ret", 0}, {"isFull", 0}, {"list", nlohmann::json::array()}, {"passList", nlohmann::json::array()}});
    Open();
    // With no entries at all, the list's three items are exactly the invite rows, which also keeps
    // the empty notice hidden.
    EXPECT_EQ(UIFriendHelpList::BindItemNum(), 3);
    EXPECT_EQ(window_->_vList->ItemCount(), 3);
    EXPECT_EQ(InviteRows(), 3);
    EXPECT_FALSE(window_->_noMsg->activeSelf());
    window_->_btnClaimAll->onClick().Invoke();
    engine().RunFor(1);
    EXPECT_EQ(Rewards(), 0u);
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"nothing to claim"}));
}

// The same empty reply as for the guest, but without the guest answer: no invite rows fill the
// list, so it has no items and the notice appears.
TEST_F(FriendHelpListTest, ANonGuestWithoutEntriesSeesTheEmptyNotice) {
    PostList({{"ret", 0}, {"isFull", 0}, {"list", nlohmann::json::array()}, {"passList", nlohmann::json::array()}});
    Open();
    EXPECT_EQ(window_->_vList->ItemCount(), 0);
    EXPECT_TRUE(window_->_noMsg->activeSelf());
}

TEST_F(FriendHelpListTest, AnIndexOutsideTheListGivesAnEmptyEntry) {
    Open();
    // The fetched list has three entries at 0 to 2, so 3 is the first index past the end; -1 and
    // 99 cover the other side and a far miss.
    for (int index : {-1, 3, 99}) {
        const FriendHelpGiftData entry = helps_->GetHelpGiftData(index);
        EXPECT_EQ(entry.Uid(), 0) << index;
        EXPECT_EQ(entry.Type(), 0) << index;
        EXPECT_FALSE(entry.CanClaim()) << index;
    }
    // The template follows from the index alone: 0 is an entry and gets a help row, while 3 lies
    // past the entries and gets an invite row.
    EXPECT_EQ(window_->GetItemPrefabIndex(0), UIFriendHelpList::HelpRowTemplate);
    EXPECT_EQ(window_->GetItemPrefabIndex(3), UIFriendHelpList::InviteRowTemplate);
    // A row filled from outside the list shows the empty entry: nothing to claim.
    UIFriendHelpItem* row = HelpRows().front();
    // The row was filled from a claimable entry before, so this also shows that Init clears the
    // claim button and the time left by the earlier entry.
    row->Init(helps_->GetHelpGiftData(7), 7);
    EXPECT_FALSE(row->_claim->activeSelf());
    EXPECT_TRUE(row->_time->text().empty());
}

}  // namespace
}  // namespace game::test
