/*
 * Puts together the object trees of three activity windows in code and registers one builder per
 * asset path. Given a root, a builder lays out the named children, adds the repeated element
 * (card, page or notice row) as an inactive template under the root, and finishes with the
 * window's own component. That component comes last so that the whole tree already stands when it
 * is attached. The helpers share no state beyond the objects passed to them.
 */
#include "screens/activity/ActivityPrefabs.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "screens/activity/UIActionActivity.h"
#include "screens/activity/UIBulletins.h"
#include "screens/activity/NoticeBoardItem.h"
#include "screens/activity/UINoticeBoard.h"
#include "ui/PrefabParts.h"
#include "ui/UICdnImage.h"
#include "ui/ListViewPrefab.h"
#include "ui/ScrollToCenterChild.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game::activity {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

constexpr float NoticeRowHeight = 300;
// One value gives the drop button's height and the offset of what lies below it, so these stay
// aligned when it changes.
constexpr float NoticeDropButtonHeight = 60;
constexpr float NoticeLineHeight = 50;

void BuildActivityCard(GameObject& root) {
    GameObject& item = Child(root, UIActionActivity::ItemTemplatePath, {960, 300});
    PreferredHeight(item, 300);
    GameObject& container = ButtonChild(item, "Container", {960, 300});
    // The activity's picture, downloaded by the card (its CDN address names the activity);
    // a failed download leaves the card as it is.
    auto* inset = ImageChild(container, "Inset", {940, 280}).AddComponent<UICdnImage>();
    inset->_hideBeforeLoad = false;
    inset->_showLoading = false;
    GameObject& countDown = ImageChild(container, "CountDown", {360, 60});
    TextChild(countDown, "Text", {340, 50}, {.fontSize = 26});
    ImageChild(container, "RedPoint", {40, 40});
    ImageChild(container, "Flag", {120, 60});
    GameObject& lock = ImageChild(container, "Lock", {960, 300});
    // The padlock opening: the overlay lifts at "go", half-way.
    auto unlock = std::make_shared<engine::anim::SkeletonData>("ActivityItemUnlock");
    engine::anim::SkeletonData::TimedEvent lift;
    lift.time = 0.5f;
    lift.name = ActionActivityItem::UnlockLiftEvent;
    // The list copies `lift`, so its time and name have to be set before this line. The event time
    // counts against the length of 1.0: with a length of 2.0 the same 0.5 would fall at a quarter,
    // not half-way.
    unlock->animations.push_back({ActionActivityItem::UnlockAnimation, 1.0f, {lift}});
    Child(lock, "Spine", {300, 300}).AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(unlock);
    TextChild(lock, "Tips", {800, 60}, {.fontSize = 30});
    ImageChild(lock, "Image", {80, 100});
    GameObject& rank = ImageChild(container, "ChampionRank", {100, 100});
    TextChild(rank, "Rank", {90, 60}, {.fontSize = 30});
    item.SetActive(false);
}

void BuildActionActivity(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1600});
    // The column grows with its cards: of no height, it would fit the view whatever the
    // cards, and the view could not scroll to those past its end.
    At(PrefabBuilder::ListView(container, "Scroll", {980, 1400}, {.fitRows = true}).gameObject(), {0, -60});
    // The list spans from -760 to 640 around its centre at -60, and this button's lower edge is at
    // 740 - 45 = 695, so the two stay apart.
    At(LabelledButton(container, "Close", "X", {90, 90}), {440, 740});
    BuildActivityCard(root);
    ScalePopup(root);
    root.AddComponent<UIActionActivity>();
}

// The paged view of the bulletin pictures: a horizontal scroll view whose content row
// holds one page per bulletin, made from the page template beside the container.
void BuildBulletinPager(GameObject& root, GameObject& container) {
    GameObject& view = At(Child(container, "Pages", {900, 900}), {0, 200});
    // Kept off until the last part is wired, so the scroll view and the centring component first
    // become active with content, viewport and _uiGrid all set. A new component of the view
    // belongs before the matching SetActive(true).
    view.SetActive(false);
    GameObject& viewport = Child(view, "Viewport", {900, 900});
    GameObject& content = Child(viewport, "Content", {900, 900});
    auto& contentRect = PrefabBuilder::Rect(content);
    // Anchors and pivot sit at the middle of the left edge, so the row keeps its left end in place
    // and grows to the right as the fitter widens it: three pages of 900 make it 2700 wide, with
    // no spacing set here.
    contentRect.set_anchorMin({0, 0.5f});
    contentRect.set_anchorMax({0, 0.5f});
    contentRect.set_pivot({0, 0.5f});
    auto* row = content.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->set_childForceExpandWidth(false);
    content.AddComponent<engine::ui::ContentSizeFitter>()->set_horizontalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll->set_content(&contentRect);
    scroll->set_viewport(&PrefabBuilder::Rect(viewport));
    scroll->set_vertical(false);
    view.AddComponent<ScrollToCenterChild>()->_uiGrid = &contentRect;
    view.SetActive(true);
    GameObject& page = ImageChild(root, UIBulletins::PageTemplatePath, {900, 900});
    // The fitter adds up preferred widths, so the page states its size here as well as in its
    // rect; without it the row's width would not follow from 900 per page.
    auto* pageSize = page.AddComponent<engine::ui::LayoutElement>();
    pageSize->set_preferredWidth(900);
    pageSize->set_preferredHeight(900);
    page.SetActive(false);
    page.AddComponent<UIBulletinItem>();
}

void BuildBulletins(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {960, 1400});
    // Built first so that what follows is drawn over it: the pictures span 450 to either side, and
    // the arrows at 430 and the close button at (420, 650) overlap their edges.
    BuildBulletinPager(root, container);
    At(TextChild(container, "TimeLeft", {600, 60}, {.fontSize = 28}).gameObject(), {0, -300});
    At(TextChild(container, "Description", {880, 200}, {.fontSize = 30}).gameObject(), {0, -420});
    GameObject& jump = At(ButtonChild(container, "Jump", {360, 110}), {0, -600});
    TextChild(jump, "Text", {340, 80}, {.fontSize = 34});
    At(ButtonChild(container, "Left", {90, 120}), {-430, 200});
    At(ButtonChild(container, "Right", {90, 120}), {430, 200});
    At(LabelledButton(container, "Close", "X", {90, 90}), {420, 650});
    ScalePopup(root);
    root.AddComponent<UIBulletins>();
}

// An arrow button: the arrow down while the row is folded, up while it is open.
GameObject& ArrowButton(GameObject& parent, engine::Vector2 size) {
    GameObject& button = ButtonChild(parent, "ArrowBtn", size);
    for (const char* name : {"ArrowUp", "ArrowDown"})
        ImageChild(button, name, {48, 32}).GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
            std::make_shared<engine::assets::Texture2D>(name, 48, 32), {0, 0, 48, 32}));
    // Both arrows lie on the same spot, so one of them has to be off at a time; a new button
    // starts folded.
    button.transform().Find("ArrowUp")->gameObject().SetActive(false);
    return button;
}

// Makes the notice row template: a title band, a detail block with the picture, and a drop-down
// that starts closed. There are two buttons named "ArrowBtn", one under Detail and one under
// DropDown, so a search by name has to go through the parent.
void BuildNoticeRow(GameObject& root) {
    GameObject& row = Child(root, UINoticeBoard::ItemTemplatePath, {960, NoticeRowHeight});
    auto* size = row.AddComponent<engine::ui::LayoutElement>();
    size->set_preferredWidth(960);
    size->set_preferredHeight(NoticeRowHeight);
    GameObject& selected = At(Child(row, "Selected", {960, 70}), {0, 100});
    TextChild(selected, "Title", {900, 60}, {.fontSize = 34});
    GameObject& detail = At(Child(row, "Detail", {960, 300}), {0, -40});
    GameObject& inset = ButtonChild(detail, "Inset", {900, 140});
    inset.AddComponent<UICdnImage>()->_showLoading = false;
    ButtonChild(detail, "InsetNormal", {900, 140}).SetActive(false);
    At(ArrowButton(detail, {80, 60}), {420, -100});
    GameObject& mask = At(Child(detail, "MaskParent", {960, 0}), {0, -130});
    PreferredHeight(mask, NoticeDropButtonHeight);
    GameObject& dropDown = At(Child(mask, "DropDown", {960, 0}), {0, -NoticeDropButtonHeight});
    dropDown.SetActive(false);
    ArrowButton(dropDown, {80, NoticeDropButtonHeight})
        .AddComponent<engine::ui::LayoutElement>()
        ->set_preferredHeight(NoticeDropButtonHeight);
    GameObject& content = At(ButtonChild(dropDown, "Content", {900, 0}), {0, -NoticeDropButtonHeight});
    auto* column = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    // Without forced expansion the lines keep the height they ask for, so three lines of 50 take
    // 150.
    column->set_childForceExpandHeight(false);
    engine::ui::Text& line = TextChild(content, "Line", {820, NoticeLineHeight}, {.fontSize = 26});
    PreferredHeight(line.gameObject(), NoticeLineHeight);
    // The line's left edge is at -410 and this badge reaches from -462 to -418, so the number
    // stands clear of the text.
    GameObject& order = At(ImageChild(line.gameObject(), "Order", {44, 44}), {-440, 0});
    TextChild(order, "Num", {40, 40}, {.fontSize = 24});
    row.SetActive(false);
    row.AddComponent<NoticeBoardItem>();
}

void BuildNoticeBoard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1600});
    At(PrefabBuilder::ListView(container, "Scroll", {980, 1400}, {.fitRows = true}).gameObject(), {0, -60});
    Child(container, "Loading", {200, 200});
    At(LabelledButton(container, "Close", "X", {90, 90}), {440, 740});
    BuildNoticeRow(root);
    ScalePopup(root);
    root.AddComponent<UINoticeBoard>();
}

}  // namespace

// Stops the build if the UIBulletins class and its window id fail the trait's check.
static_assert(WindowFitsIdV<UIBulletins, WinID::UIBulletins>);

// Passes on the builders' addresses and builds nothing itself; it has to run before one of these
// three paths is requested from the registry.
void RegisterActivityPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIActionActivity::AssetPath, &BuildActionActivity);
    PrefabRegistry::Register(UIBulletins::AssetPath, &BuildBulletins);
    PrefabRegistry::Register(UINoticeBoard::AssetPath, &BuildNoticeBoard);
}

}  // namespace game::activity
