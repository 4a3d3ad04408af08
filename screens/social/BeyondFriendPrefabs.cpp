// The passed-friend popup's asset: three row slots, the rows' animator with its three
// motions, the glow, the share-reward hint and the two buttons; no art.

#include "screens/social/BeyondFriendPrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/social/BeyondFriendPanel.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;

// The rows' motions, one per trigger, from a resting state.
std::shared_ptr<AnimatorController> RowMotions() {
    // The controller rests in "Idle", which names no clip, until one of the panel's triggers is
    // set.
    auto controller = std::make_shared<AnimatorController>("BeyondFriendRows");
    controller->states.push_back({"Idle", "", 1});
    controller->defaultState = "Idle";
    for (const char* trigger :
         {BeyondFriendPanel::TriggerFriend01, BeyondFriendPanel::TriggerFriend02, BeyondFriendPanel::TriggerFriend03}) {
        controller->parameters.push_back({trigger});
        // The clip lasts 0.8 s, the same time ShowFriendItem waits before it places the glow.
        // Changing one calls for changing the other.
        controller->clips.push_back({trigger, 0.8f, false, {}});
        controller->states.push_back({trigger, trigger, 1});
        AnimatorController::Transition go;
        // Transitions lead only out of "Idle" and none leads back, so a motion's state holds once
        // entered. The panel switches the animator off and on again between openings.
        go.from = "Idle";
        go.to = trigger;
        go.conditions.push_back({trigger});
        controller->transitions.push_back(go);
    }
    // Runs last, once the states, clips, parameters and transitions that refer to each other by
    // name are all in place.
    controller->Validate();
    return controller;
}

BeyondFriendRankItem& Row(GameObject& parent, int index) {
    // Gives y positions of 170, 1.5 and -167. The step must equal the panel's SlotSpacing, since
    // ResetUI recomputes the slots from the first row with that value.
    GameObject& row = At(Child(parent, "Item" + std::to_string(index), {410, 139}), 0, 170 - 168.5f * index);
    auto* item = row.AddComponent<BeyondFriendRankItem>();
    item->_bg0 = ImageChild(row, "Bg0", {410, 139}).GetComponent<engine::ui::Image>();
    item->_bg1 = ImageChild(row, "Bg1", {410, 139}).GetComponent<engine::ui::Image>();
    GameObject& container = Child(row, "Container", {380, 120});
    item->_container = &PrefabBuilder::Rect(container);
    GameObject& name = At(Child(container, "Nick", {220, 40}), 40, 20);
    // The name's text sits on the same object as PlayerInfoUI, because SetColor looks for it
    // there.
    name.AddComponent<engine::ui::Text>();
    auto* nick = name.AddComponent<PlayerInfoUI>();
    nick->headImage = &At(ImageChild(container, "Head", {90, 90}), -120, 0);
    nick->starNumText = &TextChild(At(Child(container, "Stars", {120, 40}), 40, -25), "Num", {120, 40}, {.fontSize = 22});
    item->_nick = nick;
    // Both arrows share one spot, as SetArrow leaves just one of them active. The rank number
    // starts under the row and is moved under an arrow by InitData.
    item->_upImage = &At(ImageChild(row, "Up", {60, 60}), -170, 0).transform();
    item->_downImage = &At(ImageChild(row, "Down", {60, 60}), -170, 0).transform();
    item->_rankText = &TextChild(row, "Rank", {60, 50}, {.fontSize = 30});
    return *item;
}

// Builds the window component on the root and wires each reference by hand, so the panel finds its
// parts through its fields, apart from a few lookups by name or component.
void BuildBeyondFriend(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    ScalePopup(root);
    GameObject& panel = Child(root, "Panel", {900, 900});
    auto* window = root.AddComponent<BeyondFriendPanel>();
    GameObject& rows = Child(panel, "Rows", {500, 520});
    window->_friendAnimator = rows.AddComponent<engine::anim::Animator>();
    window->_friendAnimator->set_runtimeAnimatorController(RowMotions());
    // The glow is created before the row slots, so as an earlier sibling it is drawn behind them.
    GameObject& glow = Child(rows, "TopBg", {430, 150});
    auto glowData = std::make_shared<engine::anim::SkeletonData>("BeyondFriendGlow");
    // The panel plays these two animations by name, so both are added under its own constants.
    glowData->animations.push_back({BeyondFriendPanel::GlowAppear, 0.5f, {}});
    glowData->animations.push_back({BeyondFriendPanel::GlowLoop, 1.0f, {}});
    window->_topsBgkeleton = glow.AddComponent<engine::anim::SkeletonGraphic>();
    window->_topsBgkeleton->set_skeletonDataAsset(glowData);
    for (int i = 0; i < 3; ++i) window->_friendItemList[static_cast<std::size_t>(i)] = &Row(rows, i);

    GameObject& tip = At(Child(panel, "Tip", {300, 120}), 0, -300);
    GameObject& preview = IconNum(tip, "RewardPreviewItem", {100, 100}, {.icon = {90, 90}, .num = {100, 40}});
    // SetRewardItem searches below the tip for this component, so it must stay inside that
    // subtree.
    preview.AddComponent<RewardPreviewItem>();
    window->_tipNode = &tip.transform();

    // This group holds only the OK button, and SureGroup scales the group. The share button hangs
    // directly under the panel so that it can grow on its own, yet both end up at height -400.
    GameObject& buttons = At(Child(panel, "Buttons", {800, 120}), 0, -400);
    GameObject& sure = At(ButtonChild(buttons, "SureBtn", {260, 100}), -160, 0);
    // InitUI finds this child by the name "Text" and measures it to size the line below it.
    TextChild(sure, "Text", {240, 60}, {.fontSize = 30, .text = std::string("OK")});
    window->_line = At(ImageChild(sure, "Line", {100, 4}), 0, -30).GetComponent<engine::ui::Image>();
    window->_sureButton = sure.GetComponent<engine::ui::Button>();
    GameObject& share = At(ButtonChild(panel, "ShareBtn", {260, 100}), 160, -400);
    TextChild(share, "Text", {240, 60}, {.fontSize = 30, .text = std::string("Share")});
    window->_shareButton = share.GetComponent<engine::ui::Button>();
}

}  // namespace

// Ties the asset path to its builder, so this has to run before the window is loaded by that path.
void RegisterBeyondFriendPrefabs() {
    engine::assets::PrefabRegistry::Register(BeyondFriendPanel::AssetPath, &BuildBeyondFriend);
}

}  // namespace game
