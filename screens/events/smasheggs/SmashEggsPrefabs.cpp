/*
 * Builds the event's windows in code and registers a builder for each asset path. A builder
 * receives an empty root, adds named children with the small helpers at the top, and adds the
 * window's own component at the end. The names are a contract: the window and egg classes look
 * their parts up by path, so renaming or moving a child here breaks the lookup there. Skeleton
 * clips are described by name and length, and those names must match what the screens play.
 * Objects that start hidden are built inactive and switched on by the screens.
 */
#include "screens/events/smasheggs/SmashEggsPrefabs.h"

#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screens/events/smasheggs/EggItem.h"
#include "screens/events/smasheggs/UISmashEggs.h"
#include "screens/events/smasheggs/UISmashEggsSideWins.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/UIResourceBar.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::smasheggs {

namespace {

using engine::GameObject;
using engine::anim::SkeletonData;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// Describes one animation of a skeleton. With goAt left at -1 the animation carries no event; 0 is
// a valid time and puts the event on its first frame.
struct Clip {
    const char* name;
    float seconds;
    float goAt = -1;  // when the number shows; none below 0
};

std::shared_ptr<SkeletonData> Skeleton(const char* name, std::initializer_list<Clip> clips, bool skins = false) {
    auto data = std::make_shared<SkeletonData>(name);
    for (const Clip& clip : clips) {
        SkeletonData::Animation a{clip.name, clip.seconds, {}};
        if (clip.goAt >= 0) {
            SkeletonData::TimedEvent go;
            go.time = clip.goAt;
            go.name = EggItem::GoEvent;
            a.events.push_back(std::move(go));
        }
        data->animations.push_back(std::move(a));
    }
    // The two skins are needed wherever SetSkin is called with NormalSkin or WelfareSkin, which is
    // on the eggs and on the rolling skeleton.
    if (skins)
        for (const char* skin : {EggItem::NormalSkin, EggItem::WelfareSkin}) data->skins.push_back({skin, {}});
    return data;
}

// The data is built on the first call and then shared by the eggs, so changing it through one egg
// would change the others too. The troublemaker's clip has no event time because that result has
// no number to show.
std::shared_ptr<SkeletonData> EggSkeleton() {
    static const auto data = Skeleton("SmashEgg",
                                      {{EggItem::AnimationIdle, 1.0f},
                                       {EggItem::AnimationWaitResult, 0.4f},
                                       {EggItem::AnimationResultTili, 0.8f, 0.4f},
                                       {EggItem::AnimationResultMoney, 0.8f, 0.4f},
                                       {EggItem::AnimationResultBad, 0.9f},
                                       {EggItem::AnimationBadIdle, 1.0f}},
                                      true);
    return data;
}

// Returns the component rather than the object, so callers that place or hide the skeleton go
// through gameObject().
engine::anim::SkeletonGraphic& Spine(GameObject& parent, const char* name, std::shared_ptr<SkeletonData> data,
                                     engine::Vector2 size) {
    auto* spine = Child(parent, name, size).AddComponent<engine::anim::SkeletonGraphic>();
    spine->set_skeletonDataAsset(std::move(data));
    return *spine;
}

// The sprite covers its whole 200 by 240 texture, and the key doubles as the texture's name.
std::shared_ptr<engine::assets::Sprite> NamedSprite(const char* name) {
    return engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(name, 200, 240), {0, 0, 200, 240});
}

// "Icon" and "Num".
GameObject& Preview(GameObject& parent, const char* name, engine::Vector2 size = {100, 100}) {
    GameObject& item = Child(parent, name, size);
    // The icon takes 80 percent of the item, so a 140 by 140 preview gets a 112 by 112 icon.
    ImageChild(item, "Icon", {size.x * 0.8f, size.y * 0.8f});
    TextChild(item, "Num", {size.x, 36}, {.fontSize = 22});
    // Comes after the children, so that the icon and the number already exist when the preview
    // component is set up.
    RewardPreviewItem::Of(item);
    return item;
}

// A container whose first child is the entries' template.
GameObject& Rewards(GameObject& parent, const char* name, engine::Vector2 size) {
    GameObject& rewards = Child(parent, name, size);
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The template stays inactive so that it is not seen as an entry. The play window takes child
    // 0 as its template, so nothing may be added to the container before it.
    Preview(rewards, "Template").SetActive(false);
    return rewards;
}

// Builds one egg slot. The index becomes part of the name, "Egg1" to "Egg4", which the play window
// looks up and casts to EggPosition, so the number and the place on screen have to agree.
void Egg(GameObject& eggs, int index, engine::Vector2 at) {
    GameObject& slot = At(Child(eggs, "Egg" + std::to_string(index), {260, 320}), at);
    GameObject& egg = Child(slot, "EggItem", {260, 320});
    auto* cache = egg.AddComponent<ObjectCache>();
    // These are the sprites the egg falls back on; LoadSkinSprites replaces those that the current
    // skin provides under the same keys.
    for (const char* key : {EggItem::GoldEggBg, EggItem::GoldEgg, EggItem::NormalEggBg, EggItem::NormalEgg})
        cache->sprites.push_back({key, NamedSprite(key)});
    ImageChild(egg, "Bg", {260, 320});
    ImageChild(egg, "Revealed", {220, 220}).SetActive(false);
    Preview(egg, "Reward", {160, 160}).SetActive(false);
    At(TextChild(egg, "Num", {200, 50}, {.fontSize = 30}).gameObject(), {0, -100}).SetActive(false);
    ImageChild(egg, "Troublemaker", {160, 160}).SetActive(false);
    Spine(egg, "Spine", EggSkeleton(), {260, 320});
    // The cover lies over the skeleton as a picture and must not catch taps meant for the button.
    ImageChild(egg, "Cover", {260, 320}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    Spine(egg, "Guide", Skeleton("SmashEggGuide", {{EggItem::AnimationGuide, 1.0f}}), {120, 120}).gameObject().SetActive(false);
    // The egg's press area: the player taps the egg's own pictures under it.
    ButtonChild(egg, "Button", {240, 300}).GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    // Serves as a template: EggItem instantiates a copy for a top reward and activates the copy,
    // while this object stays inactive.
    ImageChild(egg, "MaxEffect", {260, 320}).SetActive(false);
    // Added after the children, because EggItem::Awake finds them by name and keeps what it found.
    egg.AddComponent<EggItem>();
}

// Builds the level banner's animator once and shares it. Each state has a clip of the same name,
// 1.2 seconds long and not looped.
std::shared_ptr<engine::anim::AnimatorController> WelfareBanner() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::anim::AnimatorController>("SmashEggsWelfare");
        for (const char* state : {"Welfare_yes", "Welfare_No"}) {
            c->clips.push_back({state, 1.2f, false, {}});
            c->states.push_back({state, state, 1});
        }
        // This is the state that ShowProgressEffect plays for a normal level, so the banner's
        // default is the normal look.
        c->defaultState = "Welfare_yes";
        c->Validate();
        return c;
    }();
    return controller;
}

void BuildMain(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1080, 1920});
    // The window plays these clips by name, so the spelling has to match its constants exactly.
    Spine(content, "Character", Skeleton("SmashEggsCharacter", {{"idle", 2}, {"bad", 1}, {"supries", 1}}), {400, 400});
    At(LabelledButton(content, "Exit", "X", {120, 90}), {-440, 880});
    At(LabelledButton(content, "Rule", "?", {90, 90}), {440, 880});
    At(TextChild(content, "Level", {100, 60}, {.fontSize = 40}).gameObject(), {-60, 760});
    At(TextChild(content, "MaxLevel", {100, 60}, {.fontSize = 40}).gameObject(), {60, 760});
    At(Preview(content, "MaxReward", {140, 140}), {0, 600});
    ImageChild(content, "ScanLight", {300, 300}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    GameObject& eggs = At(Child(content, "Eggs", {900, 900}), {0, -50});
    // The slots form a cross around the centre of "Eggs": 1 on top, 2 right, 3 at the bottom, 4
    // left. This is the order that CollectDuration counts on for its flight times.
    Egg(eggs, 1, {0, 300});
    Egg(eggs, 2, {300, 0});
    Egg(eggs, 3, {0, -300});
    Egg(eggs, 4, {-300, 0});
    // Has the same size and position as "Eggs", since the window shows one in place of the other
    // while a new level rolls in.
    At(Spine(content, "Rolling", Skeleton("SmashEggsRolling", {{EggItem::AnimationIdle, 0.8f}}, true), {900, 900})
           .gameObject(),
       {0, -50});
    GameObject& welfare = Child(content, "Welfare", {600, 200});
    welfare.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(WelfareBanner());
    TextChild(welfare, "RoundNum", {200, 80}, {.fontSize = 60});
    GameObject& tip = At(Child(content, "NextWelfareTip", {400, 60}), {0, 500});
    TextChild(tip, "Text", {400, 60}, {.fontSize = 26, .text = std::string("Next level: gold eggs!")});
    // Shares its position with "EmptyTip"; SetCumulativeReward shows exactly one of the two.
    At(Rewards(content, "Rewards", {900, 140}), {0, -700});
    At(TextChild(content, "EmptyTip", {700, 60}, {.fontSize = 28, .text = std::string("Smash an egg to collect rewards")})
           .gameObject(),
       {0, -700});
    // These parts are for looking at and would otherwise swallow taps on what lies beneath them.
    // The names must be children of the content, because the result of Find is used without a
    // check. Passing true includes inactive children.
    for (const char* name : {"Character", "Rolling", "Welfare", "NextWelfareTip", "EmptyTip"})
        for (auto* graphic : content.transform().Find(name)->gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
            graphic->set_raycastTarget(false);
    // The event's screen: it holds what lies under it while it shows.
    PrefabBuilder::FullScreenBack(root);
    PrefabBuilder::ScreenPopup(root);
    // The window component comes after its children, because OnAwake looks them up by path.
    root.AddComponent<UISmashEggs>()->_destroyAtClose = true;
}

// Adds the scaling popup behaviour. The class name has to be qualified, as this function hides it
// inside the namespace.
void Popup(GameObject& root) { root.AddComponent<game::Popup>()->type = PopupType::Scale; }

void BuildExitConfirm(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 600});
    TextChild(content, "Tip", {700, 200}, {.fontSize = 30});
    // With centres at -180 and 180 and a width of 300, the two buttons span -330 to -30 and 30 to
    // 330, which leaves a gap of 60.
    At(LabelledButton(content, "Continue", "Continue", {300, 110}), {-180, -200});
    At(LabelledButton(content, "Exit", "Leave", {300, 110}), {180, -200});
    Popup(root);
    root.AddComponent<UISmashEggsExitConfirm>();
}

void BuildRevive(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {860, 900});
    GameObject& balance = At(TextChild(content, "Balance", {200, 60}, {.fontSize = 28}).gameObject(), {250, 380});
    // The balance is 200 wide, so its left edge is at -100; an icon 60 wide centred at -130 ends
    // right there, beside the number.
    At(ImageChild(balance, "Icon", {60, 60}), {-130, 0});
    balance.AddComponent<UIResourceBar>();
    auto* assets = balance.AddComponent<UISamshEggsReviveAssets>();
    for (const char* key : {"diamond", "tili", "money"}) assets->settings.push_back({key, NamedSprite(key), 1});
    At(Rewards(content, "Rewards", {760, 140}), {0, 200});
    TextChild(content, "Tip", {760, 100}, {.fontSize = 28});
    GameObject& revive = At(ButtonChild(content, "Revive", {340, 120}), {180, -300});
    revive.AddComponent<engine::ui::HorizontalLayoutGroup>();
    ImageChild(revive, "AdIcon", {60, 60});
    GameObject& tag = Child(revive, "CostTag", {200, 80});
    Preview(tag, "Cost", {80, 80});
    At(LabelledButton(content, "Cancel", "Give up", {300, 110}), {-180, -300});
    // The icon and the cost lie on top of the button and must let taps through to it. The button's
    // own graphic is left out of the loop, or the button could not be pressed at all. The loop has
    // to run after the last child is added.
    for (auto* graphic : revive.GetComponentsInChildren<engine::ui::Graphic>(true))
        if (&graphic->gameObject() != &revive) graphic->set_raycastTarget(false);
    Popup(root);
    root.AddComponent<UISmashEggsRevive>();
}

// Builds one list row that can show either a single operation line or a column of two, so both
// forms are present in it.
void HammerRow(GameObject& list) {
    GameObject& row = Child(list, "Row", {860, 160});
    GameObject& container = Child(row, "Container", {860, 160});
    GameObject& icon = At(Child(container, "TypeIcon", {100, 100}), {-360, 0});
    ImageChild(icon, "Image", {100, 100});
    auto operation = [](GameObject& parent, const std::string& name) {
        GameObject& line = Child(parent, name, {600, 50});
        TextChild(line, "Description", {480, 50}, {.fontSize = 24});
        GameObject& score = At(Child(line, "ScoreInfo", {100, 50}), {260, 0});
        TextChild(score, "Num", {100, 50}, {.fontSize = 24});
        return &line;
    };
    operation(container, "SingleOperation");
    GameObject& multiple = Child(container, "MultipleOperation", {600, 150});
    multiple.AddComponent<engine::ui::VerticalLayoutGroup>();
    for (int i = 0; i < 2; ++i) operation(multiple, "Operation" + std::to_string(i));
    At(ImageChild(container, "Line", {800, 4}), {0, -78});
    row.AddComponent<UISmashEggsCollectHammerItem>();
    // Inactive, so the list shows no row of its own accord.
    row.SetActive(false);
}

void BuildHammers(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1300});
    At(LabelledButton(content, "Rule", "?", {90, 90}), {-400, 600});
    GameObject& progress = At(Child(content, "Progress", {700, 60}), {0, 450});
    ImageChild(progress, "Fill", {700, 50}).GetComponent<engine::ui::Image>()->set_fillAmount(0);
    TextChild(progress, "Text", {300, 50}, {.fontSize = 26});
    At(TextChild(content, "CountDown", {400, 50}, {.fontSize = 24}).gameObject(), {0, 530});
    Child(content, "Loading", {100, 100});
    GameObject& list = Child(content, "List", {860, 700});
    list.AddComponent<engine::ui::VerticalLayoutGroup>();
    HammerRow(list);
    At(LabelledButton(content, "Collect", "Collect", {320, 110}), {0, -550});
    Popup(root);
    root.AddComponent<UISmashEggsHammerCollectPanel>();
}

void BuildGo(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 900});
    Spine(content, "Start", Skeleton("SmashEggsStart", {{"idle", 1}}), {600, 500});
    At(LabelledButton(content, "Go", "Go!", {320, 120}), {0, -350});
    Popup(root);
    root.AddComponent<UISmashEggsGoPanel>();
}

void BuildFinal(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 1100});
    Spine(content, "Spine", Skeleton("SmashEggsFinal", {{"appear", 0.8f}, {"loop", 1.5f}}), {700, 500});
    // At 900 by 900 the effect covers most of the 900 by 1100 content, so it must not take taps.
    ImageChild(content, "EffectAsset", {900, 900}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    At(Rewards(content, "Rewards", {800, 160}), {0, -150});
    At(LabelledButton(content, "Claim", "Claim", {320, 120}), {0, -450});
    Popup(root);
    root.AddComponent<UISmashEggsFinalRewardPanel>();
}

}  // namespace

// These checks run at compile time, so a window class that does not fit its id fails the build
// instead of failing when it is opened.
static_assert(WindowFitsIdV<UISmashEggs, WinID::UISmashEggs>);
static_assert(WindowFitsIdV<UISmashEggsExitConfirm, WinID::UISmashEggsExitConfirm>);
static_assert(WindowFitsIdV<UISmashEggsRevive, WinID::UISmashEggsRevive>);
static_assert(WindowFitsIdV<UISmashEggsHammerCollectPanel, WinID::UISmashEggsHammerCollectPanel>);
static_assert(WindowFitsIdV<UISmashEggsFinalRewardPanel, WinID::UISmashEggsFinalRewardPanel>);

// Ties each window's asset path to its builder. It has to run before one of these windows is
// loaded by path.
void RegisterSmashEggsPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UISmashEggs::AssetPath, &BuildMain);
    PrefabRegistry::Register(UISmashEggsExitConfirm::AssetPath, &BuildExitConfirm);
    PrefabRegistry::Register(UISmashEggsRevive::AssetPath, &BuildRevive);
    PrefabRegistry::Register(UISmashEggsHammerCollectPanel::AssetPath, &BuildHammers);
    PrefabRegistry::Register(UISmashEggsGoPanel::AssetPath, &BuildGo);
    PrefabRegistry::Register(UISmashEggsFinalRewardPanel::AssetPath, &BuildFinal);
}

}  // namespace game::smasheggs
