// The trade friend list through the window manager with the packed window assets: the
// friends of the feature's kinds, most traded with first; the rows' buttons by source
// and the panels they open; the notice and the invite entrance when nobody is left.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <string>
#include <vector>

#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "core/tests/TextPacks.h"
#include "engine/Transform.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/PushDispatch.h"
#include "screens/social/TradePrefabs.h"
#include "screens/social/UIDonatePanle.h"
#include "screens/social/UITradeFriendList.h"
#include "screens/social/UITradePanel.h"
#include "ui/IInvites.h"
#include "ui/VirtualList.h"
#include "ui/WidgetPrefabs.h"
#include "ui/tests/windows/WindowsFixture.h"
#include "ui/tests/RecordingInvites.h"

namespace game::test {
namespace {

// A trade feature reduced to two fields that a test fills in: the kinds of friend it trades with
// and how often each friend has traded. The counts are handed out by reference, so the caller
// works on this map and not on a copy.
class KindsSource final : public ITradeSourceHandler {
public:
    std::vector<FriendType> SendFriendTypes() override { return kinds; }
    std::map<UserId, std::int32_t>& TradeCountDict() override { return counts; }
    std::vector<FriendType> kinds;
    std::map<UserId, std::int32_t> counts;
};

json Entry(const std::string& name, const std::string& prefab) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", prefab}};
}

// Opens the list through the hub, as the game does, and reads the result from the window's own
// rows. A test fills in a source's kinds and counts first and calls ShowList after, because the
// list is made up from them when it opens.
class TradeFriendListTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        RegisterWidgetPrefabs();
        RegisterTradePrefabs();
        // The list body is a prefab apart from the window and is packed under the path its wrapper
        // names. The gift panel's asset is called "UIDonatePanel" while its class is
        // UIDonatePanle; the two spellings must be kept as they are.
        Pack({Bundle("assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}}),
                                       Entry("FriendsList", FriendsListWrapper::FriendListPath)}),
              Bundle("assets/tradesystem", {Entry("UITradeFriendList", UITradeFriendList::AssetPath),
                                            Entry("UITradePanel", UITradePanel::AssetPath),
                                            Entry("UIDonatePanel", UIDonatePanle::AssetPath)})});
        LoadManifest();
        ASSERT_TRUE(Services::Provide<IInvites>(invites_, this));
        managers_ = engine::GameObject::Create("Managers");
        friends_ = managers_->AddComponent<FriendMgr>();
        hub_ = managers_->AddComponent<TradeSystemMgr>();
        for (TradeSource s : {TradeSource::Puzzle, TradeSource::GuardCard, TradeSource::IndentMission}) {
            // The same object is held in sources_ and registered with the hub, so what a test
            // later writes to sources_[s] is what the feature answers.
            sources_[s] = std::make_shared<KindsSource>();
            TradeSystemMgr::RegisterSource(s, sources_[s], this);
        }
        // Ada and Bruno from the social network, Chiara of the union, Dmitri invited.
        auto record = [](UserId uid, const char* name, const char* src, int stars) {
            // "frdSrc" is a list parted by "|": Bruno's "1|101" makes him a social-network friend
            // and a union member at once. The entries must be compared whole, as a search for the
            // character 1 would also find Chiara's "101" and Dmitri's "11".
            return Json{{"uid", uid}, {"name", name}, {"frdSrc", src}, {"star", stars}, {"siteuid", ""}};
        };
        // The reply is keyed by the uid as text, with "ret" 0 for success. In uid order the stars
        // run 120, 150, 90, 300, so a list left in that order does not pass for one sorted by
        // stars.
        Json data = Json::object();
        data["1001"] = record(1001, "Ada", "1", 120);
        data["1002"] = record(1002, "Bruno", "1|101", 150);
        data["1002"]["familyName"] = "Reef";
        data["1003"] = record(1003, "Chiara", "101", 90);
        data["1004"] = record(1004, "Dmitri", "11", 300);
        friends_->ApplyFriendList(Json{{"ret", 0}, {"data", data}});
        // The prop's name is put in for {0} and the plural s belongs to the sentence, so "piece"
        // gives "nobody to trade pieces with". The guard cards have a whole sentence of their own,
        // without a placeholder.
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Common.Puzzle", "piece"},
                 {"Common.IndentMissionProp", "fruit"},
                 {"UI.TradeFriendList.NoFriendTip", "nobody to trade {0}s with"},
                 {"GuardCard.Tips.SendNoFriends", "nobody for guard cards"}})
            LanguageController::Instance()->LanguageDict()[key] = text;
    }
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        // One frame runs between destroying the managers and removing the services, so clean-up
        // that falls in that frame still finds the invites it may ask for.
        engine().RunFrame();
        Services::RemoveAllFor(this);
        WindowsTest::TearDown();
    }
    // Null if the window is not showing after the wait or is of another class. The 305 passed here
    // is the value the guard-card test later looks for in the hub's _extraInt.
    UITradeFriendList* ShowList(TradeSource source) {
        hub_->ShowTradeFriendList(source, nullptr, 305, 2);
        engine().RunFor(1.5);  // the window opens and the list requests its rows
        return manager_->IsWinShowing(WinID::UITradeFriendList)
                   ? dynamic_cast<UITradeFriendList*>(manager_->GetWinInstance(WinID::UITradeFriendList))
                   : nullptr;
    }
    // Reads only the items the virtual list has made for the visible part, in the order it hands
    // them out; that is enough for the four friends here. Without a list body the result is empty,
    // as it is without rows.
    static std::vector<TradeFriendItem*> Rows(UITradeFriendList* window) {
        std::vector<TradeFriendItem*> rows;
        FriendsList* list = window->_friendsListWrapper->friendsList();
        if (!list) return rows;
        for (const auto& [index, item] : list->virtualList->shownItems())
            if (auto* row = item.gameObject->GetComponent<TradeFriendItem>()) rows.push_back(row);
        return rows;
    }
    static std::vector<std::string> Names(const std::vector<TradeFriendItem*>& rows) {
        std::vector<std::string> out;
        for (TradeFriendItem* row : rows) out.push_back(row->data() ? row->data()->Name() : "<none>");
        return out;
    }
    // Looks at the object's own switch and not at its parents, and takes null as not shown. The
    // overload below does the same for fields that hold a game object and not a component.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }

    RecordingInvites invites_;
    engine::GameObject* managers_ = nullptr;
    FriendMgr* friends_ = nullptr;
    TradeSystemMgr* hub_ = nullptr;
    std::map<TradeSource, std::shared_ptr<KindsSource>> sources_;
};

TEST_F(TradeFriendListTest, TheFeaturesFriendsMostTradedWithFirstAndTheirButtons) {
    sources_[TradeSource::Puzzle]->kinds = {FriendType::FBandTencent, FriendType::SocialInvite};
    // By stars alone Ada's 120 would put her last, behind 300 and 150. With a count of 2 she must
    // come first, which shows that trades weigh more than stars.
    sources_[TradeSource::Puzzle]->counts = {{1001, 2}};
    UITradeFriendList* window = ShowList(TradeSource::Puzzle);
    ASSERT_NE(window, nullptr);
    // Ada traded twice; then by stars: Dmitri 300, Bruno 150. Chiara is of the union only.
    const auto rows = Rows(window);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Ada", "Dmitri", "Bruno"}));
    EXPECT_FALSE(window->_friendsListWrapper->friendsList()->showInvite()) << "no invite row";
    EXPECT_TRUE(Shown(window->_shareBtn.get())) << "the puzzle's list shares";
    EXPECT_TRUE(Shown(window->_joinGroupBtn.get()));
    EXPECT_FALSE(Shown(window->_noFriendGo.get()));
    // The check above only notes a wrong list and goes on, so the size is asserted here before
    // rows are reached by index.
    ASSERT_EQ(rows.size(), 3u);
    for (TradeFriendItem* row : rows) {
        EXPECT_TRUE(Shown(row->_tradeBtn.get()));
        EXPECT_EQ(row->_nameLenght, TradeFriendItem::NameLimit);
    }
    EXPECT_TRUE(Shown(rows[2]->_unionGroup.get())) << "Bruno's union shows";
    EXPECT_FALSE(Shown(rows[0]->_unionGroup.get()));

    // The exchange button opens the trade panel on a new exchange with that friend.
    rows[1]->_tradeBtn->Press();
    engine().RunFor(1.0);
    auto* panel = dynamic_cast<UITradePanel*>(manager_->GetWinInstance(WinID::UITradePanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->tradeInfo());
    EXPECT_EQ(panel->tradeInfo()->tradeType, FriendTradeType::TradeStart);
    EXPECT_EQ(panel->tradeInfo()->tradeSrc, TradeSource::Puzzle);
    EXPECT_EQ(panel->tradeInfo()->friendData->Uid(), 1004);
    // The panel is closed and given a second before the next press. `rows` still holds the
    // pointers read before it opened, so the test counts on the list keeping its rows while a
    // panel lies over it.
    panel->CloseWithoutParam();
    engine().RunFor(1.0);
    // The gift button opens the gift panel.
    rows[0]->_sendBtn->Press();
    engine().RunFor(1.0);
    auto* gift = dynamic_cast<UIDonatePanle*>(manager_->GetWinInstance(WinID::UIDonatePanel));
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->tradeInfo());
    EXPECT_EQ(gift->tradeInfo()->tradeType, FriendTradeType::SendFriend);
    EXPECT_EQ(gift->tradeInfo()->friendData->Uid(), 1001);
}

// With the one kind given, Dmitri, invited only, and Chiara, of the union only, stay out. Nobody
// has traded, so stars alone decide: Bruno's 150 before Ada's 120.
TEST_F(TradeFriendListTest, GuardCardRowsOnlyGive) {
    sources_[TradeSource::GuardCard]->kinds = {FriendType::FBandTencent};
    UITradeFriendList* window = ShowList(TradeSource::GuardCard);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(hub_->_extraInt, 305);
    EXPECT_FALSE(Shown(window->_shareBtn.get()));
    const auto rows = Rows(window);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"Bruno", "Ada"}));
    for (TradeFriendItem* row : rows) {
        EXPECT_FALSE(Shown(row->_tradeBtn.get()));
        EXPECT_EQ(row->_nameLenght, TradeFriendItem::GuardCardNameLimit);
    }
}

// The sources' kinds are left empty, so no friend qualifies although four are loaded. The notice
// is due in each case, while the invite button follows the entrance flag.
TEST_F(TradeFriendListTest, NobodyOfTheKindsShowsTheNoticeAndTheInviteEntrance) {
    struct Case {
        const char* name;
        TradeSource source;
        bool entrance;
        const char* notice;
        ShareType inviteType;
    };
    const std::vector<Case> cases = {
        {"puzzle", TradeSource::Puzzle, true, "nobody to trade pieces with", ShareType::InvitePuzzleExchange},
        {"order missions without the entrance", TradeSource::IndentMission, false, "nobody to trade fruits with",
         ShareType::InviteIndentMissionExchange},
        {"guard cards", TradeSource::GuardCard, true, "nobody for guard cards", ShareType::InviteGuardCardSend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves all the cases: the flag is set before the window opens, and the
        // earlier case's invites are cleared so that the final comparison sees this case's alone.
        invites_.entrance = c.entrance;
        invites_.opened.clear();
        UITradeFriendList* window = ShowList(c.source);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Shown(window->_noFriendGo.get()));
        EXPECT_EQ(window->_noFriendText->text(), c.notice);
        EXPECT_FALSE(Shown(window->_shareBtn.get()));
        EXPECT_FALSE(Shown(window->_friendsListWrapper.get()));
        EXPECT_EQ(Shown(window->_inviteBtn.get()), c.entrance);
        // Without an entrance there is no button whose press would close the list, so the case
        // closes it itself; the next case must start from a closed window.
        if (!c.entrance) {
            window->CloseWithoutParam();
            engine().RunFor(1.0);
            continue;
        }
        // Inviting closes the list first.
        window->_inviteBtn->Press();
        engine().RunFor(1.0);
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UITradeFriendList));
        EXPECT_EQ(invites_.opened, std::vector<ShareType>{c.inviteType});
    }
}

// Every button of the list and of its rows reads its caption from the shipped pack, with
// friends to trade with and without: the screen check names none of them.
TEST_F(TradeFriendListTest, EachButtonReadsItsCaption) {
    // Copies just the five captions looked at here over the set-up's texts. Should the pack lack
    // one of them, its button shows something else and the comparison below fails.
    for (const auto& [key, text] : game::test::ServedEnglishTexts())
        for (const char* wanted : {"Trade.SendPanel.SendBtn", "UI.TradePanel.Title", "UI.TradeFriendList.ShareBtn",
                                   "JoinFbGroup.Join", "UI.MyFriends.InviteBtn"})
            if (key == wanted) LanguageController::Instance()->LanguageDict()[key] = text;
    auto caption = [](const engine::ui::Button* button) {
        const engine::Transform* label = button ? button->transform().Find("Text") : nullptr;
        return label ? label->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("(no caption)");
    };
    // Keeps only the faults whose wording contains "button", so other faults of the window do not
    // fail this test; the filter depends on that word staying in the checker's messages.
    auto buttonFaults = [](const UITradeFriendList& window) {
        std::vector<std::string> out;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window.gameObject(), {}))
            if (fault.what.find("button") != std::string::npos) out.push_back(fault.path + " " + fault.what);
        return out;
    };
    sources_[TradeSource::Puzzle]->kinds = {FriendType::FBandTencent, FriendType::SocialInvite};
    UITradeFriendList* window = ShowList(TradeSource::Puzzle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(caption(window->_shareBtn.get()), "Share");
    EXPECT_EQ(caption(window->_joinGroupBtn.get()), "Join the group");
    const auto rows = Rows(window);
    // With no rows the loop below would pass without having looked at a single caption.
    ASSERT_FALSE(rows.empty());
    for (TradeFriendItem* row : rows) {
        EXPECT_EQ(caption(row->_sendBtn.get()), "Send");
        EXPECT_EQ(caption(row->_tradeBtn.get()), "Exchange");
    }
    EXPECT_EQ(buttonFaults(*window), std::vector<std::string>{});
    window->CloseWithoutParam();
    engine().RunFor(1.0);
    invites_.entrance = true;
    // An empty set of kinds leaves nobody to trade with, which together with the entrance set
    // above brings up the invite button that the first list did not need.
    sources_[TradeSource::IndentMission]->kinds = {};
    window = ShowList(TradeSource::IndentMission);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Shown(window->_inviteBtn.get()));
    EXPECT_EQ(caption(window->_inviteBtn.get()), "Invite friends");
    EXPECT_EQ(buttonFaults(*window), std::vector<std::string>{});
}

// Opens the window directly, past the hub, with an int where the list expects its own parameter.
// It must close itself; the second after Finish gives it the time to do so.
TEST_F(TradeFriendListTest, AWrongParameterClosesTheList) {
    auto handle = Open(WinID::UITradeFriendList, {}, std::any(7));
    Finish(handle);
    engine().RunFor(1.0);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UITradeFriendList));
}

}  // namespace
}  // namespace game::test
