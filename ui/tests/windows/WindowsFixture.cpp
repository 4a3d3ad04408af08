/*
 * Brings up a started game with packed test windows before each window test, and takes it down
 * afterwards. Set-up runs in stages: base reset, prefab builders, bundles, manifest, managers,
 * then one frame and the GameStart event. A bundle entry names its prefab builder and carries the
 * data that builder reads, which is how one builder serves many windows. The tests then open
 * windows through the manager pointer stored here and read the hooks they logged.
 */
#include "ui/tests/windows/WindowsFixture.h"

#include <stdexcept>

#include "ui/tests/GameManagers.h"

namespace game::test {

WindowsTest::WindowsTest() = default;

WindowsTest::~WindowsTest() = default;

void WindowsTest::SetUp() {
    AssetsTest::SetUp();
    // The hook log is a global shared by all tests in the program, so entries left in it would
    // show up in the next test's Hooks().
    g_hooks.clear();
    PhysicalBtnBack::Init();
    engine::assets::PrefabRegistry::Register("Test/Window", BuildTestWindow);
    // Gives tests a window whose builder fails midway through an open; the UIGuest2Confirm entry
    // below uses it.
    engine::assets::PrefabRegistry::Register("Test/Throws", [](engine::GameObject&, const json&) {
        throw std::runtime_error("builder broke");
    });
    RegisterWindowPrefabs();
    InstallPopupCurves();
    // Entry names follow the last part of the registered path, not the id: UIIsland's
    // "Island/UI_Island" is packed as UI_Island in assets/island. A bundle holding just
    // NotTheWindow exists but lacks its window, as with "PropJumpOutAnim/UI_PropJumpOutAnim".
    Pack({Bundle("assets/ui", {WindowEntry("UIMenu", {{"text", "Menu"}}),
                               WindowEntry("UIRuleWin", {{"popup", kScale}, {"text", "Rules"}}),
                               WindowEntry("UISimpleRuleWin", {{"popup", kFade}, {"destroyAtClose", true}}),
                               DialogEntry("UIConfirmOption"), DialogEntry("UIConfirmOptionNoRole"),
                               // The typed test windows; their builders come with their tests.
                               {{"name", "UISocialShare"}, {"kind", "Prefab"}, {"prefab", "Test/TypedWindow"}},
                               {{"name", "UIUseMiniShield"}, {"kind", "Prefab"}, {"prefab", "Test/OptionalWindow"}}}),
          Bundle("assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}, {"text", "Main"}})}),
          Bundle("assets/island", {WindowEntry("UI_Island", {{"type", 0}})}),
          Bundle("assets/taskcenter", {WindowEntry("UITaskCenter")}),
          Bundle("assets/activitycenter/actionactivity", {WindowEntry("UIActionActivity")}),
          Bundle("assets/quit", {WindowEntry("UI_Quit", {{"back", 1}})}),
          Bundle("assets/fucunlock", {WindowEntry("UI_FucUnlock", {{"back", 2}})}),
          Bundle("assets/bulletinpicture", {WindowEntry("UIBulletins", {{"text", "Bulletin"}})}),
          Bundle("assets/propjumpoutanim", {TextEntry("NotTheWindow")}),
          Bundle("assets/rating", {TextEntry("NotTheWindow")}),
          Bundle("assets/guestaccount",
                 {{{"name", "UIGuest2Confirm"}, {"kind", "Prefab"}, {"prefab", "Test/Throws"}}})});
    LoadManifest();
    GameManagers managers = StartPlayingManagers();
    // Plain pointers that this fixture never deletes.
    manager_ = managers.windows;
    states_ = managers.states;
    popups_ = managers.popups;
    // The states keep the content and the main screen off until the game starts.
    engine().RunFrame();
    EventCenter::Invoke(EventNames::GameStart);
}

void WindowsTest::TearDown() {
    // Runs before the base tear-down because lines_ comes from the base fixture.
    if (HasFailure())
        for (const std::string& line : lines_->lines) std::cerr << "  log: " << line << "\n";
    AssetsTest::TearDown();
    // Cleared last, so hooks logged during the base tear-down go too.
    g_hooks.clear();
}

}  // namespace game::test
