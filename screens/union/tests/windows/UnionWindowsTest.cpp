// The union windows made from their asset builders, against the devserver's union store:
// the create window's choices and name cut, the modify form, the confirm window waiting
// for its reply, the application review, and the member window's buttons.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"

#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "assets/SkeletonGraphic.h"
#include "core/EventNames.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/MyChatMgr.h"
#include "features/union/UnionHandle.h"
#include "features/union/UnionUtils.h"
#include "state/INavigation.h"
#include "ui/AskHelpWinParams.h"
#include "ui/CheckIslandInfo.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/UIAskForHelp.h"
#include "screens/union/TabSelect.h"
#include "screens/union/UINoUnionPanel.h"
#include "screens/union/UIUnionCreatePanel.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionLookIsland.h"
#include "screens/union/UnionMainPanel.h"
#include "screens/union/UnionMemberWindows.h"
#include "screens/union/UnionUIPrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "screens/union/tests/UnionWindowFixture.h"
#include "assets/IFucUnlock.h"
#include "features/unlock/FucUnlockMgr.h"
#include "state/BackInfo.h"
#include "table.pb.h"
#include "ui/VirtualList.h"

namespace game::test {
namespace {

// Base for the tests that drive union windows directly. Windows are made from their builders under
// a canvas, and requests go to the devserver, so a test acts on a window, runs frames until the
// reply has arrived, then reads the window, the union data or the recorded events and tips.
class UnionWindowsTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionUIPrefabs();
        texts_["UI.union.handle.upTips"] = "promoted";
        // The key stands for itself here, so the tip about a missing name can be compared with the
        // key.
        texts_["UI.union.create.inputName"] = "UI.union.create.inputName";
    }

    // The part has to exist and carry an input field: neither lookup is checked, so a wrong path
    // crashes the test instead of failing an expectation.
    static engine::ui::InputField* Input(UIWin* win, const char* part) {
        return win->transform().Find(part)->gameObject().GetComponent<engine::ui::InputField>();
    }
    static std::string TextOf(UIWin* win, const char* part) {
        return win->transform().Find(part)->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    // Reads the object's own switch and not its parents', so a part inside a hidden container
    // still counts as shown if it was not switched off itself.
    static bool Shown(UIWin* win, const char* part) { return win->transform().Find(part)->gameObject().activeSelf(); }
    static bool Shown(engine::Component* row, const char* part) { return row->transform().Find(part)->gameObject().activeSelf(); }
    // The lists lay their rows out on a canvas.
    engine::Transform* WindowParent() override { return &MakeCanvas(engine::Vector2{1080, 1920})->transform(); }
    // The row of `list` showing item `index`, waiting for the list to build it.
    template <class Row>
    Row* ListRow(VirtualList* list, int index) {
        // A window without a list gives a null row, which callers catch with ASSERT_NE.
        if (!list) return nullptr;
        // Looks before it runs a frame, so a row already built costs no time, and gives up with
        // null after 300 frames. Inactive rows are passed over, because an item may carry the
        // wanted index while its object is not on show.
        for (int frame = 0; frame < 300; ++frame, engine().RunFrame())
            for (const VirtualListItem& item : list->items())
                if (item.Index == index && item.gameObject && item.gameObject->activeInHierarchy())
                    return item.gameObject->GetComponent<Row>();
        return nullptr;
    }
};

// ---- create and modify ----

TEST(UnionCreateChoicesTest, TheSelectorsWrapAtBothEnds) {
    UnionDefine::Reset();
    // Three join rules: three steps right come back; left from the first is the last.
    int index = 0;
    // With three rules the index goes 0, 1, 2 and back to 0.
    for (int i = 0; i < 3; ++i) index = UIUnionCreatePanel::WrapApproveIndex(index, 1, 3);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(UIUnionCreatePanel::WrapApproveIndex(0, -1, 3), 2);
    // Stars: left at the first choice shows the last (800), right at the last the first.
    const int last = UIUnionCreatePanel::WrapNeedStarIndex(0, -1);
    EXPECT_EQ(UnionUtils::GetUnionNeedStarDesc(last), 800);
    EXPECT_EQ(UIUnionCreatePanel::WrapNeedStarIndex(last, 1), 0);
}

TEST(UnionCreateChoicesTest, TheNameIsCutToSixWidthUnits) {
    // A Latin letter counts as half a unit and a Chinese character as a whole one: fourteen
    // letters are cut to twelve (12 x 0.5 = 6), and eight characters to six.
    EXPECT_EQ(UIUnionCreatePanel::CutName("abcdefghijklmn"), "abcdefghijkl");
    EXPECT_EQ(UIUnionCreatePanel::CutName("\u6d77\u6d77\u6d77\u6d77\u6d77\u6d77\u6d77\u6d77"),
              "\u6d77\u6d77\u6d77\u6d77\u6d77\u6d77");
    // Four letters make two units, so a short name comes back untouched.
    EXPECT_EQ(UIUnionCreatePanel::CutName("Reef"), "Reef");
}

TEST_F(UnionWindowsTest, CreateModeDrawsAFlagFrom0To19And0Happens) {
    Outsider();
    auto* win = Make<UIUnionCreatePanel>(UIUnionCreatePanel::AssetPath);
    ASSERT_NE(win, nullptr);
    // A fixed seed makes the draws below the same on every run, so the search for a zero cannot
    // pass one day and fail the next.
    engine::Random::InitState(7);
    bool zero = false;
    // Opening the same window again draws a new flag. With twenty equally likely flags, 200 draws
    // would miss zero about once in 28,000 seeds, so zero being left out of the range would show
    // here.
    for (int i = 0; i < 200; ++i) {
        win->Open({}, std::any{});
        EXPECT_GE(win->CurrentFlagIndex(), 0);
        EXPECT_LT(win->CurrentFlagIndex(), 20);
        zero = zero || win->CurrentFlagIndex() == 0;
    }
    EXPECT_TRUE(zero);
    // An empty argument to Open means create mode; a union record means modify mode, as the next
    // test does it.
    EXPECT_FALSE(win->IsModifyMode());
    EXPECT_TRUE(Shown(win, "CreateBtn"));
    EXPECT_FALSE(Shown(win, "ModifyBtn"));
    // Typing a long name cuts it; an empty name is refused before any request.
    Input(win, "NameInput")->set_text("abcdefghijklmn");
    EXPECT_EQ(Input(win, "NameInput")->text(), "abcdefghijkl");
    Input(win, "NameInput")->set_text("");
    tips_.clear();
    // The count is taken just before the click, so the check below compares a difference and does
    // not depend on earlier requests.
    const std::size_t calls = CallsOf("family/create");
    win->OnClickCreate();
    // Ten frames give a wrongly sent request time to reach the server; comparing the count right
    // after the click could miss it.
    Frames(10);
    EXPECT_EQ(CallsOf("family/create"), calls);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"UI.union.create.inputName"});
}

TEST_F(UnionWindowsTest, ModifyModeKeepsTheFlagAndAStarNumberOutsideTheListShowsTheFirst) {
    Login(1002, 2);
    // A copy of the player's own union record, so the odd star number set next stays out of
    // UnionData.
    auto record = std::make_shared<UnionInfoData>(*UnionData::Instance()->MyData);
    record->NeedStar = 123;
    auto* win = Make<UIUnionCreatePanel>(UIUnionCreatePanel::AssetPath);
    win->Open({}, std::any(record));
    EXPECT_TRUE(win->IsModifyMode());
    EXPECT_TRUE(Shown(win, "ModifyBtn"));
    // 123 is not among the star choices, so the selector falls back to index 0, whose text is 90,
    // rather than keeping an index that points nowhere.
    EXPECT_EQ(win->CurrentNeedStarIndex(), 0);
    EXPECT_EQ(TextOf(win, "NeedStarText"), "90");
    EXPECT_EQ(Input(win, "NameInput")->text(), "Reef");
    Input(win, "NameInput")->set_text("Atoll");
    win->OnClickModify();
    // The window closes itself once the change has gone through, so its closing is the signal that
    // the request is in the server's log.
    RunUntil([&] { return !win->IsOpened(); });
    const auto calls = api_->Calls("family/modify");
    ASSERT_FALSE(calls.empty());
    // Looks up one field of the latest modify request. A field that was not sent comes back as an
    // empty string, so the comparison fails with a readable message.
    auto field = [&](const char* name) {
        for (const auto& [k, v] : calls.back().form)
            if (k == name) return v;
        return std::string();
    };
    // The flag was not touched in the form, so the record's own icon must be sent back and not a
    // freshly drawn one as in create mode.
    EXPECT_EQ(field("icon"), "3");
    EXPECT_EQ(field("familyId"), "77");
    // The window edited a copy, so the new name can reach the player's own record only through the
    // accepted change.
    EXPECT_EQ(UnionData::Instance()->MyData->Name, "Atoll");
}

// ---- the confirm window ----

TEST_F(UnionWindowsTest, TheConfirmWindowWaitsForTheReplyAndStaysAfterARefusal) {
    Login(1002, 2);
    auto* confirm = Make<UIUnionMemberHandlePanel>(UIUnionMemberHandlePanel::AssetPath);
    // Refused by the server: the window stays open.
    ASSERT_EQ(PostDev("/dev/union/ret", R"({"path": "family/appoint", "ret": 120101})"), 200);
    // AddSelf puts the pending action into the handle controller, and the confirm window, opened
    // with an empty argument, takes its question from there. The action therefore has to be set
    // before Open.
    union_->HandleController->AddSelf(UnionHandleType::Post, MemberOf(1004).get());
    confirm->Open({}, std::any{});
    EXPECT_TRUE(confirm->CancelShown());
    std::size_t calls = CallsOf("family/appoint");
    confirm->OnClickOk();
    // A click on OK sends the request but does not close the window in the same call.
    EXPECT_TRUE(confirm->IsOpened());
    // First the request has to be counted, then thirty frames let the refusal be handled. Without
    // the extra frames the check would pass even if a refusal closed the window a moment later.
    RunUntil([&] { return CallsOf("family/appoint") > calls; });
    Frames(30);
    EXPECT_TRUE(confirm->IsOpened());
    // Accepted: the window closes once the reply has been applied.
    union_->HandleController->AddSelf(UnionHandleType::Post, MemberOf(1004).get());
    // The same promotion is tried again without lifting the forced refusal, which was used up by
    // the first request.
    confirm->Open({}, std::any{});
    calls = CallsOf("family/appoint");
    confirm->OnClickOk();
    EXPECT_TRUE(confirm->IsOpened());
    RunUntil([&] { return !confirm->IsOpened(); });
    // Arg gives null for an event that was not raised, so this proves that the accepted promotion
    // was announced to the rest of the game.
    EXPECT_NE(events_.Arg("PositionChangeMember"), nullptr);
}

TEST_F(UnionWindowsTest, ANoticeShowsNoCancelAndTheQuietTitle) {
    Login(1002, 2);
    texts_["UI.quietMessage.tittle"] = "Notice";
    panel_ = true;
    // A server push about the logged-in player, uid 1002. The controller turns it into its pending
    // info, the same slot a player's own action uses, so the confirm window can show both.
    Push({{"type", "Appoint"}, {"typeposition", "down"}, {"familyId", 77}, {"memberId", 1002}, {"position", "3"}});
    ASSERT_NE(union_->HandleController->InfoBase, nullptr);
    auto* confirm = Make<UIUnionMemberHandlePanel>(UIUnionMemberHandlePanel::AssetPath);
    confirm->Open({}, std::any{});
    EXPECT_FALSE(confirm->CancelShown());
    EXPECT_FALSE(Shown(confirm, "TipsRow"));
    confirm->OnClickOk();
    // A notice has no request to wait for, so OK closes it at once, unlike the promotion in the
    // test above.
    EXPECT_FALSE(confirm->IsOpened());
}

// ---- the member window ----

TEST(UnionMemberButtonsTest, AChiefSeesWhatTheRightsTableAllows) {
    using T = UnionMemberType;
    struct Case {
        T member;
        MemberActionButtons shown;
    };
    // ButtonsFor depends on the two ranks alone, so the table can be checked without a window or a
    // login. The number printed on a failure is the member's rank.
    for (const Case& c : {Case{T::Deputy, {false, true, false, true}}, Case{T::Elder, {true, true, false, false}},
                          Case{T::Member, {true, false, true, false}}})
        EXPECT_EQ(UIUnionMemberInfoPanel::ButtonsFor(T::Chief, c.member), c.shown) << static_cast<int>(c.member);
}

TEST_F(UnionWindowsTest, AMemberWindowFollowsAPromotionAndClosesWhenAnyoneLeaves) {
    Login(1002, 2);
    auto* win = Make<UIUnionMemberInfoPanel>(UIUnionMemberInfoPanel::AssetPath);
    win->Open({}, std::any(MemberOf(1004)));
    // A plain Member has no position badge; it appears with the first promotion, checked below.
    EXPECT_FALSE(Shown(win, "Position"));
    EXPECT_TRUE(win->Buttons().post);
    EXPECT_TRUE(win->Buttons().fire);
    auto info = union_->HandleController->AddSelf(UnionHandleType::Post, MemberOf(1004).get());
    // FinishHandle sends the pending action directly, so this test needs no confirm window. The
    // member card has to learn of the result by itself.
    info->FinishHandle([] {});
    // Waits on the window's own member record, so the checks after it see the state following the
    // server's reply.
    RunUntil([&] { return win->Member()->GetMemberType() == UnionMemberType::Elder; });
    EXPECT_TRUE(Shown(win, "Position"));
    EXPECT_EQ(TextOf(win, "Position/Label"), "Elder");
    EXPECT_TRUE(win->Buttons().demotion);
    // The rights depend on the member's new rank: as an Elder the member can be demoted by this
    // player but no longer removed, so the buttons must be worked out again and not just the
    // badge.
    EXPECT_FALSE(win->Buttons().fire);
    // 1005 is not the member on the card, which shows 1004. The card closes on anybody's exit,
    // without checking whose it was.
    EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1005});
    EXPECT_FALSE(win->IsOpened());
}

TEST_F(UnionWindowsTest, AMemberCardOffersAPrivateChatExceptOnThePlayersOwn) {
    Login(1002, 2);
    auto* win = Make<UIUnionMemberInfoPanel>(UIUnionMemberInfoPanel::AssetPath);
    // The same window is opened for three members in turn, with the player's own uid 1002 in the
    // middle, so the button has to come back after being hidden.
    for (auto [uid, chat] : {std::pair{1004, true}, std::pair{1002, false}, std::pair{1001, true}}) {
        win->Open({}, std::any(MemberOf(uid)));
        EXPECT_EQ(Shown(win, "ChatBtn"), chat) << uid;
    }
}

TEST_F(UnionWindowsTest, TheMemberCardsPlayerCardVisitsThroughTheUnionAndChatsAsItsExtraButton) {
    Login(1002, 2);
    auto* win = Make<UIUnionMemberInfoPanel>(UIUnionMemberInfoPanel::AssetPath);
    win->Open({}, std::any(MemberOf(1004)));
    const UserInfoShow card = win->PlayerCard();
    EXPECT_EQ(card.userHeadInfo.Uid(), 1004);
    EXPECT_EQ(card.userCardSence, UserCardScene::UnionScene);
    EXPECT_EQ(card.headClickHander.Language, "UI.union.member.info");
    EXPECT_TRUE(card.headClickHander.CallBack);
    EXPECT_EQ(card.checkIslandInfoHander.Uid(), 1004);
    // The action must be set before it is called below, since calling an empty std::function
    // throws.
    ASSERT_TRUE(card.checkIslandInfoHander.CheckJumpInfo.showIslandAction);
    card.checkIslandInfoHander.CheckJumpInfo.showIslandAction();
    // Starting the visit stores where it came from in the shared LookIsland model; the way back
    // reads that record later.
    EXPECT_EQ(UnionUIManager::Model().LookIsland.Type, LookIslandType::UnionMemberInfo);
}

// ---- the application review ----

TEST_F(UnionWindowsTest, AcceptingAndIgnoringReloadTheServersState) {
    Login(1001, 1);
    // Two open applications are asked for, and the list comes to three rows because it also holds
    // one decided earlier.
    ASSERT_EQ(PostDev("/dev/union/set", R"({"applications": 2})"), 200);
    // The dot is raised by hand, and opening the review clears it in the same call, before any
    // frame has run.
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    auto* win = Make<UIUnionMessagePanel>(UIUnionMessagePanel::AssetPath);
    win->Open({}, std::any{});
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::ApplyMessage));
    RunUntil([&] { return win->Rows().size() == 3; });
    EXPECT_TRUE(UIUnionMessagePanel::ShowsDecisionButtons(*win->Rows()[0]));
    EXPECT_TRUE(UIUnionMessagePanel::ShowsDecisionButtons(*win->Rows()[1]));
    EXPECT_FALSE(UIUnionMessagePanel::ShowsDecisionButtons(*win->Rows()[2]));
    // Taken before Accept, so the wait can tell a reload of the list from its first load.
    const std::size_t lists = CallsOf("family/begJoinList");
    win->Accept(*win->Rows()[0]);
    // The row count is tested before row 1 is read, so a list that is shorter for a moment during
    // the reload does not lead to an index past its end.
    RunUntil([&] { return CallsOf("family/begJoinList") > lists && win->Rows().size() == 3 && !win->Rows()[1]->IsNeedApprove; });
    const std::any* agreed = events_.Arg("UnionAgreeJoin");
    ASSERT_NE(agreed, nullptr);
    // The event carries the accepted uids as a vector of 32-bit integers. The any_cast has to name
    // exactly that type, or it throws.
    EXPECT_EQ(std::any_cast<std::vector<std::int32_t>>(*agreed), std::vector<std::int32_t>{2001});
    // The accepted one is decided now, newest first after the open one.
    EXPECT_EQ(win->Rows()[0]->BaseData.Uid, 2002);
    EXPECT_EQ(win->Rows()[1]->BaseData.Uid, 2001);
    EXPECT_TRUE(win->Rows()[1]->IsApplyType(UnionApplyType::Agree));
    win->Ignore(*win->Rows()[0]);
    // 2002 keeps row 0 after being ignored: no open application is left to stand before it, and it
    // was decided later than 2001.
    RunUntil([&] { return !win->Rows().empty() && !win->Rows()[0]->IsNeedApprove; });
    EXPECT_EQ(win->Rows()[0]->BaseData.Uid, 2002);
    EXPECT_TRUE(win->Rows()[0]->IsApplyType(UnionApplyType::Cancel));
    EXPECT_FALSE(win->EmptyShown());
}

TEST_F(UnionWindowsTest, AnEmptyOrFailedListShowsTheEmptyMark) {
    Login(1001, 1);
    // Makes the list request fail, so the window gets no rows from the server.
    ASSERT_EQ(PostDev("/dev/union/ret", R"({"path": "family/begJoinList", "ret": 9})"), 200);
    auto* win = Make<UIUnionMessagePanel>(UIUnionMessagePanel::AssetPath);
    const std::size_t lists = CallsOf("family/begJoinList");
    win->Open({}, std::any{});
    // A failed load leaves nothing in the window to wait for, so the request count serves as the
    // signal, and ten more frames let the failure be handled.
    RunUntil([&] { return CallsOf("family/begJoinList") > lists; });
    Frames(10);
    EXPECT_TRUE(win->Rows().empty());
    EXPECT_TRUE(win->EmptyShown());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class Jumps final : public INavigation {
public:
    bool IsOnWheelPage() override { return false; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return current; }
    float CurrentTotalProgress() override { return 0; }
    // The jump is written down but current stays as it was, so a test that needs another page must
    // set it or raise the page event itself.
    void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType) override { pages.push_back(index); }
    NavigationPageIndex current = NavigationPageIndex::Wheel;
    void ShowNaviationPage(bool, bool) override {}
    std::vector<NavigationPageIndex> pages;
};

// Adds a recording navigation service to the window fixture, for windows that read the current
// page or send the player to another one.
class UnionInfoWindowTest : public UnionWindowsTest {
protected:
    void SetUp() override {
        UnionWindowsTest::SetUp();
        // The service is the fixture's own member, so tests read the jumps and change the current
        // page directly through jumps_.
        Services::Provide<INavigation>(jumps_, this);
    }
    Jumps jumps_;
};

// ---- the info window and its rows ----

TEST_F(UnionInfoWindowTest, TheOwnUnionShowsItsMembersByDayAndFollowsAnExit) {
    Login(1002, 2);
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    // A union id of -1 in the open parameter means the player's own union, which here is 77.
    EXPECT_EQ(win->GetUnionId(), 77);
    // The page does not show: enter and recruit; no management buttons.
    EXPECT_TRUE(win->Buttons().enter);
    EXPECT_TRUE(win->Buttons().recruit);
    EXPECT_FALSE(win->Buttons().apply);
    EXPECT_FALSE(win->Buttons().quit);
    ASSERT_EQ(win->Rows().size(), 5u);
    // The fixture's day contribution is 10 x position: Members first.
    EXPECT_EQ(win->Rows().front()->GetMemberType(), UnionMemberType::Member);
    auto* row = ListRow<UIUnionInfoItem>(win->MemberList(), 0);
    ASSERT_NE(row, nullptr);
    // The row holds the very record the window lists, not a copy, so a change to the member is
    // seen by both.
    EXPECT_EQ(row->Data(), win->Rows().front());
    EXPECT_FALSE(Shown(row, "Position"));
    win->OnClickSelectWeek();
    EXPECT_EQ(win->CurrentIndex(), 1);
    // The event alone takes the member out, with no request to the server: five rows become four,
    // in the data and in the list.
    EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1005});
    EXPECT_EQ(win->Rows().size(), 4u);
    EXPECT_EQ(win->MemberList()->ItemCount(), 4);
    // Waiting for the last valid row lets the list catch up first. After that no item may still
    // hold index 4, which would point past the shortened data.
    ASSERT_NE(ListRow<UIUnionInfoItem>(win->MemberList(), 3), nullptr);
    for (const VirtualListItem& item : win->MemberList()->items()) EXPECT_LT(item.Index, 4);
}

TEST_F(UnionInfoWindowTest, ARowRedrawsItsBadgeOnAPromotion) {
    Login(1002, 2);
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    UIUnionInfoItem* dee = nullptr;
    // The rows are sorted by contribution, so the one for uid 1004 is found by its data and not by
    // a fixed place.
    for (int i = 0; i < 5; ++i) {
        auto* item = ListRow<UIUnionInfoItem>(win->MemberList(), i);
        ASSERT_NE(item, nullptr) << i;
        if (item->Data()->BaseData.Uid == 1004) dee = item;
    }
    ASSERT_NE(dee, nullptr);
    EXPECT_FALSE(dee->transform().Find("Position")->gameObject().activeSelf());
    auto info = union_->HandleController->AddSelf(UnionHandleType::Post, MemberOf(1004).get());
    info->FinishHandle([] {});
    // Watches the row object found earlier, so the badge has to be redrawn in place; rebuilding
    // the list into other rows would not satisfy this.
    RunUntil([&] { return dee->transform().Find("Position")->gameObject().activeSelf(); });
    EXPECT_EQ(dee->Data()->GetMemberType(), UnionMemberType::Elder);
}

// The three flags are tried in order and the first true one decides, so the union rank wins even
// when the other two are also set. With none set the visit counts as one from the task rank.
TEST(UnionInfoRowTest, TheIslandTypeFollowsTheOpenWindows) {
    EXPECT_EQ(UIUnionInfoItem::LookTypeFor(true, true, true), LookIslandType::UnionRank);
    EXPECT_EQ(UIUnionInfoItem::LookTypeFor(false, true, true), LookIslandType::Leaderboard);
    EXPECT_EQ(UIUnionInfoItem::LookTypeFor(false, false, true), LookIslandType::UnionInfo);
    EXPECT_EQ(UIUnionInfoItem::LookTypeFor(false, false, false), LookIslandType::UnionTaskRank);
}

TEST_F(UnionInfoWindowTest, AnIslandVisitFromAUnionWindowComesBackThroughTheUnionPage) {
    Login(1002, 2);
    auto visit = UnionLookIsland::VisitFor(LookIslandType::UnionMemberInfo, MemberOf(1004));
    visit->CheckJumpInfo.showIslandAction();
    // A reference to the shared model, so the later checks see what each new visit writes into it.
    UnionLookIsland& look = UnionUIManager::Model().LookIsland;
    EXPECT_EQ(look.Type, LookIslandType::UnionMemberInfo);
    EXPECT_EQ(look.LookIslandMemberData->BaseData.Uid, 1004);
    // A later start replaces the recorded type; the return follows the last.
    UnionLookIsland::VisitFor(LookIslandType::Leaderboard, nullptr)->CheckJumpInfo.showIslandAction();
    EXPECT_EQ(look.Type, LookIslandType::Leaderboard);
    // This closes the first visit, which began on a member card, yet the way back follows the
    // recorded type, by now Leaderboard.
    visit->CheckJumpInfo.closeIslandAction();
    // Sixty frames are allowed because the check is for something not happening; a jump that came
    // late would still be caught.
    Frames(60);
    // From the leaderboard the way back does not pass the union page.
    EXPECT_TRUE(jumps_.pages.empty());
    UnionLookIsland::VisitFor(LookIslandType::UnionInfo, nullptr)->CheckJumpInfo.showIslandAction();
    visit->CheckJumpInfo.closeIslandAction();
    Frames(5);
    // The same close action now leads to the union page, because the last recorded start was the
    // union info window.
    EXPECT_EQ(jumps_.pages, std::vector<NavigationPageIndex>{NavigationPageIndex::Union});
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// ---- whole flows through the windows ----

TEST_F(UnionInfoWindowTest, APlayerWithoutAUnionFindsJoinsEntersTheRoomAndSignsIn) {
    Outsider();
    user_->Star()->set_RealValue(100);
    // The chat server is told the login of 1006 before StartChat uses it, since the flow later
    // waits for this player to enter the union's chat room.
    chat_->AcceptLogin("1006", "sign-1006");
    MyChatMgr* chat = StartChat(1006);
    auto* win = Make<UINoUnionPanel>(UINoUnionPanel::AssetPath);
    win->Open({}, std::any{});
    RunUntil([&] { return win->RecommendRows().size() == 10; });
    EXPECT_TRUE(win->HasRequestRecommendUnion());
    win->SetSearchText("Reef");
    EXPECT_FALSE(win->IsFindBtnGray());
    win->Find(true, false);
    // Waits for the name that was searched for and not just for some row, so rows from anything
    // but the search do not end the wait.
    RunUntil([&] { return !win->Rows().empty() && win->Rows().front()->Name == "Reef"; });
    // The one union of the name leads, its look-alike follows.
    EXPECT_EQ(win->Rows().front()->UnionId, 77);
    ASSERT_EQ(win->Rows().size(), 2u);
    EXPECT_EQ(win->Rows()[1]->Name, "Reefs");
    auto* row = ListRow<UIUnionItem>(win->UnionList(), 0);
    ASSERT_NE(row, nullptr);
    // Checked before applying, so the join request cannot go to the look-alike union by mistake.
    ASSERT_EQ(row->GetUnionId(), 77);
    tips_.clear();
    row->OnClickApply();
    EXPECT_TRUE(row->IsRequesting());
    row->OnClickApply();  // a second tap while in flight sends nothing more
    RunUntil([&] { return UnionData::Instance()->UnionId() == 77; });
    // Two taps but one request. The count is read after the join has finished, when a second
    // request from the second tap would have been counted too.
    EXPECT_EQ(CallsOf("family/begJoin"), 1u);
    EXPECT_EQ(tips_.messages().front(), "UI.union.join.succ");
    // The union takes anyone, so the application was a join at once and needed no chief's
    // approval.
    EXPECT_EQ(union_->ApplyUnionApproveType, UnionApproveType::AnyOne);
    // Joined: the union room, the union page, the own union's record.
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    // The whole vector is compared, so a second jump or one to another page fails as well.
    EXPECT_EQ(jumps_.pages, std::vector<NavigationPageIndex>{NavigationPageIndex::Union});
    // The name and the members are both awaited: the union had five members, and the newcomer
    // makes six.
    RunUntil([&] { return UnionData::Instance()->MyData->Name == "Reef" && UnionData::Instance()->MyData->GetMemberData().size() == 6; });
    EXPECT_FALSE(UnionUIManager::Model().Sign.Sign);
    UnionUIManager::Model().Sign.RequestSign();
    // The sign-in is followed through to the chat. The room may still be without messages, so the
    // last one is checked for null before its text is read.
    RunUntil([&] {
        auto last = chat->GetlastRoomMsg(ChatRoomType::Union, false);
        return last && last->msg == "signed in!";
    });
    EXPECT_TRUE(UnionUIManager::Model().Sign.Sign);
    // Disabled and shown again, the window asks for its recommendations anew.
    win->gameObject().SetActive(false);
    EXPECT_FALSE(win->HasRequestRecommendUnion());
}

TEST_F(UnionInfoWindowTest, AChiefPromotesOneMemberAndRemovesAnother) {
    Login(1001, 1);
    texts_["ui.union.handle.fireTips"] = "{0}: {1}";
    auto* member = Make<UIUnionMemberInfoPanel>(UIUnionMemberInfoPanel::AssetPath);
    auto* confirm = Make<UIUnionMemberHandlePanel>(UIUnionMemberHandlePanel::AssetPath);
    auto* info = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    info->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    // The info window stays open behind the other two, so that its list can be checked after the
    // removal.
    ASSERT_EQ(info->Rows().size(), 5u);
    // Promote Dmitri (a Member) to Elder.
    member->Open({}, std::any(MemberOf(1004)));
    ASSERT_TRUE(member->Buttons().post);
    // Sets the pending action in the controller, as a tap on the card's button would; the confirm
    // window is then opened by the test itself.
    member->OnClickAction(static_cast<int>(UnionHandleType::Post));
    confirm->Open({}, std::any{});
    confirm->OnClickOk();
    RunUntil([&] { return !confirm->IsOpened(); });
    // No further wait is needed: the confirm window closes after the reply has been applied, so
    // the card's record is already up to date.
    EXPECT_EQ(member->Member()->GetMemberType(), UnionMemberType::Elder);
    // Remove Eve (a Member).
    member->Open({}, std::any(MemberOf(1005)));
    ASSERT_TRUE(member->Buttons().fire);
    member->OnClickAction(static_cast<int>(UnionHandleType::Fire));
    confirm->Open({}, std::any{});
    confirm->OnClickOk();
    RunUntil([&] { return !confirm->IsOpened(); });
    // The removal reaches both other windows: the card closes because a member has left, and the
    // list goes from five rows to four.
    EXPECT_FALSE(member->IsOpened());
    EXPECT_EQ(info->Rows().size(), 4u);
}

// The chief taps Promote on a member's card; the question opens over the card. A press
// beside the question, where the card's Remove lies under it, stays with the question, so
// the promotion asked for is the one confirmed, not turned into a removal.
TEST_F(UnionInfoWindowTest, APressBesideThePromotionsQuestionLeavesItAPromotion) {
    Login(1001, 1);
    auto* member = Make<UIUnionMemberInfoPanel>(UIUnionMemberInfoPanel::AssetPath);
    auto* confirm = Make<UIUnionMemberHandlePanel>(UIUnionMemberHandlePanel::AssetPath);
    member->Open({}, std::any(MemberOf(1004)));
    // The card gets a second of frames before its buttons are aimed at, since the presses below go
    // by screen position.
    engine().RunFor(1.0);
    engine::GameObject& promote = member->transform().Find("PostBtn")->gameObject();
    engine::GameObject& remove = member->transform().Find("FireBtn")->gameObject();
    ASSERT_TRUE(member->Buttons().post);
    ASSERT_TRUE(member->Buttons().fire);
    // A press by screen position goes to whatever lies on top there, unlike a direct call of the
    // click handler, so this test also covers how the windows are stacked.
    ASSERT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(promote)));
    confirm->Open({}, std::any{});
    engine().RunFor(1.0);
    // The address of the pending action is kept, so the check after the stray press can tell
    // whether it was replaced, even by one of the same kind.
    const HandleInfoBase* asked = union_->HandleController->InfoBase.get();
    ASSERT_NE(asked, nullptr);

    const engine::ui::PressReach reach = engine::ui::ReachAt(engine::ui::ScreenCenterOf(remove));
    EXPECT_FALSE(reach.Reaches(remove)) << "the card's Remove takes a press under the question";
    EXPECT_TRUE(reach.Reaches(confirm->gameObject()));
    // The reach was checked without pressing; now the press is really made, and the pending
    // promotion must survive it.
    engine::ui::ClickAt(engine::ui::ScreenCenterOf(remove));
    EXPECT_EQ(union_->HandleController->InfoBase.get(), asked) << "the question became another";
    confirm->OnClickOk();
    RunUntil([&] { return !confirm->IsOpened(); });
    EXPECT_EQ(member->Member()->GetMemberType(), UnionMemberType::Elder);
    // A removal would have closed the card, so its staying open confirms, along with the new rank,
    // that the promotion was carried out.
    EXPECT_TRUE(member->IsOpened());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(UnionInfoWindowTest, TheRecruitPickerOffersFriendsOutsideUnionsAndInvitesThePicked) {
    Login(1002, 2);
    // A friend list in the server's form, keyed by uid. The two friends differ in familyId: 3002
    // already belongs to union 88, while 3001 has none.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["3001"] = {{"uid", 3001}, {"name", "Free"}, {"frdSrc", "1"}};
    data["3002"] = {{"uid", 3002}, {"name", "Taken"}, {"frdSrc", "1"}, {"familyId", 88}};
    friends_->ApplyFriendList(nlohmann::ordered_json{{"ret", 0}, {"data", data}});
    const AskHelpWinParams params = UIUnionInfoPanel::RecruitPicker();
    std::vector<UserId> offered;
    for (const auto& f : params.friendList) offered.push_back(f->BaseData()->Uid);
    // Exactly one, so the friend is neither left out nor listed twice.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 3001), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 3002), 0);
    EXPECT_EQ(params.BottomBtnColor, BtnColor::Green);
    // The picker shows the texts of its title and button, not their keys.
    texts_["union.recruit.title"] = "Invite friends to your union";
    texts_["union.recruit.insertInvite"] = "Invite";
    // The picker is a window shared with other screens, so its builder is registered apart from
    // the union's.
    RegisterSharedWindowPrefabs();
    auto* picker = Make<UIAskForHelp>(UIAskForHelp::AssetPath);
    ASSERT_NE(picker, nullptr);
    // The parameters are built anew here, after the texts were set, instead of reusing those made
    // at the top of the test.
    picker->Open({}, std::any(UIUnionInfoPanel::RecruitPicker()));
    EXPECT_EQ(TextOf(picker, "Container/Head/Title"), "Invite friends to your union");
    EXPECT_EQ(TextOf(picker, "Container/AskHelp/Text"), "Invite");
    tips_.clear();
    // The callbacks are called directly, as the picker's buttons would call them, so this part
    // does not depend on the picker's layout.
    params.OnFriendSendClick(params.friendList);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"union.recruit.tips.sendFinish"});
    tips_.clear();
    params.OnFriendNotifyClick(params.friendList.front());
    // This friend was among those invited a moment ago, so a second invitation is answered with
    // the limit tip.
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"union.recruit.tips.inviteLimit"});
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(UnionInfoWindowTest, TheUnionPageShowsTheFirstTabOnlyOnItsPageAndHidesAllWhenTheUnionGoes) {
    Login(1002, 2);
    auto* win = Make<UIUnionMainPanel>(UIUnionMainPanel::AssetPath);
    ASSERT_NE(win->_unionPanel, nullptr);
    UIUnionPanel* panel = win->_unionPanel.get();
    // The page is made with its inner panel hidden; Open switches it on, so a union page that was
    // merely built shows nothing.
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Opened while the navigation shows another page: the panel shows, no tab yet.
    win->Open({}, std::any{});
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // -1 stands for no tab selected. Open finds the navigation on the wheel page and leaves the
    // choice to the page event.
    EXPECT_EQ(panel->SelectedIndex(), -1);
    SelectPageChangeParam toUnion;
    toUnion.SelectedPage = NavigationPageIndex::Union;
    EventCenter::Invoke(EventNames::OnSelectedPageChange, toUnion);
    // The event for the union page, not Open, brings up tab 0, which is the target tab.
    EXPECT_EQ(panel->SelectedIndex(), 0);
    EXPECT_TRUE(panel->IsTargetPanel());
    // The number is the tab's index: 1 is my-union, so the target tab is no longer the one in
    // front.
    EventCenter::Invoke(EventNames::ToUnionPanel, 1);
    EXPECT_FALSE(panel->IsTargetPanel());
    // The sign-in dot sits on the my-union tab.
    union_->RedController->AddRed(UnionRedType::SignReward, true);
    EXPECT_TRUE(panel->_redSignObj->activeSelf());
    // The two dots are separate: a sign-in reward must not light up the one for tasks.
    EXPECT_FALSE(panel->_redTaskObj->activeSelf());
    // The sign-in offer's reward box loops while the page shows.
    auto* box = panel->transform().Find("TabSelect/PageMyUnion/Sign/Container/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject().GetComponent<SkeletonGraphic>()->startingAnimation, UnionSignPanel::BoxAnimation);
    EXPECT_TRUE(box->gameObject().GetComponent<SkeletonGraphic>()->startingLoop);
    // Leaving the union hides every page.
    EventCenter::Invoke(EventNames::UnionQuit, true);
    EXPECT_EQ(panel->SelectedIndex(), -1);
    // The index alone could be reset with a page still showing, so the pages are checked one by
    // one.
    for (const auto& page : panel->_tabSelect->SelectList()) EXPECT_FALSE(page->Visible);
}

// Each tab of the union page reads its page's name in the served English pack, never its
// object's name run together ("MyUnion").
TEST_F(UnionInfoWindowTest, EachTabReadsItsPagesName) {
    // The served pack goes into the dictionary before the window is made, so the tabs are tested
    // against the real English texts and not against keys.
    for (const auto& [key, text] : ServedEnglishTexts()) LanguageController::Instance()->LanguageDict()[key] = text;
    Login(1002, 2);
    auto* win = Make<UIUnionMainPanel>(UIUnionMainPanel::AssetPath);
    win->Open({}, std::any{});
    engine().RunFrames(2);
    std::vector<std::string> read;
    for (const char* tab : {"TabTarget", "TabMyUnion", "TabStore"}) {
        // The name is taken from the tab's own Text child, so a label that shows the object's name
        // would end up in the list compared below.
        engine::Transform* text = win->transform().Find(std::string("UnionPanel/TabSelect/Tabs/") + tab + "/Text");
        ASSERT_NE(text, nullptr) << tab;
        read.push_back(text->gameObject().GetComponent<engine::ui::Text>()->text());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"Targets", "My union", "Store"}));
    // The image that stands for the selected tab reads the page's name too.
    SelectPageChangeParam toUnion;
    toUnion.SelectedPage = NavigationPageIndex::Union;
    EventCenter::Invoke(EventNames::OnSelectedPageChange, toUnion);
    // Tab 1 has to be selected first, because the selected tab is drawn by another object,
    // SelectedMyUnion, with a text of its own.
    EventCenter::Invoke(EventNames::ToUnionPanel, 1);
    engine().RunFrames(2);
    engine::Transform* selected = win->transform().Find("UnionPanel/TabSelect/Tabs/SelectedMyUnion/Text");
    ASSERT_NE(selected, nullptr);
    // Checked through the parents as well, since the text could be switched on inside an image
    // that is hidden.
    EXPECT_TRUE(selected->gameObject().activeInHierarchy());
    EXPECT_EQ(selected->gameObject().GetComponent<engine::ui::Text>()->text(), "My union");
}

TEST_F(UnionInfoWindowTest, OpenedOnTheUnionPageItLandsOnTheFirstTab) {
    Login(1002, 2);
    // Set before Open, which reads the current page. No page event follows here, so Open must
    // select the tab by itself; on the wheel page it would stay at -1.
    jumps_.current = NavigationPageIndex::Union;
    auto* win = Make<UIUnionMainPanel>(UIUnionMainPanel::AssetPath);
    win->Open({}, std::any{});
    EXPECT_EQ(win->_unionPanel->SelectedIndex(), 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The union's pages are pages of the pager, not popups over it: they stay off the back
// key's stack, so the back key on them leads to the wheel page instead of closing them.
TEST_F(UnionInfoWindowTest, TheUnionPagesStayOffTheBackKeysStack) {
    Login(1002, 2);
    int announced = 0;
    // Held in a variable because the same listener is needed again to remove it at the end.
    const EventCenter::TypedListener<BackInfo> count = [&](const BackInfo&) { ++announced; };
    EventCenter::AddListener(EventNames::OpenWindow, count, this);
    for (UIWin* win : std::initializer_list<UIWin*>{Make<UIUnionMainPanel>(UIUnionMainPanel::AssetPath),
                                                    Make<UINoUnionPanel>(UINoUnionPanel::AssetPath)}) {
        ASSERT_NE(win, nullptr);
        win->Open({}, std::any{});
        // The back key's handler is called on the open page and must leave it open, since leaving
        // the page is up to the navigation.
        win->HandlerForBackButton();
        EXPECT_TRUE(win->IsOpened()) << win->gameObject().name();
    }
    // A window that joins the back key's stack announces itself with OpenWindow, so zero events
    // mean that neither page did.
    EXPECT_EQ(announced, 0);
    // The listener refers to the local counter, so it must not outlive this test.
    EventCenter::RemoveListener(EventNames::OpenWindow, count);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Presses a button by calling its click event, for a window or a list row alike. No screen
// position is involved, so a covered or hidden button reacts too. A failed ASSERT ends this helper
// but not the test that called it.
void Press(engine::Component* win, const std::string& part) {
    ASSERT_NE(win, nullptr) << part;
    engine::Transform* t = win->transform().Find(part);
    ASSERT_NE(t, nullptr) << part;
    auto* button = t->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << part;
    button->onClick().Invoke();
}

// ---- the review's rows and the info window's management buttons ----

TEST_F(UnionWindowsTest, ReviewRowsOfferAcceptAndIgnoreOnlyForOpenApplications) {
    Login(1001, 1);
    ASSERT_EQ(PostDev("/dev/union/set", R"({"applications": 2})"), 200);
    auto* win = Make<UIUnionMessagePanel>(UIUnionMessagePanel::AssetPath);
    win->Open({}, std::any{});
    RunUntil([&] { return win->Rows().size() == 3; });
    // Two open applications, then the old decided one; no row past them.
    for (int i = 0; i < 2; ++i) {
        // The row is fetched through the list, so what is checked is what the player sees and not
        // just the data behind it.
        auto* open = ListRow<UIUnionMessageItem>(win->ApplyList(), i);
        ASSERT_NE(open, nullptr) << i;
        EXPECT_TRUE(Shown(open, "AgreeBtn")) << i;
        EXPECT_TRUE(Shown(open, "CancelBtn")) << i;
        EXPECT_FALSE(Shown(open, "AgreeRow")) << i;
    }
    auto* decided = ListRow<UIUnionMessageItem>(win->ApplyList(), 2);
    ASSERT_NE(decided, nullptr);
    EXPECT_FALSE(Shown(decided, "AgreeBtn"));
    EXPECT_TRUE(Shown(decided, "AgreeRow"));
    // The old application had been accepted, so its row shows the agreed mark and not the ignored
    // one.
    EXPECT_FALSE(Shown(decided, "CancelRow"));
    EXPECT_EQ(win->ApplyList()->ItemCount(), 3);
    auto* item = ListRow<UIUnionMessageItem>(win->ApplyList(), 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Data()->BaseData.Uid, 2001);
    const UserInfoShow card = item->PlayerCard();
    EXPECT_EQ(card.userCardSence, UserCardScene::UnionMessage);
    // An applicant's card has no island visit: the action is left empty, unlike on a member's
    // card.
    EXPECT_FALSE(card.checkIslandInfoHander.CheckJumpInfo.showIslandAction);

    // Accepting from the row lets the applicant in; the row shows the outcome after the reload.
    Press(item, "AgreeBtn");
    // 2001 moves from row 0 to row 1 once it is decided, so an undecided row 1 means the reload
    // has not arrived yet.
    RunUntil([&] { return win->Rows().size() == 3 && !win->Rows()[1]->IsNeedApprove; });
    EXPECT_EQ(CallsOf("family/agreeJoin"), 1u);
    ASSERT_NE(events_.Arg("UnionAgreeJoin"), nullptr);
    // The row is looked up again: after the reload 2001 stands at index 1, and the row object used
    // for the press may show another application.
    auto* accepted = ListRow<UIUnionMessageItem>(win->ApplyList(), 1);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->Data()->BaseData.Uid, 2001);
    EXPECT_TRUE(Shown(accepted, "AgreeRow"));
    EXPECT_FALSE(Shown(accepted, "AgreeBtn"));
    // Row 0 now holds 2002, the one still open. If the row were missing, Press would report the
    // null itself.
    Press(ListRow<UIUnionMessageItem>(win->ApplyList(), 0), "CancelBtn");
    RunUntil([&] { return !win->Rows().empty() && !win->Rows()[0]->IsNeedApprove; });
    EXPECT_EQ(CallsOf("family/ignoreJoin"), 1u);
    auto* ignored = ListRow<UIUnionMessageItem>(win->ApplyList(), 0);
    ASSERT_NE(ignored, nullptr);
    EXPECT_TRUE(Shown(ignored, "CancelRow"));
}

TEST_F(UnionWindowsTest, TheInfoWindowsSortButtonsToggleTheDropDownAndTheApplicationsClearTheirDot) {
    Login(1001, 1);
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(-1, nullptr, false)));
    EXPECT_FALSE(win->SelectShown());
    Press(win, "SelectBtn");
    EXPECT_TRUE(win->SelectShown());
    Press(win, "SelectImageBtn");
    // The drop-down has one button that opens it and another that closes it.
    EXPECT_FALSE(win->SelectShown());
    Press(win, "SelectBtn");
    Press(win, "SelectItem/WeekBtn");
    EXPECT_EQ(win->CurrentIndex(), 1);
    // Choosing an entry closes the drop-down as well, so the player does not have to put it away.
    EXPECT_FALSE(win->SelectShown());

    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    // The window is already open when the dot is raised, so it must follow the change at once and
    // not just on opening.
    EXPECT_TRUE(Shown(win, "MessageBtn/Red"));
    Press(win, "MessageBtn");
    // Pressing the button clears the stored flag as well as the picture; otherwise the dot would
    // return at the next redraw.
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::ApplyMessage));
    EXPECT_FALSE(Shown(win, "MessageBtn/Red"));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A locked union feature: the tip names the island that opens it, from the unlock table.
TEST_F(UnionInfoWindowTest, ApplyingWhileTheUnionIsLockedNamesTheIslandThatOpensIt) {
    texts_["UI.union.memberinfo.islandLock"] = "opens on island {0}";
    Outsider();
    // The fixture's unlock service makes room for a real manager, which is filled with a table.
    // Afterwards the test's own gate takes its place, so the text comes from the table while the
    // gate decides that the union is locked.
    Services::Remove<IFucUnlock>();
    auto* unlocks = managers_->AddComponent<FucUnlockMgr>();
    pb::FunctionUnlockConfigAry table;
    auto* row = table.add_ary();
    row->set_id("family");
    // This number fills the {0} in the text, which makes the tip read "opens on island 6".
    row->set_planetid(6);
    row->set_order(1);
    unlocks->ApplyTable(table);
    // The gate itself is the test's: locked.
    Services::Remove<IFucUnlock>();
    unlock_.open = false;
    Services::Provide<IFucUnlock>(unlock_, this);
    auto* win = Make<UIUnionInfoPanel>(UIUnionInfoPanel::AssetPath);
    win->Open({}, std::any(UIUnionInfoPanel::OpenParam(77, nullptr, true)));
    // The window is opened for union 77 by its id while the player has no union, so its data has
    // to arrive before the click.
    RunUntil([&] { return win->GetUnionId() == 77; });
    tips_.clear();
    win->OnClickApply();
    ASSERT_FALSE(tips_.messages().empty());
    EXPECT_EQ(tips_.messages().back(), "opens on island 6");
    // The lock is checked in the client before anything is sent, so the server sees no
    // application.
    EXPECT_EQ(CallsOf("family/begJoin"), 0u);
}

// The locked union page says, from the unlock table, where the union opens.
TEST_F(UnionInfoWindowTest, TheLockedUnionPageShowsItsUnlockNotice) {
    texts_["FunctionUnlock.LockedNotice.family"] = "Unions open on island {0}";
    Outsider();
    Services::Remove<IFucUnlock>();
    auto* unlocks = managers_->AddComponent<FucUnlockMgr>();
    pb::FunctionUnlockConfigAry table;
    auto* row = table.add_ary();
    row->set_id("family");
    row->set_planetid(6);
    row->set_order(1);
    unlocks->ApplyTable(table);
    // As in the test above, the manager supplies the table and then gives way to the closed gate.
    // This has to happen before Open, which chooses between the notice and the page.
    Services::Remove<IFucUnlock>();
    unlock_.open = false;
    Services::Provide<IFucUnlock>(unlock_, this);
    auto* win = Make<UINoUnionPanel>(UINoUnionPanel::AssetPath);
    win->Open({}, std::any{});
    EXPECT_TRUE(Shown(win, "Locked"));
    // The notice replaces the page's content, so the search and the recommendations are not
    // offered while the union is locked.
    EXPECT_FALSE(Shown(win, "Container"));
    EXPECT_EQ(TextOf(win, "Locked/Notice"), "Unions open on island 6");
}

}  // namespace
}  // namespace game::test
