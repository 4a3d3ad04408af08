// The side menu, its entries and the assistant window: the list and its head, hidden and
// shown items, formatted counts, the notice dots (numbered, special, "99+", the HUD's
// menu dot and where it stops asking), and the assistant's scenes and pooled entries.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/SpriteCache.h"
#include "core/tests/TestTexts.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/hud/IMenuNotices.h"
#include "features/hud/MenuFunctionData.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialPeers.h"
#include "features/social/tests/FakeSocialChat.h"
#include "features/social/UserCardMgr.h"
#include "screens/main/UIAssistant.h"
#include "screens/main/UIMenu.h"
#include "screens/main/tests/HudFixture.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

// Answers from plain fields and counts the questions, so a test can tell whether a notice was
// asked for at all and not just what came of it. messageAsks counts the system rewards alone;
// asking for mails leaves no trace.
class CountingNotices final : public IMenuNotices {
public:
    bool FreeSpinsWaiting() override {
        ++spinAsks;
        return spins;
    }
    int SystemRewardCount() override {
        ++messageAsks;
        return rewards;
    }
    int CanHandleMailCount() override { return mails; }
    engine::Routine ShowMessageCenter() override {
        ++shown;
        co_return;
    }
    bool spins = false;
    int rewards = 0, mails = 0, spinAsks = 0, messageAsks = 0, shown = 0;
};

// An entry whose visibility a test can switch after its item has been made. It begins hidden.
class HiddenEntry final : public MenuFunctionData {
public:
    HiddenEntry() : MenuFunctionData("hidden", 0) {}
    bool IsShow() override { return show; }
    bool show = false;
};

// A sprite that covers the whole of its texture, with the texture named after it. The sizes are
// cut to whole pixels for the texture, so whole numbers should be passed.
std::shared_ptr<engine::assets::Sprite> Picture(const std::string& name, float w, float h) {
    auto texture = std::make_shared<engine::assets::Texture2D>(name, static_cast<int>(w), static_cast<int>(h));
    return engine::assets::Sprite::Create(texture, engine::Rect{0, 0, w, h});
}

class MenuTest : public HudTest {
protected:
    // The services and the two social managers are in place before any menu is opened, since the
    // entries and the head dot ask them for their state. The listeners record each dot and carry
    // event in the order raised.
    void SetUp() override {
        HudTest::SetUp();
        // The texts these tests read stand for themselves.
        SetKeysAsTexts({"UI.menu.friends", "UI.menu.Rank", "UI.Assistant.Star.title0", "UI.Assistant.Star.title1",
                        "UI.Assistant.Star.title2", "UI.Assistant.UIPet.title0", "UI.Assistant.UIPet.title1"});
        Services::Provide<IMenuNotices>(notices_, this);
        Services::Provide<ISocialChat>(chats_, this);
        cards_ = controller_->AddComponent<UserCardMgr>();
        controller_->AddComponent<FriendMgr>();
        EventCenter::AddListener(EventNames::UpdateMenuNotice, {this, &MenuTest::OnDot}, this);
        EventCenter::AddListener(EventNames::PetCarryEffect, {this, &MenuTest::OnCarry}, this);
    }
    void TearDown() override {
        // The listeners go first, so that nothing destroyed below can still report into this
        // fixture. Each is removed with the same object and method pair it was added with.
        EventCenter::RemoveListener(EventNames::UpdateMenuNotice, {this, &MenuTest::OnDot});
        EventCenter::RemoveListener(EventNames::PetCarryEffect, {this, &MenuTest::OnCarry});
        for (auto* go : made_) engine::Destroy(go);
        // Lets the destroyed objects go while the base fixture is still whole.
        engine().RunFrame();
        HudTest::TearDown();
    }
    void OnDot(const bool& shown) { dots_.push_back(shown); }
    void OnCarry(const bool& carried) { carries_.push_back(carried); }
    // Starts the opening and runs up to 120 frames until the window says it is open; null means
    // that it never did, so callers assert on it. An open window may still be scaling in, which
    // matters to a test that taps it.
    UIMenu* OpenMenu() {
        CoroutineProxy::Start(manager_->OpenWin(WinID::UIMenu));
        for (int i = 0; i < 120; ++i) {
            auto* win = manager_->GetWinInstance<UIMenu>(WinID::UIMenu);
            if (win && win->IsOpened()) return win;
            engine().RunFrame();
        }
        return nullptr;
    }
    // A notice handed by an entry, as "num:<text>" / "special" / "none".
    static std::string NoticeOf(MenuFunctionData& entry, bool* result = nullptr) {
        // Stays "none" when the entry never calls back, and also when it calls back with neither
        // flag set. If both flags were set, the number would win.
        std::string out = "none";
        const bool r = entry.SetupNotice([&out](const MenuFunctionNoticeInfo& info) {
            if (info.isShowNumNotice) out = "num:" + info.numNoticeString;
            else if (info.isShowSpecialNotice) out = "special";
        });
        // What SetupNotice returns is passed on separately, because it can be checked apart from
        // the notice that was handed over.
        if (result) *result = r;
        return out;
    }
    // The indexes follow the menu's order: 0 friends, 1 Rank, 2 news, 3 settings. An index past
    // the end throws instead of reading beyond the list.
    MenuFunctionData& Entry(std::size_t i) { return *MenuFunctionData::ListMenuData().at(i); }

    CountingNotices notices_;
    FakeSocialChat chats_;
    UserCardMgr* cards_ = nullptr;
    // Every value raised, in order, so a test can check how often an event came as well as what it
    // carried.
    std::vector<bool> dots_, carries_;
    // Objects that tests build outside the window manager, which would not be closed with its
    // windows; TearDown destroys them.
    std::vector<engine::GameObject*> made_;
};

TEST_F(MenuTest, TheMenuListsItsFourEntriesAndTheHeadCounts) {
    // The values are set before the menu opens, because the head is filled in on opening.
    user_->Money()->set_Value(1234567);
    user_->Star()->set_Value(42);
    user_->Energy()->set_Value(75);
    user_->Diamond()->set_Value(9);
    UIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (MenuFunctionItem* item : menu->Items()) names.push_back(item->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"friends", "Rank", "news", "settings"}));
    // The label is the text key itself, since SetUp lets these keys stand for their own texts.
    EXPECT_EQ(menu->Items()[0]->Name()->text(), "UI.menu.friends");
    EXPECT_EQ(menu->Items()[1]->Name()->text(), "UI.menu.Rank");
    // Compared with the formatted text of each value, not with its digits, so the head is bound to
    // use the same formatting as the values do.
    EXPECT_EQ(menu->MoneyText()->text(), user_->Money()->ValueText());
    EXPECT_EQ(menu->StarText()->text(), user_->Star()->ValueText());
    EXPECT_EQ(menu->EnergyText()->text(), user_->Energy()->ValueText());
    EXPECT_EQ(menu->DiamondText()->text(), user_->Diamond()->ValueText());
    EXPECT_FALSE(menu->HeadNotice()->activeSelf());
}

TEST_F(MenuTest, TappingAnEntryClosesTheMenu) {
    UIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 60; ++i) engine().RunFrame();  // the popup has scaled in
    engine::Transform* info = menu->transform().Find("Container/EntranceRoot/Content/settings/Info");
    ASSERT_NE(info, nullptr);
    // Click goes through the event system and its result is checked, so a tap that nothing
    // received fails here and not at the closing below.
    EXPECT_TRUE(engine::ui::Click(info->gameObject()));
    for (int i = 0; i < 60; ++i) engine().RunFrame();
    const UIMenu* open = manager_->GetWinInstance<UIMenu>(WinID::UIMenu);
    // Closing may either drop the window's instance or keep it unopened; both count as closed.
    EXPECT_TRUE(open == nullptr || !open->IsOpened());
}

TEST_F(MenuTest, TheHeadDotFollowsTheNewHeadFrameAtEachOpening) {
    cards_->SetShowNewHeadFrameRedPoint(true);
    UIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HeadNotice()->activeSelf());
    manager_->CloseWin(WinID::UIMenu);
    // The first window needs time to close, or the second OpenMenu could return it while it is
    // still open and the dot would not be read anew.
    engine().RunFor(1);
    cards_->SetShowNewHeadFrameRedPoint(false);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->HeadNotice()->activeSelf());
}

TEST_F(MenuTest, AContainerWithoutChildrenGivesAnEmptyMenu) {
    engine::GameObject* root = engine::GameObject::Create("UIMenu");
    // Kept inactive while it is put together, so that the menu wakes with its Container already in
    // place, though empty.
    root->SetActive(false);
    engine::GameObject::Create("Container", &root->transform());
    auto* menu = root->AddComponent<UIMenu>();
    made_.push_back(root);
    root->SetActive(true);
    engine().RunFrame();
    EXPECT_TRUE(menu->Items().empty());
    EXPECT_EQ(menu->HeadNotice(), nullptr);
    // There is nothing to compare here: with every text and the list missing, these two calls
    // simply have to return.
    menu->RefreshStatus();
    menu->SetUserInfo();
}

TEST_F(MenuTest, AHiddenItemStaysInTheListAndShowsWhenItsDataSays) {
    UIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto entry = std::make_shared<HiddenEntry>();
    engine::Transform* content = menu->transform().Find("Container/EntranceRoot/Content");
    // Hidden data still gets an item, which joins the list as the fifth, after the four real
    // entries. Leaving it out would give a later refresh nothing to show.
    menu->CreateFunctionItem(*content, entry);
    ASSERT_EQ(menu->Items().size(), 5u);
    MenuFunctionItem* item = menu->Items().back();
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(item->RefreshStatus());
    entry->show = true;
    // The data changing is not enough; the menu's refresh asks each item again, and the item then
    // turns its object on.
    menu->RefreshStatus();
    EXPECT_TRUE(item->gameObject().activeSelf());
}

TEST_F(MenuTest, AnIconCacheWithoutTheTypeKeepsTheTemplatesIcon) {
    UIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* cache = menu->gameObject().GetComponent<SpriteCache>();
    // The cache gets a picture for news and none for Rank, so the two items made below take the
    // two different paths.
    cache->Set("news", Picture("news", 96, 64));
    engine::Transform* content = menu->transform().Find("Container/EntranceRoot/Content");
    // The new items go to the end of the list, after the menu's own four, hence the indexes 4 and
    // 5 below.
    menu->CreateFunctionItem(*content, MenuFunctionData::ListMenuData()[2]);
    menu->CreateFunctionItem(*content, MenuFunctionData::ListMenuData()[1]);
    MenuFunctionItem* news = menu->Items()[4];
    MenuFunctionItem* rank = menu->Items()[5];
    EXPECT_EQ(news->Icon()->sprite()->name(), "news");
    // A picture found in the cache also sets the icon's size to its own, 96 by 64. Without one,
    // Rank keeps the template's empty icon at 80 by 80.
    EXPECT_EQ(news->Icon()->rectTransform()->sizeDelta(), (engine::Vector2{96, 64}));
    EXPECT_EQ(rank->Icon()->sprite(), nullptr);
    EXPECT_EQ(rank->Icon()->rectTransform()->sizeDelta(), (engine::Vector2{80, 80}));
}

// Runs the four entries through several waiting states and compares what each hands over, as text.
// Friends gives a number for chats and a special dot for free spins; news gives the sum of rewards
// and mails.
TEST_F(MenuTest, EntriesHandTheirNotices) {
    struct Case {
        const char* name;
        bool chats, spins;
        int rewards, mails;
        std::vector<std::string> notices;  // friends, rank, news, settings
    };
    // The last two cases stand on either side of the limit: 90 + 9 = 99 is still written out,
    // while 60 + 40 = 100 becomes "99+".
    const Case cases[] = {
        {"nothing waits", false, false, 0, 0, {"none", "none", "none", "none"}},
        {"chats only", true, false, 0, 0, {"num:1", "none", "none", "none"}},
        {"free spins only", false, true, 0, 0, {"special", "none", "none", "none"}},
        {"99 waiting", false, false, 90, 9, {"none", "none", "num:99", "none"}},
        {"100 waiting", false, false, 60, 40, {"none", "none", "num:99+", "none"}},
    };
    for (const Case& c : cases) {
        // All four sources are set on every pass, so nothing carries over from the case before.
        chats_.unread = c.chats;
        notices_.spins = c.spins;
        notices_.rewards = c.rewards;
        notices_.mails = c.mails;
        std::vector<std::string> got;
        for (std::size_t i = 0; i < 4; ++i) got.push_back(NoticeOf(Entry(i)));
        EXPECT_EQ(got, c.notices) << c.name;
    }
    // Begins as true so that the false checked below must come from the entry. Both kinds of
    // friends' notice are on at that moment, and neither may reach the leaderboard.
    bool result = true;
    chats_.unread = true;
    notices_.spins = true;
    NoticeOf(Entry(1), &result);
    EXPECT_FALSE(result) << "the leaderboard never has a dot";
}

TEST_F(MenuTest, AnItemShowsItsDotForEitherKindOfNotice) {
    UIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    MenuFunctionItem* friends = menu->Items()[0];
    EXPECT_FALSE(friends->Notice()->activeSelf());
    notices_.spins = true;
    // The returned value says that the item is shown, as with the hidden item, which returns
    // false; the dot itself is read from the notice object.
    EXPECT_TRUE(friends->RefreshStatus());
    EXPECT_TRUE(friends->Notice()->activeSelf());
    // One kind is switched off before the other is switched on, so the second dot can come from
    // the chats alone.
    notices_.spins = false;
    chats_.unread = true;
    EXPECT_TRUE(friends->RefreshStatus());
    EXPECT_TRUE(friends->Notice()->activeSelf());
}

// No menu is opened here, so the counters hold what RefreshMenuNotice itself asked. The order is
// the head frame, then the entries from the first on, ending at the first notice found.
TEST_F(MenuTest, TheMenuDotStopsAskingAtTheFirstNotice) {
    cards_->SetShowNewHeadFrameRedPoint(true);
    EXPECT_TRUE(MenuFunctionData::RefreshMenuNotice());
    EXPECT_EQ(notices_.spinAsks, 0) << "a new head frame is enough";
    cards_->SetShowNewHeadFrameRedPoint(false);
    notices_.spins = true;
    EXPECT_TRUE(MenuFunctionData::RefreshMenuNotice());
    // The counter runs on through the test: the first call left it at 0 and this one asks once.
    // The friends entry comes before news, which therefore is not reached.
    EXPECT_EQ(notices_.spinAsks, 1);
    EXPECT_EQ(notices_.messageAsks, 0) << "entries after the first with a notice are not asked";
    notices_.spins = false;
    EXPECT_FALSE(MenuFunctionData::RefreshMenuNotice());
    // With nothing waiting, the search goes all the way through, and the rewards are asked for
    // once.
    EXPECT_EQ(notices_.messageAsks, 1);
    // Each of the three calls raised its result once, the false one too.
    EXPECT_EQ(dots_, (std::vector<bool>{true, true, false}));
}

TEST_F(MenuTest, UpdateNoticeNumRefreshesTheHudsDot) {
    notices_.rewards = 3;
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    // Even a dot computed as false would have left an entry here, so an empty list means that
    // nobody computed it.
    EXPECT_TRUE(dots_.empty()) << "without a HUD nobody computes the dot";
}

// ---- the assistant ----

class AssistantTest : public MenuTest {
protected:
    // Builds a window directly from its asset, without the window manager, with the given number
    // of star and pet pictures. The result belongs to made_ and stays valid until TearDown.
    UIAssistant& Make(int stars, int pets) {
        std::string error;
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(UIAssistant::AssetPath, "UI_Assistant",
                                                                                 json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        auto* proto = tpl->GetComponent<UIAssistant>();
        // The pictures go onto the template before it is instantiated, so the copy made below
        // starts with them.
        for (int i = 0; i < stars; ++i) proto->Star.push_back(Picture("star" + std::to_string(i), 100, 80));
        for (int i = 0; i < pets; ++i) proto->Pet.push_back(Picture("pet" + std::to_string(i), 120, 90));
        engine::GameObject* go = engine::Instantiate(*tpl);
        go->SetActive(true);
        made_.push_back(go);
        engine().RunFrame();
        return *go->GetComponent<UIAssistant>();
    }
    // Writes each entry as picture/title/height, for example "star0/UI.Assistant.Star.title0/211",
    // so one comparison covers the picture, the numbered title and the row's height. The height is
    // cut to a whole number.
    static std::vector<std::string> Shown(UIAssistant& win) {
        std::vector<std::string> out;
        for (engine::GameObject* entry : win.Entries()) {
            auto* item = entry->GetComponent<UIAssistantListItem>();
            auto* layout = entry->GetComponent<engine::ui::LayoutElement>();
            out.push_back(item->img->sprite()->name() + "/" + item->title->text() + "/" +
                          std::to_string(static_cast<int>(layout->preferredHeight())));
        }
        return out;
    }
};

// The window asset names each scene's pictures in its bundle: the star button's help, the
// coin mine's and the pets' each open with one entry a picture, not an empty list.
TEST_F(AssistantTest, TheAssetsPicturesFillEachScene) {
    // The pictures are given by name under data, as in a real asset, and have to be resolved
    // against the sprites of the same bundle. Make fills the lists by hand and so would not notice
    // a broken name.
    const json prefab = {{"name", "UI_Assistant"},
                         {"kind", "Prefab"},
                         {"prefab", UIAssistant::AssetPath},
                         {"data", {{"Star", {"s0", "s1"}}, {"mapGold", {"m0"}}, {"UIPet", {"p0", "p1"}}}}};
    Pack({Bundle("assets/common", json::array()),
          Bundle("assets/ui", {HudPrefabEntry("UIMenu", "UI/UIMenu")}, {"assets/common"}),
          Bundle("assets/sharkassistantui",
                 {SpriteEntry("s0"), SpriteEntry("s1"), SpriteEntry("m0"), SpriteEntry("p0"), SpriteEntry("p1"), prefab},
                 {"assets/common"})});
    LoadManifest();
    // The star and pet titles were already registered in SetUp; the coin mine's is needed by this
    // test alone.
    SetKeysAsTexts({"UI.Assistant.mapGold.title0"});
    const struct {
        UIAssistant::Scene scene;
        std::vector<std::string> shown;
    } cases[] = {
        {UIAssistant::Scene::Star, {"s0/UI.Assistant.Star.title0/211", "s1/UI.Assistant.Star.title1/211"}},
        {UIAssistant::Scene::mapGold, {"m0/UI.Assistant.mapGold.title0/191"}},
        {UIAssistant::Scene::UIPet, {"p0/UI.Assistant.UIPet.title0/144", "p1/UI.Assistant.UIPet.title1/144"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UIAssistant::SceneName(c.scene));
        CoroutineProxy::Start(manager_->OpenWin(WindowIds::UIAssistant, {}, c.scene));
        UIAssistant* win = nullptr;
        // The window is fetched again after every frame, because it does not exist until its
        // assets are loaded. The loop ends early once it is open.
        for (int i = 0; i < 120 && !(win && win->IsOpened()); ++i) {
            engine().RunFrame();
            win = manager_->GetWinInstance<UIAssistant>(WinID::UIAssistant);
        }
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(Shown(*win), c.shown);
        // An entry can be active itself and still be unseen under an inactive parent, so the whole
        // chain above it is checked.
        for (engine::GameObject* entry : win->Entries()) EXPECT_TRUE(entry->activeInHierarchy()) << entry->name();
        manager_->CloseWin(WinID::UIAssistant);
        // Gives the window time to close before the next scene is opened in it.
        engine().RunFor(1);
    }
}

TEST_F(AssistantTest, OpeningWithNoneClosesAtOnce) {
    UIAssistant& win = Make(2, 0);
    win.Open({}, UIAssistant::Scene::None);
    EXPECT_FALSE(win.IsOpened());
    // None ends the opening before any entry is made, and the pet scene's carry event is not
    // raised by it either.
    EXPECT_TRUE(win.Entries().empty());
    EXPECT_TRUE(carries_.empty());
}

TEST_F(AssistantTest, ReopeningWithAnotherSceneReusesTheEntries) {
    UIAssistant& win = Make(3, 2);
    win.Open({}, UIAssistant::Scene::Star);
    EXPECT_EQ(Shown(win), (std::vector<std::string>{"star0/UI.Assistant.Star.title0/211",
                                                    "star1/UI.Assistant.Star.title1/211",
                                                    "star2/UI.Assistant.Star.title2/211"}));
    // A copy of the list, because the next opening fills the window's own list anew.
    std::vector<engine::GameObject*> first = win.Entries();
    win.Open({}, UIAssistant::Scene::UIPet);
    // Going from three entries to two must also drop the third from the list, and the row height
    // changes from 211 to 144 on objects that are used again.
    EXPECT_EQ(Shown(win), (std::vector<std::string>{"pet0/UI.Assistant.UIPet.title0/144",
                                                    "pet1/UI.Assistant.UIPet.title1/144"}));
    EXPECT_EQ(win.Entries()[0], first[0]) << "pooled entries are reused";
    auto* bg = dynamic_cast<engine::ui::RectTransform*>(win.transform().Find("Container/Bg"));
    EXPECT_EQ(bg->sizeDelta(), (engine::Vector2{570, 815}));
}

TEST_F(AssistantTest, AnEmptySceneShowsAnEmptyListInItsSize) {
    // Make fills the star and pet lists alone, so the coin mine's scene has no pictures to show.
    UIAssistant& win = Make(2, 0);
    win.Open({}, UIAssistant::Scene::mapGold);
    EXPECT_TRUE(win.Entries().empty());
    auto* bg = dynamic_cast<engine::ui::RectTransform*>(win.transform().Find("Container/Bg"));
    // The background's size goes with the scene and not with the number of entries: 509 high here
    // even when empty, against 815 for the pets.
    EXPECT_EQ(bg->sizeDelta(), (engine::Vector2{570, 509}));
}

TEST_F(AssistantTest, ClosingAfterThePetSceneRaisesPetCarryEffect) {
    UIAssistant& win = Make(1, 1);
    win.Open({}, UIAssistant::Scene::Star);
    win.Hide();
    // Hiding after another scene raises nothing, which ties the event to the pet scene and not to
    // closing as such.
    EXPECT_TRUE(carries_.empty());
    win.Open({}, UIAssistant::Scene::UIPet);
    win.Hide();
    EXPECT_EQ(carries_, std::vector<bool>{true});
    // The scene is reset on hiding, so a window that is hidden does not go on counting as the
    // pets' one.
    EXPECT_EQ(win.CurrentScene(), UIAssistant::Scene::None);
}

}  // namespace
}  // namespace game::test
