/*
 * Builds the main cash-out page and its four withdrawal popups as object trees in code, and
 * registers one builder for each asset path. A builder makes the content and its named children
 * first and attaches the window's component to the root near the end. Lists, tabs and the wheel
 * are joined by references written into component fields, while BuildMain finds its pages again by
 * the names it gave them. Entry templates sit in switched-off holders beside the lists they serve.
 * Sibling order matters, since later children are drawn over earlier ones. Registering these
 * windows registers the side windows too.
 */
#include "screens/events/cashout/CashoutPrefabs.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "screens/events/cashout/UIEarningOnlineQuota.h"
#include "screens/events/cashout/UIEarningOnlineWheel.h"
#include "screens/events/cashout/UIEarningOnlineWithdraw.h"
#include "engine/ui/InputField.h"
#include "ui/Popup.h"
#include "engine/anim/Animator.h"
#include <cmath>
#include "screens/reward/RewardPreviewItem.h"
#include "screens/union/TabSelect.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::cashout {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// A reward preview item: "Icon" and "Num".
RewardPreviewItem& Preview(GameObject& parent, const std::string& name) {
    return RewardPreviewItem::Of(PrefabBuilder::RewardSlot(parent, name));
}

// One earning way: reward, description, progress text and bar, the button with its label
// or advert icon, and the done mark.
void ChannelRow(GameObject& templates) {
    GameObject& row = Child(templates, "ChannelItem", {900, 140});
    At(Preview(row, "Reward").gameObject(), {-380, 0});
    At(TextChild(row, "Desc", {420, 50}, {.fontSize = 24}).gameObject(), {-60, 30});
    At(TextChild(row, "Progress", {200, 40}, {.fontSize = 22}).gameObject(), {-60, -30});
    // The fill starts at 0, so a row without progress data shows an empty bar.
    At(ImageChild(row, "Bar", {300, 20}), {-60, -50}).AddComponent<UIFillSlicedImage>()->set_sliceFillAmount(0);
    GameObject& button = At(ButtonChild(row, "Btn", {200, 90}), {330, 0});
    TextChild(button, "Text", {180, 60}, {.fontSize = 26}).gameObject().AddComponent<Language>()->key =
        "EarningOnline.Channel.GoBtn";
    // Shares the button's centre with the label, so one of the two should be visible at a time.
    // The label is the one shown at the start.
    ImageChild(button, "ADIcon", {60, 60}).SetActive(false);
    // Placed exactly where the button is, and hidden until the way is done; it stands in the
    // button's place rather than beside it.
    At(ImageChild(row, "Done", {90, 90}), {330, 0}).SetActive(false);
    row.AddComponent<UIEarningOnlineChannelItem>();
}

// The stages' entries in a row, the price of the selected one and the exchange button.
void BuildQuotaList(GameObject& page) {
    GameObject& area = At(Child(page, "Quota", {1000, 500}), {0, 250});
    GameObject& list = At(Child(area, "List", {1000, 300}), {0, 80});
    // The group places the entries, so they need no positions of their own. The templates hang
    // beside the list, not in it, or the group would reserve room for them.
    list.AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& templates = Child(area, "Templates", {220, 280});
    GameObject& entry = ButtonChild(templates, "QuotaItem", {220, 280});
    ImageChild(entry, "Icon", {120, 120});
    At(TextChild(entry, "Num", {200, 40}, {.fontSize = 26}).gameObject(), {0, -90});
    At(ImageChild(entry, "State", {80, 80}), {60, 90}).SetActive(false);
    At(TextChild(entry, "IslandTip", {200, 40}, {.fontSize = 20}).gameObject(), {0, -130}).SetActive(false);
    entry.AddComponent<UIEarningOnlineQuotaItem>();
    templates.SetActive(false);
    GameObject& exchange = At(ButtonChild(area, "Exchange", {300, 110}), {0, -160});
    auto* quota = area.AddComponent<UIEarningOnlineQuota>();
    quota->_consumeText = &TextChild(exchange, "Consume", {200, 60}, {.fontSize = 28});
    quota->_btnExchange = &PrefabBuilder::ButtonOf(exchange);
    quota->_list = &list.transform();
    // The field gets the entry itself and not its holder. The holder is inactive but the entry's
    // own flag stays on, so a copy under the list shows without further steps.
    quota->_itemTemplate = &entry;
}

// The wheel with its ten slots, slot i at i x 36 degrees, the pointer over it, the ring
// lights and the spin button with its price.
void BuildLotteryPage(GameObject& page) {
    GameObject& wheel = At(ImageChild(page, "Wheel", {800, 800}), {0, 150});
    auto* spin = wheel.AddComponent<UIEarningOnlineWheel>();
    // The wheel's start: its "play" motion before the turn to the slot.
    spin->_wheelAnim = wheel.AddComponent<engine::anim::Animator>();
    // One trigger, "play", lasting 0.5, makes up the motion. The animator is then switched off, so
    // it has to be enabled before that trigger can have an effect.
    spin->_wheelAnim->set_runtimeAnimatorController(PrefabBuilder::TriggerMotions("EarningOnlineWheel", 0.5f, {{"play"}}));
    spin->_wheelAnim->set_enabled(false);
    for (int i = 0; i < UIEarningOnlineWheel::s_itemCount; ++i) {
        // The minus sign lays the slots out counter-clockwise from the top: slot 0 is at (0, 300)
        // and slot 1 at about (-176, 243). Turning the wheel clockwise by i x 36 degrees therefore
        // brings slot i to the top, under the pointer. Changing the sign here would need the
        // opposite turn.
        const float angle = -6.2831853f * static_cast<float>(i) / static_cast<float>(UIEarningOnlineWheel::s_itemCount);
        GameObject& slot = At(Child(wheel, "Slot" + std::to_string(i), {140, 140}), {300 * std::sin(angle), 300 * std::cos(angle)});
        Preview(slot, "Reward");
        // The mark of a slot without a prize.
        auto& none = TextChild(slot, "NoReward", {140, 40}, {.fontSize = 22});
        none.gameObject().AddComponent<Language>()->key = "EarningOnline.Lottery.NoReward";
        none.gameObject().SetActive(false);
        // Pushed in slot order, so the index in _rotateItems is the slot number used for the angle
        // above.
        spin->_rotateItems.push_back(slot.AddComponent<UIEarningrOnlineRotateItem>());
    }
    // A child of the page and not of the wheel, so it stays put while the wheel turns. Its centre
    // is 430 above the wheel's centre (580 - 150), and its lower end overlaps the rim by 20.
    spin->_pointerRect = &At(ImageChild(page, "Pointer", {60, 100}), {0, 580}).transform();
    GameObject& lights = At(Child(page, "Lights", {860, 860}), {0, 150});
    auto* ring = lights.AddComponent<UIEarningOnlineWheelLight>();
    for (int i = 0; i < 16; ++i) {
        // Here the angle is positive, so the lights run clockwise from the top, against the order
        // of the slots: light 4 is at the far right, (420, 0). The step is 22.5 degrees, and
        // _lightList keeps the same order.
        const float angle = 6.2831853f * static_cast<float>(i) / 16.0f;
        GameObject& light = At(ImageChild(lights, "Light" + std::to_string(i), {30, 30}), {420 * std::sin(angle), 420 * std::cos(angle)});
        ring->_lightList.push_back(light.GetComponent<engine::ui::Image>());
    }
    GameObject& play = At(ButtonChild(page, "Play", {300, 120}), {0, -400});
    TextChild(play, "Cost", {200, 60}, {.fontSize = 28});
}

void BuildMain(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    // Gives the page a sorting order of its own instead of the one inherited from its parent
    // canvas.
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(UIEarningOnline::SortingOrder);
    // The backdrop takes the taps that would reach the HUD or the scene through the page.
    PrefabBuilder::Stretch(ImageChild(root, "Bg", {1080, 1920}));
    GameObject& content = Child(root, "Content", {1080, 1920});
    At(LabelledButton(content, "Back", "<", {90, 90}), {-480, 900});
    At(LabelledButton(content, "Rule", "?", {90, 90}), {480, 900});
    GameObject& log = At(LabelledButton(content, "Log", "Log", {90, 90}), {380, 900});
    ImageChild(log, "Notice", {30, 30}).SetActive(false);
    At(TextChild(content, "Countdown", {600, 40}, {.fontSize = 24}).gameObject(), {0, 840});
    GameObject& coin = At(Child(content, "Coin", {700, 160}), {0, 700});
    At(Preview(coin, "Num").gameObject(), {-150, 0});
    At(TextChild(coin, "THB", {300, 50}, {.fontSize = 28}).gameObject(), {150, 0});
    Child(content, "Loading", {1080, 1400});

    // Tabs and pages share this parent, which also carries TabSelectMain, so switching pages
    // leaves the header buttons above alone.
    GameObject& bar = Child(content, "Tab", {1080, 1500});
    GameObject& tabs = At(Child(bar, "Tabs", {1080, 80}), {0, 560});
    auto* main = bar.AddComponent<TabSelectMain>();
    std::vector<engine::Ref<TabButton>> buttons;
    const char* names[] = {"WithDraw", "Lottery"};
    // One pass fills both lists, which keeps button i and page i a pair: 0 is WithDraw and 1 is
    // Lottery. The tabs stand at x = -120 and 120.
    for (int i = 0; i < 2; ++i) {
        TabButton& tab = TabStripBuilder::Tab(tabs, names[i], {181, 58}, {-120.0f + 240.0f * static_cast<float>(i), 0});
        tab.gameObject().AddComponent<engine::ui::LayoutElement>();
        buttons.push_back(&tab);
        GameObject& page = Child(bar, std::string("Page") + names[i], {1080, 1400});
        main->_selectList.push_back(page.AddComponent<TabSelectItem>());
    }
    // Relies on the strip builder naming the object "Tab" plus the given name. The result is used
    // without a check, so a renamed tab must be renamed here as well; the same goes for the two
    // page lookups below.
    ImageChild(tabs.transform().Find("TabLottery")->gameObject(), "Notice", {30, 30}).SetActive(false);
    // The button list is moved away here, so the group has to be made after the loop and the list
    // must not be read later.
    main->_tabGroup = &TabStripBuilder::Group(tabs, std::move(buttons));

    GameObject& withdraw = bar.transform().Find("PageWithDraw")->gameObject();
    BuildQuotaList(withdraw);
    At(TextChild(withdraw, "AllUserLimit", {800, 40}, {.fontSize = 22}).gameObject(), {0, -30});
    GameObject& channel = At(Child(withdraw, "Channel", {1000, 500}), {0, -320});
    GameObject& list = Child(channel, "List", {1000, 480});
    // Stacks the copied rows from top to bottom; the template row waits outside the list, in its
    // own holder.
    list.AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& templates = Child(channel, "Templates", {900, 140});
    ChannelRow(templates);
    templates.SetActive(false);
    auto* ways = channel.AddComponent<UIEarningOnlineChannel>();
    // _pref is the row to copy and _container the list that receives the copies.
    ways->_pref = &templates.transform().Find("ChannelItem")->gameObject();
    ways->_container = &list.transform();

    BuildLotteryPage(bar.transform().Find("PageLottery")->gameObject());

    // Added as the last child of the root, so once switched on it covers the page with its header
    // buttons and tabs and takes their taps. It has to start hidden, or the page could not be
    // used.
    PrefabBuilder::Stretch(ImageChild(root, "DisableInput", {1080, 1920}));
    root.transform().Find("DisableInput")->gameObject().SetActive(false);
    auto* window = root.AddComponent<UIEarningOnline>();
    window->winType = WinType::Bottom;
    root.AddComponent<EarningOnlineSkinUI>();
}

// A popup's root and its "Content" with the close and confirm buttons.
GameObject& PopupContent(GameObject& root, engine::Vector2 size) {
    GameObject& content = PrefabBuilder::ClosableContent(root, size, 60);
    // Keeps the button at the same distance from the bottom for any popup height: a height of 900
    // gives y = -370 and 1000 gives -420. Half the button is 50, which leaves 30 below it.
    At(LabelledButton(content, "Confirm", "Confirm", {300, 100}), {0, -size.y / 2 + 80});
    PrefabBuilder::ScalePopup(root);
    return content;
}

// A value with its label "text" beside it.
// A value with its caption ("text", the asset's own words, from the language pack) on its left.
GameObject& LabelledText(GameObject& parent, const std::string& name, float y, const char* captionKey) {
    // The caption is a child of the value, so the two move and hide together. At -340 it ends 10
    // short of the value's left edge: -340 + 130 is -210, and the value begins at -200.
    GameObject& value = At(TextChild(parent, name, {400, 50}, {.fontSize = 26}).gameObject(), {100, y});
    At(TextChild(value, "text", {260, 50}, {.fontSize = 24}).gameObject(), {-340, 0}).AddComponent<Language>()->key =
        captionKey;
    return value;
}

// Leaves the placing to the caller, who wraps the result in At. The caption hangs on "Label" and
// not on the options object itself.
GameObject& Options(GameObject& parent, const std::string& name, const char* captionKey) {
    GameObject& options = Child(parent, name, {400, 70});
    GameObject& label = TextChild(options, "Label", {380, 60}, {.fontSize = 26}).gameObject();
    At(TextChild(label, "text", {260, 50}, {.fontSize = 24}).gameObject(), {-340, 0}).AddComponent<Language>()->key =
        captionKey;
    options.AddComponent<UIEarningOnlineOptions>();
    return options;
}

// Two children differ only in case: "Text" shows what the player types, and "text" is the caption
// to the left. The caption gets no Language key here, unlike those made by LabelledText.
GameObject& Input(GameObject& parent, const std::string& name, float y) {
    GameObject& input = At(ImageChild(parent, name, {500, 70}), {100, y});
    auto* field = input.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&TextChild(input, "Text", {480, 60}, {.fontSize = 26}));
    At(TextChild(input, "text", {260, 50}, {.fontSize = 24}).gameObject(), {-390, 0});
    return input;
}

void BuildCash(GameObject& root, const nlohmann::json&) {
    GameObject& content = PopupContent(root, {900, 900});
    GameObject& tabs = At(Child(content, "Tabs", {600, 80}), {0, 340});
    std::vector<engine::Ref<TabButton>> buttons;
    buttons.push_back(&TabStripBuilder::Tab(tabs, "Bank", {181, 58}, {-110, 0}));
    buttons.push_back(&TabStripBuilder::Tab(tabs, "Wallet", {181, 58}, {110, 0}));
    // The group is not kept, because nothing in this builder refers to it; BuildMain stores its
    // group in TabSelectMain. Bank is button 0 and Wallet button 1.
    TabStripBuilder::Group(tabs, std::move(buttons));
    // The options get a holder of their own, so the bank choice can be hidden as a whole while the
    // two inputs stay.
    At(Options(At(Child(content, "BankSelect", {600, 80}), {0, 200}), "Options", "EarningOnline.Recharge.bankName"), {100, 0});
    Input(content, "Input0", 60);
    Input(content, "Input1", -80);
    root.AddComponent<UIEarningOnlineWithdrawCash>();
}

void BuildCashConfirm(GameObject& root, const nlohmann::json&) {
    GameObject& content = PopupContent(root, {900, 800});
    LabelledText(content, "Name", 200, "EarningOnline.Recharge.bankAccount");
    LabelledText(content, "Bank", 80, "EarningOnline.Recharge.bankName");
    LabelledText(content, "Account", -40, "EarningOnline.Recharge.bankPassword");
    root.AddComponent<UIEarningOnlineWithdrawCashConfirm>();
}

void BuildPhone(GameObject& root, const nlohmann::json&) {
    GameObject& content = PopupContent(root, {900, 800});
    At(TextChild(content, "Denomination", {400, 60}, {.fontSize = 32}).gameObject(), {0, 200});
    At(Options(content, "Options", "EarningOnline.PhoneCard.operator"), {100, 40});
    root.AddComponent<UIEarningOnlineWithdrawPhone>();
}

void BuildPhoneCard(GameObject& root, const nlohmann::json&) {
    GameObject& content = PopupContent(root, {900, 1000});
    // The order of this table sets the heights: 300 - 110 x i gives 300, 190, 80, -30 and -140.
    // The loop's bound of 5 has to follow the number of rows.
    const std::pair<const char*, const char*> rows[] = {{"Denomination", "EarningOnline.PhoneCard.denomination"},
                                                        {"Product", "EarningOnline.PhoneCard.operator"},
                                                        {"Serial", "EarningOnline.PhoneCard.serial"},
                                                        {"Pin", "EarningOnline.PhoneCard.pin"},
                                                        {"Exp", "EarningOnline.PhoneCard.exp"}};
    for (int i = 0; i < 5; ++i) LabelledText(content, rows[i].first, 300 - 110.0f * static_cast<float>(i), rows[i].second);
    // The copy buttons repeat the heights of their rows by hand: Serial is row 2 at 80 and Pin is
    // row 3 at -30. Reordering the table means moving them too.
    At(LabelledButton(content, "CopySerial", "Copy", {80, 60}), {380, 80});
    At(LabelledButton(content, "CopyPin", "Copy", {80, 60}), {380, -30});
    root.AddComponent<UIEarningOnlineWithdrawPhoneConfirm>();
}

}  // namespace

// Compile-time checks that pair each popup's class with its window id, so a mismatch stops the
// build.
static_assert(WindowFitsIdV<UIEarningOnlineWithdrawCash, WinID::UIEarningOnlineWithdrawCash>);
static_assert(WindowFitsIdV<UIEarningOnlineWithdrawCashConfirm, WinID::UIEarningOnlineWithdrawCashConfirm>);
static_assert(WindowFitsIdV<UIEarningOnlineWithdrawPhone, WinID::UIEarningOnlineWithdrawPhone>);
static_assert(WindowFitsIdV<UIEarningOnlineWithdrawPhoneConfirm, WinID::UIEarningOnlineWithdrawPhoneConfirm>);

void RegisterCashoutPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIEarningOnline::AssetPath, &BuildMain);
    PrefabRegistry::Register(UIEarningOnlineWithdrawCash::AssetPath, &BuildCash);
    PrefabRegistry::Register(UIEarningOnlineWithdrawCashConfirm::AssetPath, &BuildCashConfirm);
    PrefabRegistry::Register(UIEarningOnlineWithdrawPhone::AssetPath, &BuildPhone);
    // The card details are the phone window's confirm step, so BuildPhoneCard goes under the
    // PhoneConfirm path.
    PrefabRegistry::Register(UIEarningOnlineWithdrawPhoneConfirm::AssetPath, &BuildPhoneCard);
    RegisterCashoutSidePrefabs();
}

}  // namespace game::cashout
