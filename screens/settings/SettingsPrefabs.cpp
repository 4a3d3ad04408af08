/*
 * Builds in code the object trees of the settings, gift-code, rating and feedback windows and of
 * the debug tools, and registers each builder under an asset path. A builder hangs named children
 * on a container or on the root, places many of them with Column or At, and adds the window's own
 * component last, when the tree is complete. SettingsPanel finds its widgets by name, so a child's
 * name is a contract with the code that looks it up: renaming one here means changing the lookup
 * too. Sizes and offsets are in the same layout units throughout.
 */
#include "screens/settings/SettingsPrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/BackAreaClick.h"
#include "core/KeyboardMover.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "screens/settings/BonusExchangePanel.h"
#include "screens/settings/DebugWidgets.h"
#include "screens/settings/FeedbackWindows.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/settings/UISwitcher.h"
#include "ui/ClippedColumnPrefab.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/UICdnImage.h"
#include "ui/UIUID.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The container hangs under what WindowRoot returns, while the callers put ScalePopup and the
// window component on the root itself. Widgets are therefore looked up below "Container", not
// directly below the root.
GameObject& Container(GameObject& root, engine::Vector2 size) {
    GameObject& container = Child(root, "Container", size);
    container.AddComponent<engine::ui::Image>();
    return container;
}

// An input field needs a text component to show what is typed, so the child label is made first
// and handed over by address. At 580 wide in a 600 box it leaves 10 units at either side.
void Field(GameObject& parent, const char* name) {
    GameObject& go = Child(parent, name, {600, 80});
    go.AddComponent<engine::ui::Image>();
    auto* field = go.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&TextChild(go, "Text", {580, 80}, {.fontSize = 30}));
}

// The name serves twice: it names the row and, with "Mute" appended, the texture of its mute
// picture, so "Music" gives "MusicMute". Measured from the row's middle, the bar covers -350 to
// 150 and the mute 290 to 370, which leaves 140 units between them and keeps both inside the
// 800-wide row.
void VolumeRow(GameObject& parent, const char* name) {
    GameObject& row = Child(parent, name, {800, 100});
    // The bar on the left, its mute at the row's right end, apart.
    GameObject& slider = At(Child(row, "Slider", {500, 40}), -100, 0);
    slider.AddComponent<engine::ui::Image>();
    slider.AddComponent<engine::ui::Slider>();
    // The mute is the row's speaker picture.
    At(ButtonChild(row, "Mute", {80, 80}), 330, 0)
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(
            std::make_shared<engine::assets::Texture2D>(std::string(name) + "Mute", 80, 80), {0, 0, 80, 80}));
}

// Builds the on/off switch that UISwitcher drives. The switch component goes on after its parts,
// so the "On" picture, the handle and both labels are there for it to use.
void Switcher(GameObject& parent) {
    GameObject& go = ButtonChild(parent, "Switcher", {120, 60});
    Child(go, "On", {120, 60}).AddComponent<engine::ui::Image>();
    GameObject& handle = Child(go, "Handle", {56, 56});
    // The handle starts in the right half: 56 wide and centred at 32, it covers 4 to 60 and ends
    // flush with the edge of the 120-wide track.
    Rect(handle).set_anchoredPosition({32, 0});
    handle.AddComponent<engine::ui::Image>();
    TextChild(go, "OnText", {60, 40}, {.fontSize = 22, .text = std::string("ON")});
    TextChild(go, "OffText", {60, 40}, {.fontSize = 22, .text = std::string("OFF")});
    go.AddComponent<UISwitcher>();
}

// The row holds the hour text and the switch. Day and night rows have the same inner names, so a
// lookup has to go through the row's own name first.
void PushRow(GameObject& parent, const char* name) {
    GameObject& row = Child(parent, name, {800, 100});
    TextChild(row, "Time", {500, 40}, {.fontSize = 26});
    Switcher(row);
}

// Lays a window's parts out top to bottom, the close button in the top right corner, so
// no part lies over another and each takes its own taps.
void Column(GameObject& container, float top, float step) {
    // Positions follow child order, so the order in which a builder adds its parts is the order on
    // screen. Children added after this call are not placed.
    engine::Transform& t = container.transform();
    float y = top;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        auto* rect = child.GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        // The close button is matched by name and uses up no step: the next child takes the y it
        // would have had without the button.
        if (child.name() == "Close") {
            rect->set_anchoredPosition({380, top + 40});
            continue;
        }
        // With top 640 and step 105, the rows get y 640, 535, 430 and so on; rows 100 high then
        // have 5 units between them. Sizes are not looked at, so the step has to suit the tallest
        // part.
        rect->set_anchoredPosition({0, y});
        y -= step;
    }
}

// The order of the calls below is the order of the rows from top to bottom, since Column places
// them by child index. Everything meant for the column has to be added to the container before
// Column runs.
void BuildSettingsPanel(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {900, 1500});
    LabelledButton(container, "Close", "X", {80, 80});
    VolumeRow(container, "Music");
    VolumeRow(container, "Sound");
    PushRow(container, "DayPush");
    PushRow(container, "NightPush");
    GameObject& language = Child(container, "Language", {800, 100});
    GameObject& drop = Child(language, "Dropdown", {400, 80});
    drop.AddComponent<engine::ui::Image>();
    TextChild(drop, "Label", {380, 80}, {.fontSize = 28});
    // The list part of the drop-down, a child of it like the label; both are made before the
    // Dropdown component is added.
    Child(drop, "Template", {400, 400}).AddComponent<engine::ui::Image>();
    drop.AddComponent<Dropdown>();
    LabelledButton(container, "BonusExchange", "Gift code", {260, 90}, 28);
    LabelledButton(container, "Feedback", "Feedback", {260, 90}, 28);
    // The button must already exist for this Find, whose result is used without a null check. The
    // notice is a child of the button, so it moves along when Column places the button.
    GameObject* feedback = &container.transform().Find("Feedback")->gameObject();
    Child(*feedback, "Notice", {30, 30}).AddComponent<engine::ui::Image>();
    LabelledButton(container, "Notification", "Notifications", {260, 90}, 28);
    LabelledButton(container, "Logout", "Log out", {260, 90}, 28);
    {
        // Its picture comes from the CDN; the button stays as it is while it downloads.
        GameObject& connect = LabelledButton(container, "Connect", "Connect", {260, 90}, 28);
        // The CDN picture needs an Image to draw into, so one is added if the labelled button has
        // none; the check avoids a second one.
        if (!connect.GetComponent<engine::ui::Image>()) connect.AddComponent<engine::ui::Image>();
        connect.AddComponent<UICdnImage>()->_hideBeforeLoad = false;
    }
    LabelledButton(container, "FanPage", "Fan page", {260, 90}, 28);
    LabelledButton(container, "About", "About", {260, 90}, 28);
    LabelledButton(container, "Restore", "Restore", {260, 90}, 28);
    // The player's id, which support asks for: a tap copies it.
    GameObject& uid = ButtonChild(container, "UID", {400, 60});
    TextChild(uid, "Text", {380, 60}, {.fontSize = 24});
    uid.AddComponent<UIUID>();
    // Fourteen parts take a step here: "Music" lands at 640 and "UID", the last, at 640 - 13 * 105
    // = -725. The mask is added afterwards and to the root, so it stays out of the column.
    Column(container, 640, 105);
    // The dimmer behind the gift-code window: a tap on it is the back key, closing that window.
    GameObject& mask = Child(root, "Mask", {1080, 1920});
    mask.AddComponent<engine::ui::Image>();
    mask.AddComponent<BackAreaClick>();
    ScalePopup(root);
    // Built at each opening: the listeners it adds when made go when it closes.
    root.AddComponent<SettingsPanel>()->_destroyAtClose = true;
}

// The banner and the fan-page button both get their pictures from the CDN and stay visible until
// these arrive. The root has no _destroyAtClose set here, unlike the settings window.
void BuildBonusExchangePanel(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {900, 900});
    GameObject& banner = Child(container, "TopBg", {900, 300});
    banner.AddComponent<engine::ui::Image>();
    banner.AddComponent<UICdnImage>()->_hideBeforeLoad = false;
    LabelledButton(container, "Close", "X", {80, 80});
    Field(container, "Input");
    LabelledButton(container, "Redeem", "Redeem", {260, 90}, 28);
    LabelledButton(container, "Tips", "?", {260, 90}, 28);
    LabelledButton(container, "FanPage", "Fan page", {260, 90}, 28);
    container.transform().Find("FanPage")->gameObject().AddComponent<UICdnImage>()->_hideBeforeLoad = false;
    // The banner is the first child and takes y 300; the input follows at 180, then the buttons at
    // 60, -60 and -180.
    Column(container, 300, 120);
    auto* mover = root.AddComponent<KeyboardMover>();
    // The mover gets the container as the part to shift and the field to watch, so both have to
    // exist by now. Shifting the container moves the whole panel together, not the field alone.
    mover->_root = container.GetComponent<engine::ui::RectTransform>();
    mover->_inputField = container.transform().Find("Input")->gameObject().GetComponent<engine::ui::InputField>();
    // Shown at the start as a popup: the start-up queue waits for it, and what lies under
    // it takes no press.
    ScalePopup(root);
    root.AddComponent<BonusExchangePanel>();
}

// The parts are placed by hand rather than by Column, because the scroll view takes up nearly the
// whole window.
void BuildBonusTips(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {900, 1300});
    // The close in the top corner, the sections in a view under it: they scroll within
    // the view and are clipped at its edges, so none lies over the close.
    At(LabelledButton(container, "Close", "X", {80, 80}), 390, 590);
    // At 1100 high and centred on -70, the view covers -620 to 480. The close button starts at
    // 550, so 70 units stay free between them.
    At(ClippedColumn(container, "Scroll", {860, 1100}), 0, -70);
    // A pattern for one section, a title with a line of text, kept outside the scroll view.
    GameObject& section = Child(container, "TitleTemplate", {860, 200});
    TextChild(section, "Title", {860, 50}, {.fontSize = 30});
    TextChild(section, "Line", {860, 40}, {.fontSize = 24});
    Child(container, "Inserts", {860, 100});
    // Over the gift-code panel: a press beside it reaches none of the panel's buttons.
    FullScreenBack(root);
    ScalePopup(root);
    root.AddComponent<UIBonusTips>();
}

// The sprite covers the whole 120 by 120 texture, the same size as a star button, so the picture
// is not scaled.
std::shared_ptr<engine::assets::Sprite> StarSprite(const char* name) {
    return engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(name, 120, 120), {0, 0, 120, 120});
}

void BuildRatingPanel(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {900, 700});
    // The close in the corner, the five stars in a row, the submit under them: each where
    // a tap finds it, none over another.
    At(LabelledButton(container, "Close", "X", {80, 80}), 390, 290);
    GameObject& stars = At(Child(container, "Stars", {800, 140}), 0, 40);
    for (int i = 0; i < 5; ++i) {
        // The x values are -300, -150, 0, 150 and 300: stars 120 wide with 30 units between them,
        // ending at 360 on either side within the 800-wide row. All share the name "Star", so only
        // their child index tells them apart.
        GameObject& star = At(ButtonChild(stars, "Star", {120, 120}), -300.0f + 150.0f * static_cast<float>(i), 0);
        // The dim star a player taps; the lit one over it shows the stars chosen.
        star.GetComponent<engine::ui::Image>()->set_sprite(StarSprite("ratingStarOff"));
        // The lit star is a child of the dim one, so it moves with it and can be shown or hidden
        // without touching the button that takes the tap.
        Child(star, "Lit", {120, 120}).AddComponent<engine::ui::Image>()->set_sprite(StarSprite("ratingStarOn"));
    }
    At(LabelledButton(container, "Sure", "Submit", {260, 90}, 28), 0, -250);
    ScalePopup(root);
    root.AddComponent<UIRatingPanel>()->_destroyAtClose = true;
}

// The close button hangs under "SmallWin", not directly under the container, so its lookup path
// has one level more than that of the other buttons. The frame is as large as the container, so
// offsets in the two mean the same place: 360 and 310 put the close flush in the top right corner.
void BuildFeedbackSelectPanel(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {800, 700});
    GameObject& frame = Child(container, "SmallWin", {800, 700});
    At(LabelledButton(frame, "Close", "X", {80, 80}), 360, 310);
    At(LabelledButton(container, "Faq", "FAQ", {260, 90}, 28), 0, 70);
    At(LabelledButton(container, "Assistant", "Contact us", {260, 90}, 28), 0, -70);
    At(TextChild(container, "Version", {400, 40}, {.fontSize = 22}), 0, -300);
    // Over the settings window.
    FullScreenBack(root);
    ScalePopup(root);
    root.AddComponent<FeedbackSelectPanel>()->_destroyAtClose = true;
}

void BuildSubmitEmailPanel(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {900, 700});
    LabelledButton(container, "Close", "X", {80, 80});
    Field(container, "Input");
    LabelledButton(container, "Submit", "Submit", {260, 90}, 28);
    // Gives the input y 200 and the submit button 50, with the close button in the corner at 240.
    Column(container, 200, 150);
    ScalePopup(root);
    root.AddComponent<SubmitEmailPanel>()->_destroyAtClose = true;
}

// The one button is left where Child puts it, with no Column or At, and there is no separate close
// button.
void BuildSubmitEmailSuccPanel(GameObject& root, const nlohmann::json&) {
    GameObject& container = Container(WindowRoot(root), {800, 500});
    LabelledButton(container, "Ok", "OK", {260, 90}, 28);
    ScalePopup(root);
    root.AddComponent<SubmitEmailSuccPanel>()->_destroyAtClose = true;
}

// The open button and the panel are siblings under the root, so the panel can be hidden while the
// button stays in reach.
void BuildTester(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    LabelledButton(root, "Button", "Debug", {260, 90}, 28);
    GameObject& panel = Child(root, "Panel", {900, 1400});
    panel.AddComponent<engine::ui::Image>();
    LabelledButton(panel, "Close", "X", {80, 80});
    GameObject& layout = Child(panel, "Layout", {860, 1300});
    TextChild(layout, "Platform", {800, 40}, {.fontSize = 24});
    Field(layout, "Input");
    // Each string is both the object's name and its label, so rewording a label here also changes
    // the name it is found by.
    for (const char* name : {"Run", "Log", "QcEnv", "PreEnv", "ReleaseEnv", "Fps", "AppStoreVerify", "CleanPrefs",
                             "CleanCache", "TestEnv", "StdEnv"})
        LabelledButton(layout, name, name, {260, 90}, 28);
    root.AddComponent<Tester>();
}

// The text sits on the root itself, so the component finds it on its own object and there are no
// children to look up.
void BuildFpsDisplay(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 40});
    root.AddComponent<engine::ui::Text>();
    root.AddComponent<FPSDisplay>();
}

// Not a popup: the root gets its own size directly, with no container and no ScalePopup.
void BuildLanguageSelector(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({500, 100});
    GameObject& drop = Child(root, "Dropdown", {400, 80});
    drop.AddComponent<engine::ui::Image>();
    TextChild(drop, "Label", {380, 80}, {.fontSize = 28});
    drop.AddComponent<Dropdown>();
    LabelledButton(root, "Close", "X", {80, 80});
    root.AddComponent<LanguageSelector>();
}

// The in-game log viewer: shown and destroyed by the console.
void BuildReporter(GameObject& root, const nlohmann::json&) {
    // A strip as wide as the 1080 mask of the settings window, with the log text in one label
    // below the title.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 600});
    TextChild(root, "Title", {1000, 40}, {.fontSize = 24, .text = std::string("Log")});
    LabelledButton(root, "Close", "X", {80, 40});
    TextChild(root, "List", {1080, 560}, {.fontSize = 18});
    root.AddComponent<Reporter>();
}

}  // namespace

// Passes the builders by address, so nothing is built here. They share one signature, which is why
// each takes a JSON argument that it leaves unnamed and unread.
void RegisterSettingsPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("Settings/SettingsPanel", &BuildSettingsPanel);
    PrefabRegistry::Register("Settings/BonusExchangePanel", &BuildBonusExchangePanel);
    PrefabRegistry::Register("Settings/UIBonusTips", &BuildBonusTips);
    PrefabRegistry::Register("Rating/UI_RatingPanel", &BuildRatingPanel);
    PrefabRegistry::Register("Settings/FeedbackSelectPanel", &BuildFeedbackSelectPanel);
    // Ties the panel's type to its window id at compile time: if the two stop matching, the build
    // fails here instead of an open going wrong at run time.
    static_assert(WindowFitsIdV<SubmitEmailPanel, WinID::SubmitEmailPanel>);
    PrefabRegistry::Register("Settings/SubmitEmailPanel", &BuildSubmitEmailPanel);
    PrefabRegistry::Register("Settings/SubmitEmailSuccPanel", &BuildSubmitEmailSuccPanel);
    PrefabRegistry::Register("Debuger/Tester", &BuildTester);
    PrefabRegistry::Register("Debuger/FPSDisplay", &BuildFpsDisplay);
    PrefabRegistry::Register("Debuger/LanguageSelector", &BuildLanguageSelector);
    PrefabRegistry::Register("Debuger/Reporter", &BuildReporter);
}

}  // namespace game
