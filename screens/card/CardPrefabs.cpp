/*
 * Builds the object trees of four card windows in code and registers each builder under its
 * window's asset path. Every builder follows the same order: root, then named children with a size
 * and a position, and the window's own component at the end, when the children are already in
 * place. Rows that serve as templates are built once and left inactive. The builders take a JSON
 * argument they do not read, because the registry expects that signature. RegisterCardPrefabs is
 * the entry point; nothing is built until the registry runs a builder.
 */
#include "screens/card/CardPrefabs.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/card/GuardCardWindows.h"
#include "screens/card/UILimitCardBox.h"
#include "screens/shop/UIProductPrice.h"
#include "ui/ListViewPrefab.h"
#include "ui/Popup.h"
#include "ui/RichText.h"
#include "ui/TapShowItem.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The column comes from the index: x = -320 + 320 * k, so k = 0, 1 and 2 stand at -320, 0 and 320
// in the 960-wide parent. The index also goes into the child's name ("Item0", "Item1"), so names
// and places follow one another.
void BuildBoxItem(GameObject& items, int k) {
    GameObject& item = At(Child(items, "Item" + std::to_string(k), {300, 700}), {-320.f + 320.f * k, 0});
    At(TextChild(item, "Title", {280, 50}, {.fontSize = 30}).gameObject(), {0, 300});
    At(ImageChild(item, "Icon", {200, 200}), {0, 150});
    At(TextChild(item, "CardNum", {200, 40}, {.fontSize = 26}).gameObject(), {0, 20});
    At(TextChild(item, "Available", {280, 40}, {.fontSize = 24}).gameObject(), {0, -60});
    At(LabelledButton(item, "InfoBtn", "i", {60, 60}), {110, 300});
    // Price and Locked lie on the same spot of the buy button. Neither is a raycast target, so a
    // tap on the text still goes to the button beneath.
    GameObject& buy = At(ButtonChild(item, "ExchangeBtn", {240, 90}), {0, -250});
    GameObject& price = Child(buy, "Price", {220, 60});
    price.AddComponent<RichText>()->set_raycastTarget(false);
    price.AddComponent<UIProductPrice>();
    GameObject& locked = Child(buy, "Locked", {220, 60});
    locked.AddComponent<RichText>()->set_raycastTarget(false);
    // The lock its text places inline (asset "lock").
    locked.AddComponent<ObjectCache>()->sprites.push_back(
        {"lock", engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("lock", 48, 48), {0, 0, 48, 48})});
    item.AddComponent<UILimitCardBoxItem>();
}

void BuildLimitCardBox(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1200});
    At(LabelledButton(container, "Close", "X", {90, 90}), {440, 540});
    At(LabelledButton(container, "Rule", "?", {90, 90}), {-440, 540});
    At(TextChild(container, "Time", {500, 50}, {.fontSize = 28}).gameObject(), {0, 480});
    GameObject& items = Child(container, "Items", {960, 720});
    // The count comes from the window's class, so the builder and the window cannot disagree about
    // how many slots there are.
    for (int k = 0; k < UILimitCardBox::SlotCount; ++k) BuildBoxItem(items, k);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UILimitCardBox>();
}

// Makes a row template with the name on the left and the progress on the right. It stays inactive
// so that the template itself is not seen.
GameObject& GroupEntry(GameObject& parent, const char* name) {
    GameObject& entry = Child(parent, name, {480, 80});
    At(TextChild(entry, "Name", {300, 50}, {.fontSize = 26}).gameObject(), {-80, 0});
    At(TextChild(entry, "Progress", {140, 50}, {.fontSize = 26}).gameObject(), {160, 0});
    entry.SetActive(false);
    return entry;
}

GameObject& Section(GameObject& content, const char* name) {
    GameObject& section = Child(content, name, {500, 300});
    GameObject& list = Child(section, "List", {500, 0});
    // With height control and forced expansion both off, the rows keep their own height and stack
    // from it: three 80-high entries take 240 without spacing. The list may therefore start with a
    // height of 0.
    auto* column = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    return section;
}

// Unlike the three windows, the bubble sets up its own rect and canvas group instead of calling
// WindowRoot.
void BuildPreviewTip(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({540, 640});
    root.AddComponent<engine::ui::CanvasGroup>();
    // Taps outside the bubble land here and hide it.
    At(ButtonChild(root, "BackArea", {2160, 3840}), {0, 0});
    GameObject& content = ImageChild(root, "Content", {520, 620});
    Section(content, "SeaCardGroups");
    Section(content, "ActionCardGroups");
    // The arrows sit on the content's edges: with centred pivots the 620-high content ends at 310,
    // and a 30-high arrow at 320 covers 305 to 335. The five units of overlap leave no gap.
    At(ImageChild(root, "TopArrow", {40, 30}), {0, 320});
    At(ImageChild(root, "BottomArrow", {40, 30}), {0, -320});
    GameObject& templates = Child(root, "Templates", {0, 0});
    GroupEntry(templates, "SeaItem");
    GroupEntry(templates, "ActionItem");
    root.AddComponent<TapShowItem>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<LimitCardPreviewTip>();
}

// Two pairs of children share a place: Content with universalCardlTip, and HeadContainer with
// UniversalCardImg. They are alternatives for one row, and showing both of a pair would draw them
// over each other.
void BuildMessageRow(GameObject& root) {
    GameObject& row = Child(root, UIGuardCardMessage::ItemTemplatePath, {960, 160});
    GameObject& message = Child(row, "Message", {760, 150});
    At(TextChild(message, "Nick", {400, 40}, {.fontSize = 26}).gameObject(), {-160, 45});
    At(TextChild(message, "Content", {740, 60}, {.fontSize = 24}).gameObject(), {0, -10});
    GameObject& time = At(ImageChild(message, "TimeBG", {200, 40}), {270, 45});
    TextChild(time, "SendTime", {190, 36}, {.fontSize = 22});
    engine::ui::Text& expire = TextChild(message, "universalCardlTip", {740, 60}, {.fontSize = 24});
    At(KeyedLabel(expire, "GuardCard.Msg.UniversalCardExpire").gameObject(), {0, -10});
    At(ImageChild(row, "HeadContainer", {130, 130}), {-400, 0});
    At(ImageChild(row, "UniversalCardImg", {130, 130}), {-400, 0});
    row.AddComponent<GuardCardMsgItem>();
    row.SetActive(false);
}

void BuildMessageWindow(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1500});
    At(LabelledButton(container, "Close", "X", {90, 90}), {440, 690});
    engine::ui::Text& none = TextChild(container, "NoMessageTips", {800, 60}, {.fontSize = 30});
    At(KeyedLabel(none, "GuardCard.Msg.NoMessage").gameObject(), {0, 0});
    GameObject& content = Child(container, "Content", {980, 1300});
    PrefabBuilder::ListView(content, "Scroll", {980, 1300});
    Child(container, "Loading", {200, 200});
    // The row template hangs under the root, outside the list's content, and its name is the
    // window's ItemTemplatePath constant.
    BuildMessageRow(root);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIGuardCardMessage>();
}

void BuildShareDialog(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 1000});
    At(LabelledButton(container, "Close", "X", {90, 90}), {390, 450});
    At(Child(container, "CardAnchor", {300, 420}), {0, 150});
    At(LabelledButton(container, "Ask", "Ask friends", {300, 100}, 30), {-180, -350});
    At(LabelledButton(container, "Group", "Share to group", {300, 100}, 30), {180, -350});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<GuardCardShareDialog>();
    // Checked at compile time: giving the dialog a type that does not fit its window id stops the
    // build.
    static_assert(WindowFitsIdV<GuardCardShareDialog, WinID::UIGuardCardShareDialog>);
}

}  // namespace

// Returns the text it was given, so a call can be nested inside At(...). Each call adds another
// Language component, so call it once per label.
engine::ui::Text& KeyedLabel(engine::ui::Text& text, const char* key) {
    text.gameObject().AddComponent<Language>()->key = key;
    return text;
}

// Stores builder functions only. It also registers the collection's own windows, so one call
// covers both groups, and a new window built here needs its line in this list.
void RegisterCardPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UILimitCardBox::AssetPath, &BuildLimitCardBox);
    PrefabRegistry::Register(LimitCardPreviewTip::AssetPath, &BuildPreviewTip);
    PrefabRegistry::Register(UIGuardCardMessage::AssetPath, &BuildMessageWindow);
    PrefabRegistry::Register(GuardCardShareDialog::AssetPath, &BuildShareDialog);
    RegisterCardWindowPrefabs();
}

}  // namespace game
