/*
 * Builds the object trees of the card feature's windows and widgets in code and registers one
 * builder for each asset path. A builder gets a root object, adds named and sized children to it,
 * and attaches the window or widget class only once those children exist. The names are part of
 * the contract, since parts are found again by path, as Caption does. Pieces that a window repeats
 * are built under an inactive "Templates" node or hidden beside the content. No builder reads its
 * JSON argument, so what is built depends on this code alone.
 */
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/FadeImage.h"
#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/main/NavigationPageLayout.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/CardPresentations.h"
#include "screens/card/ExchangeWindows.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/card/UIGuardCardMain.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/ImageWidgets.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RuleItems.h"
#include "ui/TabStripBuilder.h"
#include "ui/UICdnImage.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UISmallWin.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// Used both for the frame's buttons and for the labels on them, so a label covers its whole
// button.
constexpr engine::Vector2 kButton{200, 80};

// What is shown over a button or a full-screen tap is for the eye only: it lets the tap through.
void LetsTapsThrough(GameObject& go) { go.AddComponent<engine::ui::CanvasGroup>()->set_blocksRaycasts(false); }

// Builds the same small reward cell for several windows and leaves it active. Callers that need it
// unseen put it under a hidden parent, as BuildGroup does; BuildChoosePanel uses the returned
// object to place it.
GameObject& PreviewItem(GameObject& parent, const char* name) {
    GameObject& item = Child(parent, name, {120, 120});
    Child(item, "Icon", {100, 100}).AddComponent<engine::ui::Image>();
    TextChild(item, "Num", {120, 32}, {.fontSize = 24});
    item.AddComponent<RewardPreviewItem>();
    return item;
}

// The small-window frame: its own parts, and "ContentTrans" for the window's content.
GameObject& SmallWin(GameObject& root) {
    // The title on top with the close in its corner, the content between, the buttons under it.
    GameObject& frame = ImageChild(root, "UISmallWin", {760, 700});
    At(TextChild(frame, "Title", {600, 50}), 0, 300);
    At(LabelledButton(frame, "CloseBtn", "X", {80, 80}), 330, 300);
    Child(frame, "Content", {680, 460});
    // The label is as large as its button and lies over it, so it is taken out of hit testing and
    // the press reaches the button.
    TextChild(At(ButtonChild(frame, "LargeBtn", kButton), 0, -290), "Text", kButton).set_raycastTarget(false);
    // This row sits at the same height as "LargeBtn". The large button spans x from -100 to 100,
    // while the pair spans -260 to -60 and 60 to 260, so they overlap and a dialog has use for one
    // set only. BuildSendConfirm and BuildExpireTip caption the large button, BuildTipsConfirm the
    // pair.
    GameObject& row = At(Child(frame, "Buttons", {680, 90}), 0, -290);
    TextChild(At(ButtonChild(row, "LeftBtn", kButton), -160, 0), "Text", kButton).set_raycastTarget(false);
    TextChild(At(ButtonChild(row, "RightBtn", kButton), 160, 0), "Text", kButton).set_raycastTarget(false);
    frame.AddComponent<UISmallWin>();
    return Child(frame, "ContentTrans", {680, 460});
}

// A frame button's caption of the asset's own.
void Caption(GameObject& root, const char* button, const char* key) {
    // `button` is a path below the frame, not just a name: "Buttons/LeftBtn" becomes
    // "UISmallWin/Buttons/LeftBtn/Text". The result is used without a test, so SmallWin must have
    // run on the same root first, and renaming a part there means changing the callers here.
    GameObject& label = root.transform().Find(std::string("UISmallWin/") + button + "/Text")->gameObject();
    KeyedLabel(*label.GetComponent<engine::ui::Text>(), key);
}

// Makes the two templates of a rules page: a title block and a single detail line. The line is a
// sibling of the title, not its child, and the title reaches it through `_contentItem`, so both
// must stay under the same root for as long as the title is used. Both are inactive, so neither
// shows on the page itself.
GameObject& RuleTitleTemplate(GameObject& root) {
    GameObject& line = Hidden(Child(root, "RuleLine", {860, 60}));
    TextChild(line, "detail", {800, 40});
    GameObject& title = Child(root, "RuleTitleItem", {860, 120});
    GameObject& titleRow = Child(title, "TitleRow", {860, 60});
    TextChild(titleRow, "Index", {100, 40});
    TextChild(titleRow, "Title", {700, 40});
    title.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    return Hidden(title);
}

// Makes an empty vertical stack whose children keep their own heights and are not spread out to
// fill it. A rule title 120 high stays 120 high in a column of 1300, however few titles there are.
GameObject& Column(GameObject& parent, const char* name, engine::Vector2 size) {
    GameObject& column = Child(parent, name, size);
    auto* layout = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->set_childControlHeight(false);
    layout->set_childForceExpandHeight(false);
    return column;
}

// ---- the card widget ----

void BuildCardItem(GameObject& root, const nlohmann::json&) {
    // This asset is a widget and does not go through WindowRoot, so the root gets its
    // RectTransform and its size here, before any child is added.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({240, 330});
    GameObject& picture = ImageChild(root, "Picture", {220, 300});
    picture.AddComponent<UICdnImage>();
    picture.AddComponent<engine::ui::Button>();
    // Siblings are drawn in order, so the background, though made after the picture, is moved to
    // the front of the list to lie behind it. At 240 by 330 against 220 by 300 it shows as a rim
    // 10 wide at the sides and 15 high at top and bottom.
    ImageChild(root, "BG", {240, 330}).transform().SetAsFirstSibling();
    // The locked face is a button of its own over the picture's button, so while it is active it
    // takes the press instead of the picture.
    GameObject& locked = ButtonChild(root, "Locked", {240, 330});
    GameObject& inner = Child(locked, "InnerBG", {240, 330});
    ImageChild(inner, "LockBgLeft", {120, 330});
    ImageChild(inner, "LockBgRight", {120, 330});
    GameObject& lockInfo = Child(locked, "LockInfo", {220, 120});
    ImageChild(lockInfo, "LockIcon", {60, 60});
    TextChild(ImageChild(lockInfo, "LockTips", {220, 50}), "Tips", {210, 44}, {.fontSize = 20});
    GameObject& nameAndStar = Child(locked, "NameAndStar", {220, 80});
    TextChild(ImageChild(nameAndStar, "NameBg", {220, 44}), "Name", {210, 44}, {.fontSize = 32});
    GameObject& lockStars = Child(nameAndStar, "Star", {200, 30});
    // The stars are named "Star0" to "Star4". The owned face below repeats these names, as well as
    // "NameAndStar" and "CardIndex", so a lookup has to start from the right face.
    for (int k = 0; k < 5; ++k) ImageChild(lockStars, "Star" + std::to_string(k), {30, 30});
    ImageChild(locked, "Logo", {120, 120});
    // Without this the number would catch presses meant for the locked face's button beneath it.
    At(TextChild(locked, "CardIndex", {100, 36}, {.fontSize = 22}), -60, 140).set_raycastTarget(false);
    // The owned card's marks lie over its picture, whose press opens the card.
    GameObject& owned = Child(root, "Unlock", {240, 330});
    LetsTapsThrough(owned);
    ImageChild(owned, "New", {60, 40});
    TextChild(ImageChild(owned, "Num", {60, 40}), "Text", {60, 40}, {.fontSize = 22});
    Hidden(Child(owned, "BestCardEffect", {240, 330}));
    ImageChild(owned, "FriendSendTag", {60, 40});
    GameObject& ownedName = Child(owned, "NameAndStar", {220, 80});
    TextChild(ownedName, "GuardCardName", {210, 44}, {.fontSize = 32});
    TextChild(ownedName, "ActCardName", {210, 44}, {.fontSize = 32});
    GameObject& ownedStars = Child(ownedName, "Star", {200, 30});
    for (int k = 0; k < 5; ++k) ImageChild(ownedStars, "Star" + std::to_string(k), {30, 30});
    // Same place as the locked face's number, so it does not jump when the faces change. It needs
    // no raycast setting of its own, because the canvas group on "Unlock" already covers
    // everything inside.
    At(TextChild(owned, "CardIndex", {100, 36}, {.fontSize = 22}), -60, 140);
    // The two effects start inactive and belong to the root rather than to a face, so either can
    // play whichever face is shown.
    Hidden(Child(root, "StarEffect", {240, 330})).AddComponent<SkeletonGraphic>();
    Hidden(Child(root, "GainEffect", {260, 350}));
    // Also outside both faces, and made last so that it lies on top of them. It reaches from x 60
    // to 110 and y 110 to 160, inside the card's corner at 120 and 165, and ignores taps so that
    // the corner still opens the card.
    At(ImageChild(root, "ExchangeIcon", {50, 50}), 85, 135).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    root.AddComponent<GuardCardCardItem>();
}

// The widget built in place inside another asset.
void CardItemInto(GameObject& parent) { BuildCardItem(PrefabBuilder::Node(parent, "GuardCardItem"), nullptr); }

// ---- main page ----

void BuildGroupEntry(GameObject& parent) {
    // The height comes from the same constant as the grid's cell height in SeaRow, which keeps the
    // entry and its cell in step.
    GameObject& entry = Child(parent, "GroupItem", {300, GuardCardGroupItem::ItemHeight});
    GameObject& slider = Child(entry, "Slider", {260, 30});
    slider.AddComponent<engine::ui::Image>();
    Child(slider, "FillArea", {260, 30}).AddComponent<UIFillSlicedImage>();
    TextChild(slider, "Value", {200, 30}, {.fontSize = 22});
    TextChild(entry, "Complete", {260, 30}, {.fontSize = 22});
    // Only the unlocked content is a button. The locked content has none, so a locked group has
    // nothing of its own to press.
    GameObject& unlock = ButtonChild(entry, "UnlockContent", {300, 180});
    Child(unlock, "Icon", {150, 150}).AddComponent<UICdnImage>();
    TextChild(Child(unlock, "Name", {260, 40}), "Text", {260, 40}, {.fontSize = 24});
    ImageChild(unlock, "RedPoint", {30, 30});
    GameObject& lockedContent = Child(entry, "LockedContent", {300, 180});
    TextChild(lockedContent, "Tips", {260, 60}, {.fontSize = 22});
    ImageChild(lockedContent, "Mask", {300, 180});
    ImageChild(entry, "exchangeIcon", {50, 50});
    entry.AddComponent<GuardCardGroupItem>();
    // The entry stays inactive as the row's pattern. Its parent is the row and not the "Items"
    // grid, so it takes up no cell.
    entry.SetActive(false);
}

// Builds the pattern for one list row: a title strip and below it a grid of groups. Three cells of
// 300 take 900 of the grid's 1000, and a fourth would need 1200, so it wraps to the next line. The
// row is returned hidden for SeaList to hand to its list.
GameObject& SeaRow(GameObject& parent) {
    GameObject& row = Child(parent, "SeaItem", {1000, 300});
    TextChild(Child(row, "SeaName", {1000, GuardCardSeaItem::TitleHeight}), "Text", {600, 39}, {.fontSize = 28});
    auto* grid = Child(row, "Items", {1000, 260}).AddComponent<engine::ui::GridLayoutGroup>();
    grid->set_cellSize({300, GuardCardGroupItem::ItemHeight});
    BuildGroupEntry(row);
    row.AddComponent<GuardCardSeaItem>();
    return Hidden(row);
}

// Builds one of the main page's two lists. Both look alike and differ in name and in the `List`
// class that drives them. Each call makes its own row pattern under `templates`, so that node must
// exist first and must outlive the list, which is given a pointer to the row.
template <class List>
void SeaList(GameObject& items, const char* name, GameObject& templates) {
    VirtualList& list = PrefabBuilder::ListView(items, name, {1000, 1300}, {.column = "Content", .verticalOnly = true});
    GameObject& view = list.gameObject();
    // Added after the list's own parts and as large as the view, so while it is active it lies
    // over the rows and takes their taps.
    At(Hidden(ButtonChild(view, "SelectMask", {1000, 1300})), 0, 0);
    view.AddComponent<List>();
    list.SetItemPrefabs({&SeaRow(templates)});
}

void BuildMain(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& background = Child(root, "Background", {1080, 1920});
    GameObject& mask = Child(background, "Mask", {1080, 1920});
    TextChild(Hidden(ImageChild(mask, "Locked", {800, 600})), "Text", {760, 100}, {.fontSize = 30});
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& top = At(Child(container, "TopArea", {1000, 120}), 0, 860);
    TextChild(Child(top, "StarArea", {300, 80}), "StarNumText", {200, 60}, {.fontSize = 30});
    At(LabelledButton(top, "Rule", "?", {80, 80}), 440, 0);
    GameObject& items = At(Child(container, "Items", {1000, 1400}), 0, 60);
    items.AddComponent<engine::ui::Canvas>();
    GameObject& tabs = At(Child(items, "TopTab", {600, 80}), 0, 660);
    GameObject& strip = Child(tabs, "TabGroup", {600, 80});
    // The order of the pushes is the order of the tabs: "Guard" first on the left, "Action" second
    // on the right. The two lists below are built in the same order. Tabs 280 wide at -150 and 150
    // leave a gap of 20 between them.
    std::vector<engine::Ref<TabButton>> buttons;
    buttons.push_back(&TabStripBuilder::Tab(strip, "Guard", {280, 70}, {-150, 0}));
    buttons.push_back(&TabStripBuilder::Tab(strip, "Action", {280, 70}, {150, 0}));
    TabStripBuilder::Group(strip, std::move(buttons));
    // Made ahead of the lists because each of them puts its row pattern in here. The node is
    // inactive, so nothing below it shows, whatever the state of the child.
    GameObject& templates = Hidden(Child(root, "Templates", {0, 0}));
    SeaList<GuardCardSContent>(items, "NormalCardScroll", templates);
    SeaList<ActCardSContent>(items, "ActCardScroll", templates);
    GameObject& buttonsRow = At(Child(container, "Buttons", {1000, 140}), 0, -760);
    ImageChild(At(ButtonChild(buttonsRow, "Exchange", {200, 120}), -320, 0), "RedPoint", {30, 30});
    LabelledButton(buttonsRow, "Shop", "Shop", {200, 120}, 28);
    GameObject& message = At(LabelledButton(buttonsRow, "Message", "Messages", {200, 120}, 28), 320, 0);
    TextChild(ImageChild(message, "RedPoint", {40, 40}), "Num", {40, 40}, {.fontSize = 20});
    Child(container, "LoadingAnchor", {200, 200});
    auto* window = root.AddComponent<UIGuardCardMain>();
    // A page of the pager, off the back key's stack; it opens as a popup (see OnOpen).
    window->_backButtonType = BackButtonInteractiveType::Ignore;
    root.AddComponent<NavigationPageLayout>()->layer = NavigationPageIndex::GuardCard;
}

// ---- group window ----

// A group's completion tag: its parts on `tips`.
void CompleteTipsParts(GameObject& tips) {
    // The caller has already sized `tips` at 400 by 90, either as a child of a window or as the
    // root of the separate asset. Both ways end here, so a change to these parts shows in both.
    GameObject& tipsBg = Child(tips, "Bg", {400, 90});
    ImageChild(tipsBg, "BackgroundLeft", {200, 90});
    ImageChild(tipsBg, "BackgroundRight", {200, 90});
    Child(tips, "Icon", {80, 80}).AddComponent<UICdnImage>();
    TextChild(ImageChild(tips, "Name", {260, 60}), "Text", {250, 50}, {.fontSize = 26});
    tips.AddComponent<GuardCardCompleteTips>();
}

void CompleteTips(GameObject& parent) { CompleteTipsParts(Child(parent, "GuardCardCompleteTips", {400, 90})); }

// The tag on its own, for windows of other features that place it themselves.
void BuildCompleteTips(GameObject& root, const nlohmann::json&) {
    // As with the card widget, there is no WindowRoot call to rely on, so the root is sized here
    // before the shared parts go in.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 90});
    CompleteTipsParts(root);
}

void BuildGroup(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    Child(root, "Background", {1080, 1920}).AddComponent<engine::ui::RawImage>();
    GameObject& container = Child(root, "Container", {1080, 1920});
    At(LabelledButton(container, "Close", "X", {90, 90}), 470, 880);
    GameObject& main = Child(container, "MainContent", {1000, 1200});
    // The cell is exactly one card. In an area of 1000 by 1000, four cards fit across (960) and
    // three down (990).
    Child(main, "Content", {1000, 1000}).AddComponent<engine::ui::GridLayoutGroup>()->set_cellSize({240, 330});
    TextChild(At(ImageChild(main, "Title", {600, 80}), 0, 560), "Text", {580, 70}, {.fontSize = 36});
    GameObject& arrows = Child(container, "Arrow", {1080, 200});
    // Both pairs must have the same type for the list to compile, hence the float suffix on each
    // number. The side gives both the node's name and the texture's, such as "arrowRight". An
    // arrow 90 wide at 480 ends at 525, just inside the half width of 540.
    for (const auto& [side, x] : {std::pair{"Right", 480.f}, std::pair{"Left", -480.f}})
        ButtonChild(At(Child(arrows, side, {90, 120}), x, 0), "Image", {90, 120})
            .GetComponent<engine::ui::Image>()
            ->set_sprite(engine::assets::Sprite::Create(
                std::make_shared<engine::assets::Texture2D>(std::string("arrow") + side, 90, 120), {0, 0, 90, 120}));
    // A band along the screen's bottom: the safe-area fit moves its lower edge, which must
    // be the band's own, or the band folds and its friend-group button leaves the screen.
    GameObject& bottom = Child(container, "Bottom", {1080, 360});
    auto& band = PrefabBuilder::Rect(bottom);
    band.set_anchorMin({0, 0});
    band.set_anchorMax({1, 0});
    band.set_pivot({0.5f, 0});
    // The offsets are measured from the anchors, so they are set last. With x anchored at 0 and 1,
    // zero offsets give the parent's full width; with y anchored at 0 on both sides, the offsets
    // are plain heights above the bottom edge, here 0 and 360. If the lower edge is then raised to
    // 40, the band is still 320 high.
    band.set_offsetMin({0, 0});
    band.set_offsetMax({0, 360});
    GameObject& bg = ImageChild(bottom, "BG", {1080, 360});
    Child(bg, "BgTextures", {1080, 360});
    CompleteTips(bg);
    GameObject& reward = Child(bg, "RewardContent", {900, 200});
    TextChild(reward, "Desc", {800, 50}, {.fontSize = 24});
    reward.AddComponent<engine::ui::VerticalLayoutGroup>();
    Child(reward, "RewardArea", {800, 130}).AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Beside "RewardContent" and not inside it, so that either can be shown while the other is
    // hidden.
    TextChild(bg, "RewardDoneTips", {800, 50}, {.fontSize = 24});
    At(LabelledButton(bg, "FriendGroup", "Join group", {120, 80}, 20), 450, 120);
    GameObject& templates = Hidden(Child(root, "Templates", {0, 0}));
    // The card is built one level down, as "GuardCardItem" inside the holder, and the holder has
    // the size of a grid cell.
    GameObject& holder = Child(templates, "CardHolder", {240, 330});
    CardItemInto(holder);
    PreviewItem(templates, "RewardPreviewItem");
    // ScalePopup is called after the content is in place and before the window class is added, an
    // order the other popups here keep. The main page and the full-screen presentations do not
    // call it.
    ScalePopup(root);
    root.AddComponent<UIGuardCardGroup>();
    // Ties the window class to its id at compile time: pairing the wrong two stops the build
    // instead of surfacing when the window is opened.
    static_assert(WindowFitsIdV<UIGuardCardGroup, WinID::UIGuardCardGroup>);
}

// ---- small dialogs ----

void BuildDetail(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    Child(root, "CardAnchor", {500, 700});
    KeyedLabel(TextChild(At(ButtonChild(root, "Send", {260, 90}), 0, -500), "Text", {240, 80}), "GuardCard.Send");
    At(LabelledButton(root, "Close", "X", {90, 90}), 440, 700);
    ScalePopup(root);
    root.AddComponent<UIGuardCardDetail>();
    static_assert(WindowFitsIdV<UIGuardCardDetail, WinID::UIGuardCardDetail>);
}

void BuildSendConfirm(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = SmallWin(root);
    for (const char* side : {"Self", "Friend"}) {
        // The first letter picks the side: "Self" goes to -220 on the left, and any name not
        // starting with S goes to 220 on the right.
        GameObject& plate = At(Child(content, side, {220, 120}), side[0] == 'S' ? -220.f : 220.f, 120);
        GameObject& name = Child(plate, "Name", {220, 60});
        // The text has the same name as its parent, so the full path is "Self/Name/Name". The
        // outer node carries the PlayerInfoUI, the inner one is only the label.
        TextChild(name, "Name", {200, 50});
        name.AddComponent<PlayerInfoUI>();
    }
    Child(content, "CardAnchor", {240, 330});
    Caption(root, "LargeBtn", "GuardCard.Send");
    ScalePopup(root);
    root.AddComponent<UIGuardCardSendConfirm>();
    static_assert(WindowFitsIdV<UIGuardCardSendConfirm, WinID::UIGuardCardSendConfirm>);
}

void BuildTipsConfirm(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = SmallWin(root);
    TextChild(content, "ContentText", {640, 100}, {.fontSize = 26});
    // A card slot and a plain item picture are both built, and both start active.
    Child(content, "CardViewPort", {240, 330});
    ImageChild(content, "ItemImage", {200, 200});
    Caption(root, "Buttons/LeftBtn", "Common.cancel");
    Caption(root, "Buttons/RightBtn", "Common.ok");
    ScalePopup(root);
    root.AddComponent<UIGuardCardTipsConfirm>();
    static_assert(WindowFitsIdV<UIGuardCardTipsConfirm, WinID::UIGuardCardTipsConfirm>);
}

void BuildRule(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    At(LabelledButton(root, "Close", "X", {90, 90}), 440, 700);
    Column(root, "Content", {900, 1300});
    // The patterns go on the root and not in the column, so the column starts empty and holds only
    // what is added to it later.
    RuleTitleTemplate(root);
    ScalePopup(root);
    root.AddComponent<UIGuardCardRule>();
}

// ---- presentations ----

void BuildRewardHolder(GameObject& templates) {
    // The reward class goes on the holder once the card inside exists. Code that is given such a
    // holder reaches the card through the class's `CardItem`, as ShowCardOnItem does.
    GameObject& holder = Child(templates, "CardRewardItem", {240, 330});
    CardItemInto(holder);
    holder.AddComponent<UIGuardCardRewardItem>();
}

// Lays out a separate set of empty slots for each possible number of cards. Groups are named by
// count from "1" up to and including the maximum, slots by index from "0", so the last slot of
// group "5" is "5/4". A slot's place depends on its index alone, four to a line: indexes 0 to 3
// stand at x -375, -125, 125 and 375 with y 350, and index 4 starts the next line at x -375 and y
// 10. The integer division must happen before the cast, or the lines would slope.
void BuildSlots(GameObject& root) {
    GameObject& slots = Child(root, "CardPos", {1000, 1000});
    for (int count = 1; count <= UIGuardCardBoxAnimation::MaxShowCardNum; ++count) {
        GameObject& group = Child(slots, std::to_string(count), {1000, 1000});
        for (int i = 0; i < count; ++i)
            At(Child(group, std::to_string(i), {240, 330}), -375.f + 250.f * static_cast<float>(i % 4), 350.f - 340.f * static_cast<float>(i / 4));
    }
    slots.AddComponent<UIGuardCardItemPos>();
}

void BuildBoxAnimation(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    // The full-window tap draws nothing: an invisible hit area under a button.
    GameObject& tap = Child(root, "EmptyForRaycast", {1080, 1920});
    tap.AddComponent<EmptyForRaycast>();
    tap.AddComponent<engine::ui::Button>();
    // The tap area is the first child, so everything from here on lies over it and has to let
    // presses through. The box and the card container do so with a canvas group, which also covers
    // their children, and the labels by leaving hit testing. Anything drawn that is added later
    // needs the same, or it leaves a dead spot in the window.
    GameObject& box = At(Child(root, "BoxSpine", {600, 600}), 0, -500);
    box.AddComponent<SkeletonGraphic>();
    LetsTapsThrough(box);
    TextChild(Child(box, "LeftNum", {120, 60}), "Text", {120, 60}, {.fontSize = 30});
    TextChild(Child(box, "ExtraSend", {120, 60}), "Num", {120, 60}, {.fontSize = 30});
    Child(box, "smog", {600, 600}).AddComponent<SkeletonGraphic>();
    KeyedLabel(TextChild(root, "ExtraSendTitle", {300, 50}), "GuardCard.ExtraSend").set_raycastTarget(false);
    LetsTapsThrough(Child(root, "CardContainer", {1000, 1000}));
    KeyedLabel(TextChild(root, "ClickTips", {500, 50}), "GuardCard.ClickToStore").set_raycastTarget(false);
    BuildSlots(root);
    BuildRewardHolder(Hidden(Child(root, "Templates", {0, 0})));
    root.AddComponent<UIGuardCardBoxAnimation>();
    static_assert(WindowFitsIdV<UIGuardCardBoxAnimation, WinID::UIGuardCardBoxAnimation>);
}

void BuildGainCard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    // Two full-screen masks, each a button itself and each with its own canvas group, so they can
    // be faded separately.
    for (const char* mask : {"NormalMask", "ActionMask"}) {
        GameObject& m = ButtonChild(root, mask, {1080, 1920});
        m.AddComponent<engine::ui::CanvasGroup>();
    }
    GameObject& container = Child(root, "Container", {600, 900});
    // The container lies over the masks and would otherwise stop a press on the card or the
    // progress bar from reaching them.
    LetsTapsThrough(container);
    GameObject& progress = At(ImageChild(container, "Progress", {500, 80}), 0, -380);
    Child(progress, "Bar", {400, 30}).AddComponent<UIFillSlicedImage>();
    TextChild(progress, "Text", {80, 40});
    TextChild(progress, "Index", {80, 40});
    Child(Child(progress, "GroupIcon", {80, 80}), "Icon", {80, 80}).AddComponent<UICdnImage>();
    Child(container, "CardContainer", {240, 330});
    KeyedLabel(TextChild(root, "ClickTips", {500, 50}), "GuardCard.ClickToStore").set_raycastTarget(false);
    Child(root, "Effect", {700, 700}).AddComponent<engine::ui::CanvasGroup>();
    root.AddComponent<UIGuardCardGainCard>();
    static_assert(WindowFitsIdV<UIGuardCardGainCard, WinID::UIGuardCardGainCard>);
}

void BuildGroupRewardAnimat(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    CompleteTips(root);
    // Draws nothing: a small marker whose position, 420 above the middle, is what counts.
    At(Child(root, "Target", {10, 10}), 0, 420);
    auto* window = root.AddComponent<UIGuardCardGroupRewardAnimat>();
    static_assert(WindowFitsIdV<UIGuardCardGroupRewardAnimat, WinID::UIGuardCardGroupRewardAnimat>);
    // The tree has no button and the back key is ignored, so the player is given no way here to
    // cut the presentation short.
    window->_backButtonType = BackButtonInteractiveType::Ignore;
}

void BuildGainUniversalCard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    ImageChild(root, "Mask", {1080, 1920}).AddComponent<FadeImage>();
    GameObject& card = Child(root, "CardSpine", {500, 700});
    Child(card, "Spine", {500, 700}).AddComponent<SkeletonGraphic>();
    Hidden(Child(card, "StarEffect", {600, 600})).AddComponent<SkeletonGraphic>();
    GameObject& content = Child(root, "Content", {1080, 1920});
    // The tap button fills the window and comes after the card among the siblings, so a press on
    // the card lands on it as well.
    KeyedLabel(TextChild(ButtonChild(content, "Tap", {1080, 1920}), "Text", {500, 50}), "GuardCard.ClickToStore");
    root.AddComponent<UIGainUniversalCard>();
    static_assert(WindowFitsIdV<UIGainUniversalCard, WinID::UIGainUniversalCard>);
}

void BuildExpireTip(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = SmallWin(root);
    TextChild(content, "Time", {600, 60}, {.fontSize = 28});
    Caption(root, "LargeBtn", "Common.ok");
    ScalePopup(root);
    root.AddComponent<UIUniversalCardExpireTip>();
    static_assert(WindowFitsIdV<UIUniversalCardExpireTip, WinID::UIUniversalCardExpireTip>);
}

void BuildUpgrade(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1500});
    GameObject& reward = At(Child(container, "Reward", {800, 120}), 0, 600);
    ImageChild(reward, "Star", {80, 80});
    TextChild(reward, "StarNum", {120, 60});
    TextChild(reward, "Add", {40, 60}, {.text = "+"});
    ImageChild(reward, "Energy", {80, 80});
    TextChild(reward, "EnergyNum", {120, 60});
    // Four cells of 240 fill the width of 960 exactly, so any spacing or side padding on the grid
    // would push the fourth card to the next line.
    GameObject& scroll = Child(container, "CardScroll", {960, 1000});
    Child(Child(scroll, "Viewport", {960, 1000}), "Content", {960, 1000})
        .AddComponent<engine::ui::GridLayoutGroup>()
        ->set_cellSize({240, 330});
    At(LabelledButton(container, "Claim", "Claim", {260, 90}, 28), 0, -650);
    // Starts inactive and has to be switched on to be seen.
    Hidden(KeyedLabel(TextChild(container, "NoCardTips", {800, 60}), "GuardCard.Upgrade.NoCard").gameObject());
    ScalePopup(root);
    root.AddComponent<UIGuardCardUpgrade>();
    static_assert(WindowFitsIdV<UIGuardCardUpgrade, WinID::UIGuardCardUpgrade>);
}

void BuildUpgradeConfirm(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 900});
    At(LabelledButton(container, "Close", "X", {90, 90}), 400, 400);
    GameObject& content = Child(container, "Content", {800, 600});
    GameObject& rewards = Child(content, "Rewards", {800, 300});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Here the preview item is a live part of the row and is laid out by the group above, unlike
    // the hidden pattern that BuildGroup keeps.
    PreviewItem(rewards, "RewardPreviewItem");
    At(LabelledButton(container, "Claim", "Claim", {260, 90}, 28), 0, -380);
    ScalePopup(root);
    root.AddComponent<UIGuardCardUpgradeConfirm>();
    static_assert(WindowFitsIdV<UIGuardCardUpgradeConfirm, WinID::UIGuardCardUpgradeConfirm>);
}

// ---- exchanges ----

void BuildExchangeOffer(GameObject& parent, int k) {
    // Offers 0, 1 and 2 stand at x -320, 0 and 320, and at 300 wide they leave gaps of 20. A
    // fourth would be centred at 640, outside the 1000-wide parent, so raising the caller's count
    // means changing this spacing too.
    GameObject& item = At(Child(parent, "Offer" + std::to_string(k), {300, 500}), -320.f + 320.f * static_cast<float>(k), 0);
    PreviewItem(item, "RewardPreviewItem");
    TextChild(item, "NeedStar", {200, 40});
    TextChild(item, "Process", {200, 40});
    TextChild(item, "RewardName", {260, 40});
    LabelledButton(item, "ExchangeBtn", "Exchange", {200, 80}, 28);
    // As large as the exchange button and hidden at first, so that it can stand in for the button.
    Hidden(ImageChild(item, "Exchanged", {200, 80}));
    item.AddComponent<GuardCardExchangeItem>();
}

void BuildBoxExchange(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1300});
    At(LabelledButton(container, "Close", "X", {90, 90}), 440, 600);
    At(LabelledButton(container, "Rule", "?", {90, 90}), -440, 600);
    TextChild(container, "LeftStar", {300, 50});
    TextChild(container, "LeftTime", {500, 50});
    GameObject& items = Child(container, "Items", {1000, 600});
    for (int k = 0; k < 3; ++k) BuildExchangeOffer(items, k);
    ScalePopup(root);
    root.AddComponent<UIGuardCardBoxExchange>();
}

// Builds one half of a list row. Index 0 goes left and any other index right, so a third cell
// would land on top of the second. At 420 wide, the two cells span -440 to -20 and 20 to 440 in a
// row of 960.
void BuildChooseCell(GameObject& row, int i) {
    GameObject& cell = At(Child(row, "Cell" + std::to_string(i), {420, 400}), i == 0 ? -230.f : 230.f, 0);
    // The card above, its count between the minus and plus under it.
    At(Child(cell, "CardParent", {240, 330}), 0, 35);
    // The numbers fill the cell's height of 400 exactly: the card, centred at 35, runs from 200
    // down to -130, and the 70-high buttons, centred at -165, from -130 down to -200. Moving one
    // means moving the other.
    At(LabelledButton(cell, "Add", "+", {70, 70}, 36), 100, -165);
    At(LabelledButton(cell, "Reduce", "-", {70, 70}, 36), -100, -165);
    At(TextChild(cell, "Num", {80, 50}), 0, -165);
    cell.AddComponent<GuardCardExchangeCardItem>();
}

void BuildChoosePanel(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1500});
    At(LabelledButton(container, "Close", "X", {90, 90}), 440, 700);
    // The list on top, the progress with its reward under it, the two buttons at the bottom.
    At(LabelledButton(container, "ChooseAll", "Choose all", {220, 80}, 28), -150, -650);
    At(LabelledButton(container, "Exchange", "Exchange", {220, 80}, 28), 150, -650);
    GameObject& process = At(Child(container, "Process", {700, 60}), 0, -500);
    Child(process, "Bar", {600, 30}).AddComponent<UIFillSlicedImage>();
    TextChild(process, "Text", {200, 40});
    // Stands at the end of the progress strip, which stops at x 350, while this cell of 120 starts
    // at 360.
    At(PreviewItem(container, "RewardPreviewItem"), 420, -500);
    Hidden(KeyedLabel(TextChild(container, "NoCardTip", {700, 60}), "GuardCard.Exchange.NoCard").gameObject());
    // At 1000 high and centred at 80, the list runs from 580 down to -420. That clears the close
    // button above, which ends at 655, and the reward cell below, which begins at -440.
    At(PrefabBuilder::ListView(container, "CardScroll", {960, 1000}, {.column = "Content", .verticalOnly = true}), 0,
       80);
    GameObject& templates = Hidden(Child(root, "Templates", {0, 0}));
    // One row of the list is a pair of cells, so the container class on the row looks after two
    // cards at a time. It is added after the cells it holds.
    GameObject& row = Child(templates, "CardRow", {960, 420});
    for (int i = 0; i < 2; ++i) BuildChooseCell(row, i);
    row.AddComponent<GuardCardExchangeCardItemContainer>();
    ScalePopup(root);
    root.AddComponent<UIGuardCardBoxExchangeChoosePanle>();
    static_assert(WindowFitsIdV<UIGuardCardBoxExchangeChoosePanle, WinID::UIGuardCardBoxExchangeChoosePanle>);
}

void BuildStarTip(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {800, 600});
    At(LabelledButton(container, "Close", "X", {90, 90}), 360, 260);
    TextChild(container, "Tip", {700, 200}, {.fontSize = 28});
    At(LabelledButton(container, "Back", "Back", {220, 80}, 28), -150, -220);
    At(LabelledButton(container, "Exchange", "Exchange", {220, 80}, 28), 150, -220);
    ScalePopup(root);
    root.AddComponent<UIGuardCardExchangeStarTip>();
    static_assert(WindowFitsIdV<UIGuardCardExchangeStarTip, WinID::UIGuardCardExchangeStarTip>);
}

void BuildStrategy(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    At(LabelledButton(root, "Close", "X", {90, 90}), 440, 700);
    TextChild(root, "LeftStar", {300, 50});
    // The same column and hidden rule patterns as in BuildRule, with the star count added.
    Column(root, "Content", {900, 1300});
    RuleTitleTemplate(root);
    ScalePopup(root);
    root.AddComponent<UIGuardCardExchangeStrategy>();
}

void BuildGoldExchange(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1400});
    At(LabelledButton(container, "Close", "X", {90, 90}), 440, 650);
    TextChild(container, "LeftTime", {500, 50});
    // The cell matches the "GoldCardItem" pattern below, and three of them take 900 of the 960
    // across. Change the two sizes together.
    Child(container, "Cards", {960, 1100}).AddComponent<engine::ui::GridLayoutGroup>()->set_cellSize({300, 450});
    GameObject& templates = Hidden(Child(root, "Templates", {0, 0}));
    GameObject& item = Child(templates, "GoldCardItem", {300, 450});
    Child(item, "CardContainer", {240, 330});
    ButtonChild(item, "Trade", {200, 70});
    item.AddComponent<GoldCardExchangeItem>();
    ScalePopup(root);
    root.AddComponent<UIGoldCardExchange>();
}

}  // namespace

// Ties each asset path to the function that builds it. Nothing is built here; only the function's
// address is handed over, so this has to run before one of these paths is asked for. The builders
// all have the same signature, so the compiler would not notice two of them swapped: check that
// each line's class is the one its builder adds to the root.
void RegisterCardWindowPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(GuardCardCardItem::AssetPath, &BuildCardItem);
    PrefabRegistry::Register(UIGuardCardMain::AssetPath, &BuildMain);
    PrefabRegistry::Register(UIGuardCardGroup::AssetPath, &BuildGroup);
    PrefabRegistry::Register(GuardCardCompleteTips::AssetPath, &BuildCompleteTips);
    PrefabRegistry::Register(UIGuardCardDetail::AssetPath, &BuildDetail);
    PrefabRegistry::Register(UIGuardCardSendConfirm::AssetPath, &BuildSendConfirm);
    PrefabRegistry::Register(UIGuardCardTipsConfirm::AssetPath, &BuildTipsConfirm);
    PrefabRegistry::Register(UIGuardCardRule::AssetPath, &BuildRule);
    PrefabRegistry::Register(UIGuardCardBoxAnimation::AssetPath, &BuildBoxAnimation);
    PrefabRegistry::Register(UIGuardCardGainCard::AssetPath, &BuildGainCard);
    PrefabRegistry::Register(UIGuardCardGroupRewardAnimat::AssetPath, &BuildGroupRewardAnimat);
    PrefabRegistry::Register(UIGainUniversalCard::AssetPath, &BuildGainUniversalCard);
    PrefabRegistry::Register(UIUniversalCardExpireTip::AssetPath, &BuildExpireTip);
    PrefabRegistry::Register(UIGuardCardUpgrade::AssetPath, &BuildUpgrade);
    PrefabRegistry::Register(UIGuardCardUpgradeConfirm::AssetPath, &BuildUpgradeConfirm);
    PrefabRegistry::Register(UIGuardCardBoxExchange::AssetPath, &BuildBoxExchange);
    PrefabRegistry::Register(UIGuardCardBoxExchangeChoosePanle::AssetPath, &BuildChoosePanel);
    PrefabRegistry::Register(UIGuardCardExchangeStarTip::AssetPath, &BuildStarTip);
    PrefabRegistry::Register(UIGuardCardExchangeStrategy::AssetPath, &BuildStrategy);
    PrefabRegistry::Register(UIGoldCardExchange::AssetPath, &BuildGoldExchange);
}

}  // namespace game
