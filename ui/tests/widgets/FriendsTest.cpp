// The friend list's rows, trailing row and search, and the ask-for-help friend order.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UserId.h"
#include "state/tests/FakeStartSource.h"
#include "core/Services.h"
#include "state/Global.h"
#include "core/PlayerBaseData.h"
#include "core/tests/FakeFriend.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/AskHelpWinParams.h"
#include "ui/FriendsList.h"
#include "ui/VirtualList.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// A friend of that name and stars, online or not, a platform friend or not.
std::shared_ptr<FakeFriend> Friend(UserId uid, std::string name, bool online = false, int stars = 0,
                                   bool social = false, std::string remark = {}) {
    // Name, stars and remark go on the base data, as a real player's would, while the online and
    // platform flags belong to the friend entry itself.
    auto entry = std::make_shared<FakeFriend>(uid);
    entry->base->Name = std::move(name);
    entry->base->StarNum = stars;
    entry->base->RemardNick = std::move(remark);
    entry->online = online;
    entry->platformFriend = social;
    return entry;
}

// Fixture that builds a whole friend list in code: a scroll view with a virtual list, a search
// field, a clear button and row templates. Tests pass friends through SetData or type a keyword,
// let the list settle, then compare the names of the rows on show.
class FriendsListTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        ProvideStartSource();
        engine::GameObject* root = &Rect("FriendsList", {0, 0}, {400, 1000})->gameObject();
        root->SetActive(false);  // built as the asset would be, then shown
        auto* view = Rect("Scroll", {0, 0}, {400, 1000}, root);
        // Stretched across the view and anchored to its top edge; with the pivot also at the top,
        // the content grows downwards as rows are added.
        auto* content = Rect("Content", {0, 0}, {400, 0}, &view->gameObject(), {0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        auto* column = content->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        // Rows keep the height of their template, and the fitter below sizes the content to their
        // sum. That height is what the scroll view scrolls over.
        column->set_childControlHeight(false);
        column->set_childForceExpandHeight(false);
        content->gameObject().AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
            engine::ui::ContentSizeFitter::FitMode::PreferredSize);
        auto* scroll = view->gameObject().AddComponent<engine::ui::ScrollRect>();
        scroll->set_content(content);
        scroll->set_horizontal(false);
        auto* virtualList = view->gameObject().AddComponent<VirtualList>();
        virtualList->scrollRect = scroll;
        auto* search = Rect("Search", {0, 0}, {300, 60}, root, {0, 1}, {1, 1});
        // Insets of 20 on both sides, with y left as it was. The padding test starts from these
        // values.
        search->set_offsetMin({20, search->offsetMin().y});
        search->set_offsetMax({-20, search->offsetMax().y});
        search->gameObject().AddComponent<engine::ui::InputField>();
        auto* clear = UiObject("Clear", root);
        clear->AddComponent<engine::ui::Image>();

        // Added while the root is inactive, so the references below are set before the component
        // wakes.
        list = root->AddComponent<FriendsList>();
        list->virtualList = virtualList;
        list->searchInput = search->gameObject().GetComponent<engine::ui::InputField>();
        list->clearBtn = clear->AddComponent<engine::ui::Button>();
        // The two trailing templates carry no FriendsListItem, which is how Shown tells them from
        // friend rows.
        list->invitePrefab = Row("Invite", false);
        list->connectPrefab = Row("Connect", false);
        // Activation comes after the wiring and before Initialize, which hands over the friend row
        // template.
        root->SetActive(true);
        list->Initialize(Row("FriendRow", true), true);
    }
    // Makes a template of 400 by 100. The fixed height of 100 is what the scrolling test counts on
    // when it sizes its view.
    static engine::GameObject* Row(const std::string& name, bool friendRow) {
        engine::GameObject* row = engine::GameObject::CreateTemplate(name);
        row->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 100});
        if (friendRow) row->AddComponent<FriendsListItem>();
        return row;
    }
    // The shown rows: the friend's name, or the trailing row's asset name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& [index, item] : list->virtualList->shownItems()) {
            if (auto* row = item.gameObject->GetComponent<FriendsListItem>())
                out.push_back(row->data() ? row->data()->Name() : "<none>");
            else
                out.push_back(item.PrefabIndex == FriendsList::InviteRow ? "<invite>" : "<connect>");
        }
        return out;
    }
    // The list requests its rows over a few passes.
    void Settle() { engine().RunFor(1.5); }
    // Setting the text is enough to start the search; the wait then lets the result reach the rows
    // before a test reads them.
    void Type(const std::string& text) {
        list->searchInput->set_text(text);
        Settle();
    }

    // Set in SetUp; the component belongs to the object tree, not to the fixture.
    FriendsList* list = nullptr;
    // The names are chosen for the searches: "an" sits at a different position in three of them,
    // "o" is in two, and only Hanna has a remark name.
    std::vector<std::shared_ptr<FakeFriend>> friends{Friend(1, "Anna"), Friend(2, "Bob"), Friend(3, "Hanna", false, 0, false, "Sis"),
                                                      Friend(4, "Joan"), Friend(5, "Zed")};
};

TEST_F(FriendsListTest, FiveFriendsAndTheTrailingRow) {
    list->SetData(friends);
    Settle();
    // Five friends plus the trailing row, which counts as an item and takes the index after the
    // last friend, 5.
    EXPECT_EQ(list->virtualList->count(), 6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Anna", "Bob", "Hanna", "Joan", "Zed", "<invite>"}));
    // A guest gets the connect row in place of the invite row. The list is rebuilt before its rows
    // are read again.
    guest = true;
    list->RebuildForWholeList(false);
    Settle();
    EXPECT_EQ(list->GetItemPrefabIndex(5), FriendsList::ConnectRow);
    EXPECT_EQ(Shown().back(), "<connect>");
    EXPECT_EQ(list->GetItemPrefabIndex(4), FriendsList::FriendRow);
}

TEST_F(FriendsListTest, ASearchShowsItsMatchesByPositionWithoutTheTrailingRow) {
    list->SetData(friends);
    // No keyword yet, so there is nothing to clear and the button is hidden.
    EXPECT_FALSE(list->clearBtn->gameObject().activeSelf());
    Type("AN");  // case ignored; the keyword's position orders the result
    EXPECT_TRUE(list->clearBtn->gameObject().activeSelf());
    // Three matches and nothing else: during a search the trailing row is not counted.
    EXPECT_EQ(list->virtualList->count(), 3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Anna", "Hanna", "Joan"}));  // at 0, 1 and 2
    Type("sis");  // the remark name counts too
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Hanna"}));
    Type("q");
    // No match leaves the list truly empty, again without a trailing row.
    EXPECT_EQ(list->virtualList->count(), 0);
}

// Both searches give one item, so a refresh that looked only at a changed count would leave Bob on
// screen.
TEST_F(FriendsListTest, ANewResultOfTheSameSizeIsShown) {
    list->SetData(friends);
    Type("bob");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob"}));
    Type("zed");  // one match again, another friend
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Zed"}));
    EXPECT_EQ(list->siftList().size(), 1u);
    EXPECT_EQ(list->siftList()[0]->Name(), "Zed");
}

TEST_F(FriendsListTest, ClearingTheSearchRestoresEveryRowAndScrollsToTheTop) {
    // A view of two and a half rows, so the whole list scrolls.
    dynamic_cast<engine::ui::RectTransform*>(&list->virtualList->transform())->set_sizeDelta({400, 250});
    list->SetData(friends);
    // Bob and Joan match. Two rows of 100 fit in the view of 250, while the full list does not.
    Type("o");
    EXPECT_EQ(list->virtualList->count(), 2);
    // 0 is the bottom and 1 the top, so the position is first moved away from the value expected
    // at the end.
    list->virtualList->scrollRect->set_verticalNormalizedPosition(0);
    list->OnBtnSearchCleanClick();
    EXPECT_EQ(list->searchInput->text(), "");
    EXPECT_TRUE(list->siftList().empty());
    // Checked before Settle: the handler restores the count and the trailing row at once, and only
    // the shown rows and the scroll position need time.
    EXPECT_EQ(list->virtualList->count(), 6);
    EXPECT_EQ(list->GetItemPrefabIndex(5), FriendsList::InviteRow);
    EXPECT_FALSE(list->clearBtn->gameObject().activeSelf());
    Settle();
    EXPECT_NEAR(list->virtualList->scrollRect->verticalNormalizedPosition(), 1, 1e-4);
    EXPECT_EQ(Shown().front(), "Anna");
}

// A padding of 0 means "leave this side alone", so it can't be used to set an inset of zero. The
// right side is an offset from the right edge and is negative when it lies inside.
TEST_F(FriendsListTest, PaddingChangesOnlyTheGivenSide) {
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&list->searchInput->transform());
    list->SetSerachHorizontalPadding(0, -170);
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 20);
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -170);
    list->SetSerachHorizontalPadding(35, 0);
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 35);
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -170);
}

TEST(AskHelpWinParamsTest, FriendsAreOrderedOnlineSocialStarsThenId) {
    using P = AskHelpWinParams::FriendPtr;
    // Each neighbour in the expected order is decided by a different key. One star online beats
    // fifty offline; among online friends the platform friend goes first; 9 stars go before 2; and
    // with 3 stars each, id 4 goes before id 5. The null entry must be dropped.
    std::vector<P> list{Friend(9, "offline social", false, 50, true), Friend(8, "online plain", true, 1),
                        Friend(7, "online social few", true, 2, true), Friend(6, "online social many", true, 9, true),
                        Friend(5, "offline b", false, 3), Friend(4, "offline a", false, 3), nullptr};
    AskHelpWinParams params(list, {}, {});
    std::vector<std::string> order;
    for (const P& f : params.friendList) order.push_back(f->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"online social many", "online social few", "online plain",
                                               "offline social", "offline a", "offline b"}));
    // Both have id 9 but differ in name, stars and platform flag. The same id compares as equal
    // before any other key is looked at.
    EXPECT_EQ(AskHelpWinParams::Sort(list[0], Friend(9, "same user")), 0);
    // Seven entries went in and the null one does not count.
    EXPECT_EQ(params.GetShowItemCount(), 6);
}

TEST(AskHelpWinParamsTest, DefaultsAndBuilders) {
    AskHelpWinParams params({}, {}, {});
    EXPECT_EQ(params.GetShowItemCount(), 0);
    EXPECT_TRUE(params.IsSelectAll());  // no delegate: all selected
    // The union button follows the same rule: with no predicate given, it counts as active.
    EXPECT_TRUE(params.IsUnionSendButtonActive());
    EXPECT_FALSE(params.ShowInviteFriendButton);
    EXPECT_EQ(params.InviteFriendType, AskHelpWinParams::ShareTypeFriendInvite);
    EXPECT_EQ(params.BottomBtnColor, BtnColor::Orange);

    // The setters return the parameters, so they can be chained. The two predicates are kept and
    // answer the queries below, replacing the defaults of true.
    params.SetDefaultSelectAllDelegate([] { return false; })
        .SetUnionInfo({}, [] { return false; }, "Help us")
        .SetInviteFriendShareType(12)
        .SetStyle("Title", "Send", BtnColor::Green);
    EXPECT_FALSE(params.IsSelectAll());
    EXPECT_FALSE(params.IsUnionSendButtonActive());
    EXPECT_TRUE(params.IsShowUnion);
    EXPECT_EQ(params.UnionDescription, "Help us");
    // The chain names no setter for the button itself, yet the flag, false by default, is on
    // afterwards.
    EXPECT_TRUE(params.ShowInviteFriendButton);
    EXPECT_EQ(params.InviteFriendType, 12);
    EXPECT_EQ(params.TxtTitle, "Title");
    EXPECT_EQ(params.BottomBtnColor, BtnColor::Green);
}

}  // namespace
}  // namespace game::test
