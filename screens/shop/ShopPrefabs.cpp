/*
 * Builds the shop's windows, widgets and payment panels in code as trees of game objects, and
 * files each builder under the asset path it serves. A builder is handed the root, sizes it with
 * WindowRoot, adds named children and attaches the window or widget component once its parts are
 * in place. The child names are the contract with the components that look parts up, so a name,
 * odd spelling included, has to change on both sides at once. The JSON argument goes unused in all
 * the builders, so a path gives the same tree each time. RegisterShopPrefabs must run before any
 * of these paths can be built.
 */
#include "screens/shop/ShopPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "features/main/NavigationPageLayout.h"
#include "screens/reward/RewardPreviewItem.h"
#include "engine/ui/InputField.h"
#include "screens/shop/GiftBagPrefabs.h"
#include "screens/shop/LocalPayWindows.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShop.h"
#include "screens/shop/UIShopGroup.h"
#include "screens/shop/UIShopTrade.h"
#include "screens/shop/UIShopVerify.h"
#include "screens/shop/UIWebView.h"
#include "ui/PrivateText.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RichText.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/UISmallWin.h"
#include "ui/WindowIds.h"

namespace game {

namespace ShopPrefabParts {

// A price label: a rich text with the price component over it.
engine::GameObject& Price(engine::GameObject& parent, const char* name, engine::Vector2 at, bool undiscounted) {
    engine::GameObject& price = PrefabBuilder::At(PrefabBuilder::Child(parent, name, {260, 50}), at);
    // A label on a button: the tap is the button's, not the text's links'.
    price.AddComponent<RichText>()->set_raycastTarget(false);
    // The text is attached first, so it is there for the price component to work on. The flag
    // comes straight from the caller: the builders here pass true for "OrginPrice" and false for
    // "Price", so one component class serves both figures.
    price.AddComponent<UIProductPrice>()->_isFakePrice = undiscounted;
    return price;
}

// A reward preview: "Icon" and "Num".
engine::GameObject& Preview(engine::GameObject& parent, const char* name, engine::Vector2 at) {
    // Only the bare parts are made: no component that fills them is attached here, so code showing
    // a reward has to find both children by name.
    engine::GameObject& item = PrefabBuilder::At(PrefabBuilder::Child(parent, name, {120, 120}), at);
    PrefabBuilder::Child(item, "Icon", {100, 100}).AddComponent<engine::ui::Image>();
    PrefabBuilder::TextChild(item, "Num", {120, 32}, {.fontSize = 24});
    return item;
}

// The rect covers the whole texture and the pivot is its middle, so a 120 by 90 picture comes out
// as 1.2 by 0.9 units. Each call makes a new texture and a new sprite; nothing is cached or shared
// between callers.
std::shared_ptr<engine::assets::Sprite> Picture(const std::string& name, int width, int height) {
    return std::make_shared<engine::assets::Sprite>(
        name, std::make_shared<engine::assets::Texture2D>(name, width, height),
        engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, engine::Vector2{0.5f, 0.5f}, 100.0f,
        engine::Vector4{});
}

}  // namespace ShopPrefabParts

namespace {

using engine::GameObject;
using ShopPrefabParts::Preview;
using ShopPrefabParts::Price;
using namespace PrefabBuilder;

// The count stepper: "Minus" and "Plus", which read - and +, around "Num".
void Stepper(GameObject& parent, engine::Vector2 at) {
    // Measured from the centre, the 90 wide buttons at -150 and 150 reach from -195 to -105 and
    // from 105 to 195. The 200 wide number takes -100 to 100, so nothing overlaps and all of it
    // stays inside the 400 wide stepper.
    GameObject& stepper = At(Child(parent, "TradeTimes", {400, 90}), at);
    auto* times = stepper.AddComponent<TradeTimes>();
    // TradeTimes gets its three parts as pointers here instead of looking them up. They point at
    // children of the same stepper, so parts and component share one lifetime.
    times->minus = &ButtonOf(At(LabelledButton(stepper, "Minus", "-", {90, 90}, 48), {-150, 0}));
    times->num = &TextChild(stepper, "Num", {200, 60}, {.fontSize = 32});
    times->plus = &ButtonOf(At(LabelledButton(stepper, "Plus", "+", {90, 90}, 48), {150, 0}));
}

// Makes the scrolling page with an empty column, and beside it one inactive group as the pattern
// for the column's content. The column holds no groups yet: they come when the shop's data is
// shown.
void BuildShop(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    // 1700 high and moved down by 60, the view spans 790 to -910 in a window of 960 to -960. That
    // leaves 170 free at the top and 50 at the bottom.
    GameObject& scroll = At(Child(root, "Scroll", {1080, 1700}), {0, -60});
    // The rows scrolled out of the view take no press meant for what shows there.
    scroll.AddComponent<engine::ui::RectMask2D>();
    // Stretched across the view: its width is the view's, not the view's and more.
    GameObject& content = Child(scroll, "Content", {0, 0});
    auto& contentRect = PrefabBuilder::Rect(content);
    // Anchored to the view's top edge with the pivot at its own top, the column grows downwards as
    // groups are added. With a centred pivot a taller column would grow both ways and push its
    // first rows up out of the view.
    contentRect.set_anchorMin({0, 1});
    contentRect.set_anchorMax({1, 1});
    contentRect.set_pivot({0.5f, 1});
    auto* column = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The groups keep their own heights, which their own size fitters set. If the column
    // controlled or stretched them, the two would compete over the same value.
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    column->set_spacing(20);
    // The fitter turns the summed height of the groups into the height of the column. The scroll
    // range depends on it, since the column starts with a height of 0.
    content.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scrollRect = scroll.AddComponent<engine::ui::ScrollRect>();
    scrollRect->set_content(&contentRect);
    // The view is its own viewport: the object that clips the rows is also the one the scroll
    // range is measured against.
    scrollRect->set_viewport(&PrefabBuilder::Rect(scroll));
    scrollRect->set_horizontal(false);
    // One group: its rows of items; the title goes above them when it loads.
    GameObject& group = Child(root, "GroupTemplate", {1080, 0});
    auto* rows = group.AddComponent<engine::ui::VerticalLayoutGroup>();
    rows->set_childControlHeight(false);
    rows->set_childForceExpandHeight(false);
    group.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    for (const char* name : {"Row0", "Row1"}) {
        GameObject& row = Child(group, name, {1080, 420});
        auto* line = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
        // Items keep their own width of 330 and line up from one side. Three of them with two gaps
        // of 20 take 1030 of the row's 1080; a fourth would need 1380.
        line->set_childControlWidth(false);
        line->set_childForceExpandWidth(false);
        line->set_spacing(20);
    }
    // Switched off, the template itself is not drawn over the page.
    group.SetActive(false);
    auto* window = root.AddComponent<UIShop>();
    // A page of the pager: neither a popup over it nor closed by the back key.
    window->winType = WinType::Bottom;
    window->_backButtonType = BackButtonInteractiveType::Ignore;
    root.AddComponent<NavigationPageLayout>()->layer = NavigationPageIndex::Shop;
}

// One item card, used for both item paths. Its 330 by 420 size is tied to the group rows in
// BuildShop, which are 420 high and hold three cards across; change them together.
void BuildItem(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {330, 420});
    // The preferred size repeats the root's size, so the card measures the same in a layout group
    // that controls its children as in one that leaves their sizes alone.
    auto* layout = root.AddComponent<engine::ui::LayoutElement>();
    layout->set_preferredWidth(330);
    layout->set_preferredHeight(420);
    ImageChild(root, "Bg", {330, 420});
    // The tag covers x -160 to -40 and y 140 to 200, which is the upper left corner of a card
    // reaching 165 to each side and 210 up.
    GameObject& tag = At(ImageChild(root, "Tag", {120, 60}), {-100, 170});
    TextChild(tag, "Text", {120, 50}, {.fontSize = 24});
    Preview(root, "Reward", {0, 60});
    At(Label(root, "Num", 400, 34), {0, -40});
    At(Label(root, "OrginNum", 400, 24), {0, -80});
    GameObject& buy = At(ButtonChild(root, "BuyBtn", {260, 90}), {0, -160});
    Price(buy, "Price", {0, 0}, false);
    // Positions count from the parent, here the button: 60 above a button at -160 puts this label
    // at -100 on the card. As a child of the button it also moves and hides with it.
    Price(buy, "OrginPrice", {0, 60}, true);
    root.AddComponent<UIShopItemNormal>();
}

// The title bar is as wide as the group it heads. The text takes x -400 to 0 and the time box 140
// to 500, so a long title has 140 to spare before it meets the box.
void BuildTitle(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 100});
    At(Label(root, "TitleText", 400, 40), {-200, 0});
    GameObject& time = At(ImageChild(root, "Time", {360, 60}), {320, 0});
    TextChild(time, "Text", {340, 50}, {.fontSize = 26});
    root.AddComponent<UIShopTitle>();
}

// The frame carries only the title and close button, with its own UISmallWin. The reward, amounts
// and prices hang directly under the root, so a lookup has to start from the root for these and
// from the frame for those.
void BuildSimpleVerify(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    GameObject& frame = Child(root, "Frame", {800, 900});
    TextChild(frame, "Title", {600, 60}, {.fontSize = 40});
    At(LabelledButton(frame, "CloseBtn", "X", {90, 90}), {360, 400});
    frame.AddComponent<UISmallWin>();
    Preview(root, "Reward", {0, 150});
    At(Label(root, "Num", 400, 36), {0, 20});
    At(Label(root, "OrginNum", 400, 26), {0, -30});
    Price(root, "OrginPrice", {0, -120}, true);
    // The price sits on the buy button.
    Price(At(ButtonChild(root, "BuyBtn", {360, 110}), {0, -300}), "Price", {0, 0}, false);
    // Fading in, the buttons stay where a finger finds them.
    root.AddComponent<Popup>()->type = PopupType::Fade;
    root.AddComponent<UIShopSimpleVerify>();
    // Checked while compiling: pairing the window class with an id it does not fit stops the build
    // here, instead of failing when the window is opened.
    static_assert(WindowFitsIdV<UIShopSimpleVerify, WinID::UIShopSimpleVerify>);
}

// One card of the box's preview. Both backgrounds have the same size and place and start active,
// so choosing between them is left to the component.
void CardDisplay(GameObject& parent, const char* name, engine::Vector2 at) {
    GameObject& card = At(Child(parent, name, {220, 300}), at);
    ImageChild(card, "NormalBg", {220, 300});
    ImageChild(card, "SpecialBg", {220, 300});
    GameObject& stars = At(Child(card, "Stars", {220, 40}), {0, -120});
    // Five stars 40 wide, set 40 apart: i = 0 gives -80, i = 2 gives 0 and i = 4 gives 80. The row
    // spans -100 to 100 and stays centred in the 220 wide card. The names run from "Star0" to
    // "Star4".
    for (int i = 0; i < 5; ++i) At(ImageChild(stars, "Star" + std::to_string(i), {40, 40}), {-80.0f + 40.0f * i, 0});
    card.AddComponent<UICardBoxVerifyCardDisplay>();
}

// Confirms buying card boxes: the box, two sample cards, the count stepper and the cost. Unlike
// the simple confirmation it has no frame object, so title and close button sit on the root.
void BuildCardBoxVerify(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    At(Label(root, "Title", 400, 40), {0, 500});
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {420, 500});
    Preview(root, "Box", {0, 330});
    // The 220 wide cards at -200 and 200 span -310 to -90 and 90 to 310, which leaves a gap of 180
    // between them.
    CardDisplay(root, "CardLeft", {-200, 80});
    CardDisplay(root, "CardRight", {200, 80});
    At(Label(root, "CardNum", 400, 30), {0, -110});
    GameObject& extra = At(ImageChild(root, "Extra", {100, 60}), {200, -110});
    TextChild(extra, "Text", {100, 50}, {.fontSize = 26});
    At(Label(root, "RemainTimes", 400, 26), {0, -160});
    Stepper(root, {0, -240});
    ImageChild(root, "IconMoney", {50, 50});
    // The result of Find is used without a null check because the line above has just added that
    // child; renaming one means renaming both. The height of -340 matches the "Price" label's, so
    // the icon stands in line with the figure.
    PrefabBuilder::Rect(root.transform().Find("IconMoney")->gameObject()).set_anchoredPosition({-120, -340});
    // Both prices are plain labels beside a money icon here, with no UIProductPrice on them, so
    // the window has to write the figures itself.
    At(Label(root, "OrginPrice", 400, 26), {0, -300});
    At(Label(root, "Price", 400, 32), {0, -340});
    At(LabelledButton(root, "BuyBtn", "Buy", {360, 110}, 30), {0, -460});
    root.AddComponent<Popup>()->type = PopupType::Fade;
    root.AddComponent<UIShopCardBoxVerify>();
    static_assert(WindowFitsIdV<UIShopCardBoxVerify, WinID::UIShopCardBoxVerify>);
}

// The trade's confirmation: the frame with title and close, the product, the count, the cost.
void BuildShopTrade(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    GameObject& frame = Child(root, "Frame", {800, 900});
    TextChild(frame, "Title", {600, 60}, {.fontSize = 40});
    At(LabelledButton(frame, "CloseBtn", "X", {90, 90}), {360, 400});
    frame.AddComponent<UISmallWin>();
    Preview(root, "Reward", {0, 200});
    At(Label(root, "Desc", 700, 28), {0, 60});
    Stepper(root, {0, -60});
    // The icon shares the height of -170 with the "Price" label below, so the two have to be moved
    // together.
    At(ImageChild(root, "IconMoney", {50, 50}), {-120, -170});
    At(Label(root, "OrginPrice", 400, 26), {0, -130});
    At(Label(root, "Price", 400, 32), {0, -170});
    At(LabelledButton(root, "TradeBtn", "OK", {360, 110}, 30), {0, -300});
    root.AddComponent<Popup>()->type = PopupType::Fade;
    root.AddComponent<UIShopTrade>();
    static_assert(WindowFitsIdV<UIShopTrade, WinID::UIShopTrade>);
}

// The quick-buy popup. Nearly all its parts are direct children of the root, and several share one
// place, so which of them show depends on the state the component sets.
void BuildQuickBuyProp(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    for (const char* name : {"BgBottom", "BgMiddle", "BgTop", "BgNum"}) ImageChild(root, name, {900, 300});
    GameObject& inner = Child(root, "Inner", {900, 555});
    // The height a layout reads comes from QuickBuyProp's own constant, so the class and its asset
    // cannot drift apart. The 555 above is only the size the rect starts with.
    inner.AddComponent<engine::ui::LayoutElement>()->set_preferredHeight(QuickBuyProp::InnerHeight);
    Preview(root, "Reward", {0, 250});
    // Lies exactly over the reward preview, at the same centre but 200 wide against 120, and is a
    // button where the preview is not.
    At(ButtonChild(root, "RewardArt", {200, 200}), {0, 250});
    At(Label(root, "Content", 400, 26), {0, 120});
    At(Label(root, "Count", 400, 34), {0, 60});
    Stepper(root, {0, -40});
    At(Label(root, "OriginalPrice", 400, 26), {0, -120});
    GameObject& countDown = At(Child(root, "CountDown", {360, 50}), {0, -170});
    // The text goes on before the countdown, so the component that writes the remaining time has a
    // text on its own object.
    countDown.AddComponent<engine::ui::Text>();
    countDown.AddComponent<UIShopGroupCountDown>();
    GameObject& buy = At(LabelledButton(root, "BuyBtn", "", {360, 110}, 30), {0, -260});
    // The button's own caption is switched off because the "Price" label, placed at the same {0,
    // -260}, serves as its text. The lookup relies on LabelledButton naming its caption "Text".
    buy.transform().Find("Text")->gameObject().SetActive(false);
    // The price on the buy button lets the taps through to it.
    At(Label(root, "Price", 400, 34), {0, -260}).set_raycastTarget(false);
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {420, 330});
    // The package panel holds its own buy button and hides it with itself.
    GameObject& package = At(Child(root, "Package", {900, 300}), {0, -400});
    ButtonChild(package, "PackageBtn", {200, 90});
    package.AddComponent<QuickBuyPropPackage>();
    Child(root, "Loading", {120, 120});
    GameObject& detail = At(ImageChild(root, "Detail", {500, 200}), {0, 420});
    GameObject& list = Child(detail, "List", {480, 140});
    auto* line = list.AddComponent<engine::ui::HorizontalLayoutGroup>();
    line->set_childControlWidth(false);
    line->set_childForceExpandWidth(false);
    // The row's layout group places the previews, so their own position stays at zero. Three of
    // 120 take 360 of the 480 wide list, and childControlWidth is off to keep them from being
    // resized.
    for (const char* name : {"Item0", "Item1", "Item2"}) Preview(list, name, {0, 0});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<QuickBuyProp>();
}

// A text field with its typed text and its placeholder.
void Field(GameObject& parent, const char* name, engine::Vector2 at) {
    // The typed text and the placeholder fill the same rectangle, 10 pixels inside the box on each
    // side. The input field needs both references to decide which of the two to show, so they are
    // made before it is attached.
    GameObject& input = At(ImageChild(parent, name, {600, 80}), at);
    engine::ui::Text& typed = TextChild(input, "Text", {580, 70}, {.fontSize = 28});
    engine::ui::Text& placeholder = TextChild(input, "Placeholder", {580, 70}, {.fontSize = 28});
    auto* field = input.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&typed);
    field->set_placeholder(&placeholder);
}

// A rich text: the link's caption is an underlined span.
void LinkButton(GameObject& parent, const char* name, engine::Vector2 at) {
    // The caption is a child of the button and takes no taps, so a press on the underlined words
    // reaches the button under them. A caption that caught the press would compete with it.
    auto* caption = Child(At(ButtonChild(parent, name, {300, 50}), at), "Text", {300, 50}).AddComponent<RichText>();
    caption->set_fontSize(24);
    caption->set_raycastTarget(false);
}

// First step of paying by card: number, password and face value. BuildCardRetype and
// BuildCardCheck make the two windows that ask the player to confirm.
void BuildCardEntry(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {400, 500});
    At(ImageChild(root, "TitleIcon", {400, 100}), {0, 450});
    Field(root, "CardNum", {0, 250});
    Field(root, "CardPassword", {0, 130});
    GameObject& amount = At(Child(root, "AmountSelect", {600, 80}), {0, 10});
    GameObject& dropDown = Child(amount, "DropDown", {600, 80});
    dropDown.AddComponent<FaceValueSelector>();
    // The list opens below the field, clear of the links and the button under it.
    At(Child(dropDown, "List", {600, 150}), {0, -115});
    // With the select box centred at 10 and 80 high, the list runs from -30 down to -180. The
    // links are 50 high at -260, so their top edge is at -235 and 55 pixels stay free. A longer
    // list needs these moved down.
    LinkButton(root, "Notes", {-160, -260});
    LinkButton(root, "Guide", {160, -260});
    At(LabelledButton(root, "ConfirmBtn", "OK", {260, 90}), {0, -380});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIUpayPointCardRechargePanel>();
    static_assert(WindowFitsIdV<UIUpayPointCardRechargePanel, WinID::UIUpayPointCardRechargePanel>);
}

// Asks for the amount again in a field of its own before going on. The two buttons are 260 wide at
// -200 and 200, leaving 140 between them against a mistaken tap.
void BuildCardRetype(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    At(ImageChild(root, "TitleIcon", {400, 100}), {0, 450});
    At(Label(root, "Description", 700, 28), {0, 300});
    Field(root, "AmountInput", {0, 150});
    At(LabelledButton(root, "CancelBtn", "Cancel", {260, 90}), {-200, -200});
    At(LabelledButton(root, "ConfirmBtn", "OK", {260, 90}), {200, -200});
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {400, 500});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIUpayPointCardRechargeConfirmPanel>();
    static_assert(WindowFitsIdV<UIUpayPointCardRechargeConfirmPanel, WinID::UIUpayPointCardRechargeConfirmPanel>);
}

void BuildCardCheck(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    At(Label(root, "AmountNum", 600, 32), {0, 300});
    // The card's PIN and serial are shown to the player for a last check, and kept out of logs.
    At(Label(root, "PinNum", 600, 28), {0, 200}).gameObject().AddComponent<PrivateText>();
    At(Label(root, "SerriNum", 600, 28), {0, 100}).gameObject().AddComponent<PrivateText>();
    At(LabelledButton(root, "CancelBtn", "Cancel", {260, 90}), {-200, -200});
    At(LabelledButton(root, "ConfirmBtn", "OK", {260, 90}), {200, -200});
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {400, 500});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIUpayPointCardThirdConfirmPanel>();
    static_assert(WindowFitsIdV<UIUpayPointCardThirdConfirmPanel, WinID::UIUpayPointCardThirdConfirmPanel>);
}

// The outcome of a payment. "Fail" and "Success" lie on one spot and both start active, so the
// panel must hide one of them before it is seen.
void BuildPayResult(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    GameObject& icon = At(Child(root, "StatusIcon", {200, 200}), {0, 250});
    ImageChild(icon, "Fail", {200, 200});
    ImageChild(icon, "Success", {200, 200});
    At(Label(root, "Desc", 700, 30), {0, 50});
    At(LabelledButton(root, "ConfirmBtn", "OK", {260, 90}), {0, -200});
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {400, 400});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIPayResultPanel>();
    static_assert(WindowFitsIdV<UIPayResultPanel, WinID::UIPayResultPanel>);
}

// A panel of static content: the text of `contentKey`.
void BuildStaticPanel(GameObject& root, const char* contentKey) {
    WindowRoot(root, {1080, 1920});
    At(Label(root, "Content", 800, 26, 600), {0, 0}).gameObject().AddComponent<Language>()->key = contentKey;
    At(LabelledButton(root, "CloseBtn", "X", {90, 90}), {400, 600});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UISimpleWin>();
}

// The in-game browser window. "WebView" is a bare rectangle that marks where the page goes;
// "FailedTip", with its own confirm button, starts active like the rest, so the component has to
// hide it.
void BuildWebView(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {1080, 1920});
    Child(root, "WebView", {1080, 1800});
    // The back arrow of the page.
    At(ButtonChild(root, "BackBtn", {120, 90}), {-460, 900})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(ShopPrefabParts::Picture("btnBack", 120, 90));
    GameObject& failed = Child(root, "FailedTip", {800, 400});
    At(Label(failed, "Text", 700, 28), {0, 60});
    At(LabelledButton(failed, "ConfirmBtn", "OK", {260, 90}), {0, -100});
    ScalePopup(root);
    root.AddComponent<UIWebView>()->_destroyAtClose = true;
    static_assert(WindowFitsIdV<UIWebView, WinID::UIWebView>);
}

// A row of payment channels built around one inactive "PayWayItem". The grid on the root arranges
// whatever items are added as its children.
void BuildPayChannelGroup(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {600, 74});
    auto* grid = root.AddComponent<engine::ui::GridLayoutGroup>();
    grid->set_spacing({10, 10});
    grid->set_padding({10, 10, 0, 0});
    GameObject& item = ButtonChild(root, "PayWayItem", {110, 74});
    // The pictures on the button leave the tap to it.
    for (const char* name : {"NormalBg", "SelectBg", "ChannelIcon", "LocalPay_Effect"})
        ImageChild(item, name, {110, 74}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    // The component is attached while the item is still active, and the item is switched off
    // afterwards so that the pattern itself does not show among the channels.
    item.AddComponent<UIPayWayItem>();
    item.SetActive(false);
    root.AddComponent<UIPayChannelGroup>();
}

// A small button whose list of channels opens upwards. The root has a Canvas of its own, which
// lets the list be sorted apart from the window it is placed in.
void BuildPayChannelPullUpGroup(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {120, 90});
    root.AddComponent<engine::ui::Canvas>();
    GameObject& button = ButtonChild(root, "Button", {120, 90});
    ImageChild(button, "SelectIcon", {100, 60}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    // 480 high and centred at 290, the list starts at 50. The button's top edge is at 45, so the
    // list opens 5 pixels above it. Six of the 80 high items fill that height.
    Child(At(Child(root, "Container", {120, 480}), {0, 290}), "Channels", {120, 480});
    // Takes the same place as "Container". Its content is 900 high in a view of 480, so up to 420
    // of it lies outside the view.
    GameObject& scroll = At(Child(root, "ScrollView", {120, 480}), {0, 290});
    Child(scroll, "Content", {120, 900});
    Child(scroll, "Scrollbar", {10, 480}).AddComponent<engine::ui::Scrollbar>();
    GameObject& item = ButtonChild(root, "PullUpItem", {120, 80});
    // The pictures on the item leave the tap to it.
    for (const char* name : {"Icon", "LocalPay_Effect"})
        ImageChild(item, name, {100, 60}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    item.SetActive(false);
    root.AddComponent<UIPayChannelPullUpGroup>();
}

}  // namespace

// Only stores builder functions; no object is made until a path is asked for. Paths held as class
// constants stay in step with their classes, while those written out here must match the asking
// side letter for letter. The calls at the end add the rest of the shop's assets, so a caller
// needs just this one.
void RegisterShopPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIShop::AssetPath, &BuildShop);
    // Both item paths lead to one builder, as both title paths do below, so the two variants look
    // alike. Giving one its own look means giving it its own builder.
    PrefabRegistry::Register("Common/Shop/ShopItem0", &BuildItem);
    PrefabRegistry::Register("Common/Shop/ShopItem1", &BuildItem);
    PrefabRegistry::Register("Common/Shop/Title0", &BuildTitle);
    PrefabRegistry::Register("Common/Shop/Title1", &BuildTitle);
    PrefabRegistry::Register("Common/Shop/UIShopSimpleVerify", &BuildSimpleVerify);
    PrefabRegistry::Register("Common/Shop/UIShopCardBoxVerify", &BuildCardBoxVerify);
    PrefabRegistry::Register("Common/Shop/UI_ShopTrade", &BuildShopTrade);
    PrefabRegistry::Register(QuickBuyProp::AssetPath, &BuildQuickBuyProp);
    PrefabRegistry::Register("LocalPay/Vie/UIUpayPointCardRechargePanel", &BuildCardEntry);
    PrefabRegistry::Register("LocalPay/Vie/UIUpayPointCardRechargeConfirmPanel", &BuildCardRetype);
    PrefabRegistry::Register("LocalPay/Vie/UIUpayPointCardThirdConfirmPanel", &BuildCardCheck);
    PrefabRegistry::Register("LocalPay/Universal/UIPayResultPanel", &BuildPayResult);
    PrefabRegistry::Register("LocalPay/Vie/UIUpayPurchaseNotesPanel", [](GameObject& root, const nlohmann::json&) {
        BuildStaticPanel(root, "UIUpayPurchaseNotesPanel.Content");
    });
    PrefabRegistry::Register("LocalPay/Vie/UIUpayGuidePanel", [](GameObject& root, const nlohmann::json&) {
        BuildStaticPanel(root, "UIUpayGuidePanel.Content");
    });
    PrefabRegistry::Register(UIWebView::AssetPath, &BuildWebView);
    PrefabRegistry::Register(UIPayChannelGroup::AssetPath, &BuildPayChannelGroup);
    PrefabRegistry::Register(UIPayChannelPullUpGroup::GroupTemplatePath, &BuildPayChannelPullUpGroup);
    RegisterShopExtraPrefabs();
    RegisterGiftBagPrefabs();
    RegisterQuickPaymentPrefabs();
    RegisterPackPrefabs();
}

}  // namespace game
