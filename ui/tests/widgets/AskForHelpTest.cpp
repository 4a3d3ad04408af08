// The ask-for-help window: what it shows for the params it is given, the default
// selection, and the friends it hands back.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/IFucUnlock.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "core/tests/FakeFriend.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/PlayerInfoUI.h"
#include "ui/IUnionMembership.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/SharedWindowPrefabs.h"
#include "ui/UIAskForHelp.h"
#include "ui/VirtualList.h"
#include "ui/tests/IdleServices.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

// A friend of that name and stars.
std::shared_ptr<FakeFriend> Buddy(UserId uid, std::string name, int stars) {
    auto entry = std::make_shared<FakeFriend>(uid);
    entry->base->Name = std::move(name);
    entry->base->StarNum = stars;
    return entry;
}

// Builds the window's object tree by hand. The names and the nesting are a contract: the tests
// reach the parts by paths such as Container/Content/Union/Send, so renaming or moving a part
// breaks them.
class AskForHelpTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        root = &Rect("UIAskForHelp", {0, 0}, {600, 1200})->gameObject();
        // The root stays inactive until the tree, the window component and its sprites are
        // complete, so nothing under it is shown half built.
        root->SetActive(false);
        engine::GameObject* container = Part("Container", root, {600, 1200});
        Button(Part("Close", container, {50, 50}, {250, 550}));
        engine::GameObject* content = Part("Content", container, {600, 800});
        engine::GameObject* unionGo = Part("Union", content, {600, 100});
        Button(Part("Send", unionGo, {100, 50}));
        Part("Description", unionGo, {400, 50})->AddComponent<engine::ui::Text>();
        engine::GameObject* scroll = Part("FriendScroll", content, {600, 600});
        auto* list = Rect("List", {0, 0}, {600, 0}, scroll, {0, 1}, {1, 1});
        // With the pivot on the top edge the list grows downwards as rows are added.
        list->set_pivot({0.5f, 1});
        auto* column = list->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        // The layout group neither sets nor stretches the row heights, so the rows keep the 100
        // given in RowTemplate.
        column->set_childControlHeight(false);
        column->set_childForceExpandHeight(false);
        auto* sv = scroll->AddComponent<engine::ui::ScrollRect>();
        sv->set_content(list);
        auto* virtualList = scroll->AddComponent<VirtualList>();
        virtualList->scrollRect = sv;
        virtualList->SetItemPrefabs({RowTemplate()});
        engine::GameObject* askHelp = Part("AskHelp", container, {200, 60}, {0, -500});
        Button(askHelp);
        // A sprite that is not in _btnSprites, so a test can tell a button left as it was from one
        // that was restyled.
        askHelp->GetComponent<engine::ui::Image>()->set_sprite(assetSprite);
        Part("Label", askHelp, {200, 60})->AddComponent<engine::ui::Text>();
        engine::GameObject* selectAll = Part("SelectAll", container, {50, 50}, {-250, -500});
        selectAll->AddComponent<engine::ui::Toggle>();
        selectAll->AddComponent<SelectAllMainToggle>();
        Button(Part("InviteButton", container, {100, 50}));
        Part("NoFriend", container, {100, 50});
        Part("Title", Part("Head", container, {600, 100}), {600, 100})->AddComponent<engine::ui::Text>();
        window = root->AddComponent<UIAskForHelp>();
        window->_btnSprites = {SpriteOf(8, 8)};  // the orange one only
        root->SetActive(true);
    }

    engine::GameObject* Part(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 pos = {0, 0}) {
        return &Rect(name, pos, size, parent)->gameObject();
    }
    static void Button(engine::GameObject* go) {
        go->AddComponent<engine::ui::Image>();
        go->AddComponent<engine::ui::Button>();
    }
    engine::GameObject* RowTemplate() {
        engine::GameObject* row = engine::GameObject::CreateTemplate("Row");
        row->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 100});
        Button(row);
        // Nested calls build a path from the outside in: the inner call makes Head under the row,
        // the outer one then makes FriendSrc under Head, which gives Head/FriendSrc.
        auto child = [&](const char* name, engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
            go->AddComponent<engine::ui::RectTransform>();
            return go;
        };
        child("FriendSrc", child("Head", row));
        engine::GameObject* nameGo = child("Name", row);
        nameGo->AddComponent<engine::ui::Text>();
        nameGo->AddComponent<PlayerInfoUI>();
        child("OnlineStatus", row)->AddComponent<engine::ui::Text>();
        Button(child("Notify", row));
        engine::GameObject* mark = child("Mark", child("Select", row));
        // The mark takes no raycasts, so a click on its area goes to the row's button behind it.
        mark->AddComponent<engine::ui::Image>()->set_raycastTarget(false);
        mark->AddComponent<SelectAllSubToggle>();
        // Added last, when all the children of the row exist.
        row->AddComponent<AskForFriendHelpItem>();
        return row;
    }
    // Uids count up from 100 while stars count down from 50: for n = 3 the friends have 50, 49 and
    // 48 stars. They are therefore already in the window's order, most stars first, and BuddyN is
    // expected in row N.
    static std::vector<AskHelpWinParams::FriendPtr> Buddies(int n) {
        std::vector<AskHelpWinParams::FriendPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(Buddy(100 + i, "Buddy" + std::to_string(i), 50 - i));
        return out;
    }
    // The path starts below the root and has to exist, because the result is dereferenced at once.
    engine::GameObject* Find(const std::string& path) const { return &root->transform().Find(path)->gameObject(); }
    // Opens the window and lets the list request its rows.
    void OpenWith(const std::any& params, UIWin::CloseCallback onClose = {}) {
        window->Open(std::move(onClose), params);
        // The rows are not there when Open returns; running the engine for 1.5 seconds lets the
        // list make them. Tests call this again on the same window to apply changed params.
        engine().RunFor(1.5);
    }
    // Rows come in the iteration order of shownItems, and the tests take position i to be list
    // index i. The pointers are collected anew on each call, so fetch them again after reopening
    // the window.
    std::vector<AskForFriendHelpItem*> Rows() const {
        std::vector<AskForFriendHelpItem*> rows;
        for (const auto& [index, item] : window->friendVirtualList()->shownItems())
            rows.push_back(item.gameObject->GetComponent<AskForFriendHelpItem>());
        return rows;
    }

    engine::GameObject* root = nullptr;
    UIAskForHelp* window = nullptr;
    std::shared_ptr<engine::assets::Sprite> assetSprite = SpriteOf(4, 4);
};

TEST_F(AskForHelpTest, SendingPassesThePickedFriendsInListOrder) {
    std::vector<std::string> sent;
    AskHelpWinParams params(Buddies(5), [&](const std::vector<AskHelpWinParams::FriendPtr>& picked) {
        for (const auto& f : picked) sent.push_back(f->Name());
    }, {});
    // With nothing selected at the start, the three clicks below make up the whole selection.
    // Without this delegate all five friends would start selected.
    params.SetDefaultSelectAllDelegate([] { return false; });
    OpenWith(params);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FALSE(window->selectAllToggle()->IsSelectAny());  // a delegate answering false: none selected
    // The clicks go 4, 0, 2 but the friends come back as 0, 2, 4, so the order is that of the list
    // and not that of the clicks.
    for (int i : {4, 0, 2}) ASSERT_TRUE(engine::ui::Click(rows[static_cast<std::size_t>(i)]->gameObject()));
    EXPECT_EQ(rows[0]->friendData()->Name(), "Buddy0");  // most stars first
    ASSERT_TRUE(engine::ui::Click(*Find("Container/AskHelp")));
    EXPECT_EQ(sent, (std::vector<std::string>{"Buddy0", "Buddy2", "Buddy4"}));
    EXPECT_FALSE(window->selectAllToggle()->IsSelectAny());  // emptied after sending
}

TEST_F(AskForHelpTest, ThePlatformBadgeShowsForPlatformFriendsOnly) {
    // The service itself switches the badge object it is handed. The recorded flags show that the
    // rows went through the service at all.
    struct RecordingSocial final : IdleSocial {
        void SetFriendSrcIcon(engine::GameObject& badge, bool isPlatformFriend) override {
            shown.push_back(isPlatformFriend);
            badge.SetActive(isPlatformFriend);
        }
        std::vector<bool> shown;
    } social;
    auto buddies = Buddies(3);
    // Buddies hands out interface pointers, but each object was made as a FakeFriend in Buddy, so
    // the static cast back is valid.
    std::static_pointer_cast<FakeFriend>(buddies[1])->platformFriend = true;
    // Without the social feature no row shows one.
    OpenWith(AskHelpWinParams(buddies, {}, {}));
    for (auto* row : Rows()) EXPECT_FALSE(row->transform().Find("Head/FriendSrc")->gameObject().activeSelf());

    // Registered under this test as owner, so that RemoveAllFor(this) at the end takes it out
    // before the local object goes out of scope. The window is opened a second time so that its
    // rows are filled with the service present.
    Services::Provide<ISocial>(social, this);
    OpenWith(AskHelpWinParams(buddies, {}, {}));
    int shown = 0;
    for (auto* row : Rows()) {
        const bool badge = row->transform().Find("Head/FriendSrc")->gameObject().activeSelf();
        EXPECT_EQ(badge, row->friendData()->Name() == "Buddy1") << row->friendData()->Name();
        shown += badge ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(social.shown.empty());
    Services::RemoveAllFor(this);
}

TEST_F(AskForHelpTest, AllFriendsStartSelectedWithoutADelegate) {
    OpenWith(AskHelpWinParams(Buddies(3), {}, {}));
    EXPECT_TRUE(window->selectAllToggle()->IsSelectAll());
    for (auto* row : Rows())
        EXPECT_TRUE(row->gameObject().transform().Find("Select/Mark")->gameObject().GetComponent<SelectAllSubToggle>()->IsSelect());
    EXPECT_FALSE(Find("Container/NoFriend")->activeSelf());
    EXPECT_TRUE(Find("Container/AskHelp")->activeSelf());
    // The label is the name followed by a size tag pair with nothing inside, so comparing with the
    // bare name would fail.
    EXPECT_EQ(Rows().at(1)->gameObject().transform().Find("Name")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "Buddy1<size=12></size>");
}

TEST_F(AskForHelpTest, WithoutFriendsTheNoticeShowsAndTheSendButtonHides) {
    AskHelpWinParams params({}, {}, {});
    params.SetInviteFriendShareType(7);
    OpenWith(params);
    EXPECT_TRUE(Find("Container/NoFriend")->activeSelf());
    EXPECT_FALSE(Find("Container/AskHelp")->activeSelf());
    EXPECT_FALSE(Find("Container/SelectAll")->activeSelf());
    EXPECT_FALSE(Find("Container/InviteButton")->activeSelf());  // inviting is not open

    // The invitation activity allows every entrance.
    struct OpenEntrance final : IdleInvites {
        bool CanShowInviteEntrance(ShareType type) override {
            asked.push_back(type);
            return true;
        }
        std::vector<ShareType> asked;
    } invites;
    // A reference, so it shows whatever the service records after this point.
    const std::vector<ShareType>& asked = invites.asked;
    Services::Provide<IInvites>(invites, this);
    OpenWith(params);
    EXPECT_TRUE(Find("Container/InviteButton")->activeSelf());
    // One opening asks about the entrance exactly once.
    EXPECT_EQ(asked, std::vector<ShareType>{ShareType::FriendInvite});
    // The window's own flag outranks the service: the entrance is still allowed, yet the button
    // hides.
    params.ShowInviteFriendButton = false;
    OpenWith(params);
    EXPECT_FALSE(Find("Container/InviteButton")->activeSelf());
    // The registry was given the local object itself, so it has to be taken out before the test
    // returns.
    Services::Remove<IInvites>();
}

// The sprite array has a single entry. Green finds none there, and the button keeps the sprite it
// was built with; Orange picks entry 0. The texts are applied in either case.
TEST_F(AskForHelpTest, StyleTextsAndASpriteOutsideTheArray) {
    AskHelpWinParams params(Buddies(1), {}, {});
    params.SetStyle("Boss raid", "Call", BtnColor::Green).SetUnionInfo({}, {}, "Union");
    OpenWith(params);
    EXPECT_EQ(Find("Container/Head/Title")->GetComponent<engine::ui::Text>()->text(), "Boss raid");
    EXPECT_EQ(Find("Container/AskHelp/Label")->GetComponent<engine::ui::Text>()->text(), "Call");
    EXPECT_EQ(Find("Container/AskHelp")->GetComponent<engine::ui::Image>()->sprite(), assetSprite);
    EXPECT_FALSE(Find("Container/Content/Union")->activeSelf());  // the union feature is locked

    params.SetStyle("Boss raid", "Call", BtnColor::Orange);
    OpenWith(params);
    EXPECT_EQ(Find("Container/AskHelp")->GetComponent<engine::ui::Image>()->sprite(), window->_btnSprites[0]);
}

TEST_F(AskForHelpTest, WrongParametersCloseTheWindow) {
    bool closed = false;
    // The params travel as std::any, so a string compiles but does not hold AskHelpWinParams. The
    // window then closes within the Open call itself: the callback has run before any frame does,
    // and no params are kept.
    window->Open([&](const WinClosed<>&) { closed = true; }, std::string("nope"));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->params().has_value());
    EXPECT_EQ(Logged("Wrong openParams to open Win"), 1);
}

// The union feature open, and a player in a union or not.
struct OpenUnions final : IFucUnlock, IUnionMembership {
    // Only the id "family" is open; any other feature asked for stays locked.
    bool IsActOpen(std::string_view id, bool) override { return id == "family"; }
    bool IsHaveUnion() override { return member; }
    bool member = false;
};

TEST_F(AskForHelpTest, TheUnionIsAskedOnlyByAMemberOfAUnion) {
    OpenUnions unions;
    // One object serves both interfaces, so it is registered once under each.
    Services::Provide<IFucUnlock>(static_cast<IFucUnlock&>(unions), this);
    Services::Provide<IUnionMembership>(static_cast<IUnionMembership&>(unions), this);
    int asked = 0;
    AskHelpWinParams params(Buddies(1), {}, {});
    params.SetUnionInfo([&] { ++asked; }, {}, "Union");
    OpenWith(params);
    ASSERT_TRUE(Find("Container/Content/Union")->activeSelf());
    ASSERT_TRUE(engine::ui::Click(*Find("Container/Content/Union/Send")));
    EXPECT_EQ(asked, 0);  // no union: the tip alone

    // The registered object is this same one, so the new membership is seen without providing it
    // again.
    unions.member = true;
    OpenWith(params);
    ASSERT_TRUE(engine::ui::Click(*Find("Container/Content/Union/Send")));
    EXPECT_EQ(asked, 1);
    Services::RemoveAllFor(this);
}

TEST_F(AskForHelpTest, TheShippedAssetListsTheFriendsAndSendsThePicked) {
    // BuildTemplate below looks the window up by its asset path, so the prefabs have to be
    // registered first.
    RegisterSharedWindowPrefabs();
    InstallPopupCurves();
    std::string error;
    engine::GameObject* tpl =
        engine::assets::PrefabRegistry::BuildTemplate(UIAskForHelp::AssetPath, "UIAskForHelp", nlohmann::json::object(), &error);
    ASSERT_NE(tpl, nullptr) << error;
    // This instance is separate from the hand-built window of SetUp. Use win and part() here,
    // since window and Find() still refer to the other one.
    engine::GameObject* shipped = engine::Instantiate(*tpl, &canvasObject->transform());
    shipped->SetActive(true);
    auto* win = shipped->GetComponent<UIAskForHelp>();
    ASSERT_NE(win, nullptr);
    std::vector<std::string> sent;
    AskHelpWinParams params(Buddies(3), [&](const std::vector<AskHelpWinParams::FriendPtr>& picked) {
        for (const auto& f : picked) sent.push_back(f->Name());
    }, {});
    params.SetStyle("Boss raid", "Call", BtnColor::Green);
    win->Open({}, std::any(params));
    engine().RunFor(1.5);
    EXPECT_EQ(win->friendVirtualList()->shownItems().size(), 3u);
    auto part = [&](const char* path) { return &shipped->transform().Find(path)->gameObject(); };
    EXPECT_EQ(part("Container/Head/Title")->GetComponent<engine::ui::Text>()->text(), "Boss raid");
    EXPECT_FALSE(part("Container/NoFriend")->activeSelf());
    EXPECT_FALSE(part("Container/Content/Union")->activeSelf());  // no union section asked for
    // No default-selection delegate was set, so all three friends are selected from the start and
    // a single click on the button sends them all.
    ASSERT_TRUE(engine::ui::Click(*part("Container/AskHelp")));
    EXPECT_EQ(sent, (std::vector<std::string>{"Buddy0", "Buddy1", "Buddy2"}));
    ASSERT_TRUE(engine::ui::Click(*part("Container/Close")));
    // The window gets a second to finish closing before the test destroys it.
    engine().RunFor(1.0);
    engine::Destroy(shipped);
}

}  // namespace
}  // namespace game::test
