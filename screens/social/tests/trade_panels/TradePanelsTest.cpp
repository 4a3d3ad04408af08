// The trade and gift panels and their prop choosers against the devserver on the
// virtual clock: the content by trade type, the choosers' picks and what they grey, the
// refused presses with their tips, and the requests the allowed presses post.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/tests/GameNetFixture.h"
#include "core/JsonUtils.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "screens/social/PropChooseComponet.h"
#include "screens/social/TradePrefabs.h"
#include "screens/social/UIDonatePanle.h"
#include "screens/social/UITradePanel.h"
#include "screens/social/UITradePropChoose.h"
#include "screens/social/tests/WindowCopy.h"
#include "state/Global.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/LostReplies.h"
#include "tools/devserver/PushServer.h"
#include "ui/UISmallWin.h"
#include "ui/tests/PrefabWindowTest.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {
namespace {

// A feature's counts as a table; the hub's hand-ons are not looked at here.
class CountingSource : public ITradeSourceHandler {
public:
    std::map<UserId, std::int32_t>& TradeCountDict() override { return counts; }
    // This number comes back in the panels' bottom line, as in "valid 36 h for a piece".
    std::int32_t ValidHour() override { return 36; }
    // Asks count first because operator[] would add a missing key. A sub key not in the table
    // counts as 0, here and for the received copies.
    std::int32_t OwnedCount(std::int32_t subKey) override { return owned.count(subKey) ? owned[subKey] : 0; }
    std::int32_t ReceivedCount(std::int32_t subKey) override { return received.count(subKey) ? received[subKey] : 0; }
    bool IsDataBack() override { return true; }
    std::int32_t PropKindCount() override { return kinds; }

    std::map<UserId, std::int32_t> counts;
    std::map<std::int32_t, std::int32_t> owned, received;
    // The number of mine pieces on offer, numbered from 0: the default 4 gives sub keys 0 to 3.
    // The puzzle's chooser shows nine pieces with the same default, so it does not go by this
    // field.
    std::int32_t kinds = 4;
};

// A source whose read-back after a lost reply is counted and takes a frame, as a read
// from the server does; with `ownGift`, it posts its sends itself ("pic/send/"), as the
// puzzle does.
class ReadingSource final : public CountingSource {
public:
    bool SendsOwnGift() override { return ownGift; }
    // Posts one piece and answers the callback once the operation ends, with success, the code and
    // 0. The two unnamed strings are ignored.
    engine::Routine SendGift(UserId fuid, std::int32_t subKey, std::string, GiftCallback callback, std::string) override {
        auto form = std::make_shared<WWWForm>();
        form->AddField("puid", std::to_string(fuid));
        form->AddField("id", std::to_string(subKey));
        form->AddField("num", "1");
        auto operation = HTTP::Submit(URLs::SendPuzzle, form, false);
        co_await HTTP::YieldReturnOperation(operation, true);
        const std::shared_ptr<Json>& reply = operation->GetJsonData();
        // A reply that gave no JSON, as a lost one does, is turned into the unknown-error code, so
        // the callback hears of a failure and never of a ret of 0.
        const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
        if (callback) callback(ret == 0, ret, 0);
    }
    engine::Routine ReadBack() override {
        // Counted before the first suspension, so a read that has begun already shows in the
        // number even while it waits for its frame.
        ++readBacks;
        co_await engine::NextFrame{};
    }

    bool ownGift = false;
    int readBacks = 0;
};

// Opens copies of the panel prefabs directly, without the window manager, against a devserver that
// records the calls. A test sets what the player owns and has received in a CountingSource,
// presses buttons, and compares the tips shown and the requests posted.
class TradePanelsTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        player_.Hold(user_);
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        RegisterTradePrefabs();
        managers_ = engine::GameObject::Create("Managers");
        friends_ = managers_->AddComponent<FriendMgr>();
        hub_ = managers_->AddComponent<TradeSystemMgr>();
        // Takes the hub's banners and drops them, so none is put on the screen during these tests.
        hub_->SetBannerSink([](const TradeSystemMgr::Banner&) {});
        for (TradeSource s : {TradeSource::Puzzle, TradeSource::IndentMission, TradeSource::Minecraft}) {
            sources_[s] = std::make_shared<CountingSource>();
            TradeSystemMgr::RegisterSource(s, sources_[s], this);
        }
        // Loads the friends from the devserver, since the panels need real FriendData for uids
        // 1001 and 1004. Frames are run until the request ends; the bound of 600 keeps a reply
        // that never comes from hanging the run.
        friends_->StartRoutine(friends_->RequestFriendBaseData(0));
        for (int i = 0; i < 600 && friends_->IsRequestingFriendList(); ++i) engine().RunFrame();
        // Each sentence takes the feature's prop name for {0}: "pick two {0}s" reads "pick two
        // pieces" for the puzzle, and "no {0} left" reads "no fruit left" for the order missions.
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"Common.Puzzle", "piece"},
                 {"Common.MinecraftPiece", "mine piece"},
                 {"Common.IndentMissionProp", "fruit"},
                 {"UI.TradePanel.Title", "Trade"},
                 {"UI.TradePanel.Title.SelfTrade", "Your offer"},
                 {"UI.TradePanel.Title.FriendTrade", "Their offer"},
                 {"AngryBirdTrade.CancelTradeBtn", "Withdraw"},
                 {"AngryBirdTrade.RefuseTradeBtn", "Refuse"},
                 {"AngryBirdTrade.AgreeTradeBtn", "Accept"},
                 {"UI.TradePanel.RequestBtn", "Ask"},
                 {"Trade.SendPanel.SendBtn", "Give"},
                 {"Trade.ExchangePanel.Description", "valid {0} h for a {1}"},
                 {"Trade.ExchangePanel.NoChooseTips", "pick two {0}s"},
                 {"Trade.ExchangePanel.ChooseSelfPropTips", "your {0}"},
                 {"Trade.ExchangePanel.ChooseFriendPropTips", "their {0}"},
                 {"Trade.SendPanel.Title", "Give a {0}"},
                 {"Trade.SendPanel.ChoosePropTips", "pick a {0}"},
                 {"Trade.SendPanel.NoChooseTips", "pick a {0} first"},
                 {"Trade.ChooseItem.PropNotEnough", "no {0} left"},
                 {"Trade.ChooseItem.PropFromFriend", "that {0} was a gift"},
                 {"TradePanel.LeftPropNum", "left {0}"}}) {
            LanguageController::Instance()->LanguageDict()[key] = text;
            texts_[key] = text;
        }
    }
    void TearDown() override {
        // Undoes SetUp from the end backwards: windows and managers first, then the texts, then
        // the held player, and the base fixture last, because the player was held on top of what
        // the base had set up.
        DestroyWindowsAndManagers(windows_, managers_);
        LanguageController::Instance()->LanguageDict().clear();
        player_.Restore();
        GameNetTest::TearDown();
    }
    // The copy is put in windows_, which TearDown destroys. A test that loops over cases therefore
    // has its earlier panels still alive beside the newest one and must use the reference returned
    // here.
    template <class W>
    W& Open(const char* assetPath, std::any param) {
        return OpenActiveCopy<W>(windows_, assetPath, {}, std::move(param));
    }
    UITradePanel& OpenTrade(TradeSource source, FriendTradeType type, int selfProp = 0, int friendProp = 0) {
        // The hub's current source is set before the panel opens, because the panels take their
        // feature from it as well as from the TradeInfo. The friend is always 1001 and the message
        // id 41, which an answer to the request must carry back as "msgID".
        hub_->tradeSource = source;
        return Open<UITradePanel>(UITradePanel::AssetPath,
                                  std::any(TradeInfo(selfProp, friends_->GetFriendByUid(1001), type, friendProp, source, 41)));
    }
    // Opens the slot's chooser and taps the cell of the sub key.
    void Pick(PropChooseComponet& slot, int subKey) {
        slot._showChoosePanelBtn->Press();
        for (TradePropChooseItem* cell : slot._tradePropChoosePanel->Cells())
            if (cell->prop()->propSubKey == subKey) {
                // Leaves the loop right after the tap: an accepted pick hides the chooser, and its
                // cells should not be walked any further.
                cell->_cellBtn->Press();
                return;
            }
        // A cell that is not there is reported here, since otherwise a test that expects a refused
        // pick would pass without having tapped anything.
        ADD_FAILURE() << "no cell " << subKey;
    }
    // The colourful cells of the slot's chooser, by sub key (the chooser left open).
    std::vector<int> Colourful(PropChooseComponet& slot) {
        slot._showChoosePanelBtn->Press();
        std::vector<int> out;
        for (TradePropChooseItem* cell : slot._tradePropChoosePanel->Cells())
            if (cell->IsColourful()) out.push_back(cell->prop()->propSubKey);
        return out;
    }
    // Takes paths that contain "change", such as "pic/change/", and those that begin with
    // "tradeSystem/"; the friend request of SetUp and the puzzle's "pic/send/" stay out. The
    // record is not cleared between presses, so the list grows through a test.
    std::vector<devserver::GameCall> TradeCalls() const {
        std::vector<devserver::GameCall> out;
        for (const auto& call : api_->Calls())
            if (call.path.find("change") != std::string::npos || call.path.rfind("tradeSystem/", 0) == 0)
                out.push_back(call);
        return out;
    }
    // Two seconds on the virtual clock, time for a posted request to be sent and answered before
    // the calls are read.
    void Settle() { engine().RunFor(2.0); }
    // The panel's large button sends one request, to `path` with the fields given.
    template <class Panel>
    void ExpectOneCallOnPress(Panel& panel, const char* path,
                              const std::vector<std::pair<const char*, const char*>>& fields) {
        // Compares with the whole record and not with a count taken beforehand, so it fits only
        // the first trade request of a test. The size is asserted before calls[0] is read.
        panel.smallWin()->largeBtn->Press();
        Settle();
        const auto calls = TradeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].path, path);
        for (const auto& [name, value] : fields) EXPECT_EQ(calls[0].Field(name), value) << name;
    }
    // Follows the parents too: a button that is switched on inside a hidden group counts as not
    // shown.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    HeldPlayer player_;
    engine::Ref<engine::GameObject> managers_;
    std::vector<engine::Ref<engine::GameObject>> windows_;
    FriendMgr* friends_ = nullptr;
    TradeSystemMgr* hub_ = nullptr;
    std::map<TradeSource, std::shared_ptr<CountingSource>> sources_;
};

TEST_F(TradePanelsTest, ThePanelsContentByTradeType) {
    struct Case {
        FriendTradeType type;
        const char* title;
        const char* left;
        const char* right;
        bool large, leftShown, rightShown, choosable;
    };
    const std::vector<Case> cases = {
        {FriendTradeType::TradeStart, "Trade", "", "", true, false, false, true},
        {FriendTradeType::TradeSend, "Your offer", "Withdraw", "", false, true, false, false},
        {FriendTradeType::TradeRecv, "Their offer", "Refuse", "Accept", false, true, true, false},
    };
    // Piece 3 is the player's side in each case and is owned twice, which is where the "left 2" of
    // the received request comes from.
    sources_[TradeSource::Puzzle]->owned = {{3, 2}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Props 3 and 5 are handed over in each case, also for a new exchange, which must ignore
        // them and start with both slots empty.
        UITradePanel& panel = OpenTrade(TradeSource::Puzzle, c.type, 3, 5);
        UISmallWin& frame = *panel.smallWin();
        EXPECT_EQ(frame.titleText->text(), c.title);
        // An empty caption in the table means that the button is hidden, so its text is not
        // compared; whether it shows is checked below in each case.
        if (*c.left) {
            EXPECT_EQ(frame.leftBtnText->text(), c.left);
        }
        if (*c.right) {
            EXPECT_EQ(frame.rightBtnText->text(), c.right);
        }
        EXPECT_EQ(Shown(frame.largeBtn.get()), c.large);
        EXPECT_EQ(Shown(frame.leftBtn.get()), c.leftShown);
        EXPECT_EQ(Shown(frame.rightBtn.get()), c.rightShown);
        EXPECT_EQ(panel._bottomDesText->text(), "valid 36 h for a piece");
        for (PropChooseComponet* slot : {panel._selfChoose.get(), panel._friendChoose.get()}) {
            EXPECT_EQ(slot->_showChoosePanelBtn->interactable(), c.choosable);
            // -1 stands for nothing chosen. A new exchange expects it in both slots; a sent or
            // received one expects 3 on the player's side and 5 on the friend's.
            EXPECT_EQ(slot->choosePropId, c.choosable ? -1 : (slot == panel._selfChoose.get() ? 3 : 5));
            EXPECT_EQ(slot->_choosePropTipGo->activeSelf(), c.choosable);
            EXPECT_EQ(slot->_questionGo->activeSelf(), c.choosable);
        }
        EXPECT_EQ(panel._selfChoose->_choosePropTipText->text(), "your piece");
        EXPECT_EQ(panel._friendChoose->_choosePropTipText->text(), "their piece");
        EXPECT_EQ(panel._selfChoose->_selfLeftPropNumText->text(),
                  c.type == FriendTradeType::TradeRecv ? "left 2" : "");
    }
    // The order missions say how long an exchange waits.
    EXPECT_EQ(OpenTrade(TradeSource::IndentMission, FriendTradeType::TradeStart)._bottomDesText->text(),
              "valid 36 h for a fruit");
}

// A prop slot reads as a player sees it: an empty slot's button shows its question mark,
// a fixed one its prop; the copies-left line shows only where it says something (the
// player's side of a received request); the screen check names no slot as unreadable
// (the panels' layout is not this fixture's: where controls lie is the census's).
TEST_F(TradePanelsTest, EachPropSlotReadsAsAPlayerSeesIt) {
    sources_[TradeSource::Puzzle]->owned = {{3, 2}, {5, 1}};
    // Keeps faults found under a path containing "Prop/" and drops those about controls lying on
    // one point. Both are matched as text, so renaming the slots' objects or rewording the checker
    // would empty this list unnoticed.
    auto slotFaults = [](const engine::GameObject& win) {
        std::vector<std::string> out;
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win, {}))
            if (fault.path.find("Prop/") != std::string::npos && fault.what.find("lies on one point") == std::string::npos)
                out.push_back(fault.path + " " + fault.what);
        return out;
    };
    struct Case {
        FriendTradeType type;
        bool question;
        const char* left;
    };
    for (const Case& c : std::vector<Case>{{FriendTradeType::TradeStart, true, ""},
                                           {FriendTradeType::TradeSend, false, ""},
                                           {FriendTradeType::TradeRecv, false, "left 2"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        UITradePanel& panel = OpenTrade(TradeSource::Puzzle, c.type, 3, 5);
        engine().RunFrames(2);
        for (PropChooseComponet* slot : {panel._selfChoose.get(), panel._friendChoose.get()}) {
            const engine::Transform& face = slot->_showChoosePanelBtn->transform();
            // Asserted because the lines below follow this pointer without asking again.
            ASSERT_NE(face.Find("Question"), nullptr) << "the question mark is the button's face";
            EXPECT_EQ(face.Find("Question")->gameObject().activeInHierarchy(), c.question);
            EXPECT_EQ(face.Find("Question")->gameObject().GetComponent<engine::ui::Text>()->text(), "?");
            EXPECT_EQ(face.Find("Icon")->gameObject().activeInHierarchy(), !c.question);
        }
        // Tests the first character of the expected text: "" gives false and "left 2" gives true,
        // so the line is hidden when it has nothing to say and not merely blank.
        EXPECT_EQ(Shown(panel._selfChoose->_selfLeftPropNumText.get()), *c.left != 0);
        EXPECT_EQ(panel._selfChoose->_selfLeftPropNumText->text(), c.left);
        EXPECT_FALSE(Shown(panel._friendChoose->_selfLeftPropNumText.get()));
        if (c.question) {
            EXPECT_EQ(slotFaults(panel.gameObject()), std::vector<std::string>{});
        }
    }
    // The TradeInfo of a gift names no source here, so the hub's current one is what tells the
    // panel that it gives a puzzle piece.
    hub_->tradeSource = TradeSource::Puzzle;
    auto& gift = Open<UIDonatePanle>(
        UIDonatePanle::AssetPath,
        std::any(TradeInfo(0, friends_->GetFriendByUid(1001), FriendTradeType::SendFriend, 0, TradeSource::None, 0)));
    engine().RunFrames(2);
    EXPECT_FALSE(Shown(gift._sendChoose->_selfLeftPropNumText.get()));
    EXPECT_EQ(slotFaults(gift.gameObject()), std::vector<std::string>{});
}

TEST_F(TradePanelsTest, EachShownButtonReadsItsCaption) {
    UITradePanel& trade = OpenTrade(TradeSource::Puzzle, FriendTradeType::TradeStart);
    EXPECT_EQ(trade.smallWin()->largeBtnText->text(), "Ask") << "the request, the asset's own caption";
    UITradePanel& offer = OpenTrade(TradeSource::Puzzle, FriendTradeType::TradeRecv, 3, 5);
    EXPECT_EQ(offer.smallWin()->leftBtnText->text(), "Refuse");
    EXPECT_EQ(offer.smallWin()->rightBtnText->text(), "Accept");
    // The hub must be set by hand for a gift, as OpenTrade does it only for the trade panel.
    hub_->tradeSource = TradeSource::Puzzle;
    auto& gift = Open<UIDonatePanle>(
        UIDonatePanle::AssetPath,
        std::any(TradeInfo(0, friends_->GetFriendByUid(1001), FriendTradeType::SendFriend, 0, TradeSource::None, 0)));
    EXPECT_EQ(gift.smallWin()->largeBtnText->text(), "Give");
}

TEST_F(TradePanelsTest, APickOnOneSideGreysItOnTheOtherAndTheRequestNeedsBoth) {
    auto& puzzle = *sources_[TradeSource::Puzzle];
    // What can be given is owned less received: piece 1 leaves 1, piece 4 leaves 3, and piece 6
    // leaves 2 - 2 = 0, since both copies were gifts. The rest are not owned.
    puzzle.owned = {{1, 1}, {4, 3}, {6, 2}};
    puzzle.received = {{6, 2}};
    UITradePanel& panel = OpenTrade(TradeSource::Puzzle, FriendTradeType::TradeStart);
    PropChooseComponet& self = *panel._selfChoose;
    PropChooseComponet& other = *panel._friendChoose;
    ASSERT_EQ(self.offeredProps().size(), 9u);

    // Nothing picked: the request tells so and sends nothing.
    panel.smallWin()->largeBtn->Press();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"pick two pieces"});

    // The two slots share one chooser: shown again for the other slot, it holds that
    // slot's cells only.
    self._showChoosePanelBtn->Press();
    other._showChoosePanelBtn->Press();
    EXPECT_EQ(other._tradePropChoosePanel->Cells().size(), 9u);
    EXPECT_EQ(other._tradePropChoosePanel->chooseSrc(), PropChooseSource::Friend);
    other._tradePropChoosePanel->Hide();

    // The friend side: every piece, without the gift mark.
    EXPECT_EQ(Colourful(other), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The friend's side says nothing of what the friend holds, so its cells carry neither a count
    // nor a gift mark, not even piece 6, which is marked on the player's side.
    for (TradePropChooseItem* cell : other._tradePropChoosePanel->Cells()) {
        EXPECT_FALSE(cell->_friendMark->activeSelf());
        EXPECT_FALSE(cell->_countText->gameObject().activeSelf());
    }
    EXPECT_EQ(other._tradePropChoosePanel->_titleText->text(), "their piece");
    other._tradePropChoosePanel->Hide();
    Pick(other, 4);
    EXPECT_EQ(other.choosePropId, 4);
    EXPECT_FALSE(other._tradePropChoosePanel->gameObject().activeSelf()) << "a pick hides the chooser";
    EXPECT_EQ(other._choosePropIdText->text(), "4");
    EXPECT_FALSE(other._choosePropTipGo->activeSelf());
    // A pick is passed to the opposite slot at once; this is the value that greys piece 4 on the
    // player's side below.
    EXPECT_EQ(self.otherPropId(), 4);

    // The player's side: owned, not all from friends, and not the friend side's pick.
    EXPECT_EQ(Colourful(self), (std::vector<int>{1}));
    // Of the owned pieces, 4 is greyed for being the friend side's pick and 6 for being all gifts,
    // which leaves 1. Only 6 carries the mark, so a player can tell the two reasons apart.
    std::map<int, bool> marks;
    for (TradePropChooseItem* cell : self._tradePropChoosePanel->Cells()) marks[cell->prop()->propSubKey] = cell->_friendMark->activeSelf();
    EXPECT_TRUE(marks[6]);
    EXPECT_FALSE(marks[4]);
    self._tradePropChoosePanel->Hide();
    struct Tap {
        int subKey;
        std::vector<std::string> tips;
        int picked;
    };
    // One tap for each outcome: 2 is not owned, 6 is owned only as gifts, and 4 is taken by the
    // other side and refused without a tip. Piece 1 comes last because its pick succeeds and
    // changes the slot, while the others must leave it at -1.
    for (const Tap& t : std::vector<Tap>{{2, {"no piece left"}, -1},
                                         {6, {"that piece was a gift"}, -1},
                                         {4, {}, -1},
                                         {1, {}, 1}}) {
        SCOPED_TRACE(t.subKey);
        tips_.clear();
        Pick(self, t.subKey);
        EXPECT_EQ(tips_.messages(), t.tips);
        EXPECT_EQ(self.choosePropId, t.picked);
        // A refused tap leaves the chooser open and an accepted one has already hidden it, so it
        // is hidden only if it still shows.
        if (self._tradePropChoosePanel->gameObject().activeSelf()) self._tradePropChoosePanel->Hide();
    }
    EXPECT_EQ(other.otherPropId(), 1);
    // Nothing may have been sent by the picks or by the early press. The check that follows also
    // needs an empty record, as it expects exactly one call in all.
    EXPECT_TRUE(TradeCalls().empty());

    // "id" is the piece the player gives, 1, and "expId" the one asked of the friend, 4; exchanged
    // fields would fail here because the two picks differ.
    ExpectOneCallOnPress(panel, "pic/change/", {{"fuid", "1001"}, {"id", "1"}, {"expId", "4"}});
}

TEST_F(TradePanelsTest, AcceptingNeedsAnOwnCopyOfTheAskedProp) {
    auto& fruit = *sources_[TradeSource::IndentMission];
    struct Case {
        const char* name;
        std::map<std::int32_t, std::int32_t> owned, received;
        const char* left;
        bool sends;
    };
    // The number shown is owned less received, so one copy that was a gift reads 1 - 1 = 0. Red
    // covers both 0 and 1: the last own copy is still sent, but with a warning, and the plain
    // colour starts at 2.
    const std::vector<Case> cases = {
        {"none owned", {}, {}, "<color=#FF0000>left 0</color>", false},
        {"only gifts", {{2, 1}}, {{2, 1}}, "<color=#FF0000>left 0</color>", false},
        {"one own copy", {{2, 1}}, {}, "<color=#FF0000>left 1</color>", true},
        {"two own copies", {{2, 2}}, {}, "left 2", true},
    };
    // Counts the requests due so far, because the record runs on over the cases: it stays 0 for
    // the first two and then goes to 1 and 2.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fruit.owned = c.owned;
        fruit.received = c.received;
        tips_.clear();
        // Prop 2 is the one the friend asks for and the one the table counts; prop 3 is what the
        // player would get, and not owning it must not matter.
        UITradePanel& panel = OpenTrade(TradeSource::IndentMission, FriendTradeType::TradeRecv, 2, 3);
        EXPECT_EQ(panel._selfChoose->_selfLeftPropNumText->text(), c.left);
        panel.smallWin()->rightBtn->Press();
        Settle();
        if (c.sends) ++sent;
        const auto calls = TradeCalls();
        ASSERT_EQ(calls.size(), sent);
        if (!c.sends) {
            EXPECT_EQ(tips_.messages(), std::vector<std::string>{"no fruit left"});
            continue;
        }
        // Looks at the newest call. "state" 0 is acceptance, against 1 for refusing and 2 for
        // withdrawing below, and "msgID" is the 41 that OpenTrade put in the TradeInfo.
        EXPECT_EQ(calls.back().path, "tradeSystem/operate");
        EXPECT_EQ(calls.back().Field("state"), "0");
        EXPECT_EQ(calls.back().Field("type"), "1");
        EXPECT_EQ(calls.back().Field("msgID"), "41");
    }
    // Refusing needs nothing; the player's own request is withdrawn ("state" 2).
    for (auto [type, state] : {std::pair{FriendTradeType::TradeRecv, "1"}, std::pair{FriendTradeType::TradeSend, "2"}}) {
        // The left button is pressed in both rounds; the type of the trade alone decides whether
        // it refuses or withdraws.
        OpenTrade(TradeSource::IndentMission, type, 2, 3).smallWin()->leftBtn->Press();
        Settle();
        EXPECT_EQ(TradeCalls().back().Field("state"), state);
    }
}

TEST_F(TradePanelsTest, TheGiftPanelSendsTheZeroBasedMinePiece) {
    auto& mine = *sources_[TradeSource::Minecraft];
    // Three kinds give the sub keys 0, 1 and 2. Less the gifts, the player has 1 of piece 0, 2 - 2
    // = 0 of piece 1 and 0 of piece 2.
    mine.kinds = 3;
    mine.owned = {{0, 1}, {1, 2}, {2, 0}};
    mine.received = {{1, 2}};
    hub_->tradeSource = TradeSource::Minecraft;
    auto& panel = Open<UIDonatePanle>(
        UIDonatePanle::AssetPath,
        std::any(TradeInfo(0, friends_->GetFriendByUid(1004), FriendTradeType::SendFriend, 0, TradeSource::None, 0)));
    EXPECT_EQ(panel.smallWin()->titleText->text(), "Give a mine piece");
    PropChooseComponet& slot = *panel._sendChoose;
    EXPECT_EQ(slot._choosePropTipText->text(), "pick a mine piece");
    panel.smallWin()->largeBtn->Press();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"pick a mine piece first"});
    // Pieces 0 to 2 shown as 1 to 3; only piece 0 is the player's own to give.
    EXPECT_EQ(Colourful(slot), (std::vector<int>{0}));
    std::vector<std::string> shown;
    for (TradePropChooseItem* cell : slot._tradePropChoosePanel->Cells()) shown.push_back(cell->_numText->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3"}));
    slot._tradePropChoosePanel->Hide();
    // The tip of the press without a pick is still recorded and would otherwise stand before the
    // one expected next.
    tips_.clear();
    Pick(slot, 1);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"that mine piece was a gift"});
    Pick(slot, 0);
    EXPECT_EQ(slot._choosePropIdText->text(), "1");
    // The slot shows "1" but the request must carry the sub key 0; sending the number on the
    // screen would give away the neighbouring piece.
    ExpectOneCallOnPress(panel, "tradeSystem/send", {{"modName", "minePiece"}, {"param", "0"}, {"fuid", "1004"}});
}

TEST_F(TradePanelsTest, AFixedPropTheSourceDoesNotOfferLeavesTheSlotAsItWas) {
    // With the default of four kinds the offered sub keys are 0 to 3, so 7 has no cell and the
    // slot stays at -1. The friend's piece 1 is offered and reads "2", one more than its sub key.
    sources_[TradeSource::Minecraft]->owned = {{7, 2}};
    UITradePanel& panel = OpenTrade(TradeSource::Minecraft, FriendTradeType::TradeRecv, 7, 1);
    EXPECT_EQ(panel._selfChoose->choosePropId, -1);
    EXPECT_TRUE(panel._selfChoose->_questionGo->activeSelf());
    EXPECT_EQ(panel._selfChoose->_selfLeftPropNumText->text(), "left 2") << "counted for the id given";
    EXPECT_EQ(panel._friendChoose->choosePropId, 1);
    EXPECT_EQ(panel._friendChoose->_choosePropIdText->text(), "2");
}

// A send whose reply is lost may have gone: the panel closes rather than offer the same
// send again, and the request layer's tip is the one shown. A send the server refused is
// known not to have gone, so the panel stays for another pick.
TEST_F(TradePanelsTest, TheGiftPanelClosesAfterASendWhoseReplyIsLost) {
    std::map<TradeSource, std::shared_ptr<ReadingSource>> sources;
    for (TradeSource source : {TradeSource::Puzzle, TradeSource::Minecraft}) {
        sources[source] = std::make_shared<ReadingSource>();
        // Three copies of each of 0 to 4 and no gifts, so both numberings find something to give:
        // the puzzle counts its pieces from 1 and the mine from 0.
        sources[source]->owned = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
        TradeSystemMgr::RegisterSource(source, sources[source], this);
    }
    // The puzzle reads its own sends back; the hub reads back the gifts it posts.
    ReadingSource* puzzle = sources[TradeSource::Puzzle].get();
    puzzle->ownGift = true;
    // The puzzle posts to its own address, so its read-back has to be registered for that address
    // here. The mine piece goes out through the hub, which calls the source's ReadBack itself.
    ReadBacks::Register({URLs::SendPuzzle}, this, [puzzle] { return puzzle->ReadBack(); });
    struct Case {
        const char* name;
        TradeSource source;
        const char* path;
        std::optional<devserver::LostReply> lost;  // none: refused with a code
        bool closes;
    };
    const std::vector<Case> cases = {
        {"a puzzle piece, its reply held", TradeSource::Puzzle, "pic/send/", devserver::LostReply::HeldPastTimeout, true},
        {"a puzzle piece, its reply garbage", TradeSource::Puzzle, "pic/send/", devserver::LostReply::Garbage, true},
        {"a mine piece, its reply cut", TradeSource::Minecraft, "tradeSystem/send", devserver::LostReply::CutMidBody,
         true},
        {"a mine piece refused", TradeSource::Minecraft, "tradeSystem/send", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub_->tradeSource = c.source;
        // Held as a Ref and not as a plain reference, because the panel may be destroyed when it
        // closes and the test must still be able to ask whether it is there.
        engine::Ref<UIDonatePanle> panel(&Open<UIDonatePanle>(
            UIDonatePanle::AssetPath,
            std::any(TradeInfo(0, friends_->GetFriendByUid(1004), FriendTradeType::SendFriend, 0, TradeSource::None, 0))));
        PropChooseComponet& slot = *panel->_sendChoose;
        // Asks the chooser which pieces can be given instead of naming one, since the two features
        // number them differently. The chooser is hidden again so that Pick opens it afresh.
        const std::vector<int> giveable = Colourful(slot);
        slot._tradePropChoosePanel->Hide();
        ASSERT_FALSE(giveable.empty());
        Pick(slot, giveable.front());
        // Arms the server for the next send only after the pick: either its reply gets lost in the
        // given way, or the path answers with the code 7, a refusal that does arrive.
        if (c.lost)
            devserver::LoseNextReply(*api_, c.path, *c.lost);
        else
            ASSERT_EQ(PostDev("/dev/trade/ret", nlohmann::json{{"path", c.path}, {"ret", 7}}.dump()), 200);
        // Two cases share each path and each source, and neither the calls nor the read-backs are
        // reset between them, so both are compared with their values just before the press.
        const std::size_t before = api_->Calls(c.path).size();
        const int readBacks = sources[c.source]->readBacks;
        tips_.clear();
        panel->smallWin()->largeBtn->Press();
        // A held reply outlasts the request's time limit, so that case waits the server's holding
        // time and 5 seconds more; the others are settled within 5. Without a lost reply the
        // comparison is simply false.
        engine().RunFor(c.lost == devserver::LostReply::HeldPastTimeout ? devserver::kHeldSeconds + 5 : 5);
        // Exactly one more call: a lost reply must not lead to the send being posted again, as the
        // first may already have given the piece away.
        EXPECT_EQ(api_->Calls(c.path).size(), before + 1);
        // Closed means either that the object is gone or that it is still there but no longer
        // open.
        EXPECT_EQ(!panel || !panel->IsOpened(), c.closes);
        // A lost reply leaves the outcome unknown, so the source is read back once; a refusal is a
        // known outcome and needs no read.
        EXPECT_EQ(sources[c.source]->readBacks, readBacks + (c.lost ? 1 : 0));
        if (c.lost) {
            EXPECT_TRUE(OneReadableTip(tips_.messages()));
        }
        api_->SetDeduplication(true);
    }
}

}  // namespace
}  // namespace game::test
