// The window base: the back key with responding, blocking and ignoring windows, the
// events it raises, closing twice, and reuse of hidden popups.

#include <algorithm>

#include "core/EventNames.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Graphic.h"
#include "ui/SkinUIMgr.h"
#include "ui/tests/windows/WindowsFixture.h"
#include "state/BackInfo.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// "WindowChange" and "CloseWindow" as the bus carries them: "<event>:<name>".
class BackEvents {
public:
    // Both handlers are bound to this object, so seen holds just the events raised between its
    // construction and its destruction, in the order they came.
    BackEvents() {
        EventCenter::AddListener(EventNames::OpenWindow, {this, &BackEvents::OnOpen}, this);
        EventCenter::AddListener(EventNames::CloseWindow, {this, &BackEvents::OnClose}, this);
    }
    // Takes off the same object and method pairs the constructor added. The bus would otherwise
    // keep calling into a destroyed recorder, and the next loop pass that builds a new one would
    // already hit it.
    ~BackEvents() {
        EventCenter::RemoveListener(EventNames::OpenWindow, {this, &BackEvents::OnOpen});
        EventCenter::RemoveListener(EventNames::CloseWindow, {this, &BackEvents::OnClose});
    }
    Strings seen;

private:
    void OnOpen(const BackInfo& info) { seen.push_back("open:" + info.name); }
    void OnClose(const BackInfo& info) { seen.push_back("close:" + info.name); }
};

TEST_F(WindowsTest, BackKeyFollowsEachWindowsBackButtonType) {
    struct Case {
        WinID id;
        const char* name;
        // Decides three expectations at once: the name on the back stack, the Back hook running
        // first on a press, and the open and close events being raised.
        bool onStack;
        bool closedByBack;
    } cases[] = {
        {WinID::UIMenu, "UIMenu", true, true},              // Response
        {WinID::UIQuit, "UI_Quit", true, false},            // Block
        {WinID::UIFucUnlock, "UI_FucUnlock", false, false},  // Ignore
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackEvents events;
        PhysicalBtnBack::Init();
        UIWin* win = OpenNow(c.id);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(PhysicalBtnBack::Names(), c.onStack ? Strings{c.name} : Strings{});
        // Drops the hooks of the open, so that the first one left afterwards is the first the back
        // key caused.
        g_hooks.clear();
        PhysicalBtnBack::OnClick();
        EXPECT_EQ(!Hooks(c.name).empty() && Hooks(c.name).front() == "Back", c.onStack);
        // Counts as closed in either form: the manager no longer knows the window, or it still
        // holds the object but not as opened.
        EXPECT_EQ(manager_->GetWinInstance(c.id) == nullptr || !manager_->GetWinInstance(c.id)->IsOpened(),
                  c.closedByBack);
        // Closes only what the back key left open. A needless second close could raise another
        // close event and spoil the exact list compared below.
        if (!c.closedByBack) win->CloseWithoutParam();
        EXPECT_TRUE(PhysicalBtnBack::Names().empty());
        // Ignoring windows raise neither event; the others raise both.
        EXPECT_EQ(events.seen, c.onStack ? (Strings{std::string("open:") + c.name, std::string("close:") + c.name})
                                         : Strings{});
        Frames(1);
    }
}

// The back stack and the open list differ here: the ignoring window is opened last and is current,
// yet the press goes past it to the menu.
TEST_F(WindowsTest, BackKeyReachesTheWindowUnderAnIgnoringOne) {
    OpenNow(WinID::UIMenu);
    OpenNow(WinID::UIFucUnlock);
    EXPECT_EQ(PhysicalBtnBack::Names(), (Strings{"UIMenu"}));
    PhysicalBtnBack::OnClick();
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIFucUnlock);
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIMenu), nullptr);
}

TEST_F(WindowsTest, BlockingWindowStaysOnTopOfTheBackStack) {
    OpenNow(WinID::UIMenu);
    OpenNow(WinID::UIQuit);
    // Several presses, because a block that held only once would let a later press through to the
    // menu.
    for (int i = 0; i < 3; ++i) PhysicalBtnBack::OnClick();
    // Names lists the newest window first, so the blocking one opened second stands ahead of the
    // menu.
    EXPECT_EQ(PhysicalBtnBack::Names(), (Strings{"UI_Quit", "UIMenu"}));
    EXPECT_TRUE(manager_->GetWinInstance(WinID::UIMenu)->IsOpened());
}

TEST_F(WindowsTest, ClosingAPopupTwiceCallsBackOnceAndHidesOnce) {
    BackEvents events;
    int calls = 0;
    UIWin* win = OpenNow(WinID::UIRuleWin, [&](const WinClosed<>&) { ++calls; });
    Frames(1);
    win->CloseWithoutParam();
    win->CloseWithoutParam();
    Frames(1);
    EXPECT_EQ(calls, 1);
    // The second close still raises its event, though the callback and the hide are not repeated;
    // listeners must cope with a duplicate.
    EXPECT_EQ(events.seen, (Strings{"open:UIRuleWin", "close:UIRuleWin", "close:UIRuleWin"}));
    // One hide reported: the modal count is back at zero, not below.
    EXPECT_EQ(popups_->ActiveCount(), 0);
    EXPECT_FALSE(win->gameObject().activeSelf());
}

// Covers re-entry: the callback closes the same window by id while the outer close is still
// running, and neither that call nor the later one may run the callback or the destruction again.
TEST_F(WindowsTest, CloseCallbackMayCloseTheWindowAgain) {
    int calls = 0;
    UIWin* menu = OpenNow(WinID::UIMenu, [&](const WinClosed<>&) {
        ++calls;
        manager_->CloseWin(WinID::UIMenu);
    });
    menu->CloseWithoutParam();
    menu->CloseWithoutParam();  // destroyed by now: ignored
    Frames(1);
    EXPECT_EQ(calls, 1);
    auto hooks = Hooks("UIMenu");
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Destroy"), 1);
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

TEST_F(WindowsTest, MaskAlphaNeedsAPopup) {
    UIWin* rules = OpenNow(WinID::UIRuleWin);
    rules->SetMaskAlpha(0.5f);
    EXPECT_FLOAT_EQ(rules->popup()->MaskAlpha, 0.5f);
    UIWin* menu = OpenNow(WinID::UIMenu);
    menu->SetMaskAlpha(0.5f);
    // One line in total also shows that the call on the rules window, which has a popup, logged
    // nothing.
    EXPECT_EQ(Lines("SetMaskAlpha needs a Popup"), 1);
}

TEST_F(WindowsTest, WrongOpenParamsAreLoggedUnderTheWindowsClass) {
    UIWin* menu = OpenNow(WinID::UIMenu);
    // The tag is the class name, not the id's name: the window opened as UIMenu logs as TestWin.
    EXPECT_EQ(menu->LogTag(), "TestWin");
    menu->LogWrongOpenParams();
    EXPECT_EQ(Lines("[TestWin] Wrong openParams to open Win"), 1);
}

// Two sprites share the name btn_gold, 10 wide on the image and 64 wide in the skin bundle, so the
// width tells which one is shown.
TEST_F(WindowsTest, OpenDressesTheWindowInItsSkin) {
    auto* skins = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
    // The key "menu" leads to the bundle "skin_gold"; the SkinUI below carries the same key, which
    // is how its images find their replacement.
    skins->SetActSkinNameCfg("menu", "skin_gold");
    engine::assets::BundleSource source;
    source.name = "skin_gold";
    const std::string spriteData = R"({"width": 64, "height": 32})";
    source.assets.push_back({"btn_gold", engine::assets::AssetKind::Sprite, "",
                             std::vector<std::uint8_t>(spriteData.begin(), spriteData.end())});
    skins->OnDownloadSkinBundleSuccess(std::string("menu"),
                                       engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));

    // The skin is on the asset, so the window finds it when it wakes.
    engine::GameObject* root = engine::GameObject::Create("Skinned");
    // Kept inactive while it is put together, so the window wakes only once the skin key and the
    // image list are set.
    root->SetActive(false);
    root->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* button = engine::GameObject::Create("Button", &root->transform());
    button->AddComponent<engine::ui::RectTransform>();
    auto* image = button->AddComponent<engine::ui::Image>();
    image->set_sprite(std::make_shared<engine::assets::Sprite>(
        "btn_gold", std::make_shared<engine::assets::Texture2D>("btn_gold", 10, 10), engine::Rect{0, 0, 10, 10},
        engine::Vector2{0.5f, 0.5f}, 100, engine::Vector4{}));
    auto* skin = root->AddComponent<SkinUI>();
    skin->skinKey = "menu";
    skin->_skinnedImgs = {{image, false}};
    auto* win = root->AddComponent<TestWin>();
    root->SetActive(true);

    // Waking alone changes nothing: the width is still 10, and only Open brings in the 64 wide
    // sprite.
    EXPECT_FLOAT_EQ(image->sprite()->rect().width, 10);
    win->Open({}, {});
    EXPECT_FLOAT_EQ(image->sprite()->rect().width, 64);
    win->CloseWithoutParam();
    engine::assets::AssetBundle::UnloadAllAssetBundles(true);
}

TEST_F(WindowsTest, WindowDestroyedWhileOpenLeavesTheBackStack) {
    // As at a logout: the windows go without closing.
    UIWin* menu = OpenNow(WinID::UIMenu);
    UIWin* quit = OpenNow(WinID::UIQuit);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(PhysicalBtnBack::Names(), (Strings{"UI_Quit", "UIMenu"}));
    // Destroys the object directly instead of closing the window, so the back stack and the open
    // list must be cleared by the destruction itself.
    engine::Destroy(&quit->gameObject());
    Frames(1);
    EXPECT_EQ(PhysicalBtnBack::Names(), Strings{"UIMenu"});
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIMenu);
    // The back key reaches the window below again.
    PhysicalBtnBack::OnClick();
    // No frame has run since the press, so the menu's object, whose destruction is deferred, can
    // still be asked.
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_TRUE(PhysicalBtnBack::Names().empty());
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

}  // namespace
}  // namespace game::test
