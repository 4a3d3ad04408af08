/*
 * Builds the object trees and animator controllers of the island passage and registers them under
 * their asset paths. Window builders lay out named children and add the window's component near
 * the end; the scenery builders supply little more than an animator with the triggers or flags it
 * must accept. Controllers driven by triggers come from one helper, which adds an idle state to
 * return to, while two windows that play a single clip assemble theirs by hand. Clip events tell
 * the code when an animation has reached a point, so their names and times are part of what must
 * stay in step with the components.
 */
#include "screens/island/PassagePrefabs.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TriggerMotion.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/ShareToggle.h"
#include "screens/island/UIFindNewIsland.h"
#include "screens/island/UIFindNewIslandProgress.h"
#include "screens/island/UIIsland.h"
#include "screens/island/UIIslandMax.h"
#include "screens/island/UIMaxIslandShare.h"
#include "screens/island/UIRushIslandRewardPanel.h"
#include "ui/DeactiveOnAppVerify.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/Popup.h"
#include "ui/WindowIds.h"

namespace game::island {

namespace {

using engine::GameObject;
using engine::anim::AnimatorController;
using engine::anim::AnimatorControllerParameterType;
using namespace PrefabBuilder;

using Param = AnimatorController::Parameter;
using Clip = AnimatorController::Clip;
using State = AnimatorController::State;

// A controller with an idle state and, per trigger, a state of `length` seconds that
// returns to idle; `events` are raised by the trigger states' clips at their ends.
std::shared_ptr<AnimatorController> Controller(const std::string& name, const std::vector<std::string>& triggers,
                                               const std::vector<std::string>& bools, float length,
                                               const std::vector<std::string>& endEvents = {}) {
    // For example, the trigger Hide with a length of 0.5 and the end event OnHideComplete gives an
    // idle state and a Hide state that raises OnHideComplete at 0.5 seconds and then goes back to
    // idle.
    auto controller = std::make_shared<AnimatorController>(name);
    controller->states.push_back(State{"Idle", "", 1});
    controller->defaultState = "Idle";
    // Bools become parameters only: they can be set, but no state or transition made here reads
    // them.
    for (const std::string& b : bools) controller->parameters.push_back(Param{b, AnimatorControllerParameterType::Bool});
    // Triggers and end events are paired by position. The event list may be shorter than the
    // trigger list, and an empty entry leaves its trigger without an event while keeping the later
    // pairs aligned.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const std::string& t = triggers[i];
        controller->parameters.push_back(Param{t, AnimatorControllerParameterType::Trigger});
        Clip clip{t, length, false, {}};
        // Its time is the clip's full length, so it is raised when the motion is over and not
        // during it.
        if (i < endEvents.size() && !endEvents[i].empty()) clip.events.push_back({length, endEvents[i], "", 0, 0});
        // The clip is moved away here, so its event has to be added before. The trigger's name is
        // read from the caller's list and stays valid.
        engine::anim::AddTriggeredState(*controller, std::move(clip));
    }
    // Checked last, when the states, parameters and clips that refer to one another are all in
    // place.
    controller->Validate();
    return controller;
}

// Builds the window that presents a newly found island, with its share toggle, a reward and the
// confirm button.
void BuildNewIsland(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    auto* bg = PrefabBuilder::Child(root, "ImageBg", {1080, 1920}).AddComponent<engine::ui::RawImage>();
    bg->set_material(std::make_shared<engine::assets::Material>("HollowMask", "UI/Hollow"));
    Child(root, "ImageBgCenterFrame", {600, 600}).AddComponent<engine::ui::RawImage>();
    ImageChild(root, "Frame", {700, 700});
    ImageChild(root, "CaptureImage", {700, 700});
    TextChild(root, "IslandName", {600, 60}, {.fontSize = 40});
    // The asset's own line under the finished island's name.
    TextChild(root, "Content", {800, 80}, {.fontSize = 30}).gameObject().AddComponent<Language>()->key =
        "UI.NewIsland.Content";
    ImageChild(root, "Head", {120, 120});
    TextChild(root, "MyName", {400, 50}, {.fontSize = 30});
    GameObject& share = Child(root, "ShareToggle", {400, 80});
    GameObject& content = Child(share, "Toggle", {400, 80});
    auto* toggle = content.AddComponent<engine::ui::Toggle>();
    // The share component sits on the outer object and the toggle on the child. Switching the
    // child off therefore leaves the component itself active. Both are handed over as pointers, so
    // their names do not matter to it.
    auto* shareToggle = share.AddComponent<ShareToggle>();
    shareToggle->_selectToggle = toggle;
    shareToggle->_contentRect = &content;
    GameObject& reward = IconNum(root, "ShareReward", {100, 100});
    // Called for its effect on the object; the result is not needed here.
    RewardPreviewItem::Of(reward);
    // Shown with the share toggle, when sharing pays a reward.
    reward.SetActive(false);
    GameObject& confirm = ButtonChild(root, "ConfirmButton", {300, 100});
    TextChild(confirm, "Text", {300, 100}, {.fontSize = 30}).gameObject().AddComponent<Language>()->key = "Common.ok";
    // The animator is on the same object as the window component. Firing Hide raises
    // OnHideComplete half a second later, so this length is also the wait before the window learns
    // that it is hidden.
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Controller("UINewIsland", {"Hide"}, {}, 0.5f, {"OnHideComplete"}));
    root.AddComponent<UIFindNewIsland>();
}

// Builds a plain progress display: a background and one text, with no animator and no popup.
void BuildProgress(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    ImageChild(root, "Bg", {600, 120});
    TextChild(root, "Progress", {300, 60}, {.fontSize = 36});
    root.AddComponent<UIFindNewIslandProgress>();
}

// Serves two paths, the new island's effect and the highest island's. It draws nothing: the
// zero-sized child only gives the effect an object to hold.
void BuildEffect(GameObject& root, const nlohmann::json&) { Child(root, "Burst", {0, 0}); }

// Each trigger plays for one second and falls back to idle. No end events are given, so code that
// fires one has to time the flight itself.
void BuildSeagull(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Controller("Seagull", {"ToSky", "ToIsland"}, {}, 1.0f));
}

// Accepts the Active flag but has just the idle state, so setting it changes nothing on screen.
// The length of 0 is unused, as there are no triggers.
void BuildSkyCloud(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        Controller("SkyCloud", {}, {"Active"}, 0));
}

// Has an animator with an idle state and no parameters, so there is a controller to run but
// nothing to fire.
void BuildCloudOpen(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(Controller("CloudOpen", {}, {}, 0));
}

// Builds the highest-island window. The rank spans 155 to 205 and the countdown 75 to 125, so each
// text keeps clear of the next, and the camera's 120 units end at -190, well below them.
void BuildIslandMax(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& container = ImageChild(root, "Container", {800, 900});
    // The texts stacked at the top, the camera under them, the close in the corner.
    At(TextChild(container, "MaxIsland", {700, 60}, {.fontSize = 34}).gameObject(), 0, 300);
    At(TextChild(container, "Rank", {700, 50}, {.fontSize = 30}).gameObject(), 0, 180);
    At(TextChild(container, "CountDown", {700, 50}, {.fontSize = 30}).gameObject(), 0, 100);
    // The share button shows its camera.
    At(ButtonChild(container, "Camera", {120, 120}), 0, -250)
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("btnCamera", 120, 120),
                                                    {0, 0, 120, 120}));
    // The container's corner is at (400, 450); an 80-unit button centred here touches both edges.
    At(LabelledButton(container, "BtnClose", "X", {80, 80}), 360, 410);
    // The window dims what lies behind it (its mask), which a popup holds.
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIIslandMax>();
}

// Builds the share window. The picture and its three texts have one parent, apart from the share
// button and the background, so they can be handled as one piece.
void BuildMaxIslandShare(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& shot = Child(root, "Screenshot", {1000, 1400});
    Child(shot, "Picture", {1000, 500}).AddComponent<engine::ui::RawImage>();
    TextChild(shot, "Rank", {600, 50}, {.fontSize = 30});
    TextChild(shot, "Desc", {800, 50}, {.fontSize = 30});
    TextChild(shot, "UserName", {400, 50}, {.fontSize = 30}).gameObject().AddComponent<PlayerInfoUI>();
    // Hidden in store review and for guests, who have nowhere to share to.
    ButtonChild(root, "BtnShare", {300, 100}).AddComponent<DeactiveOnAppVerify>();
    GameObject& bg = Child(root, "BgTemplate", {1080, 1920});
    // Made as a child of the template, so a copy of the template brings its own camera along. It
    // is created directly because a camera needs no UI size.
    GameObject::Create("Camera", &bg.transform())->AddComponent<engine::Camera>();
    // Assembled by hand because the helper would add an idle state that waits for a trigger. Here
    // Show is the only state.
    auto controller = std::make_shared<AnimatorController>("MaxIslandShare");
    Clip show{"Show", 1.0f, false, {}};
    // Raised at 1.0, the clip's full length. If the clip's length changes, this time has to change
    // with it, or the finish is reported too early or not at all.
    show.events.push_back({1.0f, "OnAnimFinish", "", 0, 0});
    controller->clips.push_back(show);
    controller->states.push_back(State{"Show", "Show", 1});
    controller->Validate();
    root.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    // It shows by its own animation; its popup holds the screen while it does.
    ScreenPopup(root);
    root.AddComponent<UIMaxIslandShare>()->_destroyAtClose = true;
}

// A button whose face is the picture of the window's art of that name.
GameObject& ArtButton(GameObject& parent, const char* name, const char* picture, engine::Vector2 size) {
    // The sprite covers the whole texture. Texture sizes are cut to whole numbers while the
    // sprite's rectangle is not, so `size` should be whole: 120 gives 120 in both, but 120.5 would
    // give a texture of 120 under a rectangle of 120.5.
    GameObject& button = ButtonChild(parent, name, size);
    button.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>(picture, static_cast<int>(size.x), static_cast<int>(size.y)),
        {0, 0, size.x, size.y}));
    return button;
}

// Builds the island view's side entrances, one column at each side of the screen.
void BuildIsland(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    // The columns sit at the screen's sides, above the build bar; the red points on the
    // icons' corners, so they do not take the icons' taps.
    GameObject& left = Child(root, "EntranceContainer", {160, 600});
    // A column 160 wide centred on -460 spans -540 to -380, which is flush with the left edge of a
    // 1080-wide screen. The right column mirrors it.
    PrefabBuilder::Rect(left).set_anchoredPosition({-460, 300});
    GameObject& mine = Child(left, "Mine", {140, 140});
    ArtButton(mine, "Icon", "Island_MineEntrance", {120, 120});
    // The point spans 40 to 70 on both axes and the icon ends at 60, so only a 20 by 20 corner of
    // the icon is covered.
    PrefabBuilder::Rect(ImageChild(mine, "RedPoint", {30, 30})).set_anchoredPosition({55, 55});
    GameObject& right = Child(root, "Right", {160, 600});
    PrefabBuilder::Rect(right).set_anchoredPosition({460, 300});
    // The map icon spans 90 to 210 and the gift below it -110 to 10, which leaves 80 units between
    // them.
    PrefabBuilder::Rect(ArtButton(right, "MapAerialEntrance", "Island_MapEntrance", {120, 120})).set_anchoredPosition({0, 150});
    GameObject& gift = ArtButton(right, "HelpGift", "Island_HelpGift", {120, 120});
    PrefabBuilder::Rect(gift).set_anchoredPosition({0, -50});
    // Opens towards the middle of the screen: it spans -250 to -50 from the gift's centre,
    // overlapping the icon's left edge at -60 by 10 units.
    PrefabBuilder::Rect(ImageChild(gift, "Dialog", {200, 80})).set_anchoredPosition({-150, 0});
    PrefabBuilder::Rect(ImageChild(gift, "RedPoint", {30, 30})).set_anchoredPosition({55, 55});
    // A bottom window like the main entrance: it lives under the build view for the whole
    // session, and a popup would be closed by the next bottom window that opens. The back
    // key passes over it.
    auto* window = root.AddComponent<UIIsland>();
    window->winType = WinType::Bottom;
    window->_backButtonType = BackButtonInteractiveType::Ignore;
}

// Builds the rush reward panel, whose content plays a single opening clip with a claim button
// under the rewards.
void BuildRushIslandReward(GameObject& root, const nlohmann::json&) {
    WindowRoot(root);
    GameObject& content = Child(root, "Content", {800, 900});
    auto controller = std::make_shared<AnimatorController>("RushIslandReward");
    Clip open{"Open", 1.0f, false, {}};
    // Both ends of the clip raise the same event and differ only in the text passed: "start" at 0
    // and "stop" at 1.0. A handler has to look at the text to tell them apart.
    open.events.push_back({0.0f, "OnAnimEvent", "start", 0, 0});
    open.events.push_back({1.0f, "OnAnimEvent", "stop", 0, 0});
    controller->clips.push_back(open);
    controller->states.push_back(State{"Open", "Open", 1});
    controller->Validate();
    // Sits on the content and not on the root, so the opening motion leaves the root itself alone.
    content.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
    GameObject& rewards = Child(content, "Reward", {700, 160});
    // The row is 700 wide, so six items of 100 with these gaps fit exactly.
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>()->set_spacing(20);
    IconNum(rewards, "Item", {100, 100});
    GameObject& buttons = Child(content, "Button", {400, 120});
    GameObject& take = ButtonChild(buttons, "ButtonTakeReward", {300, 100});
    TextChild(take, "Text", {300, 100}, {.fontSize = 30}).gameObject().AddComponent<Language>()->key =
        "Common.claimReward";
    ScreenPopup(root);
    root.AddComponent<UIRushIslandRewardPanel>()->_destroyAtClose = true;
}

}  // namespace

// The first two classes carry names that differ from their window ids, so this check, and not the
// spelling, is what ties each pair together when building.
static_assert(WindowFitsIdV<UIFindNewIsland, WinID::UINewIsland>);
static_assert(WindowFitsIdV<UIFindNewIslandProgress, WinID::UINewIslandProgress>);
static_assert(WindowFitsIdV<UIRushIslandRewardPanel, WinID::UIRushIslandRewardPanel>);
static_assert(WindowFitsIdV<UIMaxIslandShare, WinID::UIMaxIslandShare>);

// Has to run before the passage asks for one of these paths. Eleven paths share ten builders, as
// the two effect paths use the same one; a change to BuildEffect therefore shows in both places.
void RegisterPassagePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIFindNewIsland::AssetPath, &BuildNewIsland);
    PrefabRegistry::Register(UIFindNewIslandProgress::AssetPath, &BuildProgress);
    PrefabRegistry::Register(FindNewIslandMgr::EffectPath, &BuildEffect);
    PrefabRegistry::Register(FindNewIslandMgr::SeagullPath, &BuildSeagull);
    PrefabRegistry::Register(FindNewIslandMgr::SkyCloudPath, &BuildSkyCloud);
    PrefabRegistry::Register(FindNewIslandMgr::CloudOpenPath, &BuildCloudOpen);
    PrefabRegistry::Register(UIRushIslandRewardPanel::AssetPath, &BuildRushIslandReward);
    PrefabRegistry::Register(UIIslandMax::AssetPath, &BuildIslandMax);
    PrefabRegistry::Register(UIIsland::AssetPath, &BuildIsland);
    PrefabRegistry::Register(UIIslandMax::EffectPath, &BuildEffect);
    PrefabRegistry::Register(UIMaxIslandShare::AssetPath, &BuildMaxIslandShare);
}

}  // namespace game::island
