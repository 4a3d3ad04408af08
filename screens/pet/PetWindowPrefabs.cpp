// The builders of the seabed's windows and effects (see PetUIPrefabs.h).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/EnterSeabedEffect.h"
#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "features/pet/PetRawImgEvent.h"
#include "screens/pet/PetLvUpEffect.h"
#include "screens/pet/PetUIPrefabs.h"
#include "screens/pet/SpiritController.h"
#include "screens/pet/UINewPet.h"
#include "screens/pet/UIPet.h"
#include "screens/pet/UIPetCard.h"
#include "screens/pet/UIPetCarry.h"
#include "screens/pet/UIPetChangeTip.h"
#include "screens/pet/UIPetDetail.h"
#include "screens/pet/UIPetGainExp.h"
#include "screens/pet/UIPetManaBottleController.h"
#include "ui/ImageWidgets.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RuleItems.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"
#include "engine/ui/Mask.h"
#include "ui/RichText.h"

namespace game::pet {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;

// A bar that fills. The child gets no plain Image, because UIFillSlicedImage is the graphic that
// draws it.
GameObject& FillChild(GameObject& parent, const char* name, engine::Vector2 size) {
    GameObject& go = Child(parent, name, size);
    go.AddComponent<UIFillSlicedImage>();
    return go;
}

// Makes a controller with an empty "Idle" state, which is the default, and one state per clip
// under the clip's own name. {"Show"} as clip and as trigger gives the states Idle and Show and
// the trigger Show. No transitions are added here, so the names are all that ties a trigger to its
// state. A clip must not be called "Idle", or two states would share that name.
std::shared_ptr<AnimatorController> Controller(const char* name, std::initializer_list<AnimatorController::Clip> clips,
                                               std::initializer_list<const char*> triggers,
                                               std::initializer_list<const char*> bools = {}) {
    auto c = std::make_shared<AnimatorController>(name);
    for (const char* trigger : triggers) c->parameters.push_back({trigger, engine::anim::AnimatorControllerParameterType::Trigger});
    for (const char* flag : bools) c->parameters.push_back({flag, engine::anim::AnimatorControllerParameterType::Bool});
    c->clips = clips;
    c->states.push_back({"Idle", "", 1});
    for (const auto& clip : c->clips) c->states.push_back({clip.name, clip.name, 1});
    c->defaultState = "Idle";
    // Comes last because it has to see the finished parameters, clips, states and default.
    c->Validate();
    return c;
}

// The level-up effect template: the visible part is "mainEffect".
void LevelUpEffect(GameObject& parent) {
    // The template and its "mainEffect" are hidden separately, so showing the outer object alone
    // does not yet show the picture.
    GameObject& effect = Hidden(Child(parent, "petLvUpEffect", {300, 300}));
    Hidden(ImageChild(effect, "mainEffect", {300, 300}));
    effect.AddComponent<PetLvUpEffect>();
}

// A picture of the window's art, by its name.
std::shared_ptr<engine::assets::Sprite> Picture(const char* name, engine::Vector2 size) {
    // The texture is made from a name and a size only, and the sprite's rectangle covers all of
    // it: "petBg" at 750 by 1334 gives {0, 0, 750, 1334}. The size is cut to whole pixels for the
    // texture but not for the rectangle, so pass whole numbers.
    return engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(
                                              name, static_cast<int>(size.x), static_cast<int>(size.y)),
                                          {0, 0, size.x, size.y});
}

// A button that is only where a press lands: nothing of its own shows. It draws nothing
// at all, so the carry selection, which sets every graphic's alpha to 1, cannot turn it
// into a blank square over the card or socket.
GameObject& PressArea(GameObject& parent, const char* name, engine::Vector2 size) {
    GameObject& button = Child(parent, name, size);
    // A press is found through a graphic, so the button needs this one even though it draws
    // nothing.
    button.AddComponent<EmptyForRaycast>();
    button.AddComponent<engine::ui::Button>();
    return button;
}

// Fills a card the caller has already made, 320 by 360. The press area is added as the last child,
// and later siblings lie on top, so it gets the press before the picture and the texts do.
void BuildCard(GameObject& card) {
    GameObject& raw = Child(card, "rawImg", {200, 200});
    raw.AddComponent<engine::ui::RawImage>();
    // Sits on the same object as the RawImage; the detail window's picture is paired with it in
    // the same way.
    raw.AddComponent<PetRawImgEvent>();
    GameObject& locked = Child(card, "locked", {300, 100});
    TextChild(locked, "unlockDesc", {300, 80});
    GameObject& detail = Child(card, "detail", {300, 120});
    TextChild(detail, "nick", {200, 36});
    TextChild(detail, "lv", {60, 36});
    TextChild(detail, "pichNum", {200, 30});
    FillChild(detail, "progress", {240, 24});
    Hidden(ImageChild(detail, "newTag", {48, 48}));
    GameObject& experience = Child(card, "experience", {300, 60});
    TextChild(experience, "experienceTime", {300, 40});
    // The whole card takes the press; what it reads is the card's own.
    PressArea(card, "selfBtn", {320, 320});
    card.AddComponent<UIPetCard>();
}

// Nests scroll, viewport, content and page, and makes one page, one indicator point and one hidden
// card. UIPet1stPages goes on the outer object once all of these exist, so that its look-ups by
// name can find them.
void BuildPages(GameObject& pages) {
    GameObject& scroll = Child(pages, "scroll", {640, 720});
    GameObject& viewport = Child(scroll, "viewport", {640, 720});
    // The pages beside the one in view take no press meant for what shows there.
    viewport.AddComponent<engine::ui::RectMask2D>();
    GameObject& content = Child(viewport, "content", {640, 720});
    GameObject& page0 = Child(content, "page0", {640, 720});
    // The pages are sized to the view's width only (a height of 0 over their anchors), so
    // the content and each page span the view's height: the cards' second row stays clear
    // of the carry sockets below.
    for (GameObject* go : {&content, &page0}) {
        // With the vertical anchors at 0 and 1, the height is the parent's plus sizeDelta.y. The
        // viewport is 720 high, so a delta of 0 gives 720, while a leftover 720 would give 1440.
        // The horizontal anchors meet at 0.5, so there the delta of 640 is the width itself.
        Rect(*go).set_anchorMin({0.5f, 0.f});
        Rect(*go).set_anchorMax({0.5f, 1.f});
        Rect(*go).set_sizeDelta({640, 0});
    }
    auto* grid = page0.AddComponent<engine::ui::GridLayoutGroup>();
    // Two columns of 320 fill the page's width of 640, and two rows of 360 fill its 720, so a page
    // has room for four cards. A change to the cell, the page or the viewport has to keep these
    // sums.
    grid->set_cellSize({320, 360});
    grid->set_constraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(2);
    auto* rect = scroll.AddComponent<engine::ui::ScrollRect>();
    rect->set_viewport(&Rect(viewport));
    rect->set_content(&Rect(content));
    // The pages lie side by side, so only a sideways drag moves them.
    rect->set_horizontal(true);
    rect->set_vertical(false);
    // The pages' box is 760 high, so -380 puts the row of points on its lower edge, under the 720
    // of the scroll view.
    GameObject& points = At(Child(pages, "points", {200, 30}), 0, -380);
    points.AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& point = Child(points, "point0", {30, 30});
    // The point's picture and its notice mark are hidden one by one, while the point itself stays
    // active and keeps its place in the row.
    Hidden(ImageChild(point, "Image", {30, 30}));
    Hidden(ImageChild(point, "notice", {12, 12}));
    // The card template is a child of "pages" and not of page0, so the grid does not give it a
    // cell. Its size equals the grid's cell.
    BuildCard(Hidden(Child(pages, "cardPre", {320, 360})));
    pages.AddComponent<UIPet1stPages>();
}

void BuildSocket(GameObject& area, int slot, const nlohmann::json& data) {
    // Slots 0, 1 and 2 land at x -200, 0 and 200. The area reaches 320 to either side, so a slot 3
    // would have its centre at 400, outside it.
    GameObject& socket = At(Child(area, "carry" + std::to_string(slot), {140, 140}), -200.f + 200.f * static_cast<float>(slot), 0);
    ImageChild(socket, "icon", {110, 110});
    ImageChild(socket, "plus", {60, 60});
    // The socket takes the press; its icon or plus shows what it holds.
    PressArea(socket, "selfBtn", {140, 140});
    // The mark and the effects show over the socket's button and let its taps through.
    PassTaps(Hidden(ImageChild(socket, "changeIcon", {40, 40})));
    PassTaps(Hidden(ImageChild(socket, "huifuEffect", {160, 60})));
    PassTaps(Hidden(ImageChild(socket, "fullEffect", {160, 160})));
    auto* carry = socket.AddComponent<UIPetCarry>();
    // The slot number is used directly as the PetStatus value, so the order of the sockets from
    // left to right depends on the numbering of that enum.
    carry->_socketType = static_cast<PetStatus>(slot);
    // Each socket gets a list of its own, looked up from the same data, so the names are searched
    // for once per socket.
    carry->_iconCache = PetIconSprites(data, "icons");
}

// The spirit and the bubble are hidden templates. The three spawn areas have a place and a size
// but no graphic, so they show nothing themselves.
void BuildBackground(GameObject& root) {
    GameObject& bg = Child(root, "SpiritController", {750, 1334});
    // The size given above is only the design size; stretching makes the background follow the
    // window's real size.
    PrefabBuilder::Stretch(bg);
    GameObject& spirit = Hidden(Child(bg, "spiritPref", {80, 80}));
    spirit.AddComponent<engine::anim::SkeletonGraphic>();
    spirit.AddComponent<UIPetSpirit>();
    GameObject& bubble = Hidden(ImageChild(bg, "bubblePref", {40, 40}));
    bubble.AddComponent<UIPetBubble>();
    GameObject& spawn = Child(bg, "bubbleSpawn", {750, 200});
    At(Child(spawn, "left", {120, 60}), -250, -500);
    At(Child(spawn, "middle", {120, 60}), 0, -560);
    At(Child(spawn, "right", {120, 60}), 250, -500);
    bg.AddComponent<SpiritController>()->gapSpirit = 0;
}

// Children added later are drawn over earlier ones, so the order here is the layering: background,
// top bar and its counts, pages and sockets, then the carry effects. Moving a call can cover a
// button or take its presses.
void BuildPetWindow(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({750, 1334});
    // As the first child, this button lies behind the rest and gets only the taps that nothing
    // above it takes.
    GameObject& bgBtn = ButtonChild(root, "bgBtn", {750, 1334});
    bgBtn.GetComponent<engine::ui::Image>()->set_sprite(Picture("petBg", {750, 1334}));
    PrefabBuilder::Stretch(bgBtn);
    BuildBackground(root);
    // The counts' frame stays bright during the carry selection.
    At(ImageChild(root, "topBar_", {750, 120}), 0, 600);
    At(ImageChild(root, "heartIcon", {60, 60}), -300, 600);
    // TextChild returns the text component, while At places an object, hence the gameObject()
    // call.
    At(TextChild(root, "heart", {120, 40}).gameObject(), -230, 600);
    At(LabelledButton(root, "heartPlusBtn", "+", {60, 60}, 36), -160, 600);
    At(ImageChild(root, "petExpIcon", {60, 60}), 40, 600);
    At(TextChild(root, "petExp", {120, 40}).gameObject(), 120, 600);
    At(LabelledButton(root, "petExpPlusBtn", "+", {60, 60}, 36), 200, 600);
    At(LabelledButton(root, "helpBtn", "?", {60, 60}, 36), 320, 600);
    GameObject& back = At(ButtonChild(root, "btnBack", {100, 100}), -320, 600);
    back.GetComponent<engine::ui::Image>()->set_sprite(Picture("btnBack", {100, 100}));
    GameObject& content = Child(root, "petContent", {750, 1200});
    // The pages are centred at 120 and 760 high, so they span -260 to 500. The carry area spans
    // -520 to -360, and the top bar starts at 540, so the three bands do not meet.
    BuildPages(At(Child(content, "pages", {640, 760}), 0, 120));
    GameObject& area = At(Child(content, "carryArea", {640, 160}), 0, -440);
    for (int slot = 0; slot < CarrySlotCount; ++slot) BuildSocket(area, slot, data);
    // Added after the loop, when the sockets it groups are all in place.
    area.AddComponent<UIPetCarryArea>();
    // The text itself is left out here; it comes from the Language key.
    GameObject& carryTip = Hidden(TextChild(root, "carryTip", {600, 60}).gameObject());
    carryTip.AddComponent<Language>()->key = "Pet.CarryTip";
    Child(root, "hide4mask", {750, 100});
    // The three flight pictures are hidden templates under one small holder, added last so that
    // they show above the pages and sockets.
    GameObject& effects = Child(root, "carryEffects", {10, 10});
    Hidden(ImageChild(effects, "launch", {120, 120}));
    Hidden(ImageChild(effects, "line", {40, 40}));
    Hidden(ImageChild(effects, "arrive", {160, 160}));
    root.AddComponent<UIPet>()->winType = WinType::Bottom;
}

void BuildLevel(GameObject& parent) {
    GameObject& level = At(Child(parent, "level", {360, 60}), 0, 80);
    TextChild(level, "levelText", {60, 40});
    TextChild(level, "expDetail", {200, 30});
    FillChild(level, "expProgress", {330, 24});
    GameObject& shake = Child(level, "shake", {330, 24});
    // No trigger is declared for the shake, so the bar rests in Idle until the "Shake" state is
    // asked for by name.
    shake.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Controller("UIPetLevelShake", {{"Shake", 0.3f, true, {}}}, {}));
    Hidden(ImageChild(level, "shakeEffect", {330, 40}));
    Hidden(ImageChild(level, "particle", {40, 40}));
    level.AddComponent<UIPetLevel>();
}

// The caller picks the column and the height is shared. Buttons 160 wide at -200, 0 and 200 leave
// gaps of 40.
void BuildFeed(GameObject& parent, const char* button, const char* count, float x) {
    GameObject& go = At(ButtonChild(parent, button, {160, 160}), x, -300);
    TextChild(go, count, {160, 36});
}

void BuildDetailWindow(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({700, 1100});
    ImageChild(root, "bg", {700, 1100});
    At(TextChild(root, "titleText", {400, 60}).gameObject(), 0, 500);
    At(LabelledButton(root, "closeBtn", "X", {80, 80}), 300, 500);
    At(LabelledButton(root, "confirmBtn", "OK", {240, 80}, 30), 0, -480);
    // The picture spans 50 to 450, between the title, whose lower edge is at 470, and the first
    // skill line, whose upper edge is at 40.
    GameObject& raw = At(Child(root, "petTouch_", {400, 400}), 0, 250);
    raw.AddComponent<engine::ui::RawImage>();
    raw.AddComponent<PetRawImgEvent>();
    // An empty marker at the same point as the centre of the pet's picture, so an effect placed on
    // it lies over the pet.
    At(Child(root, "petEffectPos", {10, 10}), 0, 250);
    At(TextChild(root, "skillDesc1", {600, 40}).gameObject(), 0, 20);
    At(TextChild(root, "skillDesc2", {600, 40}).gameObject(), 0, -20);
    GameObject& locked = Child(root, "locked", {600, 200});
    TextChild(locked, "unlockDesc", {600, 60});
    GameObject& detail = Child(root, "detail", {700, 800});
    BuildLevel(detail);
    // Has the same place and size as "level", so only one of the two can be shown at a time
    // without overlap.
    GameObject& experience = At(Child(detail, "experience", {360, 60}), 0, 80);
    TextChild(experience, "experienceTime", {360, 40});
    // The bottle has the same "mana" and "wave" children as the skill bar's, but its number is a
    // sibling under "detail" here, not a child of the bottle.
    GameObject& mana = At(Child(detail, "mana", {100, 160}), -250, -100);
    ImageChild(mana, "mana", {100, 160});
    ImageChild(mana, "wave", {200, 20});
    mana.AddComponent<UIPetManaBottleController>();
    At(TextChild(detail, "manaValue", {160, 36}).gameObject(), -250, -200);
    At(TextChild(detail, "extraSkillRwd", {400, 36}).gameObject(), 60, -100);
    // A rich text: the next level's bonus carries its star icon inline.
    At(Child(detail, "nextSkillDesc", {400, 60}), 60, -160).AddComponent<RichText>();
    BuildFeed(detail, "freeHeartBtn", "freeHeartBottleNum", -200);
    BuildFeed(detail, "heartBtn", "heartBottleNum", 0);
    BuildFeed(detail, "expBtn", "expBottleNum", 200);
    LevelUpEffect(root);
    Hidden(ImageChild(root, "rotateEffect", {200, 200}));
    GameObject& feed = Hidden(Child(root, "feedMpEffect", {200, 200}));
    feed.AddComponent<engine::anim::SkeletonGraphic>();
    // The clip, its state and the trigger share one name, so all three have to be renamed
    // together, along with the code that sets it.
    Child(root, "shuaxin", {700, 1100})
        .AddComponent<engine::anim::Animator>()
        ->set_runtimeAnimatorController(Controller("UIPetDetailSweep", {{"saoguang", 0.6f, false, {}}}, {"saoguang"}));
    root.AddComponent<UIPetDetailDrawPicController>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIPetDetail>();
}

void BuildGainWindow(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({750, 1334});
    ImageChild(root, "bg", {750, 1334});
    GameObject& slider = At(Child(root, "slider", {420, 40}), 0, -200);
    FillChild(slider, "expSlider", {390, 30});
    Hidden(ImageChild(slider, "Effect", {40, 40}));
    At(TextChild(root, "lvText", {80, 60}).gameObject(), -260, -200);
    At(TextChild(root, "lvExpText", {300, 40}).gameObject(), 0, -250);
    GameObject& bottom = At(Child(root, "levelUpDetailBottom", {600, 160}), 0, -400);
    TextChild(bottom, "lvUpText", {300, 50});
    TextChild(bottom, "lvUpGainStarText", {300, 50});
    // The bottom part rests in Idle, so its entrance waits for the "Show" trigger and does not run
    // as soon as the window opens.
    bottom.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Controller("UIPetGainExpBottom", {{"Show", 0.3f, false, {}}}, {"Show"}));
    LevelUpEffect(root);
    At(Child(root, "petEffectPos", {10, 10}), 0, 200);
    At(TextChild(root, "petSkillText", {600, 60}).gameObject(), 0, -80);
    // It holds the screen until it closes itself; its parts make their own entrance, and
    // the screen it plays over (the detail window, an attack) stays as it is.
    auto* popup = root.AddComponent<Popup>();
    popup->type = PopupType::None;
    popup->hideMainUI = false;
    // Marked to outlive its closing, unlike the other windows built here, so whatever one showing
    // leaves in it can meet the next.
    root.AddComponent<UIPetGainExp>()->_destroyAtClose = false;
}

void BuildNewPetWindow(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({750, 1334});
    // Title, info and confirm button share this parent, so hiding it hides them together, while
    // "effect" stays outside and can still be shown.
    GameObject& list = Child(root, "hideList", {750, 1334});
    GameObject& title = At(Child(list, "title", {600, 100}), 0, 400);
    TextChild(title, "petName", {600, 60});
    GameObject& info = At(Child(list, "info", {600, 120}), 0, -250);
    TextChild(info, "petSkillInfo", {600, 100});
    GameObject& confirm = At(Child(list, "confirm", {300, 100}), 0, -450);
    LabelledButton(confirm, "confirmBtn", "OK", {260, 90}, 30);
    Hidden(ImageChild(root, "effect", {600, 600}));
    // The parts are found by name wherever they sit.
    root.AddComponent<UINewPet>();
}

void BuildChangeTip(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({700, 1000});
    GameObject& content = Child(root, "content", {640, 800});
    content.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The hidden parent keeps the sample line out of sight while the line itself stays active, so
    // a copy placed elsewhere is visible at once.
    GameObject& templates = Hidden(Child(root, "templates", {640, 100}));
    GameObject& line = Child(templates, "line", {640, 40});
    TextChild(line, "detail", {640, 40});
    GameObject& section = Child(root, "titlePrefab", {640, 100});
    GameObject& row = Child(section, "TitleRow", {640, 50});
    TextChild(row, "Index", {60, 50});
    TextChild(row, "Title", {560, 50});
    // The section points at the sample line, which has to stay in this window's tree for as long
    // as sections are filled from it.
    section.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    section.SetActive(false);
    GameObject& pictures = Child(root, "insertPrefabs", {640, 200});
    ImageChild(pictures, "before", {300, 160});
    ImageChild(pictures, "after", {300, 160});
    LabelledButton(root, "confirmBtn", "OK", {240, 80}, 30);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIPetChangeTip>();
}

void BuildPatch(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 400});
    GameObject& badge = Child(root, "badge", {400, 400});
    // The picture sits one level down, under "badge", so its path from the root is badge/petPic.
    ImageChild(badge, "petPic", {260, 260});
}

// Serves the centre, line and hit effects alike. A change here alters all three, so one that
// should look different needs a builder of its own.
void BuildEffect(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 400});
    ImageChild(root, "glow", {400, 400});
}

// These are plain objects made with GameObject::Create, without the sizes the interface parts get.
// The wave has two clips and the bool "Visible", and starts in Idle, so neither clip plays by
// default.
void BuildSeabedWave(GameObject& root, const nlohmann::json&) {
    GameObject::Create("Up", &root.transform());
    GameObject::Create("Down", &root.transform());
    GameObject::Create("Wave", &root.transform())
        ->AddComponent<engine::anim::Animator>()
        ->set_runtimeAnimatorController(
            Controller("EnterSeabedWave", {{"Show", 1.0f, false, {}}, {"Hide", 0.5f, false, {}}}, {}, {"Visible"}));
}

}  // namespace

// Checked at compile time, so a window class that does not fit its id stops the build and not the
// running game.
static_assert(WindowFitsIdV<UIPetDetail, WinID::UIPetDetail>);
static_assert(WindowFitsIdV<UIPetGainExp, WinID::UIPetGainExp>);
static_assert(WindowFitsIdV<UINewPet, WinID::UINewPet>);

void RegisterPetWindowPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register("Pet/UIPet", &BuildPetWindow);
    PrefabRegistry::Register("Pet/UIPetDetail", &BuildDetailWindow);
    PrefabRegistry::Register("Pet/UIPetGainExp", &BuildGainWindow);
    PrefabRegistry::Register("Pet/UINewPet", &BuildNewPetWindow);
    PrefabRegistry::Register("Pet/UIPetChangeTip", &BuildChangeTip);
    // From here on the paths are constants of the classes named, so a path changed there moves the
    // registration with it.
    PrefabRegistry::Register(UINewPet::PatchPath, &BuildPatch);
    PrefabRegistry::Register(NewPetEffectLoader::CenterPath, &BuildEffect);
    PrefabRegistry::Register(NewPetEffectLoader::LinePath, &BuildEffect);
    PrefabRegistry::Register(NewPetEffectLoader::HitPath, &BuildEffect);
    PrefabRegistry::Register(EnterSeabedEffect::EffectPath, &BuildSeabedWave);
}

}  // namespace game::pet
