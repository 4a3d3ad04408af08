// The slingshot game's friends window against the devserver, its rows in the shared friend
// list: names shown as text, gift marks and button texts by friend, a recall to a
// platform friend who has not refreshed for long (the window stays), an entered windbell
// (the window closes), and the no-friends note with the invitation when allowed.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialHandlerBase.h"
#include "features/social/PlatformSocialMgr.h"
#include "screens/events/common/tests/PrefabBundles.h"
#include "screens/events/slingshot/SlingshotWindows.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/IInvites.h"
#include "ui/MarkupText.h"
#include "ui/VirtualList.h"
#include "ui/WidgetPrefabs.h"
#include "ui/tests/PrefabWindowTest.h"
#include "ui/tests/RecordingInvites.h"

namespace game::test {
namespace {

using namespace slingshot;

// Stands in for the platform's message sender and keeps each quiet message for the tests to check.
// It copies the fields out of the shared data, so a record does not change if that data is altered
// later.
class RecordingQuiet final : public PlatformSocialHandlerBase {
public:
    // The callback is kept only as whether one was set, since a stored function cannot be
    // compared.
    struct Sent {
        ShareType type;
        ShareActive action;
        std::vector<std::string> to;
        bool tips;
        bool callback;
    };
    void SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) override {
        sent.push_back({data->Param.Type, data->Param.ActiveType, data->Param.platformIdList, data->Param.ShowGeneralResultTips,
                        static_cast<bool>(data->Param.QuietResultCallback)});
    }
    std::vector<Sent> sent;
};

class SlingshotFriendsTest : public PrefabWindowTest<SlingshotTest> {
protected:
    SlingshotFriendsTest() { popupCurves_ = false; }
    // The base set-up runs first, and the friend records and button texts are in place before a
    // test opens the window, because the rows are built from them.
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterSlingshotPrefabs();
        RegisterWidgetPrefabs();
        LoadedPrefabBundle("assets/common", {{"FriendsList", FriendsListWrapper::FriendListPath}});
        // Registered with the fixture as owner, which is the key TearDown uses to withdraw it.
        ASSERT_TRUE(Services::Provide<IInvites>(invites_, this));
        // Global state outlives a single test, so it is set here rather than taken as an earlier
        // test left it.
        Global::IsHideShareEntry = false;
        auto* platform = managers_->AddComponent<PlatformSocialMgr>();
        auto handler = std::make_unique<RecordingQuiet>();
        // The raw pointer is taken before the move empties the unique_ptr. The platform manager
        // owns the handler from then on, and quiet_ only looks at it.
        quiet_ = handler.get();
        platform->SetHandler(std::move(handler));
        // Cora and Dee from the platform, Bo invited; Eve from the platform as well.
        auto record = [](UserId uid, const char* name, const char* src) {
            // The siteuid is built from the uid, so a recall to 1003 must name "fb-1003" and not
            // the bare uid.
            return Json{{"uid", uid}, {"name", name}, {"frdSrc", src}, {"siteuid", "fb-" + std::to_string(uid)}};
        };
        Json data = Json::object();
        data["1001"] = record(1001, "Cora", "1");
        // Bo serves two checks: the source "11" makes him no platform friend, and his name holds
        // mark-up that a text could interpret.
        data["1002"] = record(1002, "<b>Bo</b>", "11");
        data["1003"] = record(1003, "Dee", "1");
        data["1004"] = record(1004, "Eve", "1");
        managers_->AddComponent<FriendMgr>()->ApplyFriendList(Json{{"ret", 0}, {"data", data}});
        auto& texts = LanguageController::Instance()->LanguageDict();
        // Fixed words let the tests tell a recall button from a visit button whatever the language
        // data holds.
        texts["AngryBird.friend.callbackBtn"] = "recall";
        texts["AngryBird.friend.enterBtn"] = "visit";
    }
    // The window copies go first, while the services registered in SetUp are still there, and the
    // slingshot teardown comes last.
    void TearDown() override {
        DestroyCopies();
        Services::RemoveAllFor(this);
        SlingshotTest::TearDown();
    }
    // The devserver's game with the friend list's rows, each {uid, canShot, lastRefreshTime}.
    void Friends(const nlohmann::ordered_json& rows, std::int64_t tipTime = 3600) {
        nlohmann::ordered_json game = Fixture();
        // The tipTime is the gap after which a friend counts as not refreshed: with 3600, a
        // lastRefreshTime of 0 is long past it and one of now is well within it.
        game["friendList"] = {{"tipTime", tipTime}, {"data", rows}};
        // Friend 1002 gets a copy of 1001's game under its own uid, so that a visit to 1002 has
        // something to enter.
        game["friends"]["1002"] = game["friends"]["1001"];
        game["friends"]["1002"]["uid"] = 1002;
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_EQ(PostDev("/dev/slingshot/state", game.dump()), 200);
    }
    // Returns null when the window could not be opened, so each test asserts the result before
    // using it.
    AngryBirdFriendPanel* Open() {
        auto* w = OpenWin<AngryBirdFriendPanel>(AngryBirdFriendPanel::AssetPath, {}, {}, 0);
        if (w) Settle(w);
        return w;
    }
    // The request answered and the list's rows made (the list adds a row per pass).
    void Settle(AngryBirdFriendPanel* w) {
        // Loading() is false before a request has begun as well as after it ends, so a frame runs
        // before the first look at it.
        engine().RunFrame();
        RunUntil([&] { return !w->Loading(); });
        // Rows(w) is keyed by uid, so a test's uids must differ: two rows sharing one would count
        // once and the sizes would never meet. With no friends both sizes are 0 and the wait ends
        // at once.
        RunUntil([&] { return Rows(w).size() == w->Rows().size(); });
    }
    // Looks rows up by uid because the window orders each group at random. The map is empty while
    // there is no list, and rows without data yet are left out, which lets Settle wait for them.
    static std::map<UserId, AngryBirdFriendItem*> Rows(AngryBirdFriendPanel* w) {
        std::map<UserId, AngryBirdFriendItem*> rows;
        FriendsList* list = w->friendList ? w->friendList->friendsList() : nullptr;
        if (!list) return rows;
        for (const auto& [index, item] : list->virtualList->shownItems())
            if (auto* row = item.gameObject ? item.gameObject->GetComponent<AngryBirdFriendItem>() : nullptr)
                if (row->itemData()) rows[row->itemData()->uid] = row;
        return rows;
    }
    // Gives an empty string when the row has no name text, so a comparison fails instead of the
    // test crashing.
    static std::string NameShown(AngryBirdFriendItem* row) {
        const auto* text = row->nick ? row->nick->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Counts over all calls recorded so far; a call without a target reads as an empty one and
    // does not match.
    int DetailCalls(const std::string& target) {
        int n = 0;
        for (const auto& call : Calls()) n += call["path"] == "action/detail/" && call.value("target", "") == target;
        return n;
    }

    RecordingInvites invites_;
    RecordingQuiet* quiet_ = nullptr;
};

TEST_F(SlingshotFriendsTest, RowsShowTheirFriendGiftAndButton) {
    const std::int64_t now = NewDays::LocalTimeStamp();
    // The friend who can be shot is sent last, so finding it first proves the sorting. 1002 and
    // 1003 have equal values and differ only in where the friend came from.
    Friends({{{"uid", 1002}, {"canShot", 0}, {"lastRefreshTime", 0}},
             {{"uid", 1003}, {"canShot", 0}, {"lastRefreshTime", 0}},
             {{"uid", 1004}, {"canShot", 0}, {"lastRefreshTime", now}},
             {{"uid", 1001}, {"canShot", 1}, {"lastRefreshTime", 0}}});
    AngryBirdFriendPanel* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Rows().size(), 4u);
    // Only the first place is fixed: the other three cannot be shot and come in random order.
    EXPECT_EQ(w->Rows()[0]->uid, 1001) << "the one that can be shot first";
    EXPECT_TRUE(w->friendList->gameObject().activeSelf());
    EXPECT_TRUE(w->shotMsgGo->activeSelf());
    EXPECT_FALSE(w->noFriendsGo->activeSelf());
    EXPECT_FALSE(w->_inviteFriendButtonGO->activeSelf());
    EXPECT_FALSE(w->noAngryBirdFriend);

    struct Case {
        UserId uid;
        bool gift;
        const char* button;
        const char* why;
    };
    const Case cases[] = {
        {1001, true, "visit", "can be shot: never a recall, however old its refresh"},
        {1002, false, "visit", "needs a recall but is no platform friend"},
        {1003, false, "recall", "a platform friend not refreshed for longer than the gap"},
        {1004, false, "visit", "a platform friend refreshed just now"},
    };
    const auto rows = Rows(w);
    ASSERT_EQ(rows.size(), 4u);
    for (const Case& c : cases) {
        AngryBirdFriendItem* row = rows.at(c.uid);
        EXPECT_EQ(row->giftIcon->activeSelf(), c.gift) << c.why;
        EXPECT_EQ(row->enterBtnText->text(), c.button) << c.why;
    }
    // A name holding mark-up shows as text: shortened to five characters, then escaped.
    const bool alphabetic = LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    // Shortening comes before escaping, since a cut made afterwards could split an escape
    // sequence.
    const std::string bo = MarkupText::Escape(Utils::ShortenNick("<b>Bo</b>", AngryBirdFriendItem::NameLimit, alphabetic));
    // rfind from position 0 can match only at the start, so this is a prefix test and the shown
    // name may go on after it.
    EXPECT_EQ(NameShown(rows.at(1002)).rfind(bo, 0), 0u) << NameShown(rows.at(1002));
    EXPECT_EQ(NameShown(rows.at(1002)).find("<b>"), std::string::npos);
    EXPECT_EQ(NameShown(rows.at(1001)).rfind("Cora", 0), 0u);
}

TEST_F(SlingshotFriendsTest, ARecallStaysAndAVisitClosesTheWindow) {
    Friends({{{"uid", 1002}, {"canShot", 0}, {"lastRefreshTime", 0}}, {{"uid", 1003}, {"canShot", 0}, {"lastRefreshTime", 0}}});
    AngryBirdFriendPanel* w = Open();
    ASSERT_NE(w, nullptr);
    const auto rows = Rows(w);
    ASSERT_EQ(rows.size(), 2u);

    // The recall comes first because it leaves the window open, so the same rows can be used for
    // the visit below.
    rows.at(1003)->OnEnterFriend();
    ASSERT_EQ(quiet_->sent.size(), 1u);
    EXPECT_EQ(quiet_->sent[0].type, ShareType::BirdRecall);
    EXPECT_EQ(quiet_->sent[0].action, ShareActive::CallBack);
    EXPECT_EQ(quiet_->sent[0].to, (std::vector<std::string>{"fb-1003"}));
    EXPECT_FALSE(quiet_->sent[0].tips);
    EXPECT_FALSE(quiet_->sent[0].callback);
    EXPECT_TRUE(w->IsOpened());
    EXPECT_EQ(DetailCalls("1003"), 0);

    // Not a platform friend: entered like any other.
    rows.at(1002)->OnEnterFriend();
    EXPECT_FALSE(w->IsOpened());
    // The window closes within the click, but the request for the friend's game takes further
    // frames, so it is waited for.
    RunUntil([&] { return DetailCalls("1002") == 1; });
    // Still the one message from 1003's recall: the visit sent none.
    EXPECT_EQ(quiet_->sent.size(), 1u);
}

TEST_F(SlingshotFriendsTest, NoFriendsShowsTheNoteAndTheInvitationWhenAllowed) {
    struct Case {
        bool failed;
        bool entrance;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "failed " << c.failed << ", entrance " << c.entrance);
        // Set before the window opens, since the choice to show the invitation is made while it
        // fills.
        invites_.entrance = c.entrance;
        // A failed request with a friend listed shows no more than an empty list.
        Friends(c.failed ? nlohmann::ordered_json{{{"uid", 1001}, {"canShot", 1}, {"lastRefreshTime", 0}}}
                         : nlohmann::ordered_json::array());
        // With a single fault the retry would succeed and list friend 1001, and the checks for an
        // empty window would fail.
        if (c.failed) api_->Inject("slingshot/friends/", devserver::Fault::Status(500), 2);  // and its one retry
        AngryBirdFriendPanel* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Rows().empty());
        EXPECT_TRUE(w->noAngryBirdFriend);
        EXPECT_FALSE(w->friendList->gameObject().activeSelf());
        EXPECT_FALSE(w->shotMsgGo->activeSelf());
        EXPECT_TRUE(w->addFriend->activeSelf());
        EXPECT_TRUE(w->noFriendsGo->activeSelf());
        // The note and the invitation read as the player meets them.
        for (const engine::GameObject* go : {w->noFriendsGo.get(), w->addFriend.get(), w->_inviteFriendButtonGO.get()}) {
            // The true takes in inactive objects as well: without the entrance the invitation
            // button is hidden, yet its text is still checked.
            const auto* text = go->GetComponentInChildren<engine::ui::Text>(true);
            ASSERT_NE(text, nullptr) << go->name();
            EXPECT_FALSE(text->text().empty()) << go->name();
        }
        EXPECT_EQ(w->_inviteFriendButtonGO->activeSelf(), c.entrance);
        EXPECT_EQ(invites_.asked.back(), ShareType::InviteSlingshotHelp);
        // The loading sign must go after a failed request too, not only after an answer.
        EXPECT_FALSE(w->loading->activeSelf());
    }
}

TEST_F(SlingshotFriendsTest, TheInvitationClosesTheWindowAndAFriendFoundLaterHidesTheNote) {
    Friends(nlohmann::ordered_json::array());
    AngryBirdFriendPanel* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->_inviteFriendButtonGO->activeSelf());
    w->OnClickInviteButton();
    EXPECT_FALSE(w->IsOpened());
    EXPECT_EQ(invites_.opened, (std::vector<ShareType>{ShareType::InviteSlingshotHelp}));

    // Opened again with a friend: nothing of the empty case stays.
    Friends({{{"uid", 1001}, {"canShot", 1}, {"lastRefreshTime", 0}}});
    // The same window object is opened again, so the flag and the objects shown for the empty list
    // are still set on it and must be reset by the new rows.
    w->Open({}, {});
    Settle(w);
    ASSERT_EQ(w->Rows().size(), 1u);
    EXPECT_FALSE(w->noAngryBirdFriend);
    EXPECT_TRUE(w->friendList->gameObject().activeSelf());
    EXPECT_FALSE(w->noFriendsGo->activeSelf());
    EXPECT_FALSE(w->addFriend->activeSelf());
    EXPECT_FALSE(w->_inviteFriendButtonGO->activeSelf());
    EXPECT_EQ(Rows(w).size(), 1u);
}

}  // namespace
}  // namespace game::test
