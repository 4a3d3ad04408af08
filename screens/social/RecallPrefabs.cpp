/*
 * Builds the task centre window as a tree of objects in code, and registers the builder under the
 * window's asset path. BuildTaskCenter makes the frame and the tab bar, then hands its inactive
 * template holder to BuildRecallPage, which lays out the page and calls BuildRows for the two
 * kinds of list row. The scripts of the page and its rows find their parts by child path and, for
 * bars, dots, boxes and preview items, by child order. A renamed or reordered child here therefore
 * has to be matched in those scripts.
 */
#include "screens/social/RecallPrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/TaskCenterContentRecall.h"
#include "screens/social/UITaskCenter.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// The stage box's hint: one short run of "TiShi", then back to rest.
std::shared_ptr<engine::anim::AnimatorController> BoxHint() {
    // "Idle" has no clip and no transition leads to "TiShi", so a box rests until a script plays
    // that state by name.
    auto controller = std::make_shared<engine::anim::AnimatorController>("RecallBox");
    controller->clips.push_back({.name = "TiShi", .length = 1, .loop = false, .events = {}});
    controller->states.push_back({.name = "Idle", .clip = "", .speed = 1});
    controller->states.push_back({.name = "TiShi", .clip = "TiShi", .speed = 1});
    controller->defaultState = "Idle";
    // Without conditions the exit time alone brings the box back: at 1, when the single pass of
    // the unlooped clip is over.
    controller->transitions.push_back({.from = "TiShi", .to = "Idle", .conditions = {}, .hasExitTime = true,
                                       .exitTime = 1, .canTransitionToSelf = false});
    // Validated last, once the states and the transition that names them are all in place.
    controller->Validate();
    return controller;
}

// Reward previews: items with "Icon" and "Num".
void Previews(GameObject& parent, int count) {
    // The group places the items side by side but leaves their widths alone, so each keeps its own
    // 90.
    auto* row = parent.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->set_childControlWidth(false);
    // The page fills these items by their order under the parent, so nothing else should be added
    // to the row.
    for (int i = 0; i < count; ++i) IconNum(parent, "Item" + std::to_string(i), {90, 90}, {.num = {90, 30}});
}

// Makes the two rows the list copies: a friend who can be called, and a returned friend whose
// reward can be claimed. The page script looks both up by the names given here.
void BuildRows(GameObject& page) {
    GameObject& templates = Child(page, "Templates", {0, 0});
    // The whole row is a button: RecallFriendItem passes a tap anywhere on it to the tick.
    GameObject& recall = ButtonChild(templates, "RecallFriendItem", {900, 120});
    GameObject& name = At(Child(recall, "Name", {360, 60}), {-220, 0});
    name.AddComponent<engine::ui::Text>();
    name.AddComponent<PlayerInfoUI>();
    // Room for the call reward's entries (coins and energy), as the recall button's bubble.
    Previews(At(Child(recall, "Rewards", {200, 100}), {150, 0}), 2);
    GameObject& check = At(ImageChild(recall, "CheckBox", {60, 60}), {390, 0});
    GameObject& checked = Child(check, "Checked", {50, 50});
    // The tick mark takes no raycasts, so it does not catch a tap meant for the row.
    checked.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    checked.AddComponent<SelectAllSubToggle>();
    recall.AddComponent<RecallFriendItem>();
    recall.SetActive(false);

    GameObject& returned = ImageChild(templates, "RecallFriendRewardItem", {900, 120});
    At(TextChild(returned, "Name", {400, 60}, {.fontSize = 30}).gameObject(), {-200, 0});
    // This row is a plain image, so only its own button reacts to taps.
    GameObject& claim = At(ButtonChild(returned, "Button", {220, 90}), {320, 0});
    TextChild(claim, "Text", {200, 70}, {.fontSize = 28}).gameObject().AddComponent<Language>()->key = "Common.claimReward";
    returned.AddComponent<RecallFriendRewardItem>();
    returned.SetActive(false);
    templates.SetActive(false);
}

// The page is named by the same TabName call as its tab in BuildTaskCenter, which keeps the two
// names equal.
void BuildRecallPage(GameObject& templates) {
    GameObject& page = Child(templates, UITaskCenter::TabName(UITaskCenter::TabType::Recall), {1000, 1400});
    GameObject& top = At(Child(page, "Top", {1000, 400}), {0, 480});
    GameObject& process = Child(top, "Process", {900, 200});
    GameObject& sliders = Child(process, "Sliders", {900, 30});
    GameObject& dots = Child(process, "Dots", {900, 40});
    GameObject& rewards = Child(process, "Rewards", {900, 160});
    // One controller serves the animators of all three boxes.
    const auto hint = BoxHint();
    // Bars, dots and boxes share a step of 300. Bar 0 is centred at -300 and 280 wide, so it runs
    // from -440 to -160, between dot 0 at -450 and dot 1 at -150. Box 0 sits at -150, the end of
    // its bar. Moving one of the three rows means moving the others.
    for (int i = 0; i < 3; ++i) {
        auto& slider = At(ImageChild(sliders, "S" + std::to_string(i), {280, 30}), {-300.f + 300.f * i, 0});
        slider.GetComponent<engine::ui::Image>()->set_fillAmount(0);
        GameObject& box = At(Child(rewards, "Box" + std::to_string(i), {160, 160}), {-150.f + 300.f * i, 0});
        GameObject& button = ButtonChild(box, "Box", {140, 140});
        // The stage's chest; its marks show over it once it opens.
        button.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
            std::make_shared<engine::assets::Texture2D>("recallBox" + std::to_string(i), 140, 140), {0, 0, 140, 140}));
        button.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(hint);
        // Both marks start hidden; the page's SetStatus shows at most one of them.
        ImageChild(button, "HasGet", {80, 80}).SetActive(false);
        ImageChild(button, "CanGetEffect", {160, 160}).SetActive(false);
        At(TextChild(box, "NeedCount", {160, 40}, {.fontSize = 24}).gameObject(), {0, -90});
    }
    // Three bars need four dots: dot 0 is the start of the track and dot k + 1 the end of bar k.
    // They stay off until the page knows the progress.
    for (int i = 0; i < 4; ++i) At(ImageChild(dots, "D" + std::to_string(i), {30, 30}), {-450.f + 300.f * i, 0}).SetActive(false);
    GameObject& tips = At(Child(top, "Tips", {900, 120}), {0, -150});
    TextChild(tips, "Text", {880, 110}, {.fontSize = 24});

    At(VerticalList(page, "Scroll", {960, 700}), {0, -40});
    GameObject& selectAll = At(ImageChild(page, "SelectAll", {60, 60}), {420, 260});
    selectAll.AddComponent<engine::ui::Toggle>();
    selectAll.AddComponent<SelectAllMainToggle>();
    GameObject& recall = At(ButtonChild(page, "Recall", {360, 110}), {0, -600});
    TextChild(recall, "Text", {340, 80}, {.fontSize = 34}).gameObject().AddComponent<Language>()->key =
        "TaskCenter.Recall.RecallBtn";
    Previews(At(Child(recall, "Bubble", {200, 100}), {0, 110}), 2);
    GameObject& none = At(Child(page, "NoFriendTips", {800, 200}), {0, -40});
    TextChild(none, "Text", {780, 180}, {.fontSize = 30});
    none.SetActive(false);
    BuildRows(page);
    // Added when the children its Awake looks up by path are in place.
    page.AddComponent<TaskCenterContentRecall>();
    page.SetActive(false);
}

// The JSON argument is unused, as the layout is fixed.
void BuildTaskCenter(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& container = Child(root, "Container", {1040, 1800});
    At(LabelledButton(container, "Rule", "?", {80, 80}), {-440, 840});
    At(LabelledButton(container, "Close", "X", {90, 90}), {460, 840});
    GameObject& group = At(Child(container, "Group", {1000, 110}), {0, 740});
    group.AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& tab = Child(group, UITaskCenter::TabName(UITaskCenter::TabType::Recall), {240, 100});
    GameObject& normal = ButtonChild(tab, "Normal", {240, 100});
    GameObject& selected = ImageChild(tab, "Selected", {240, 100});
    // The tab names its page whether it is picked or not.
    for (GameObject* face : {&normal, &selected})
        TextChild(*face, "Text", {220, 80}, {.fontSize = 30}).gameObject().AddComponent<Language>()->key =
            "TaskCenter.Tab.Recall";
    // Hidden by default, so a new window shows no mark before something turns it on.
    ImageChild(tab, "RedPoint", {36, 36}).SetActive(false);
    auto* tabButton = tab.AddComponent<TabButton>();
    tabButton->button = normal.GetComponent<engine::ui::Button>();
    tabButton->selectedImage = &PrefabBuilder::Rect(selected);
    group.AddComponent<TabGroup>()->set_Buttons({tabButton});
    At(Child(container, "Content", {1000, 1400}), {0, -60});
    Child(container, "LoadingAnchor", {200, 200});
    GameObject& templates = Child(root, UITaskCenter::TemplatesPath, {0, 0});
    BuildRecallPage(templates);
    // Keeps the page template out of sight inside the window; the page itself is switched off as
    // well.
    templates.SetActive(false);
    ScalePopup(root);
    root.AddComponent<UITaskCenter>();
}

}  // namespace

// Hands over the builder as a function; no object is created here.
void RegisterRecallPrefabs() {
    // A window class that does not fit its id stops the build instead of failing when the window
    // opens.
    static_assert(WindowFitsIdV<UITaskCenter, WinID::UITaskCenter>);
    engine::assets::PrefabRegistry::Register(UITaskCenter::AssetPath, &BuildTaskCenter);
}

}  // namespace game
