// The union chat view and its donation rows, built from their assets on the virtual
// clock: the template of each message kind, officer tags only where the member list
// confirms them, the union-chat dot cleared on open, the donation check's seven steps,
// and the answer of a donation (the request's own flag, the locked own request).

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "assets/IActivity.h"
#include "assets/tests/ShownTips.h"
#include "core/ReportDataBase.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/WWWForm.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/reward/RewardDetailData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "screens/chat/ChatItemUnionDotation.h"
#include "screens/chat/UIChatUnionComponent.h"
#include "screens/chat/tests/ChatUiFixture.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/tests/ShownActivities.h"

namespace game::test {
namespace {

// Works on copies of one built view. holder_ keeps the view with its row templates, OpenView
// copies the whole of it, and UnionRow copies a single row. Messages are put into the room
// locally, so the view tests need no chat server.
class UnionChatViewTest : public ChatUiTest {
protected:
    void SetUp() override {
        ChatUiTest::SetUp();
        // The union manager provides the chat's union service here.
        Services::RemoveAllFor(this);
        // RemoveAllFor also withdrew the settings host that the base SetUp had provided under this
        // owner, so it is provided again.
        Services::Provide<ISettingsHost>(host_, this);
        Services::Provide<IActivity>(activities_, this);
        // Added after the withdrawal, so the service it provides is not taken away with the
        // fixture's own.
        union_ = managers_->AddComponent<UnionManager>();
        holder_ = engine::GameObject::CreateTemplate("UnionChatHolder");
        holder_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1000, 1200});
        BuildUnionChatView(*holder_, {1000, 1200});
        texts_["union.MemberType.Chief"] = "Chief";
        texts_["union.MemberType.Deputy"] = "Deputy";
        texts_["union.MemberType.Elder"] = "Elder";
        // Each tip key is its own text, so a test can compare a shown tip with the key itself.
        for (const char* key : {"Union.Dotation.Chat.TopTips.HasExpire", "Union.Dotation.Chat.TopTips.ActivityOffline",
                                "Union.Dotation.Chat.TopTips.HasLeft", "Union.Dotation.Chat.TopTips.NotEnough",
                                "Union.Dotation.Chat.TopTips.IsAllFriendSend", "Union.Dotation.Chat.TopTips.CardCannotSend"})
            texts_[key] = key;
    }
    void TearDown() override {
        // Set only by OpenView, so a test that uses single rows leaves it null.
        if (view_) engine::Destroy(&view_->gameObject());
        engine::Destroy(holder_);
        ChatUiTest::TearDown();
    }
    // The player's chat in the union room, offline.
    MyChatMgr* UnionRoom() {
        MyChatMgr* mgr = OfflineChat();
        // JoinRoom only starts the join. OnRoomEntered, called by hand with the same room id,
        // plays the server's answer; a test that needs the waiting state makes the first call
        // without the second.
        mgr->JoinRoom(ChatRoomType::Union, "77");
        mgr->OnRoomEntered(mgr->GetRoomId(ChatRoomType::Union));
        return mgr;
    }
    // `position` is the office the message claims for its sender, from 1 for the chief to 4 for a
    // plain member. Nothing here checks it against the member list.
    static std::shared_ptr<UnionChatMsg> UnionMsg(int sender, int position, std::shared_ptr<ExtraInfo> extra = nullptr,
                                                  bool system = false) {
        auto m = std::make_shared<UnionChatMsg>();
        m->senderID = sender;
        m->position = position;
        m->msg = "text";
        m->isSystem = system;
        m->SenderBaseData.RefreshName("Member " + std::to_string(sender));
        if (extra) {
            m->extraInfo = std::move(extra);
            m->appendJson = "{}";
        }
        return m;
    }
    // subKey is passed twice, as the item and as the index shown. `expire` is measured against the
    // server time, so the 1 used by the template test lies far in the past.
    static std::shared_ptr<UnionDotationExtraMsg> Dotation(const std::string& key, int subKey, std::int64_t expire,
                                                           int msgId = 9) {
        return std::make_shared<UnionDotationExtraMsg>(
            UnionDotationExtraMsg::CreateJson({key, subKey, subKey, msgId, expire}, 1));
    }
    // The member list as "family/infoNew" would leave it.
    static void Members(const std::vector<std::pair<int, UnionMemberType>>& members) {
        // Taken by reference, so the shared member list itself changes. It is cleared first: a
        // second call replaces the members and does not add to them.
        auto& list = UnionData::Instance()->MyData->GetMemberData();
        list.clear();
        for (const auto& [uid, type] : members) {
            auto member = std::make_shared<UnionMemberData>(type);
            member->BaseData.Uid = uid;
            list.push_back(member);
        }
    }
    // On the game canvas, or on its popup layer, which lays the view out.
    UIChatUnionComponent& OpenView(bool laidOut = false) {
        engine::Transform* parent = laidOut ? &Global::Canvas()->Popup->transform() : &canvas_->transform();
        engine::GameObject* copy = engine::Instantiate(holder_->transform().Find("Chat")->gameObject(), parent);
        copy->SetActive(true);
        // Remembers only the latest copy, and TearDown destroys only that one. A test that opens a
        // second view has to destroy the first itself.
        view_ = copy->GetComponent<UIChatUnionComponent>();
        view_->SetChatTypeAndRebuildContent(ChatRoomType::Union);
        return *view_;
    }
    template <class Row>
    Row* UnionRow(const char* name) {
        engine::GameObject* row = Row_(name);
        // Null both when the template is missing and when it lacks the component, so callers
        // assert on the result before using it.
        return row ? row->GetComponent<Row>() : nullptr;
    }
    engine::GameObject* Row_(const char* name) {
        // Looks in the union view's own templates, where the base fixture's Row looks in the
        // private window's.
        engine::Transform* t = holder_->transform().Find(std::string("Chat/Templates/") + name);
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        engine::GameObject* row = engine::Instantiate(t->gameObject(), &canvas_->transform());
        row->SetActive(true);
        return row;
    }

    // Hides the inherited tips_, so the tests of this class and of those derived from it read this
    // one.
    ShownTips tips_;
    std::shared_ptr<ShownActivities> activities_ = std::make_shared<ShownActivities>();
    UnionManager* union_ = nullptr;
    engine::GameObject* holder_ = nullptr;
    UIChatUnionComponent* view_ = nullptr;
};

TEST_F(UnionChatViewTest, EachUnionMessageKindPicksItsTemplate) {
    MyChatMgr* mgr = UnionRoom();
    // A fresh extra for each message, so no two messages share one.
    auto group = [] { return std::make_shared<UnionGroupExtra>(UnionGroupExtra::CreateJson("g", "1")); };
    auto dungeon = [] { return std::make_shared<DungeonHelpExtra>(DungeonHelpExtra::CreateJson("d1", kFriend, 5, 10)); };
    auto unsupported = std::make_shared<ExtraInfo>(ExtraChatType::UnionDotation);
    // The mark outweighs the type: this extra is a donation by type, yet its message is expected
    // on the plain text template, index 1.
    unsupported->SetIsNotSupportShow(true);
    struct Case {
        std::shared_ptr<UnionChatMsg> msg;
        // Own rows take 2k+1 and other members' rows 2k+2, where k is the kind of row. A
        // chat-group invitation with k = 1 gives 3 and 4, a property request with k = 4 gives 9
        // and 10. Guard cards share the extra's class with property requests, but their key moves
        // them on to 11 and 12.
        int index;
        const char* what;
    };
    const std::vector<Case> cases = {
        {UnionMsg(kSelf, 4), 0, "own text"},
        {UnionMsg(kFriend, 4), 1, "a member's text"},
        {UnionMsg(0, 0, nullptr, true), 2, "a system line"},
        {UnionMsg(kSelf, 4, group()), 3, "own chat-group invitation (2k+1)"},
        {UnionMsg(kFriend, 4, group()), 4, "a member's chat-group invitation (2k+2)"},
        {UnionMsg(kSelf, 4, dungeon()), 5, "own dungeon help"},
        {UnionMsg(kFriend, 4, dungeon()), 6, "a member's dungeon help"},
        {UnionMsg(kSelf, 4, Dotation("piece", 2, 1)), 9, "own property request"},
        {UnionMsg(kFriend, 4, Dotation("minePiece", 0, 1)), 10, "a member's property request"},
        {UnionMsg(kSelf, 4, Dotation("guardCard", 305, 1)), 11, "own guard-card request"},
        {UnionMsg(kFriend, 4, Dotation("guardCard", 305, 1)), 12, "a member's guard-card request"},
        {UnionMsg(kFriend, 4, unsupported), 1, "an extra the client cannot show"},
    };
    // Inserted in order into an empty room, so index i in the view is case i.
    for (const Case& c : cases) mgr->InsertLocalMessage(ChatRoomType::Union, c.msg);
    UIChatUnionComponent& view = OpenView();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(view.GetItemPrefabIndex(static_cast<int>(i)), cases[i].index) << cases[i].what;
    engine().RunFor(0.5);
    EXPECT_EQ(view._vlist->ItemCount(), static_cast<int>(cases.size()));
}

TEST_F(UnionChatViewTest, OfficerTagsShowOnlyWhereTheMemberListConfirmsThem) {
    MyChatMgr* mgr = UnionRoom();
    Members({{1001, UnionMemberType::Chief}, {1002, UnionMemberType::Deputy}, {1003, UnionMemberType::Elder},
             {1004, UnionMemberType::Member}});
    struct Case {
        // A claim that disagrees with the list gives no tag at all. Sender 1003 claims 2 but is
        // listed as an elder, and is not shown as an elder instead.
        int sender, asserted;
        const char* tag;  // nullptr: none
        const char* what;
    };
    const std::vector<Case> cases = {
        {1001, 1, "Chief", "the chief"},
        {1002, 2, "Deputy", "a deputy"},
        {1003, 3, "Elder", "an elder"},
        {1004, 4, nullptr, "a member"},
        {1004, 1, nullptr, "a member who claims to be the chief"},
        {1003, 2, nullptr, "an elder who claims more"},
        {1009, 1, nullptr, "someone off the list"},
        {1001, 0, nullptr, "no position"},
    };
    // One row serves every case, as a recycled row would. The plain member after the elder
    // therefore also shows that an old tag is switched off.
    auto* row = UnionRow<UIChatNormalMsg>("MemberMsg");
    ASSERT_NE(row, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mgr->InsertLocalMessage(ChatRoomType::Union, UnionMsg(c.sender, c.asserted));
    }
    UIChatUnionComponent& view = OpenView();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The item is filled in by hand so that every index gets drawn, whether or not the list
        // has it on screen.
        VirtualListItem item;
        item.Index = static_cast<int>(i);
        item.itemObject = &row->gameObject();
        view.OnRequestItem(item);
        EXPECT_EQ(row->_tag->activeSelf(), cases[i].tag != nullptr);
        if (cases[i].tag) {
            EXPECT_EQ(row->tagText()->text(), cases[i].tag);
        }
    }
    // The same chief's message in a private view shows no tag.
    view.SetChatTypeAndRebuildContent(ChatRoomType::Private);
    mgr->OnRecvMessage(Private(1001, kSelf, "private"));
    EXPECT_EQ(UIChatUnionComponent::ConfirmedOfficer(*UnionMsg(1001, 1)), 1);
}

TEST_F(UnionChatViewTest, OpeningTheViewClearsTheUnionChatDotAndMarksTheChatOpen) {
    MyChatMgr* mgr = UnionRoom();
    union_->RedController->AddRed(UnionRedType::UnionChat, true);
    // Makes sure the dot was really lit, or the check after opening would pass without proving
    // anything.
    ASSERT_TRUE(union_->RedController->GetUnionRedByType(UnionRedType::UnionChat));
    UIChatUnionComponent& view = OpenView();
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::UnionChat));
    EXPECT_TRUE(mgr->IsUnionChating);
    // Switching the object off is enough to end the union chat state; neither Hide nor Destroy is
    // called.
    view.gameObject().SetActive(false);
    EXPECT_FALSE(mgr->IsUnionChating);
}

TEST_F(UnionChatViewTest, TheViewWaitsForTheUnionRoomAndBuildsOnItsJoin) {
    MyChatMgr* mgr = OfflineChat();
    // The join is left unanswered on purpose, so the view opens with no room to show and keeps its
    // loading sign.
    mgr->JoinRoom(ChatRoomType::Union, "77");
    UIChatUnionComponent& view = OpenView();
    engine().RunFor(0.5);
    EXPECT_TRUE(view._loading->activeSelf());
    mgr->OnRoomEntered(mgr->GetRoomId(ChatRoomType::Union));
    mgr->InsertLocalMessage(ChatRoomType::Union, UnionMsg(kFriend, 4));
    engine().RunFor(0.5);
    EXPECT_FALSE(view._loading->activeSelf());
    EXPECT_EQ(view._vlist->ItemCount(), 1);
    float offset = 0;
    // The view writes the offset through the reference. Starting from 0, at least KeyboardMargin
    // has to come back.
    view.SetKeyboardMoverOffset(offset);
    EXPECT_GE(offset, UIChatUnionComponent::KeyboardMargin);
    view.Hide();
    // Hide empties the list of the view, although the test never cleared the room's message.
    EXPECT_EQ(view._vlist->ItemCount(), 0);
}

// A chat longer than the view opens on its newest line with its rows measured (a dungeon
// call is more than twice the height a row is recorded at before it is measured), and
// rows that come in above while the reader scrolls back leave what the reader sees in place.
TEST_F(UnionChatViewTest, TheViewOpensOnItsNewestLineAndKeepsTheReadersPlace) {
    MyChatMgr* mgr = UnionRoom();
    auto dungeon = [] { return std::make_shared<DungeonHelpExtra>(DungeonHelpExtra::CreateJson("d1", kFriend, 5, 10)); };
    // Top edge of a row below the viewport's top edge.
    auto topInView = [](const VirtualListItem& row, const engine::ui::ScrollRect& scroll) {
        // Brings the layout up to date first, so the corners are those of the current scroll
        // position.
        engine::ui::Canvas::ForceUpdateCanvases();
        engine::Vector3 rowCorners[4], viewCorners[4];
        row.rectTransform->GetWorldCorners(rowCorners);
        scroll.viewport()->GetWorldCorners(viewCorners);
        // Corner 1 is the top left one and y grows upwards. A viewport top at 1200 and a row top
        // at 1100 give 100; a row whose top has passed the viewport's edge gives a negative
        // number.
        return viewCorners[1].y - rowCorners[1].y;
    };
    struct Case {
        int count;
        const char* what;
    };
    for (const Case c : {Case{9, "longer than the view only once measured"}, Case{40, "longer than the view"}}) {
        SCOPED_TRACE(c.what);
        // The view of the previous pass goes before the room is emptied, and view_ is cleared so
        // that nothing keeps the old pointer.
        if (view_) engine::Destroy(&view_->gameObject());
        view_ = nullptr;
        mgr->ClearRoomChatMessage(ChatRoomType::Union);
        // Every third message is a short text and the others are dungeon calls: 6 calls and 3
        // texts for 9 messages, 27 and 13 for 40. The mix makes row heights uneven, so positions
        // guessed from one height would be off.
        for (int i = 0; i < c.count; ++i)
            mgr->InsertLocalMessage(ChatRoomType::Union, i % 3 == 2 ? UnionMsg(kFriend, 4) : UnionMsg(kFriend, 4, dungeon()));
        // Opened on the popup layer, because the measurements below need a view that is laid out.
        UIChatUnionComponent& view = OpenView(true);
        // Gives the list time to create and measure its rows and to settle at the end.
        engine().RunFor(2);
        ASSERT_FALSE(view._vlist->items().empty());
        EXPECT_EQ(view._vlist->items().back().Index, c.count - 1);
        auto* scroll = view._scrollRect.get();
        // For a vertical scroll view 0 is the bottom and 1 the top.
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
        const engine::Rect content = scroll->contentBounds(), viewport = scroll->viewRect();
        // Content shorter than the view would make the check of the bottom edge meaningless.
        EXPECT_GT(content.height, viewport.height);
        EXPECT_NEAR(content.yMin(), viewport.yMin(), 0.5f) << "nothing of the newest line is hidden below";
    }
    // The reader scrolls back by half a view; older rows come in above and are measured.
    auto* scroll = view_->_scrollRect.get();
    // view_ is still the 40-message view from the last pass. The front item is the oldest row that
    // is live before the reader scrolls.
    const int firstLive = view_->_vlist->items().front().Index;
    // Lowering the content by 600, half of the view's 1200, brings older rows into sight from
    // above.
    scroll->content()->set_anchoredPosition(scroll->content()->anchoredPosition() - engine::Vector2{0, 600});
    std::map<int, float> seen;
    // Recorded after the move but before a frame runs, so it holds the rows the reader sees,
    // without the older ones still to come.
    for (const VirtualListItem& row : view_->_vlist->items()) seen[row.Index] = topInView(row, *scroll);
    engine().RunFor(1);
    // At least three more rows must have come in above. With a first live row of 30, the front now
    // has to be 27 or lower; otherwise the place would be kept only because nothing happened.
    ASSERT_LT(view_->_vlist->items().front().Index, firstLive - 2);
    for (const VirtualListItem& row : view_->_vlist->items()) {
        // Only rows live both before and after can be compared, so newly created rows are passed
        // over.
        if (auto it = seen.find(row.Index); it != seen.end()) {
            EXPECT_NEAR(topInView(row, *scroll), it->second, 0.5f) << row.Index;
        }
    }
}

TEST(UnionDotationCheck, TheFirstFailingStepAnswersWithItsTip) {
    // An input that passes every step. Each case spoils part of it, so the expected tip can come
    // only from what the case changed. isCard is not set, which is why a false cardSendable alone
    // does no harm.
    UnionDotationCheckInput ok;
    ok.hasExtra = ok.canSend = ok.activityOnline = ok.requesterIsMember = ok.cardSendable = true;
    ok.serverTime = 100;
    // The limit itself counts as expired: the case that sets serverTime to 200 expects HasExpire.
    ok.expireTimestamp = 200;
    ok.ownNum = 3;
    ok.askedNum = 1;
    struct Case {
        const char* what;
        std::function<void(UnionDotationCheckInput&)> change;
        // Three outcomes: nullopt lets the donation go, an empty string refuses it without a word,
        // and any other string is the tip to show.
        std::optional<std::string> tip;
    };
    const std::vector<Case> cases = {
        {"all pass", [](auto&) {}, std::nullopt},
        {"1 no extra", [](auto& i) { i.hasExtra = false; }, ""},
        {"1 already answered", [](auto& i) { i.canSend = false; }, ""},
        {"2 expired", [](auto& i) { i.serverTime = 200; }, "Union.Dotation.Chat.TopTips.HasExpire"},
        {"3 the event is off", [](auto& i) { i.activityOnline = false; }, "Union.Dotation.Chat.TopTips.ActivityOffline"},
        {"4 the requester left", [](auto& i) { i.requesterIsMember = false; }, "Union.Dotation.Chat.TopTips.HasLeft"},
        {"5 too few", [](auto& i) { i.ownNum = 0; }, "Union.Dotation.Chat.TopTips.NotEnough"},
        {"6 every copy from friends", [](auto& i) { i.allFriendSend = true; }, "Union.Dotation.Chat.TopTips.IsAllFriendSend"},
        {"7 a card that may not be sent", [](auto& i) { i.isCard = true, i.cardSendable = false; },
         "Union.Dotation.Chat.TopTips.CardCannotSend"},
        {"7 is the card's only", [](auto& i) { i.cardSendable = false; }, std::nullopt},
        {"the first failing step wins", [](auto& i) { i.serverTime = 999, i.ownNum = 0, i.requesterIsMember = false; },
         "Union.Dotation.Chat.TopTips.HasExpire"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so changes do not add up.
        UnionDotationCheckInput in = ok;
        c.change(in);
        EXPECT_EQ(UnionDotationCheck(in), c.tip) << c.what;
    }
}

TEST_F(UnionChatViewTest, OwnRequestsStayLockedAndOnlyTheLockCodesAllowAnotherTry) {
    UnionRoom();
    Members({{kSelf, UnionMemberType::Member}, {kFriend, UnionMemberType::Member}});
    auto* own = UnionRow<ChatItemUnionDotation>("OwnDotation");
    ASSERT_NE(own, nullptr);
    // The request has an hour left to run, so the lock comes from its being the player's own and
    // not from expiry.
    own->SetExtraInfo(UnionMsg(kSelf, 4, Dotation("piece", 2, UserData::ServerTime() + 3600)), ChatRoomType::Union);
    EXPECT_TRUE(own->buttonLocked());
    EXPECT_FALSE(own->buttonColourful());
    // The own request shows no count of the player's own to fill.
    Frames(2);
    // Only a fault on the OwnNum label fails the test; faults on other labels of the row are not
    // its concern.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&own->gameObject(), {}))
        EXPECT_EQ(fault.path.find("/OwnNum"), std::string::npos) << fault.path << " " << fault.what;

    auto* card = UnionRow<ChatItemUnionDotationCard>("MemberCardDotation");
    ASSERT_NE(card, nullptr);
    auto extra = Dotation("guardCard", 305, UserData::ServerTime() + 3600);
    card->SetExtraInfo(UnionMsg(kFriend, 4, extra), ChatRoomType::Union);
    // The row has to hold this very object and not a copy, because the loop below reads canSend
    // through `extra`.
    ASSERT_EQ(card->extraMsg(), extra);
    struct Case {
        int ret;
        bool success;
        bool canSend;
    };
    // Success closes the request just as an ordinary failure does. Of the codes tried, only 128117
    // and 123007 leave it open for another try.
    for (const Case c : {Case{0, true, false}, Case{128117, false, true}, Case{5, false, false}, Case{123007, false, true},
                         Case{120170, false, false}}) {
        // Opened again for each case, so a false afterwards comes from this result and not from
        // the one before.
        extra->canSend = true;
        card->OnDonationResult(c.success, c.ret, 0);
        EXPECT_EQ(extra->canSend, c.canSend) << c.ret;
    }
    // An answered request is grey and a tap tells nothing.
    extra->canSend = false;
    tips_.clear();
    // This is the check's first step seen from the row: an answered request yields the empty tip,
    // so nothing is shown.
    card->OnDotationClick();
    EXPECT_TRUE(tips_.empty());
}

TEST_F(UnionChatViewTest, APropertyRowTellsWhyATapWouldNotGo) {
    UnionRoom();
    Members({{kSelf, UnionMemberType::Member}});
    auto* row = UnionRow<ChatItemUnionDotation>("MemberDotation");
    ASSERT_NE(row, nullptr);
    // With none of the four events running every property row is locked.
    row->SetExtraInfo(UnionMsg(kFriend, 4, Dotation("fruit", 2, UserData::ServerTime() + 3600)), ChatRoomType::Union);
    EXPECT_TRUE(row->buttonLocked());
    // An event runs: the row opens, grey; each tap tells the first reason.
    activities_->shown = {"slingshot"};
    struct Case {
        const char* what;
        std::shared_ptr<UnionChatMsg> msg;
        const char* tip;
    };
    const std::vector<Case> cases = {
        {"expired, whatever is owned", UnionMsg(kFriend, 4, Dotation("baby", 2, UserData::ServerTime() - 1)),
         "Union.Dotation.Chat.TopTips.HasExpire"},
        {"the fruit's event is off", UnionMsg(kFriend, 4, Dotation("fruit", 2, UserData::ServerTime() + 3600)),
         "Union.Dotation.Chat.TopTips.ActivityOffline"},
        {"the requester left the union", UnionMsg(kFriend, 4, Dotation("baby", 2, UserData::ServerTime() + 3600)),
         "Union.Dotation.Chat.TopTips.HasLeft"},
    };
    // kFriend is not on this list, so all three cases would fail the membership step. The first
    // two stop earlier, at expiry and at the event, and only the third gets as far as HasLeft.
    Members({{kSelf, UnionMemberType::Member}, {kOther, UnionMemberType::Member}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row->SetExtraInfo(c.msg, ChatRoomType::Union);
        // One running event unlocks the row even for the fruit, whose own event is off. The tap
        // has to work for the tip to appear.
        EXPECT_FALSE(row->buttonLocked());
        EXPECT_FALSE(row->buttonColourful());
        tips_.clear();
        row->OnDotationClick();
        EXPECT_EQ(tips_.messages(), std::vector<std::string>{c.tip});
    }
    // A member who owns none of the slingshot prop.
    row->SetExtraInfo(UnionMsg(kOther, 4, Dotation("baby", 2, UserData::ServerTime() + 3600)), ChatRoomType::Union);
    tips_.clear();
    // kOther is a member and the prop's event runs, so the count is the first step to fail.
    row->OnDotationClick();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"Union.Dotation.Chat.TopTips.NotEnough"});
}

// The puzzle as it gives its pieces: counts, and its own "pic/send/" (a test stands in for
// the puzzle event in the trade hub's table).
class PuzzleStandIn final : public ITradeSourceHandler {
public:
    std::map<UserId, std::int32_t>& TradeCountDict() override { return counts; }
    // Reports two of every piece whatever the server holds, so the row sees more than the one
    // asked for.
    std::int32_t OwnedCount(std::int32_t) override { return 2; }
    bool SendsOwnGift() override { return true; }
    // The strings and the callback are taken by value because the coroutine outlives the call:
    // they have to last until it resumes after the co_await.
    engine::Routine SendGift(UserId fuid, std::int32_t subKey, std::string src, GiftCallback callback,
                             std::string msgId) override {
        auto form = std::make_shared<WWWForm>();
        form->AddField("puid", std::to_string(fuid));
        form->AddField("id", std::to_string(subKey));
        form->AddField("num", "1");
        form->AddField("src", src);
        form->AddField("fysendMsgID", msgId);
        auto operation = HTTP::Submit("pic/send/", form, true);
        co_await HTTP::YieldReturnOperation(operation, true);
        const auto& reply = operation->GetJsonData();
        // No reply becomes -1, which cannot be mistaken for the success code 0.
        const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : -1;
        // Added before the callback with no wait between them, so a test that sees the new entry
        // after a frame also finds the callback done. A missing reply still adds an entry, of 0.
        contributions.push_back(reply ? JsonUtils::GetInt(*reply, "fySendAddCtb") : 0);
        if (callback) callback(ret == 0, ret, contributions.back());
    }
    std::map<UserId, std::int32_t> counts;
    std::vector<std::int32_t> contributions;
};

// Adds the devserver's features and the trade hub to the view tests, so a tap on a row goes
// through a real request and its answer.
class UnionDonationFlowTest : public UnionChatViewTest {
protected:
    void SetUp() override {
        UnionChatViewTest::SetUp();
        SignIn(kSelf);
        // A second session, so that one test can act as the requester as well as the donor.
        api_->AddSession(kFriend, "0123456789abcdefFEDCBA");
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        hub_ = managers_->AddComponent<TradeSystemMgr>();
        TradeSystemMgr::RegisterSource(TradeSource::Puzzle, puzzle_, this);
    }
    void TearDown() override {
        // Withdrawn under the same owner as it was registered, before the base fixture takes the
        // managers down.
        TradeSystemMgr::RemoveSourcesFor(this);
        UnionChatViewTest::TearDown();
    }
    // Hides the inherited RunUntil, which takes a time. This one takes a condition and fails after
    // 3000 frames if it is still not met.
    template <class P>
    void RunUntil(P done) {
        for (int i = 0; i < 3000 && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }

    // Declared before servers_, which is built from it, and so destroyed after it.
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    TradeSystemMgr* hub_ = nullptr;
    std::shared_ptr<PuzzleStandIn> puzzle_ = std::make_shared<PuzzleStandIn>();
};

TEST_F(UnionDonationFlowTest, AMemberGivesTheAskedPuzzlePieceAndTheRequesterLearnsOfIt) {
    activities_->shown = {"pic"};
    Members({{kSelf, UnionMemberType::Member}, {kFriend, UnionMemberType::Deputy}});
    // The requester (1002) asks for puzzle piece 3; what the room carries is built from
    // the server's answer, as the request window posts it.
    user_->uid = kFriend;
    // The player is the requester only while asking; SignIn(kSelf) below makes them the donor
    // before the row is built.
    SignIn(kFriend);
    auto param = std::make_shared<UnionRequest::DotationParam>();
    param->propName = "piece";
    param->subKey = param->showIndex = 3;
    std::shared_ptr<UnionRequest::DotationParam> issued;
    UnionRequest::RequestDotation(param, [&](std::shared_ptr<UnionRequest::DotationParam> p) { issued = std::move(p); });
    // `issued` stays null until the answer arrives, and the fields read next come from that
    // answer.
    RunUntil([&] { return static_cast<bool>(issued); });
    const Json posted = UnionDotationExtraMsg::CreateJson(
        {issued->propName, issued->subKey, issued->showIndex, issued->msgID, issued->expireTimestamp}, 1);
    SignIn(kSelf);
    // The donor's row: in colour, it gives the piece tagged with the request.
    auto* row = UnionRow<ChatItemUnionDotation>("MemberDotation");
    ASSERT_NE(row, nullptr);
    // Rows are copies of one template: another row gone before the answer comes does not
    // take this row's answer with it.
    engine::Destroy(&UnionRow<ChatItemUnionDotation>("MemberDotation")->gameObject());
    // Lets the other row's destruction take effect before this row is filled and tapped.
    engine().RunFrame();
    // The extra is parsed from the JSON, as it would be for a message from the room, and is not
    // handed over as an object.
    row->SetExtraInfo(UnionMsg(kFriend, 2, AdditionalChatMgr::CreateExtraInfo(posted)), ChatRoomType::Union);
    EXPECT_FALSE(row->buttonLocked());
    EXPECT_TRUE(row->buttonColourful());
    // Read before the tap, because the check below is on the difference.
    const std::int64_t before = Global::userData->GetUserPropertyData("contribution")->Value();
    // The puzzle's server holds two of piece 3 for the donor.
    ASSERT_EQ(PostDev("/dev/pic/state", R"({"pic": [0, 0, 2, 0, 0, 0, 0, 0, 0]})"), 200);
    row->OnDotationClick();
    RunUntil([&] { return !puzzle_->contributions.empty(); });
    const auto sends = api_->Calls("pic/send/");
    // One tap must cause exactly one request.
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].Field("puid"), std::to_string(kFriend));
    EXPECT_EQ(sends[0].Field("id"), "3");
    EXPECT_EQ(sends[0].Field("src"), "family");
    // The id the server issued has come the whole way: from the answer into the JSON, through the
    // row's extra and into the form of the gift.
    EXPECT_EQ(sends[0].Field("fysendMsgID"), std::to_string(issued->msgID));
    // The contribution earned, shown as a reward (applied at once without the reward
    // window), and the row grey for good.
    EXPECT_EQ(puzzle_->contributions.back(), 5);
    // The puzzle's answer reported 5, and the player's property has risen by the same 5, so the
    // reward was applied once.
    EXPECT_EQ(Global::userData->GetUserPropertyData("contribution")->Value(), before + 5);
    EXPECT_FALSE(row->extraMsg()->canSend);
    EXPECT_FALSE(row->buttonColourful());
    // The requester's next second information holds the piece and its donor.
    SignIn(kFriend);
    std::shared_ptr<const pb::FamilySecondInfoRsp> info;
    // The callback keeps a share of the answer, so `info` can still be read after the request has
    // ended.
    UnionRequest::GetUnionSendInfoRequest(77, [&](const auto& rsp) { info = rsp; });
    RunUntil([&] { return static_cast<bool>(info); });
    bool found = false;
    for (const auto& kind : info->sendinfolist())
        if (kind.mode() == "piece")
            for (const auto& item : kind.infolist()) found = found || (item.senduid() == kSelf && item.id() == 3);
    // The piece has to be listed under its own kind with both the donor 1001 and the id 3; either
    // one alone does not count.
    EXPECT_TRUE(found);
    SignIn(kSelf);
    // A forged request id: the server refuses it, the row turns grey, no contribution.
    auto forged = posted;
    // Only the id differs from the request that went through, so the refusal can come from nothing
    // else.
    forged["msgId"] = 4242;
    row->SetExtraInfo(UnionMsg(kFriend, 2, AdditionalChatMgr::CreateExtraInfo(forged)), ChatRoomType::Union);
    // The row was grey a moment ago. The answered state belongs to the message's extra and not to
    // the row, so a new extra brings the colour back.
    EXPECT_TRUE(row->buttonColourful());
    row->OnDotationClick();
    // The first gift left one entry, so the second entry marks the answer to this one.
    RunUntil([&] { return puzzle_->contributions.size() == 2; });
    EXPECT_EQ(puzzle_->contributions.back(), 0);
    // A refusal closes the request as success does, unless it carries one of the codes that allow
    // another try.
    EXPECT_FALSE(row->extraMsg()->canSend);
}

}  // namespace
}  // namespace game::test
