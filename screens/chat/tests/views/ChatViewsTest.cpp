// The private chat window and its rows built from their asset on the virtual clock: the
// template of each message kind, bubble and line sizing, the glide to the newest row
// against the new-message counter, the keyboard offset, the title and the new-message
// mark of the open chat, and the head's way to the profile.

#include <cmath>

#include "core/KeyboardMover.h"
#include "core/PlayerBaseData.h"
#include "engine/ui/ShownText.h"
#include "engine/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/CheckIslandInfo.h"
#include "ui/HeadClickUtils.h"
#include "screens/chat/ChatUiText.h"
#include "screens/chat/tests/ChatUiFixture.h"
#include "platform/SoftKeyboardHeadless.h"
#include "ui/PlayerInfoUI.h"

namespace game::test {
namespace {

// Drives the private chat through the fixture's manager and reads the outcome back from the view,
// its list and single rows. Window tests share one path: a manager is made, RecordOf gives a
// record that already holds one message, OpenWindow shows it, and time is run until the list has
// settled. Sizing tests skip the window, take one row from its template and call SetMsg or
// SetExtraInfo on it. Whatever the window reads when it opens, such as a remark name or a
// location, has to be set before OpenWindow.
class ChatViewsTest : public ChatUiTest {};

TEST_F(ChatViewsTest, EachMessageKindPicksItsTemplate) {
    MyChatMgr* mgr = OfflineChat();
    auto record = RecordOf(*mgr, kFriend, "plain from the friend");
    auto unsupported = std::make_shared<ExtraInfo>(ExtraChatType::UnionDotation);
    unsupported->SetIsNotSupportShow(true);
    unsupported->SetNotSupportTip("update the game");
    auto dungeon = [] { return std::make_shared<DungeonHelpExtra>(DungeonHelpExtra::CreateJson("d1", kFriend, 5, 10)); };
    auto recruit = [] { return std::make_shared<UnionRecruitExtra>(UnionRecruitExtra::CreateJson(7, "Reef", 3, 2, 12)); };
    auto unknownKind = Msg(kFriend, "from a newer client");
    // The kind arrives as JSON alone. The expected index is 0 although the friend sent it, where
    // the friend's plain text gives 1: the fallback does not look at the sender.
    unknownKind->appendJson = R"({"ExtraChatType":9})";
    struct Case {
        std::shared_ptr<ChatMsg> msg;
        int index;
        const char* what;
    };
    // For an extra of kind k the own row takes 2k-1 and the friend's 2k: dungeon help with k = 2
    // gives 3 and 4, a recruit post with k = 4 gives 7 and 8. Time and system lines share template
    // 2, whoever sent them.
    const std::vector<Case> cases = {
        {nullptr, 1, "the friend's plain text"},
        {Msg(kSelf, "mine"), 0, "own plain text"},
        {Msg(0, "12:00", nullptr, true), 2, "time line"},
        {Msg(kFriend, "a notice", nullptr, true), 2, "system line"},
        {Msg(kSelf, "help", dungeon()), 3, "own dungeon help (2k-1)"},
        {Msg(kFriend, "help", dungeon()), 4, "friend's dungeon help (2k)"},
        {Msg(kSelf, "join", recruit()), 7, "own recruit post (2k-1)"},
        {Msg(kFriend, "join", recruit()), 8, "friend's recruit post (2k)"},
        {Msg(kFriend, "x", unsupported), 1, "an extra the client cannot show"},
        {unknownKind, 0, "an extra of an unknown kind"},
        {Msg(kFriend, "group", std::make_shared<UnionGroupExtra>(UnionGroupExtra::CreateJson("g", "1"))), 0,
         "a kind the private view has no row for"},
    };
    // Starts at 1 because the message made by RecordOf is already row 0. That keeps each case's
    // position equal to its row index, which the loop below relies on.
    for (std::size_t i = 1; i < cases.size(); ++i) record->AddNewMsg(cases[i].msg);
    OpenWindow(kFriend);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(View().GetItemPrefabIndex(static_cast<int>(i)), cases[i].index) << cases[i].what;
    // Past the record: the error line and the first template; the window goes on.
    EXPECT_EQ(View().GetItemPrefabIndex(static_cast<int>(cases.size())), 0);
    // Eleven cases fill rows 0 to 10, so the index asked for just above is 11, the first one past
    // the end, and it is logged once.
    EXPECT_EQ(Lines("读取1002的第11条数据越界"), 1);
    // The list still builds its rows after the failed lookup, and its count is that of the record.
    Frames(30);
    EXPECT_EQ(List().ItemCount(), static_cast<int>(cases.size()));
}

TEST_F(ChatViewsTest, TheBubbleFitsItsTextWithinTheWidthAndTheMinimumHeights) {
    engine::GameObject* row = Row("OwnMsg");
    auto* normal = row->GetComponent<UIChatNormalMsg>();
    ASSERT_NE(normal, nullptr);
    const std::string longText(400, 'w');
    // One row takes all four texts in turn, so each SetMsg must also undo the size left by the
    // text before. The long text has to stay last, since the checks after the loop read the row as
    // it left it.
    for (const std::string& text : {std::string(), std::string("Hi"), std::string("A few words to say"), longText}) {
        normal->SetMsg(text);
        const float preferred = normal->_content->preferredWidth();
        const engine::Vector2 content = normal->_content->rectTransform()->sizeDelta();
        // The text box is 10 wider than the text wants, up to 264: a preferred width of 100 gives
        // 110, one of 300 gives 264.
        const float width = std::clamp(preferred + 10, 0.0f, 264.0f);
        EXPECT_FLOAT_EQ(content.x, width) << text;
        const engine::Vector2 bg = normal->_contentBgRect->sizeDelta();
        // The background adds 40 to the text box, so a bubble is at most 304 wide.
        EXPECT_FLOAT_EQ(bg.x, width + 40) << text;
        // Text up to 42 high keeps the minimum of 57; text 60 high makes a background of 75.
        EXPECT_FLOAT_EQ(bg.y, std::max(57.0f, content.y + 15)) << text;
        // The bubble hangs below the row's top, so the size of its offset counts towards the row's
        // height. A bubble of 57 at an offset of 30 needs 87 and is raised to 100, one of 90 makes
        // the row 120.
        const float below = std::abs(normal->_contentBgRect->anchoredPosition().y);
        EXPECT_FLOAT_EQ(normal->_layoutElement->preferredHeight(), std::max(100.0f, bg.y + below)) << text;
    }
    // A long text wraps at 264 and grows in height without limit.
    EXPECT_FLOAT_EQ(normal->_content->rectTransform()->sizeDelta().x, 264);
    EXPECT_GT(normal->_content->rectTransform()->sizeDelta().y, 200);
    EXPECT_GT(normal->_layoutElement->preferredHeight(), 200);
}

TEST_F(ChatViewsTest, SystemAndCompactLinesSizeToTheirText) {
    engine::GameObject* sysRow = Row("SysMsg");
    auto* sys = sysRow->GetComponent<UIChatSysMsg>();
    for (const std::string& text : {std::string("Hi"), std::string(80, 'm')}) {
        sys->SetMsg(text);
        // Text up to 130 wide keeps the minimum of 150. There is no upper limit here, unlike the
        // bubble's 264, and the height stays at 32 because the line does not wrap into a taller
        // box.
        EXPECT_FLOAT_EQ(sys->_bg->sizeDelta().x, std::max(150.0f, sys->_txt->preferredWidth() + 20)) << text;
        EXPECT_FLOAT_EQ(sys->_bg->sizeDelta().y, 32);
    }
    // The compact line lives in an asset of its own, not in the chat window's, so its rows are
    // built here and destroyed at the end of the test.
    engine::GameObject* rows = engine::assets::PrefabRegistry::BuildTemplate("Chat/ChatRows", "ChatRows", {});
    ASSERT_NE(rows, nullptr);
    auto* simple = Row("SimpleMsg", rows)->GetComponent<UIChatSimpleMsg>();
    RoomChatMsg msg;
    msg.senderID = 7;
    msg.SenderBaseData.RefreshName("Captain Longname");
    msg.msg = "hello";
    // The second argument is an id to compare with the sender's: 7 matches, so the whole line is
    // coloured, while the same message set with 8 below comes out without a tag.
    simple->SetMsg(msg, 7);
    const std::string name = chatui::Shorten("Captain Longname", 6);
    // Guards the comparison that follows: had the name not been cut, the check could not tell a
    // shortened name from a full one.
    EXPECT_NE(name, "Captain Longname");
    EXPECT_EQ(simple->_txt->text(), "<color=#FF8780FF>" + name + ":hello</color>");
    simple->SetMsg(msg, 8);
    EXPECT_EQ(simple->_txt->text(), name + ":hello");
    // Text up to 20 high keeps the minimum row height of 35; beyond that the row is the text plus
    // 15.
    EXPECT_FLOAT_EQ(simple->_layoutElement->preferredHeight(), std::max(35.0f, simple->_txt->preferredHeight() + 15));
    engine::Destroy(rows);
}

TEST_F(ChatViewsTest, ExtraRowsShowTheirPostAndTheDungeonButtonIsInertWhileTheDungeonIsOff) {
    // These entries must be in place before the rows are filled, as the labels compared below are
    // made from them. The level's {0} takes the union level, so 3 reads "Lv.3".
    texts_["UI.union.join"] = "Join";
    texts_["UI.union.apply"] = "Apply";
    texts_["union.recruit.chat.level"] = "Lv.{0}";
    auto* recruit = Row("FriendRecruit")->GetComponent<UIChatUnionRecruitMsg>();
    ASSERT_NE(recruit, nullptr);
    struct Case {
        int approve;
        const char* button;
    };
    // Approve value 2 offers to join at once; 1 and 3 both lead to an application.
    for (const Case c : {Case{2, "Join"}, Case{1, "Apply"}, Case{3, "Apply"}}) {
        auto post = std::make_shared<UnionRecruitExtra>(UnionRecruitExtra::CreateJson(7, "Reef", 3, c.approve, 12));
        post->Msg = "come along";
        recruit->SetExtraInfo(Msg(kFriend, "x", post), ChatRoomType::Private);
        EXPECT_EQ(recruit->_btnText->text(), c.button) << c.approve;
        EXPECT_EQ(recruit->_name->text(), "Reef");
        EXPECT_EQ(recruit->_unionLevel->text(), "Lv.3");
        EXPECT_EQ(recruit->_desc->text(), "come along");
    }
    auto* dungeon = Row("OwnDungeon")->GetComponent<UIChatDungeonMsg>();
    ASSERT_NE(dungeon, nullptr);
    auto help = std::make_shared<DungeonHelpExtra>(DungeonHelpExtra::CreateJson("d1", kSelf, 5, 10));
    help->Msg = "help me";
    dungeon->SetExtraInfo(Msg(kSelf, "x", help), ChatRoomType::Private);
    EXPECT_EQ(dungeon->_desc->text(), "help me");
    EXPECT_TRUE(dungeon->gameObject().activeSelf());
    // The row itself stays visible with its text; just the button is locked.
    EXPECT_FALSE(dungeon->_btn->interactable());
}

TEST_F(ChatViewsTest, ANewMessageGlidesToTheBottomUnlessTheReaderScrolledUp) {
    MyChatMgr* mgr = OfflineChat();
    auto record = RecordOf(*mgr, kFriend);
    for (int i = 0; i < 40; ++i) record->AddNewMsg(Msg(i % 2 ? kSelf : kFriend, "line " + std::to_string(i)));
    OpenWindow(kFriend);
    engine().RunFor(1);
    auto* scroll = View()._scrollRect.get();
    ASSERT_EQ(List().ItemCount(), 41);
    // A normalized position of 0 is the bottom and 1 the top, so a freshly opened chat stands at
    // its newest row.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Near the bottom: the new row is glided to.
    scroll->set_verticalNormalizedPosition(0.02f);
    mgr->OnRecvMessage(Private(kFriend, kSelf, "one more"));
    // The row is in the list as soon as the message is received. The glide needs time, which is
    // why the position is read after half a second.
    EXPECT_EQ(List().ItemCount(), 42);
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_FALSE(View()._newMsgBtn->activeSelf());
    // Scrolled up: the view stays and the button counts.
    scroll->set_verticalNormalizedPosition(1);
    // The content's own offset is compared, not the normalized position: new rows make the content
    // taller, so the normalized value would shift even while the reader's view stands still.
    const float top = scroll->content()->anchoredPosition().y;
    for (int i = 0; i < 100; ++i) {
        mgr->OnRecvMessage(Private(kFriend, kSelf, "more " + std::to_string(i)));
        if (i == 0) {
            EXPECT_TRUE(View()._newMsgBtn->activeSelf());
            EXPECT_EQ(View().newMsgBtnText()->text(), "1 new");
        }
    }
    // The count itself is not capped, just its label: 100 messages are kept as 100 and shown as
    // "99+".
    EXPECT_EQ(View().newMsgCount(), 100);
    EXPECT_EQ(View().newMsgBtnText()->text(), "99+ new");
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, top);
    // Reaching the bottom hides the button without a tap.
    scroll->set_verticalNormalizedPosition(0);
    // The frame gives the view a chance to notice the new position, after which both the button
    // and its count are reset.
    engine().RunFrame();
    EXPECT_FALSE(View()._newMsgBtn->activeSelf());
    EXPECT_EQ(View().newMsgCount(), 0);
}

TEST_F(ChatViewsTest, TheKeyboardOffsetLeavesHalfTheSpareHeightAndTheEmptyViewport) {
    OfflineChat();
    OpenWindow(kFriend);
    engine().RunFor(0.5);
    float offset = 0;
    // The offset comes back through the reference. Here it is 620 * 0.5 = 310, plus 126, plus the
    // viewport of 1300, which makes 1736.
    View().SetKeyboardMoverOffset(offset);
    // Popup layer 1920, view 1300; an empty list leaves the whole viewport (1300).
    EXPECT_FLOAT_EQ(offset, (1920 - 1300) * 0.5f + 126 + 1300);
}

TEST_F(ChatViewsTest, TheWindowRisesAboveTheSoftKeyboardLessTheViewsOffsetAndDropsWhenItCloses) {
    MyChatMgr* mgr = OfflineChat();
    auto record = RecordOf(*mgr, kFriend);
    // A full list: the view has no spare viewport to give up.
    for (int i = 0; i < 40; ++i) record->AddNewMsg(Msg(i % 2 ? kSelf : kFriend, "line " + std::to_string(i)));
    OpenWindow(kFriend);
    engine().RunFor(1);
    // Installed as the platform's keyboard, so the window's mover sees the height that the test
    // sets below.
    auto keyboard = std::make_shared<platform::SoftKeyboardHeadless>();
    platform::ISoftKeyboard::Install(keyboard);
    auto* mover = window_->gameObject().GetComponent<KeyboardMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(View()._keyboardMover.get(), mover);
    auto* container = dynamic_cast<engine::ui::RectTransform*>(window_->transform().Find("Container"));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(mover->_root.get(), container);
    auto* input = window_->transform().Find("Container/Foot/Input")->gameObject().GetComponent<engine::ui::InputField>();
    EXPECT_EQ(mover->_inputField.get(), input);

    float offset = 0;
    View().SetKeyboardMoverOffset(offset);
    // Four fifths of the screen, so that the lift is larger than what the view gives up; otherwise
    // there would be no rise to measure.
    const float keyboardHeight = engine::Screen::height() * 0.8f;
    // The same keyboard's lift for an owner that gives nothing up.
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    // The probe has no chat view beside it, so its mover returns the plain lift. The window must
    // rise by that lift less the view's offset.
    const float noOffset = probe->AddComponent<KeyboardMover>()->GetMoveHeight(keyboardHeight);
    engine::Destroy(probe);
    keyboard->Open(input);
    keyboard->SetHeight(keyboardHeight);
    // The frames let the mover see the keyboard, and the quarter second lets the container finish
    // its move before the position is read.
    engine().RunFrames(2);
    engine().RunFor(0.25);
    ASSERT_GT(noOffset, offset) << "the keyboard must cover more than the view gives up";
    EXPECT_NEAR(container->anchoredPosition().y, noOffset - offset, 0.5f);

    keyboard->Dismiss();
    engine().RunFrames(1);
    engine().RunFor(0.25);
    EXPECT_NEAR(container->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ChatViewsTest, TheOpenChatIsTitledWithTheRemarkNameAndKeepsItsNewMarkClear) {
    MyChatMgr* mgr = OfflineChat();
    auto partner = friends_->GetFriendByUid(kFriend);
    // Set before the window opens, because the title is checked without a further update. The name
    // is longer than the limit of 8, so the title must differ from it.
    partner->BaseData()->RemardNick = "My very best friend";
    RecordOf(*mgr, kFriend);
    // Makes sure there is a mark to clear; without it the check after opening would pass even if
    // opening did nothing.
    ASSERT_TRUE(mgr->PersonalChatHasNewMsg(kFriend));
    OpenWindow(kFriend);
    EXPECT_EQ(UIChatPrivate::ChatingUid(), kFriend);
    EXPECT_EQ(window_->_nick->text(), chatui::Shorten("My very best friend", 8));
    EXPECT_NE(window_->_nick->text(), "My very best friend");
    EXPECT_FALSE(mgr->PersonalChatHasNewMsg(kFriend));
    // The rows must have settled before they are counted, as later checks compare against this
    // number.
    engine().RunFor(0.5);
    const int rows = List().ItemCount();
    mgr->OnRecvMessage(Private(kFriend, kSelf, "while open"));
    EXPECT_FALSE(mgr->PersonalChatHasNewMsg(kFriend));
    EXPECT_EQ(List().ItemCount(), rows + 1);
    // Another friend's message adds no row and marks that chat.
    mgr->OnRecvMessage(Private(kOther, kSelf, "psst"));
    EXPECT_TRUE(mgr->PersonalChatHasNewMsg(kOther));
    EXPECT_EQ(List().ItemCount(), rows + 1);
    // Closed, the friend's next message marks the chat again.
    window_->CloseWithoutParam();
    // An id of 0 means that no chat is open. With it the friend's messages count as unseen again.
    EXPECT_EQ(UIChatPrivate::ChatingUid(), 0);
    mgr->OnRecvMessage(Private(kFriend, kSelf, "after"));
    EXPECT_TRUE(mgr->PersonalChatHasNewMsg(kFriend));
}

TEST_F(ChatViewsTest, WhileTheChatIsNotLoggedInTheViewWaitsOnItsLoadingIndicator) {
    // The fixture's OfflineChat is not used here, since this test needs the login flag still down
    // when the window opens.
    MyChatMgr* mgr = NewManager(kSelf);
    RecordOf(*mgr, kFriend);
    OpenWindow(kFriend);
    Frames(5);
    EXPECT_TRUE(View()._loading->activeSelf());
    // The record already holds a message, so the empty list comes from the wait and not from a
    // lack of rows.
    EXPECT_EQ(List().ItemCount(), 0);
    // Raising the flag is enough: nothing calls the view, which finds the change by itself within
    // the next frames.
    MyChatMgr::IsChatLoginSucc = true;
    Frames(5);
    EXPECT_FALSE(View()._loading->activeSelf());
    EXPECT_EQ(List().ItemCount(), 1);
}

TEST_F(ChatViewsTest, AFriendsRowShowsTheFriendAndItsHeadLeadsToTheProfileWithAChatOption) {
    MyChatMgr* mgr = OfflineChat();
    auto record = RecordOf(*mgr, kFriend);
    // Written to the message before the window opens, so the row is built with it. It is longer
    // than 4, which makes the row shorten it.
    record->msgs.back()->location = "Somewhere far";
    record->AddNewMsg(Msg(kSelf, "mine"));
    OpenWindow(kFriend);
    engine().RunFor(1);
    // Shown items run from the oldest message down, so 0 is the friend's row and 1 the player's
    // own.
    const auto shown = List().shownItems();
    ASSERT_EQ(shown.size(), 2u);
    auto* theirs = shown.at(0).itemObject->GetComponent<UIChatNormalMsg>();
    auto* mine = shown.at(1).itemObject->GetComponent<UIChatNormalMsg>();
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(theirs->_content->text(), "hello");
    EXPECT_EQ(theirs->_senderInfoUI->infoParam()->PlayerData->Uid, kFriend);
    EXPECT_EQ(theirs->locationText()->text(), chatui::Shorten("Somewhere far", 4));
    EXPECT_TRUE(theirs->_locationGo->activeSelf());
    // Own rows show the signed-in player's own record.
    EXPECT_EQ(mine->_senderInfoUI->infoParam()->PlayerData->Uid, Global::userData->BaseData()->Uid);
    EXPECT_EQ(mine->_senderInfoUI->infoParam()->PlayerData->Name, Global::userData->BaseData()->Name);
    // Rules out both rows showing one and the same record, which the checks of each row alone
    // might miss.
    EXPECT_NE(mine->_senderInfoUI->infoParam()->PlayerData->Name, theirs->_senderInfoUI->infoParam()->PlayerData->Name);
    // An own row has no location: nothing of it shows, so no empty line is read there.
    EXPECT_FALSE(mine->_locationGo->activeInHierarchy());
    // Looks just at faults whose path names the location; other faults of the row do not fail this
    // test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&mine->gameObject(), {}))
        EXPECT_EQ(fault.path.find("Location"), std::string::npos) << fault.path << " " << fault.what;
    EXPECT_FALSE(theirs->_tag->activeSelf());
    // The head opens the sender's card from the private chat, with the chat option and
    // the island visit's way back.
    auto* head = theirs->gameObject().GetComponentInChildren<map::HeadClickUtils>(true);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->userHeadInfo().Uid(), kFriend);
    EXPECT_EQ(head->userCardScene(), UserCardScene::PrivateCaht);
    EXPECT_EQ(head->headClickInfo().Language, "UI.HeadOption.chat");
    ASSERT_NE(head->checkIslandInfo(), nullptr);
    EXPECT_EQ(head->checkIslandInfo()->Uid(), kFriend);
    // Both actions must be on: the one that offers the visit and the one that closes the way
    // there.
    EXPECT_TRUE(head->checkIslandInfo()->CheckJumpInfo.showIslandAction);
    EXPECT_TRUE(head->checkIslandInfo()->CheckJumpInfo.closeIslandAction);
}

}  // namespace
}  // namespace game::test
