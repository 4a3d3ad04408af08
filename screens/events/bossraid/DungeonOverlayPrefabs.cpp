/*
 * Builds the three overlays that lie over the battle view (main panel, exit button and battle
 * ranking) and the damage row. Each overlay builder creates a sorted layer, hangs the nodes under
 * a first child and adds the overlay's component, storing in it the nodes it will change. Several
 * buttons are not stored anywhere, so they can be reached only by name or child order, and both
 * must stay as they are. The damage row is registered under a path of its own and can also be
 * built straight into an existing node through BuildDungeonDamageItem.
 */
#include "screens/events/bossraid/DungeonOverlayPrefabs.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "screens/events/bossraid/UIDungeonBattle.h"
#include "screens/events/bossraid/UIDungeonOverlays.h"
#include "ui/WindowShapes.h"

namespace game::dungeon {

namespace {

// A text of the asset's own: the language's text of `key`.
engine::ui::Text& OverlayKeyed(engine::ui::Text& text, const char* key) {
    text.gameObject().AddComponent<Language>()->key = key;
    return text;
}


using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::Child;
using PrefabBuilder::Hidden;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// The overlays are screen layers of their own, over the battle view's (5) and under the
// game canvas's content layer (10), so that a finger reaches their buttons.
constexpr int OverlaySortingOrder = 8;


// Its first child holds the bottom panel (0) and the side panel (1).
void BuildMain(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    PrefabBuilder::SortedLayer(root, OverlaySortingOrder);
    GameObject& panels = Child(root, "Panels", {1080, 1920});
    GameObject& bottom = At(Child(panels, "Bottom", {1080, 400}), 0, -760);
    GameObject& side = At(Child(panels, "Rules", {120, 600}), 480, 300);
    // One above the other down the column: each takes its own taps.
    float y = 150;
    for (auto [name, caption] : {std::pair{"Rule", "?"}, {"Friends", "Friends"}, {"Rewards", "Rewards"}}) {
        // The buttons land at y 150, 0 and -150; at 100 tall that leaves 50 between them. No
        // pointer to them is kept, so the names in the list above are part of the paths that lead
        // to them.
        At(PrefabBuilder::LabelledButton(side, name, caption, {100, 100}, 20), 0, y);
        y -= 150;
    }
    // Buys shells for the summon.
    At(PrefabBuilder::LabelledButton(bottom, "ShellBuy", "+", {80, 80}), 300, 0);
    GameObject& button = PrefabBuilder::ButtonChild(bottom, "SummonButton", {300, 120});
    auto* main = root.AddComponent<UIDungeonMain>();
    main->summonButton = &button;
    main->summonStatus = &TextChild(button, "Status", {280, 50}, {.fontSize = 30});
    main->summonNum = &TextChild(button, "Count", {200, 40}, {.fontSize = 24});
    main->summonDesc = &At(TextChild(bottom, "Desc", {400, 40}, {.fontSize = 24}), 0, -90);
    main->shellNum = &At(TextChild(bottom, "Shells", {120, 40}, {.fontSize = 24}), 300, -70);
    // This effect is a child of the button and disappears with it. The success effect below hangs
    // from the bottom panel instead, so hiding the button does not cut it off.
    main->summonBtnEffect = &Child(button, "Effect", {300, 120});
    main->summonSuccessEffect = &Child(bottom, "SummonSuccess", {600, 600});
    GameObject& dialog = At(Child(bottom, "Dialog", {400, 120}), 0, 150);
    ImageChild(dialog, "Bubble", {400, 120});
    GameObject& lines = Child(dialog, "Lines", {400, 120});
    TextChild(lines, "RemainTime", {380, 40}, {.fontSize = 24});
    // The summon hint, shown while no boss is summoned.
    for (const char* hint : {"Hint1", "Hint2", "Hint3"})
        TextChild(lines, hint, {380, 40}, {.fontSize = 24}).gameObject().AddComponent<Language>()->key =
            std::string("UI.Dungeon.Main.") + hint;
    main->dialog = &dialog;
    GameObject& gift = At(ImageChild(bottom, "Gift", {100, 100}), -350, 0);
    // At 120 against the gift's 100, the highlight reaches 10 units past each edge. Only the gift
    // is stored, so the highlight has to be found beneath it by name or position.
    Hidden(ImageChild(gift, "Highlight", {120, 120}));
    main->gift = &gift;
}

// Its first child holds the button panel.
void BuildExit(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    PrefabBuilder::SortedLayer(root, OverlaySortingOrder);
    GameObject& container = Child(root, "Container", {1080, 1920});
    At(PrefabBuilder::LabelledButton(container, "ExitButton", "X", {120, 120}), -470, 860);
    // No field is set: the exit button can be found only through the container, the root's first
    // child.
    root.AddComponent<UIDungeonExit>();
}

// Clip, state, trigger and transition target all carry the name "show", and these strings are the
// only link between them, so a rename has to touch each one. As "show" is also the default state,
// the icon needs no trigger to enter it the first time; the trigger enters it again.
std::shared_ptr<engine::anim::AnimatorController> CannonIconController() {
    auto controller = std::make_shared<engine::anim::AnimatorController>("DungeonCannonIcon");
    controller->clips.push_back({"show", 0.5f, false, {}});
    controller->states.push_back({"show", "show", 1});
    controller->parameters.push_back({"show", engine::anim::AnimatorControllerParameterType::Trigger, 0, 0, false});
    engine::anim::AnimatorController::Transition to;
    to.to = "show";
    to.conditions.push_back({"show", engine::anim::AnimatorConditionMode::If, 0});
    controller->transitions.push_back(to);
    controller->defaultState = "show";
    // Comes last so that it sees the finished set of clips, states, parameters and transitions.
    controller->Validate();
    return controller;
}

// Sets up a plain row, not a window: there is no WindowRoot or sorted layer, since the row is
// placed inside a list that already has them.
void BuildDamageItem(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({360, 60});
    auto* row = root.AddComponent<UIDungeonFriendDamageItem>();
    row->_nickText = &TextChild(root, "Nick", {200, 50}, {.fontSize = 24});
    row->_damageText = &TextChild(root, "Damage", {120, 50}, {.fontSize = 24});
    GameObject& icon = ImageChild(root, "CannonIcon", {50, 50});
    row->_cannonIcon = icon.AddComponent<engine::anim::Animator>();
    // Each call builds a new controller, so rows do not share one.
    row->_cannonIcon->set_runtimeAnimatorController(CannonIconController());
    // Has the size and place of the nickname above, so once shown it lies exactly over it. Its own
    // text must be given the same nickname for the two to match.
    GameObject& highlight = Hidden(Child(root, "NickEffect", {200, 50}));
    TextChild(highlight, "Nick", {200, 50}, {.fontSize = 24});
    row->_nickEffectGo = &highlight;
}

// Its first child holds the shell panel (0), the ranking, the invite button and the time.
void BuildBattle(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    PrefabBuilder::SortedLayer(root, OverlaySortingOrder);
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& shells = At(Child(container, "Shells", {300, 100}), 390, -500);
    // The count beside the buy button, not over it.
    At(PrefabBuilder::LabelledButton(shells, "Buy", "+", {80, 80}), 100, 0);
    GameObject& ranking = At(Child(container, "Ranking", {400, 500}), -320, 600);
    GameObject& list = Child(ranking, "List", {380, 400});
    OverlayKeyed(TextChild(PrefabBuilder::ButtonChild(ranking, "ExtraReward", {100, 60}), "Text", {100, 60}, {.fontSize = 22}),
          "UI.Dungeon.Battle.ExtraReward");
    GameObject& desc = Hidden(PrefabBuilder::ButtonChild(ranking, "ExtraRewardDesc", {360, 120}));
    GameObject& invite = At(PrefabBuilder::ButtonChild(container, "Invite", {120, 120}), 450, 200);
    OverlayKeyed(TextChild(invite, "Text", {120, 120}, {.fontSize = 24}), "UI.Dungeon.Battle.Invite");
    auto* battle = root.AddComponent<UIDungeonBattle>();
    battle->list = &list;
    battle->listUI = &PrefabBuilder::Rect(ranking);
    // The count, 200 wide at x -50, ends at 50, and the buy button, 80 wide at 100, starts at 60,
    // which leaves 10 units between them.
    battle->shellNum = &At(TextChild(shells, "Count", {200, 60}, {.fontSize = 28}), -50, 0);
    battle->extraRewardDesc = &desc;
    battle->extraRewardText = &OverlayKeyed(TextChild(desc, "Text", {340, 100}, {.fontSize = 22}), "UI.Dungeon.Battle.ExtraRewardTips");
    battle->extraReward = &Hidden(Child(ranking, "ExtraRewardTip", {200, 60}));
    battle->inviteBtn = &invite;
    battle->timeRemainText = &At(TextChild(container, "Time", {300, 50}, {.fontSize = 30}), 0, 860);
    GameObject& effect = Hidden(Child(ranking, "ExtraRewardEffect", {400, 200}));
    battle->skeleton = effect.AddComponent<engine::anim::SkeletonAnimation>();
    auto data = std::make_shared<engine::anim::SkeletonData>("DungeonExtraReward");
    // The data holds a single animation, so "animation" is the only name that can be played on
    // this skeleton.
    data->animations = {{"animation", 1.0f, {}}};
    battle->skeleton->set_skeletonDataAsset(data);
}

}  // namespace

// The nullptr becomes a temporary null JSON value, which does no harm because BuildDamageItem
// ignores that argument. If it ever starts reading it, this call has to pass real data.
void BuildDungeonDamageItem(GameObject& root) { BuildDamageItem(root, nullptr); }

// The paths are constants of the overlay classes, so the code that loads an overlay and this
// registration share one definition. It has to run before the first load by one of these paths.
void RegisterDungeonOverlayPrefabs() {
    engine::assets::PrefabRegistry::Register(UIDungeonMain::DungeonMainUIPath, &BuildMain);
    engine::assets::PrefabRegistry::Register(UIDungeonExit::DungeonExitUIPath, &BuildExit);
    engine::assets::PrefabRegistry::Register(UIDungeonBattle::DungeonBattleUIPath, &BuildBattle);
    engine::assets::PrefabRegistry::Register(UIDungeonBattle::DamageItemPath, &BuildDamageItem);
}

}  // namespace game::dungeon
