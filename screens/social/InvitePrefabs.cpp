// The invite-friends window's asset: named parts, its animators and the stage box, no art.
// The head picture's motion raises "OnAniCallback" part way through, where the inviter
// joins the progress.

#include "screens/social/InvitePrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardBox.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/social/UIInviteFriend.h"
#include "ui/InviteButtons.h"
#include "ui/PrefabParts.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using namespace PrefabBuilder;

// A state machine of one-shot motions back to "Idle" on "reset"; the motions' events.
std::shared_ptr<AnimatorController> Motions(const std::string& name,
                                            std::initializer_list<AnimatorController::Clip> clips) {
    auto controller = std::make_shared<AnimatorController>(name);
    // The same constant names the parameter and the condition below; the two must agree for the
    // reset to fire.
    controller->parameters.push_back({UIInviteFriend::ANI_RESET});
    // The resting state names no clip, so it plays nothing.
    controller->states.push_back({"Idle", "", 1});
    controller->defaultState = "Idle";
    for (const AnimatorController::Clip& clip : clips) {
        controller->clips.push_back(clip);
        // Each state bears its clip's name, so the window's ANI_ constants name both.
        controller->states.push_back({clip.name, clip.name, 1});
    }
    AnimatorController::Transition reset;
    reset.to = "Idle";
    reset.conditions.push_back({UIInviteFriend::ANI_RESET});
    // Taken from Idle too, so a reset while resting is used up and cannot cut the next motion.
    reset.canTransitionToSelf = true;
    controller->transitions.push_back(reset);
    // Checked last, once the states and the parameter that the transition refers to are in place.
    controller->Validate();
    return controller;
}

// The controller is moved in, so each animator built here gets a state machine of its own.
engine::anim::Animator* Animate(GameObject& go, std::shared_ptr<AnimatorController> controller) {
    auto* animator = go.AddComponent<engine::anim::Animator>();
    animator->set_runtimeAnimatorController(std::move(controller));
    return animator;
}

// A way to invite: its picture comes from the CDN; until it does, its caption says what
// it does.
GameObject& InviteWayButton(GameObject& parent, const char* name, engine::Vector2 size, const char* key) {
    GameObject& button = ButtonChild(parent, name, size);
    // The caption is as large as the button and takes its words from a language key.
    TextChild(button, "Text", size, {.fontSize = 30}).gameObject().AddComponent<Language>()->key = key;
    return button;
}

InviteButtons* Invites(GameObject& parent) {
    GameObject& block = At(Child(parent, "InviteButtons", {900, 160}), 0, -600);
    GameObject& row = Child(block, "Buttons", {900, 160});
    auto* buttons = block.AddComponent<InviteButtons>();
    // Bind hangs on the block and the other three on the row, so the row can be hidden as one
    // while Bind stays, or the other way round.
    buttons->_bindBtn = &ButtonOf(At(InviteWayButton(block, "Bind", {400, 120}, "UI.MyFriends.BindAccountBtn"), 0, 0));
    buttons->_dialogueBtn =
        &ButtonOf(At(InviteWayButton(row, "Dialogue", {280, 120}, "InviteButton.ExtraButton.Dialogue"), -300, 0));
    // The row's buttons are 280 wide with centres 300 apart: they span -440 to -160, -140 to 140
    // and 160 to 440, which leaves gaps of 20 inside the row's 900.
    buttons->_shareBtn = &ButtonOf(At(InviteWayButton(row, "Share", {280, 120}, "InviteButton.ExtraButton.ShareAll"), 0, 0));
    buttons->_localShareBtn =
        &ButtonOf(At(InviteWayButton(row, "LocalShare", {280, 120}, "InviteButton.ExtraButton.ShareLocal"), 300, 0));
    // Only Dialogue and Share get a bubble, hidden at first. Code that looks for one under
    // LocalShare or Bind finds none.
    for (engine::ui::Button* b : {buttons->_dialogueBtn.get(), buttons->_shareBtn.get()})
        ImageChild(b->gameObject(), "Bubble", {80, 60}).SetActive(false);
    return buttons;
}

void BuildInviteFriend(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    // Kept between openings: a window without a popup is destroyed when it closes.
    ScalePopup(root);
    GameObject& panel = Child(root, "Panel", {1000, 1500});
    auto* window = root.AddComponent<UIInviteFriend>();
    window->_closeButton = &ButtonOf(At(LabelledButton(panel, "CloseBtn", "X", {90, 90}), 450, 700));
    // The stage rewards' gift, which opens their preview.
    GameObject& preview = At(ButtonChild(panel, "PreviewBtn", {160, 160}), 380, 380);
    // The sprite covers its whole 160 by 160 texture, the button's own size, so nothing is
    // stretched. The texture is given just a name and a size.
    preview.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>("inviteRewardGift", 160, 160), {0, 0, 160, 160}));
    window->_rewardPreviewButton = &ButtonOf(preview);

    // The per-invitation reward row; the text's parent is what hides.
    GameObject& rewardRow = At(Child(panel, "InviteReward", {800, 60}), 0, 560);
    window->_inviteRewardNum = &At(Label(rewardRow, "Num", 800), 0, 0);

    GameObject& headInfo = At(Child(panel, "HeadInfo", {900, 500}), 0, 100);
    // This block and the instructions further down have the same place and size, so the window can
    // show one in the other's stead.
    window->_headInfoTrans = &headInfo.transform();
    // The three text motions share one animator and so play one at a time. Each lasts half a
    // second and does not loop.
    window->_headInfoBgAnim =
        Animate(headInfo, Motions("InviteFriendHeadInfo", {{UIInviteFriend::ANI_TOPTEXT, 0.5f, false, {}},
                                                          {UIInviteFriend::ANI_HEADINFO, 0.5f, false, {}},
                                                          {UIInviteFriend::ANI_INVITERNAME, 0.5f, false, {}}}));
    window->_newInviterName = &At(Label(headInfo, "Name", 600), 0, 180);
    window->_newInviterRewardNum = &At(Label(headInfo, "RewardNum", 600), 0, -180);
    GameObject& headPic = At(Child(headInfo, "HeadPic", {200, 200}), 0, 0);
    window->_headPicImg = ImageChild(headPic, "Picture", {160, 160}).GetComponent<engine::ui::Image>();
    AnimatorController::Clip fly{UIInviteFriend::ANI_HEADPIC, 1.0f, false, {}};
    // Fires 0.6 into a clip of length 1.0, leaving the last 0.4 of the motion to run on. The name
    // is matched as a string, so it must stay equal to the one the receiver expects.
    fly.events.push_back({0.6f, "OnAniCallback", "", 0, 0});
    // The picture has its own animator, apart from that of the block around it, so its flight can
    // run while a text motion plays.
    window->_headPicAnim = Animate(headPic, Motions("InviteFriendHeadPic", {fly}));

    GameObject& instructions = At(Child(panel, "Instructions", {900, 500}), 0, 100);
    window->_instructionsAnim =
        Animate(instructions, Motions("InviteFriendInstructions", {{UIInviteFriend::ANI_INSTRUCTIONS, 0.6f, false, {}}}));
    // Fixed words, without a language key as the button captions have.
    At(Label(instructions, "Text", 800), 0, 0).set_text("Invite your friends to play and earn a reward for each one who joins.");
    window->_instructionsTrans = &instructions.transform();

    GameObject& bar = At(Child(panel, "Progress", {700, 60}), -80, 380);
    auto* progress = bar.AddComponent<UIInviteFriendsProgress>();
    auto* fill = ImageChild(bar, "Fill", {700, 60}).GetComponent<engine::ui::Image>();
    // A filled image draws only a share of itself, which lets the bar grow without being resized.
    fill->set_type(engine::ui::Image::Type::Filled);
    progress->_progress = fill;
    progress->_progressText = &At(Label(bar, "Text", 300), 0, 0);
    window->_progress = progress;

    // Centre and size equal those of PreviewBtn, so the two must be moved together. The bar ends
    // at 270 (-80 + 350) and the box begins at 300 (380 - 80), a gap of 30.
    GameObject& box = At(Child(panel, "StageBox", {160, 160}), 380, 380);
    auto skeleton = std::make_shared<engine::anim::SkeletonData>("InviteFriendBox");
    // The animation has a name and a length of 0.8; the name must be the constant the window plays
    // it by.
    skeleton->animations.push_back({UIInviteFriend::BoxShakeAnimation, 0.8f, {}});
    box.AddComponent<engine::anim::SkeletonGraphic>()->set_skeletonDataAsset(skeleton);
    window->_boxSpine = box.GetComponent<engine::anim::SkeletonGraphic>();
    // The chest of the stage reward: the reward window copies it and deals the cards out
    // of it.
    GameObject& rewardBox = Child(root, "RewardBox", {300, 300});
    // This one is only the model to copy, so it stays hidden in the window itself.
    rewardBox.SetActive(false);
    auto chest = std::make_shared<engine::anim::SkeletonData>("InviteFriendRewardBox");
    // The three names come from RewardBoxSpine's constants, so the chest's component finds its
    // animations under the names it uses.
    chest->animations.push_back({RewardBoxSpine::animShow, 0.5f, {}});
    chest->animations.push_back({RewardBoxSpine::animOpen, 0.6f, {}});
    chest->animations.push_back({RewardBoxSpine::animLoop, 1.0f, {}});
    rewardBox.AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(chest);
    At(Child(rewardBox, "StartPos", {10, 10}), 0, 40);
    // Added after the graphic and the StartPos child, so both are there if the component looks for
    // them on being added.
    rewardBox.AddComponent<RewardBoxSpine>();
    window->_rewardBoxGo = &rewardBox;

    GameObject& bubble = At(Child(panel, "TapShowItem", {500, 200}), 200, 220);
    for (int i = 0; i < 3; ++i) {
        // Centres come out at -150, 0 and 150. At 120 wide the items leave gaps of 30 and span
        // -210 to 210 within the bubble's 500.
        GameObject& item = At(IconNum(bubble, "Item" + std::to_string(i), {120, 120}, {.icon = {100, 100}, .num = {120, 40}}),
                              -150.0f + 150.0f * i, 0);
        item.AddComponent<RewardPreviewItem>();
        // Kept from left to right, so index 0 is the leftmost item. The asset offers three places
        // for rewards.
        window->_rewardsList.emplace_back(&item);
    }
    window->_tapShowItem = &bubble;
    window->_inviteButtons = Invites(panel);
}

}  // namespace

void RegisterInviteFriendPrefabs() {
    // Stops the build if the window class and its id do not fit each other, before the asset could
    // be opened under the wrong one.
    static_assert(WindowFitsIdV<UIInviteFriend, WinID::UIInviteFriend>);
    engine::assets::PrefabRegistry::Register(UIInviteFriend::AssetPath, &BuildInviteFriend);
}

}  // namespace game
