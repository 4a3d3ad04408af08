// The slingshot game's messages window against the devserver, its rows in the virtual
// list: whose name each row shows (escaped), the trade states' texts and sizes, the
// remaining time, the look button of pending trades only, a recycled row keeping nothing
// of an unknown state, the friend's name entering that friend's windbell, and the refresh
// a trade elsewhere asks for.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/Utils.Text.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "features/social/FriendMgr.h"
#include "screens/events/slingshot/AngryBirdMessagePanel.h"
#include "screens/events/slingshot/SlingshotWindows.h"
#include "state/Global.h"
#include "ui/MarkupText.h"
#include "ui/VirtualList.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace slingshot;

// Runs the messages window against the devserver: a test posts picture messages, opens the window,
// waits for its request and its rows, then reads what the live rows show. SetUp registers the
// prefabs and fixes the player's name, two friends and the language texts, so each expected string
// can be worked out by hand. Messages go to the server before the window opens or before the
// refresh event, as the window shows what its last request brought. Rows are looked up again after
// a refresh, since the list makes and reuses them.
class SlingshotMessagesTest : public PrefabWindowTest<SlingshotTest> {
protected:
    // Set in the constructor, which runs before SetUp, so the base SetUp already finds it.
    SlingshotMessagesTest() { popupCurves_ = false; }
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterSlingshotPrefabs();
        Json data = Json::object();
        data["1001"] = Json{{"uid", 1001}, {"name", "Cora"}, {"frdSrc", "11"}};
        // A name that is itself mark-up: a row that showed it unescaped would contain "<b>", which
        // the tests search for.
        data["1002"] = Json{{"uid", 1002}, {"name", "<b>Bo</b>"}, {"frdSrc", "11"}};
        managers_->AddComponent<FriendMgr>()->ApplyFriendList(Json{{"ret", 0}, {"data", data}});
        ASSERT_TRUE(Global::userData);
        Global::userData->set_Nick("Maya");
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["AngryBirdMsg.Trade.send"] = "asked";
        texts["AngryBirdMsg.Trade.recv"] = "asks you";
        // The placeholders sit in separate places, so a swapped argument changes the text: the
        // friend's name first, then the two pictures.
        texts["AngryBirdMsg.Trade.succ"] = "{0}: {1} for {2}";
        texts["AngryBirdMsg.Trade.Invalid"] = "{0} expired";
        texts["AngryBirdMsg.Trade.Refuse"] = "{0} refused {1}";
        texts["UI.TradeMsg.RemainSecond"] = "open {0}";
        // This text is put inside the one above: 600 seconds give "10 min", and the row shows
        // "open 10 min".
        texts["Common.LeftTime.Minute"] = "{0} min";
        texts["AngryBird.message.content_0"] = "you sent {0} a {1}";
        texts["AngryBird.message.content_1"] = "{0} sent a {1}";
        texts["UI.msg.minute"] = "{0} min ago";
    }
    // The devserver's picture messages.
    void Messages(const nlohmann::ordered_json& rows) {
        // Only the messages are replaced; the rest of the posted state is the fixture's game.
        nlohmann::ordered_json game = Fixture();
        game["messages"] = rows;
        ASSERT_EQ(PostDev("/dev/slingshot/state", game.dump()), 200);
    }
    AngryBirdMessagePanel* Open() {
        // A window that did not open is returned as null without settling, so each caller asserts
        // on it first.
        auto* w = OpenWin<AngryBirdMessagePanel>(AngryBirdMessagePanel::AssetPath, {}, {}, 0);
        if (w) Settle(w);
        return w;
    }
    // The request answered and the list's rows made (the list adds a row per pass).
    void Settle(AngryBirdMessagePanel* w) {
        // One frame runs before the first check, so that a request just asked for can start;
        // otherwise the wait could end at once on the state before it.
        engine().RunFrame();
        RunUntil([&] { return !w->Loading(); });
        // Equality also covers a list that shrinks: with no items it waits until no row is active.
        RunUntil([&] { return Rows(w).size() == w->Items().size(); });
    }
    static std::vector<AngryBirdMessageItem*> Rows(AngryBirdMessagePanel* w) {
        std::vector<AngryBirdMessageItem*> rows;
        // The list's cells may be without an object or inactive, and these are skipped, so only
        // rows on show are counted. The order is the list's own, which lets tests index rows by
        // position.
        for (const auto& item : w->_vList->items())
            if (item.gameObject && item.gameObject->activeSelf())
                if (auto* row = item.gameObject->GetComponent<AngryBirdMessageItem>()) rows.push_back(row);
        return rows;
    }
    static std::string NickText(const AngryBirdMessageItem& row) {
        const auto* text = row._nick->gameObject().GetComponent<engine::ui::Text>();
        // A missing Text component reads as an empty name, not as a crash.
        return text ? text->text() : std::string();
    }
    int MessageCalls() {
        int n = 0;
        // Each comparison adds 0 or 1. The count covers all recorded calls, so a test compares it
        // before and after a step.
        for (const auto& call : Calls()) n += call["path"] == "slingshot/msgcenter/";
        return n;
    }
};

// Builds a trade message of picture 1 (id) against picture 4 (expId). The state goes in as
// changeType: 0 sent, 1 received, 3 a received one that succeeded; by default 600 seconds remain
// and are to be shown.
nlohmann::ordered_json Trade(UserId fuid, int state, std::int64_t time, std::int64_t remain = 600, int showRemain = 1) {
    return {{"fuid", fuid}, {"time", time},        {"type", 4},
            {"id", 1},      {"expId", 4},          {"changeType", state},
            {"remainTime", remain}, {"showRemainTime", showRemain}};
}

TEST_F(SlingshotMessagesTest, EachTradeStateShowsItsRow) {
    // One message per state, -1 being the unknown one. State 1 gets 90000 seconds, more than the
    // 86400 of a day, so its remaining time must stay hidden although showRemainTime is 1.
    Messages({Trade(1002, 0, 10), Trade(1002, 1, 20, 90000), Trade(1002, 2, 30), Trade(1002, 3, 40), Trade(1001, 4, 50),
              Trade(1002, 5, 60), Trade(1001, -1, 70)});
    AngryBirdMessagePanel* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Rows(w).size(), 7u);
    std::map<int, AngryBirdMessageItem*> byState;
    // Rows are found by state, not by position, because the window sorts them. Two rows with one
    // state would fall together and fail the size check below.
    for (AngryBirdMessageItem* row : Rows(w)) byState[static_cast<int>(row->itemData().tradeType)] = row;
    ASSERT_EQ(byState.size(), 7u);
    const engine::Vector2 small = byState.at(0)->_msgDescTextMinSize;
    const engine::Vector2 large{360, 64};
    // If both sizes were equal, the size check of each case would prove nothing.
    ASSERT_NE(small, large);

    struct Case {
        int state;
        bool friendShown;
        std::string text;
        bool large;
        std::string remain;  // empty: hidden
        bool look;
    };
    // The friend "<b>Bo</b>" cut to five characters, shown as text.
    const bool alphabetic = LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    // Shortened first and escaped after: an escaped "<" takes several characters, so cutting later
    // could split it and would count the wrong length.
    const std::string bo = MarkupText::Escape(Utils::ShortenNick("<b>Bo</b>", AngryBirdMessageItem::TradeNameLimit, alphabetic));
    // The same pictures, 1 and 4, read "1 for 4" in state 2 and "4 for 1" in state 3, where the
    // friend had asked. Only states 0 and 1 are pending, so only they keep the small size and the
    // look button.
    for (const Case& c : {Case{0, false, "asked", false, "open 10 min", true},
                          Case{1, true, "asks you", false, "", true},  // open for more than a day: no time
                          Case{2, false, bo + ": 1 for 4", true, "", false}, Case{3, true, bo + ": 4 for 1", true, "", false},
                          Case{4, false, "1 expired", true, "", false}, Case{5, true, bo + " refused 1", true, "", false}}) {
        SCOPED_TRACE(c.state);
        const AngryBirdMessageItem& row = *byState.at(c.state);
        EXPECT_TRUE(row._tradeMsg->activeSelf());
        EXPECT_FALSE(row._giftMsg->activeSelf());
        EXPECT_EQ(row.ShowsFriend(), c.friendShown);
        // rfind with position 0 matches only at the start, so the text must begin with the name
        // and may go on after it.
        EXPECT_EQ(NickText(row).rfind(c.friendShown ? MarkupText::Escape("<b>") : std::string("Maya"), 0), 0u);
        EXPECT_EQ(row._tradeContent->text(), c.text);
        EXPECT_EQ(row._tradeContent->rectTransform()->sizeDelta(), c.large ? large : small);
        EXPECT_EQ(row._msgRemainTimeText->gameObject().activeSelf(), !c.remain.empty());
        if (!c.remain.empty()) {
            EXPECT_EQ(row._msgRemainTimeText->text(), c.remain);
        }
        EXPECT_EQ(row._lookTradeBtn->gameObject().activeSelf(), c.look);
        // Names from other players never reach the mark-up as mark-up.
        EXPECT_EQ(NickText(row).find("<b>"), std::string::npos);
        EXPECT_EQ(row._tradeContent->text().find("<b>"), std::string::npos);
    }

    // An unknown state: the trade block shows without texts of its own, even on a row that
    // showed another trade before.
    AngryBirdMessageItem& unknown = *byState.at(-1);
    EXPECT_TRUE(unknown._tradeMsg->activeSelf());
    EXPECT_EQ(unknown._tradeContent->text(), "");
    EXPECT_FALSE(unknown._lookTradeBtn->gameObject().activeSelf());
    EXPECT_FALSE(unknown._msgRemainTimeText->gameObject().activeSelf());
    AngryBirdMessageItem& recycled = *byState.at(5);
    // Puts the unknown trade's data on the row that showed a refusal, as the list does when it
    // reuses a row. SetData has to clear the old content and name, or "refused 1" would stay.
    recycled.SetData(unknown.itemData());
    EXPECT_EQ(recycled._tradeContent->text(), "");
    EXPECT_EQ(NickText(recycled), "");
}

TEST_F(SlingshotMessagesTest, PlainMessagesShowWhoSentAndTheFriendsNameEntersTheirWindbell) {
    // Type 0 is a picture sent and type 1 one received; id is the picture, so the texts end in 3
    // and 2.
    Messages({{{"fuid", 1001}, {"time", 100}, {"type", 0}, {"id", 3}}, {{"fuid", 1002}, {"time", 200}, {"type", 1}, {"id", 2}}});
    AngryBirdMessagePanel* w = Open();
    ASSERT_NE(w, nullptr);
    const std::vector<AngryBirdMessageItem*> rows = Rows(w);
    ASSERT_EQ(rows.size(), 2u);
    // Smaller times come first, so the message of time 100 is row 0.
    AngryBirdMessageItem& sent = *rows[0];
    AngryBirdMessageItem& received = *rows[1];
    for (AngryBirdMessageItem* row : rows) {
        EXPECT_TRUE(row->_giftMsg->activeSelf());
        EXPECT_FALSE(row->_tradeMsg->activeSelf());
        EXPECT_FALSE(row->_msgRemainTimeText->gameObject().activeSelf());
        EXPECT_EQ(row->_giftTime->text(), row->itemData().giftTime);
        EXPECT_FALSE(row->itemData().giftTime.empty());
    }
    // The player for a picture sent, the friend for one received.
    EXPECT_FALSE(sent.ShowsFriend());
    EXPECT_EQ(NickText(sent).rfind("Maya", 0), 0u);
    EXPECT_EQ(sent._giftContent->text(), "you sent Cora a 3");
    EXPECT_TRUE(received.ShowsFriend());
    EXPECT_EQ(NickText(received).find("<b>"), std::string::npos);
    // The full name is expected here, escaped but not cut to the limit that trade rows use.
    EXPECT_EQ(received._giftContent->text(), MarkupText::Escape("<b>Bo</b>") + " sent a 2");

    // The player's own name does nothing; the friend's closes the window and visits.
    sent.OnFriendClick();
    EXPECT_TRUE(w->IsOpened());
    received.OnFriendClick();
    EXPECT_FALSE(w->IsOpened());
    // The window closes at once, but the visit's request goes out later, so the test waits until
    // the devserver has seen it with the friend's id as target.
    RunUntil([&] {
        for (const auto& call : Calls())
            if (call["path"] == "action/detail/" && call.value("target", "") == "1002") return true;
        return false;
    });
}

TEST_F(SlingshotMessagesTest, ATradeElsewhereRefreshesThePictureMessages) {
    // The explicit array matters: one element in braces can be taken as a copy of that object, not
    // as a list holding it.
    Messages(nlohmann::ordered_json::array({Trade(1002, 1, 10)}));
    AngryBirdMessagePanel* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Rows(w).size(), 1u);
    EXPECT_TRUE(Rows(w)[0]->_lookTradeBtn->gameObject().activeSelf());
    Messages({Trade(1002, 3, 10), Trade(1001, 0, 20)});
    // Counted after the new state is posted and before the event, so the rise by one belongs to
    // the refresh alone.
    const int before = MessageCalls();
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsg);
    Settle(w);
    EXPECT_EQ(MessageCalls(), before + 1);
    const std::vector<AngryBirdMessageItem*> rows = Rows(w);
    ASSERT_EQ(rows.size(), 2u);
    // The sent trade leads although its time, 20, is later than 10: pending sent trades rank
    // before finished ones.
    EXPECT_EQ(rows[0]->itemData().tradeType, FriendTradeType::TradeSend);
    EXPECT_EQ(rows[1]->itemData().tradeType, FriendTradeType::TradeRecvSucc);
    EXPECT_FALSE(rows[1]->_lookTradeBtn->gameObject().activeSelf());

    // Emptied: the list hides and the picture note shows, the shot note stays hidden.
    Messages(nlohmann::ordered_json::array());
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsg);
    Settle(w);
    EXPECT_FALSE(w->_vList->gameObject().activeSelf());
    EXPECT_TRUE(w->_noTradeMsg->activeSelf());
    EXPECT_FALSE(w->_noShotMsg->activeSelf());
}

}  // namespace
}  // namespace game::test
