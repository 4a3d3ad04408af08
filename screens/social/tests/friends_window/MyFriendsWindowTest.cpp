// The friends window built from its packed asset on the virtual clock against the
// devserver: its two tabs and their rows, the send and claim buttons with the fly text,
// send-and-claim-all, the heads' way to the profile, the island visit and the chat, the
// back key and the start-up popup's rule.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/ShownText.h"
#include "assets/UIClickAudio.h"
#include "assets/tests/PlayedSounds.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PrefsKeys.h"
#include "core/TextParser.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/social/FriendSrcIcon.h"
#include "features/social/friends/FriendSpinPanelBase.h"
#include "features/social/friends/FriendsAutoPop.h"
#include "screens/social/tests/friends_window/MyFriendsFixture.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/CheckIslandInfo.h"
#include "ui/HeadClickUtils.h"
#include "ui/Popup.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/TestGuide.h"

namespace game::test {
namespace {

// Adds the popup curves and a ready set of friends to the window's stage. Most tests set up the
// friends, show the window, act on a row and then run the virtual clock until the request or the
// animation is over.
class MyFriendsWindowTest : public MyFriendsTest {
protected:
    // The window pops in as shipped (a straight scale curve), so taps find it at full size.
    void SetUp() override {
        // The curves are installed after the base has initialised the assets and before any test
        // shows the window.
        MyFriendsTest::SetUp();
        InstallPopupCurves();
    }
    void TearDown() override {
        MyFriendsTest::TearDown();
        // The curves are set on the shared asset facade, so they are taken off again to keep them
        // from reaching later tests.
        Global::Assets().SetCurvesForTests(nullptr);
    }
    // Three friends: 601 (platform, a spin to claim), 602 (platform, already sent to),
    // 603 (invited, nothing yet), and 604 only through the union.
    void ThreeFriends(int claimed = 1, int limit = 10) {
        // The arguments are the spins already claimed today and the daily limit, so the defaults
        // read as 1/10 in the window. The server's answers are put in place before LoadFriends,
        // which fetches them.
        ordered_json data = ordered_json::object();
        auto add = [&](UserId uid, const std::string& site, const std::string& src) {
            data[std::to_string(uid)] =
                ordered_json{{"uid", uid}, {"name", "f" + std::to_string(uid)}, {"siteuid", site}, {"frdSrc", src}};
        };
        add(601, "p601", "1");
        add(602, "p602", "1");
        add(603, "", "11");
        add(604, "", "101");
        // The handler copies the data, because it is called for later requests, after this
        // function has returned.
        api_->HandleForm(FriendMgr::FriendListPath, [data](const devserver::GameCall&) {
            return ordered_json{{"ret", 0}, {"data", data}};
        });
        // The second number is the gift state: 2 for a spin to claim, 1 for one already sent, 0
        // for neither. Friend 604 gets no entry.
        SetGiftList(claimed, limit, {{601, 2}, {602, 1}, {603, 0}});
        LoadFriends();
    }
    UIMyFriendsSpins& Spins() { return *UIMyFriends::Instance()->spins(); }
    // Searches the rows on show, so a friend scrolled out of view is not found. A miss is recorded
    // as a failure and gives null.
    UIMyFriend* RowOf(UserId uid) {
        for (UIMyFriend* row : Rows<UIMyFriend>(*Spins()._virtualList))
            if (row->uid() == uid) return row;
        ADD_FAILURE() << "no row of " << uid;
        return nullptr;
    }
};

// Opening with no tab named must settle on the free-spin tab, so the type reads back as that tab's
// and not as none.
TEST_F(MyFriendsWindowTest, ShowNoneOpensTheFreeSpinTabWithSortedFriendsThenInviteRows) {
    ThreeFriends();
    UIMyFriends* window = Show(UIMyFriends::ShowType::none);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Type(), UIMyFriends::ShowType::platfrom);
    EXPECT_EQ(window->tab->tabGroup()->SelectedIndex(), 0);
    EXPECT_FALSE(window->loading->activeSelf());
    EXPECT_TRUE(mgr_->panelOpened);
    EXPECT_EQ(PhysicalBtnBack::Names().front(), UIMyFriends::WindowName);
    // Platform and invited friends (not the union-only one), by weight, then three invites.
    FriendSpinPanelBase* panel = Spins().panel();
    ASSERT_NE(panel, nullptr);
    std::vector<UserId> order;
    for (const auto& record : panel->list()) order.push_back(record->Uid);
    EXPECT_EQ(order, (std::vector<UserId>{601, 602, 603}));
    // Three friends and three invite rows make six items. The friends take indexes 0 to 2, so
    // index 2 is the last friend row and index 3 the first invite row.
    EXPECT_EQ(Spins()._virtualList->ItemCount(), 6);
    EXPECT_EQ(panel->GetItemPrefabIndex(2), FriendSpinPanelBase::FriendRowTemplate);
    EXPECT_EQ(panel->GetItemPrefabIndex(3), FriendSpinPanelBase::InviteRowTemplate);
    EXPECT_EQ(Spins().claimSpinTop->text(), "1/10");
    EXPECT_TRUE(Spins()._spinNotice->activeSelf());
    // Each row's button shows its state.
    EXPECT_EQ(RowOf(601)->_imgSpin->sprite(), RowOf(601)->_spriteCanClaim);
    EXPECT_EQ(RowOf(602)->_imgSpin->sprite(), RowOf(602)->_spriteReceived);
    EXPECT_EQ(RowOf(603)->_imgSpin->sprite(), RowOf(603)->_spriteCanSend);
    // Two missing sprites would also compare equal, so this makes sure that the claim sprite
    // really came out of the bundle.
    EXPECT_NE(RowOf(601)->_spriteCanClaim, nullptr);
    // Platform and invited friends both carry the platform badge.
    EXPECT_TRUE(RowOf(601)->_src->gameObject().activeSelf());
}

// A friend away for long, as the row reads in the served English pack: how long ago, said
// once.
TEST_F(MyFriendsWindowTest, ARowSaysHowLongAgoTheFriendWasOnlineOnce) {
    // The texts are taken from the pack the devserver serves, not made up, because the wording of
    // two separate entries together is what is under test.
    std::ifstream in(std::filesystem::path(SCREENS_SOCIAL_FIXTURE_DIR) /
                     "../../../../content/devserver/i18n/English/Language-1d0005.txt");
    ASSERT_TRUE(in);
    std::stringstream pack;
    pack << in.rdbuf();
    std::map<std::string, std::string> served;
    TextParser::Parse(pack.str(), served);
    // Both entries are needed: the one for a count of days and the one for the last time online,
    // which together make up the row's line.
    for (const char* key : {"Common.lastOnline", "UI.msg.day"}) {
        ASSERT_TRUE(served.count(key)) << key;
        texts_[key] = served[key];
    }
    ordered_json data = ordered_json::object();
    // A last time of 0 lies decades back, far beyond the longest absence the row tells, so the
    // shown number must be the cap of 30.
    data["601"] = ordered_json{{"uid", 601}, {"name", "f601"}, {"siteuid", "p601"}, {"frdSrc", "1"}, {"lasttime", 0}};
    api_->HandleForm(FriendMgr::FriendListPath, [data](const devserver::GameCall&) {
        return ordered_json{{"ret", 0}, {"data", data}};
    });
    SetGiftList(0, 10, {{601, 0}});
    LoadFriends();
    ASSERT_NE(Show(UIMyFriends::ShowType::none), nullptr);
    UIMyFriend* row = RowOf(601);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->_online, nullptr);
    const std::string shown = row->_online->text();
    EXPECT_NE(shown.find("30"), std::string::npos) << shown << ": away 30 days at most";
    // Counts every place where the word occurs by searching on from one character after each hit.
    // If both text entries said it, the count would be 2.
    const auto ago = [&](std::string_view word) {
        int n = 0;
        for (std::size_t at = shown.find(word); at != std::string::npos; at = shown.find(word, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(ago("ago"), 1) << shown;
    // A brace left in the line would mean a placeholder such as {0} was shown without its value.
    EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
}

TEST_F(MyFriendsWindowTest, ShowChatListOpensThePrivateChatTabWithLastMessagesAndDots) {
    // The real tab names are copied into the language table before the window is built, so that
    // the labels can be compared with the served English. The search at position 0 is a test for
    // the prefix.
    for (const auto& [key, text] : game::test::ServedEnglishTexts())
        if (key.rfind("UI.MyFriends.Tab.", 0) == 0) LanguageController::Instance()->LanguageDict()[key] = text;
    ThreeFriends();
    Receive(601, "hello from 601");
    Receive(602, "and from 602");
    // Clearing 602's mark leaves 601 as the one unread chat, so the tab's dot must stay on while
    // just one of the two rows has its own.
    chat_->ClearPersonalChatNewTag(602);
    UIMyFriends* window = Show(UIMyFriends::ShowType::chatList);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tab->tabGroup()->SelectedIndex(), 1);
    UIMyFriendsPrivateList* chats = window->privateChatList();
    ASSERT_NE(chats, nullptr);
    EXPECT_FALSE(chats->noMsg->activeSelf());
    EXPECT_FALSE(window->loading->activeSelf());
    EXPECT_TRUE(window->tab->chatNotice->activeSelf());
    auto rows = Rows<UIMyChatRecord>(*chats->vlist);
    ASSERT_EQ(rows.size(), 2u);
    // The newest chat first.
    EXPECT_EQ(rows[0]->record()->Uid(), 602);
    EXPECT_EQ(rows[0]->_lastMsg->text(), "and from 602");
    EXPECT_FALSE(rows[0]->_notice->activeSelf());
    EXPECT_EQ(rows[1]->record()->Uid(), 601);
    EXPECT_TRUE(rows[1]->_notice->activeSelf());
    // Each tab reads its name and each row's press shows the row's picture: the screen
    // check names no button of the tabs or rows.
    for (const auto& [tab, text] : {std::pair{"SpinsTab", "Free spins"}, std::pair{"ChatTab", "Chats"}}) {
        engine::Transform* label = window->transform().Find(std::string("Container/Tab/TabGroup/") + tab + "/Button/Text");
        ASSERT_NE(label, nullptr) << tab;
        EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text(), text) << tab;
    }
    EXPECT_NE(rows[0]->_bg->gameObject().GetComponent<engine::ui::Image>()->overrideSprite(), nullptr);
    // The check reports faults of the whole window; those about buttons are kept when they lie in
    // the tab strip or on a row's background, and the rest are ignored.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        if (fault.what.find("button with") != std::string::npos &&
            (fault.path.find("TabGroup/") != std::string::npos || fault.path.ends_with("/Bg")))
            ADD_FAILURE() << fault.path << " " << fault.what;
    // A new message rebuilds the list; a tap opens the chat and clears the row's dot.
    Receive(603, "a third");
    engine().RunFor(0.5);
    EXPECT_EQ(chats->vlist->ItemCount(), 3);
    // The rows are collected again, as the new message rebuilt the list. The newest chat stands
    // first, so 601 has moved down and is looked up by uid rather than by place.
    rows = Rows<UIMyChatRecord>(*chats->vlist);
    UIMyChatRecord* of601 = nullptr;
    for (auto* row : rows)
        if (row->record()->Uid() == 601) of601 = row;
    ASSERT_NE(of601, nullptr);
    // Pressing the row must both open the chat window and clear this row's dot, without the list
    // being rebuilt by another message.
    Tap(of601->_bg.get());
    EXPECT_TRUE(windows_->IsWinOpened(WinID::PrivateChat));
    EXPECT_FALSE(of601->_notice->activeSelf());
    // Switching to the free-spin tab by the strip.
    window->tab->tabGroup()->set_SelectedIndex(0);
    EXPECT_EQ(window->Type(), UIMyFriends::ShowType::platfrom);
    EXPECT_FALSE(chats->gameObject().activeSelf());
}

// The window is opened with no chats at all, so the notice is seen first and must go away once a
// message arrives.
TEST_F(MyFriendsWindowTest, ARowWhoseLastMessageIsOwnShowsNoTextAndAnEmptyListItsNotice) {
    ThreeFriends();
    UIMyFriends* window = Show(UIMyFriends::ShowType::chatList);
    EXPECT_TRUE(window->privateChatList()->noMsg->activeSelf());
    EXPECT_FALSE(window->tab->chatNotice->activeSelf());
    Receive(601, "hi");
    // Built by hand because Receive makes messages to the player, while this one runs the other
    // way: from the player to 601.
    pb::ChatMsg own;
    own.set_type(pb::MSG_TYPE_TXT);
    own.set_ftype(pb::FORWARD_TYPE_USER);
    own.set_srcuid(std::to_string(kSelf));
    own.set_target("601");
    own.set_content("my answer");
    chat_->OnRecvMessage(own);
    engine().RunFor(0.5);
    auto rows = Rows<UIMyChatRecord>(*window->privateChatList()->vlist);
    // Both directions belong to the chat with 601, so there is one row. Its last message is the
    // player's own, and the row leaves the text empty instead of falling back to the earlier "hi".
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->_lastMsg->text(), "");
    EXPECT_FALSE(window->privateChatList()->noMsg->activeSelf());
}

// A claim and a send use the same button; the row's state decides which one happens. With one spin
// claimed beforehand, the claim raises the count to 2 and the top text to 2/10.
TEST_F(MyFriendsWindowTest, AClaimShowsTheFlyTextNearTheRowAndASendTurnsTheButton) {
    ThreeFriends();
    Show(UIMyFriends::ShowType::platfrom);
    UIMyFriend* row = RowOf(601);
    Tap(row->_btnSpin.get());
    RunUntil([&] { return !row->isRequesting(); });
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 2);
    EXPECT_TRUE(Spins().claimSpin->gameObject().activeSelf());
    EXPECT_EQ(Spins().claimSpin->text(), "#+1");
    // At the row's height.
    EXPECT_NEAR(Spins().claimSpin->transform().position().y, row->transform().position().y, 0.2);
    EXPECT_EQ(Spins().claimSpinTop->text(), "2/10");
    // By this time the fly text has ended and hidden itself, which the last check of the test
    // relies on to show that a send starts none.
    engine().RunFor(1.6);
    EXPECT_FALSE(Spins().claimSpin->gameObject().activeSelf());
    // 601 can still be sent to.
    EXPECT_EQ(row->_imgSpin->sprite(), row->_spriteCanSend);
    // Friend 603 has nothing to claim, so the press sends: the button turns to the received sprite
    // and no energy text flies.
    UIMyFriend* invited = RowOf(603);
    Tap(invited->_btnSpin.get());
    RunUntil([&] { return !invited->isRequesting(); });
    EXPECT_EQ(invited->_imgSpin->sprite(), invited->_spriteReceived);
    EXPECT_FALSE(Spins().claimSpin->gameObject().activeSelf());
}

TEST_F(MyFriendsWindowTest, AFailedClaimShowsNoFlyTextAndAtTheLimitOnlyTheTip) {
    ThreeFriends();
    Show(UIMyFriends::ShowType::platfrom);
    // The devserver is told to answer claims with an error code, so the request is made and
    // refused, and the row must keep its claim sprite for another try.
    ASSERT_EQ(PostDev("/dev/gifts/ret", R"({"path":"userfriend/get/","ret":5})"), 200);
    UIMyFriend* row = RowOf(601);
    Tap(row->_btnSpin.get());
    RunUntil([&] { return !row->isRequesting(); });
    EXPECT_FALSE(Spins().claimSpin->gameObject().activeSelf());
    EXPECT_EQ(row->_imgSpin->sprite(), row->_spriteCanClaim);
    // The count is raised to the limit on the client, so the next press must be stopped before any
    // request. That is why isRequesting is read right after the tap, without running a frame.
    mgr_->SpinsHaveClaimed = mgr_->SpinsClaimLimit;
    // Tips left by the refused claim are dropped, so the list compared below holds just the one
    // about the limit.
    tips_.clear();
    Tap(row->_btnSpin.get());
    EXPECT_FALSE(row->isRequesting());
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"limit 10"});
}

TEST_F(MyFriendsWindowTest, SendAndClaimAllShowsTheEnergyGainedAtTheBarsPlace) {
    ThreeFriends();
    // All three friends now have a spin to claim and nothing is claimed yet, so the press should
    // gain one spin from each: the fly text reads +3 and the energy goes from 100 to 103.
    SetGiftList(0, 10, {{601, 2}, {602, 3}, {603, 2}});
    // The friends were set up with other gift states, so the manager is told to fetch again;
    // otherwise the window could be filled from the states already held.
    mgr_->SetNeedFreshData(true);
    UIMyFriends* window = Show(UIMyFriends::ShowType::platfrom);
    ASSERT_NE(window, nullptr);
    Tap(Spins().footDespose->_btnAll.get());
    RunUntil([&] { return Spins().claimSpin->gameObject().activeSelf(); });
    EXPECT_EQ(Spins().claimSpin->text(), "#+3");
    // After claim-all the text appears at one fixed place, since the gain belongs to no single
    // row, unlike the text of a single claim, which follows the row's height.
    EXPECT_EQ(Spins().claimSpin->rectTransform()->anchoredPosition(), (engine::Vector2{95, -160}));
    EXPECT_EQ(user_->Energy()->Value(), 103);
    EXPECT_FALSE(Spins()._spinNotice->activeSelf());
    // Friend 603 has now been both sent to and claimed from, which the done sprite stands for.
    EXPECT_EQ(RowOf(603)->_imgSpin->sprite(), RowOf(603)->_spriteDone);
    // Nothing left to change: no fly text.
    engine().RunFor(2);
    // With every friend done, a second press changes no energy, and the fly text must stay hidden
    // even after time for a reply.
    Tap(Spins().footDespose->_btnAll.get());
    engine().RunFor(1);
    EXPECT_FALSE(Spins().claimSpin->gameObject().activeSelf());
}

// The head's press is not simulated; the callbacks it hands to the profile are called directly, so
// the test covers what the row wired up and not the profile window.
TEST_F(MyFriendsWindowTest, AHeadLeadsToTheProfileWithTheIslandVisitAndTheChat) {
    ThreeFriends();
    UIMyFriends* window = Show(UIMyFriends::ShowType::none);
    map::HeadClickUtils* head = RowOf(601)->_headClick.get();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->userHeadInfo().Uid(), 601);
    EXPECT_EQ(head->userCardScene(), UserCardScene::Friend);
    EXPECT_EQ(head->headClickInfo().Language, "UI.HeadOption.chat");
    ASSERT_TRUE(head->headClickInfo().CallBack);
    head->headClickInfo().CallBack();
    EXPECT_TRUE(windows_->IsWinOpened(WinID::PrivateChat));
    // The island visit hides the window without destroying it, and its end shows it again.
    ASSERT_NE(head->checkIslandInfo(), nullptr);
    // Showing the island must hide the window without destroying it: the instance stays the same
    // and its popup is told not to destroy itself on closing. Were it destroyed, the closing
    // action would have no window to bring back.
    head->checkIslandInfo()->CheckJumpInfo.showIslandAction();
    engine().RunFor(1);
    ASSERT_EQ(UIMyFriends::Instance(), window);
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_FALSE(window->popUp->autoDestory);
    head->checkIslandInfo()->CheckJumpInfo.closeIslandAction();
    engine().RunFor(1);
    EXPECT_TRUE(window->gameObject().activeSelf());
    // The window comes back on the tab it was left on.
    EXPECT_EQ(window->Type(), UIMyFriends::ShowType::platfrom);
}

// A friend's head sounds as a button does, and its press is announced as one.
TEST_F(MyFriendsWindowTest, APressOnAHeadSoundsTheClickAndIsAnnounced) {
    // Unlike the tests that raise a click event themselves, this one sends a pointer press through
    // the event system, as the sound and the announcement hang on that path.
    ThreeFriends();
    Show(UIMyFriends::ShowType::none);
    map::HeadClickUtils* head = RowOf(601)->_headClick.get();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->gameObject().GetComponent<UIClickAudio>(), nullptr) << "the head carries the click sound";
    int presses = 0;
    // The listener is a local object registered by address, so it has to be removed before the
    // function returns; otherwise the event centre would keep a pointer to a dead object.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&presses};
    EventCenter::AddListener(EventNames::OnButtonClick, EventCenter::SignalListener(&counter, &Counter::On), &counter);
    // The recorder is made after the window has opened and just before the press, so it counts the
    // sound of the press and not those of the opening.
    PlayedSounds sounds;
    const engine::Vector2 at = engine::ui::ScreenCenterOf(head->gameObject());
    ASSERT_NE(engine::ui::ObjectAt(at), nullptr);
    // The topmost object under the point may be a picture inside the head, so the head is looked
    // for among its parents.
    EXPECT_EQ(engine::ui::ObjectAt(at)->GetComponentInParent<map::HeadClickUtils>(), head);
    engine::ui::PointerDown(at);
    // Released at the point where it was pressed, the pointer makes one click, so exactly one
    // announcement and one sound are expected.
    engine::ui::PointerUp(at);
    EventCenter::RemoveListenersOf(&counter);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(sounds.Count("UIClick.mp3"), 1);
}

TEST_F(MyFriendsWindowTest, AUnionOnlyFriendsProfileHasNoChatOption) {
    ThreeFriends();
    // Friend 604 had no gift state in the common setup and is given one here, and the manager is
    // made to fetch again so that it takes it in.
    SetGiftList(1, 10, {{604, 0}});
    mgr_->SetNeedFreshData(true);
    Show(UIMyFriends::ShowType::none);
    // Guards the premise: if 604 were also a platform or invited friend, the chat option would be
    // allowed and the checks below would mean nothing.
    ASSERT_TRUE(friends_->GetFriendByUid(604)->IsSingleType(FriendType::Union));
    // The union-only friend is no row of the free-spin tab: its record's head is set up
    // the same way by a row made for it.
    auto rows = Rows<UIMyFriend>(*Spins()._virtualList);
    ASSERT_FALSE(rows.empty());
    // The row belonged to a friend with a chat option, so refilling it for 604 also shows that the
    // old callback and label are cleared.
    rows[0]->Init(604, &Spins());
    EXPECT_FALSE(rows[0]->_headClick->headClickInfo().CallBack);
    EXPECT_TRUE(rows[0]->_headClick->headClickInfo().Language.empty());
}

// Taps at the screen point of the object's centre, as a finger does: whatever lies on
// top there takes it.
bool TapOn(engine::GameObject& go) { return engine::ui::ClickAt(engine::ui::ScreenCenterOf(go)); }

// The free-spin tab drops its guide target when it goes; at the game's end the guide has
// gone first, and the tab then asks nothing of it (no warning of a missing guide).
TEST_F(MyFriendsWindowTest, TheSpinTabGoingDropsItsGuideTarget) {
    TestGuide guide;
    // The guide must be provided before the window is shown, since the tab hands over its target
    // while opening.
    Services::Provide<IGuide>(guide, &guide);
    ThreeFriends();
    UIMyFriends* window = Show(UIMyFriends::ShowType::none);
    ASSERT_NE(window, nullptr);
    // Targets handed over during the opening are forgotten, so the one null expected below can
    // come only from the tab's destruction.
    guide.given.clear();
    engine::Destroy(&window->gameObject());
    engine().RunFrame();
    EXPECT_EQ(guide.TargetsOf(GuideTargetID::SendEnergyWiget), std::vector<engine::Transform*>{nullptr});
    // The guide is a local object, so its service is withdrawn before it goes out of scope.
    Services::RemoveAllFor(&guide);
}

TEST_F(MyFriendsWindowTest, TheSpinTabGoingAfterTheGuideAsksNothingOfIt) {
    TestGuide guide;
    Services::Provide<IGuide>(guide, &guide);
    ThreeFriends();
    UIMyFriends* window = Show(UIMyFriends::ShowType::none);
    ASSERT_NE(window, nullptr);
    // Here the guide is withdrawn while the window is still open, the reverse of the test above,
    // so the tab's end finds no guide to call.
    Services::RemoveAllFor(&guide);
    errors_.clear();
    engine::Destroy(&window->gameObject());
    engine().RunFrame();
    // Other errors from the destruction are let through; just a line that names a call on the
    // guide fails the test.
    for (const std::string& line : errors_) EXPECT_EQ(line.find("IGuide."), std::string::npos) << line;
}

TEST_F(MyFriendsWindowTest, TheCloseButtonHidesTheWindowAndTheBackStackDropsIt) {
    ThreeFriends();
    UIMyFriends* window = Show(UIMyFriends::ShowType::none);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->_btnClose, nullptr);
    ASSERT_TRUE(TapOn(window->_btnClose->gameObject()));
    engine().RunFor(1);
    // The stack may be empty or may hold other entries, so the check is that the closed window is
    // no longer at its front.
    EXPECT_TRUE(PhysicalBtnBack::Names().empty() || PhysicalBtnBack::Names().front() != UIMyFriends::WindowName);
    // Closing may end in a hidden window or in none at all, and both count as closed.
    EXPECT_TRUE(UIMyFriends::Instance() == nullptr || !UIMyFriends::Instance()->gameObject().activeSelf());
}

// The tab strip and the close button above the list take their own taps: the list's
// rows, fewer than it shows at once or more, scrolled to either end, never lie over them,
// and a tap on the chat tab of the window just opened switches to it.
TEST_F(MyFriendsWindowTest, TheTabsAndTheCloseButtonTakeTheirTapsOverTheList) {
    // One friend leaves the list short and ten fill it past its view, so both layouts are tried
    // against the buttons above it. Each round sets up its own friends and a new window.
    for (int friends : {1, 10}) {
        SCOPED_TRACE(friends);
        std::vector<std::pair<int, std::string>> records;
        std::vector<std::pair<int, int>> statuses;
        for (UserId uid = 601; uid < 601 + friends; ++uid) {
            records.emplace_back(uid, "p" + std::to_string(uid));
            statuses.emplace_back(uid, 0);
        }
        SetFriendList(records);
        SetGiftList(0, 10, statuses);
        LoadFriends();
        UIMyFriends* window = Show(UIMyFriends::ShowType::none);
        ASSERT_NE(window, nullptr);
        engine::ui::ScrollRect* scroll = Spins()._scrollRect.get();
        ASSERT_NE(scroll, nullptr);
        ASSERT_EQ(window->tab->tabGroup()->ButtonCount(), 2);
        // Index 1 is the chat tab, index 0 the free-spin tab on which the window opens.
        engine::GameObject* chatTab = &window->tab->tabGroup()->Buttons()[1]->button->gameObject();
        // The hit object may be the button or something inside it, such as its label; anything
        // else lies over it and would take the tap. A failed assertion leaves just this lambda, so
        // the remaining targets are still checked.
        const auto takesItsTaps = [&](engine::GameObject* target, const char* when) {
            engine::GameObject* hit = engine::ui::ObjectAt(engine::ui::ScreenCenterOf(*target));
            ASSERT_NE(hit, nullptr) << target->name() << " " << when;
            EXPECT_TRUE(hit == target || hit->transform().IsChildOf(target->transform()))
                << target->name() << " lies under " << hit->name() << " " << when;
        };
        for (engine::GameObject* target : {chatTab, &window->_btnClose->gameObject()}) takesItsTaps(target, "as opened");
        // A normalized position of 0 is the bottom of the list and 1 the top. The frame after each
        // change lets the list move its rows before the hit test.
        for (float position : {0.0f, 1.0f}) {
            scroll->set_verticalNormalizedPosition(position);
            engine().RunFrame();
            for (engine::GameObject* target : {chatTab, &window->_btnClose->gameObject()})
                takesItsTaps(target, position == 0 ? "scrolled to the end" : "scrolled to the top");
        }
        // The tab is tapped at its screen point with the list scrolled, so the switch to the chat
        // tab shows that the tap really arrives.
        ASSERT_TRUE(TapOn(*chatTab));
        engine().RunFor(1);
        EXPECT_EQ(window->Type(), UIMyFriends::ShowType::chatList);
        EXPECT_EQ(window->tab->tabGroup()->SelectedIndex(), 1);
        ASSERT_TRUE(TapOn(window->_btnClose->gameObject()));
        engine().RunFor(1);
        EXPECT_TRUE(UIMyFriends::Instance() == nullptr || !UIMyFriends::Instance()->gameObject().activeSelf());
        // A window that was merely hidden is destroyed, so the next round builds one for its own
        // friends instead of reusing this one.
        if (UIMyFriends* left = UIMyFriends::Instance()) engine::Destroy(&left->gameObject());
        engine().RunFrame();
    }
}

TEST_F(MyFriendsWindowTest, TheStartUpPopupNeedsTheSwitchTheIslandRoomToday) {
    ThreeFriends();
    // In the setting 2|1|5 the parts act as popups per day, switch and lowest island: island 5
    // pops and 4 does not, and on island 6 one earlier popup still leaves room while two do not.
    // The last case has nothing to claim and stays shut.
    struct Case {
        const char* setting;
        int island;
        int poppedToday;
        bool claimable;
        bool pops;
    };
    for (const Case& c : std::vector<Case>{{"2|1|5", 5, 0, true, true},
                                           {"2|1|5", 4, 0, true, false},
                                           {"2|1|5", 6, 2, true, false},
                                           {"2|1|5", 6, 1, true, true},
                                           {"2|1|5", 6, 0, false, false}}) {
        SCOPED_TRACE(std::string(c.setting) + " island " + std::to_string(c.island) + " popped " +
                     std::to_string(c.poppedToday) + (c.claimable ? " claimable" : " nothing to claim"));
        SetConfig("FriendsSendEnergy", c.setting);
        island_->islandId = c.island;
        // The day's counter is kept in the preferences, so it is reset and then raised by
        // recording popups as the game does, giving each case its own number.
        UserPrefs::DeleteKey(PrefsKeys::AutoPopFriendSendEnergy);
        for (int i = 0; i < c.poppedToday; ++i) FriendsAutoPop::RecordPopFriendSendEnergyTimes();
        SetGiftList(0, 10, {{601, c.claimable ? 2 : 0}});
        mgr_->SetNeedFreshData(true);
        mgr_->LoadSpinsData({});
        // The rule reads the gift states held by the manager, so the case's states must have
        // arrived before it is asked.
        RunUntil([&] { return !mgr_->IsRequestingSpins; });
        EXPECT_EQ(FriendsAutoPop::ShouldPop(), c.pops);
        // Pop is run even when the rule says no, to show that it then neither opens the window nor
        // counts a popup. With one popup recorded before, an allowed run brings the counter to 2.
        auto popped = mgr_->StartRoutine(FriendsAutoPop::Pop());
        RunUntil([&] { return !popped.IsRunning(); });
        EXPECT_EQ(FriendsAutoPop::GetPopFriendSendEnergyTimes(), c.poppedToday + (c.pops ? 1 : 0));
        UIMyFriends* window = UIMyFriends::Instance();
        EXPECT_EQ(window != nullptr && window->gameObject().activeSelf(), c.pops);
        // A window left from one case would make the next one look as if it had popped, so it is
        // destroyed and the frame completes that.
        if (window) engine::Destroy(&window->gameObject());
        engine().RunFrame();
    }
}

TEST_F(MyFriendsWindowTest, TheStartUpStepQueuesThePopupOnlyWhenItsSwitchIsOn) {
    auto* tasks = managers_->AddComponent<TaskManager>();
    // The middle part is the switch: with 0 the step must leave the queue empty at once, and with
    // 1 it adds one task.
    SetConfig("FriendsSendEnergy", "2|0|1");
    FriendsAutoPop::AutoShowFriendsSendEnergy();
    EXPECT_EQ(tasks->QueuedCount(), 0u);
    SetConfig("FriendsSendEnergy", "2|1|1");
    FriendsAutoPop::AutoShowFriendsSendEnergy();
    // Waiting for the content, the gift status and the camera at play.
    engine().RunFor(0.5);
    // The task is still queued after half a second because its conditions are not met, which
    // CanRun confirms; without that, a task that had already run would leave the queue empty.
    EXPECT_EQ(tasks->QueuedCount(), 1u);
    EXPECT_FALSE(FriendsAutoPop::CanRun());
}

}  // namespace
}  // namespace game::test
