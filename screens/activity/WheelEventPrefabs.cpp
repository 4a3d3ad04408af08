/*
 * Builds the wheel event's assets as object trees in code and registers each builder under its
 * asset path. A builder gets an empty root and JSON data, adds the named children, and puts the
 * component that drives them on after they exist, so a component that looks its children up as it
 * wakes can find them. The child names and their nesting are the contract with those components,
 * so renaming or moving a child here means changing the lookup too. The bar and the fly icon can
 * also be made directly, through the same builders.
 */
#include "screens/activity/WheelEventPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "ui/WindowShapes.h"
#include "assets/SpriteCache.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/ScreenAdaptation.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/activity/UIWheelEventDetails.h"
#include "screens/activity/UIWheelEventLimitRewrard.h"
#include "screens/activity/UIWheelEventRewardPresentation.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "screens/activity/WheelEventBar.h"
#include "ui/PrefabParts.h"
#include "ui/TextBend.h"
#include "ui/UICdnImage.h"
#include "ui/WindowIds.h"

namespace game::activity {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// A preview item: "Icon" and "Num".
GameObject& PreviewChild(GameObject& parent, const char* name, engine::Vector2 size) {
    // The icon takes 80% of the item's box and the number is a strip 40 high across its full
    // width: a 100 x 100 item has an 80 x 80 icon and a 100 x 40 number, a 160 x 160 one a 128 x
    // 128 icon and a 160 x 40 number.
    return IconNum(parent, name, size, {.icon = {size.x * 0.8f, size.y * 0.8f}, .num = {size.x, 40}, .fontSize = 26});
}

void BuildFlyIcon(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({80, 80});
    GameObject& container = Child(root, "Container", {80, 80});
    GameObject& icon = ImageChild(container, "Icon", {80, 80});
    icon.AddComponent<engine::anim::Animator>();
    root.AddComponent<WheelEventFlyAnimation>();
}

// The offsets are chosen to tile the 600 x 120 root around its centre: the button covers x from
// -300 to -180, the 360-wide fill from -180 to 180, and the reward from 190 to 290. The
// limited-time reward, 140 high at y 130, starts at y 60, right on the bar's top edge.
void BuildBar(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 120});
    GameObject& wrapper = At(ButtonChild(root, "EventTypeWapper", {120, 120}), {-240, 0});
    // The icon and the gain number both hang under this anchor, so scaling it scales them together
    // and leaves the button's own size alone.
    GameObject& anchor = Child(wrapper, "ScaleAnchor", {120, 120});
    GameObject& icon = ImageChild(anchor, "Icon", {100, 100});
    // The event's own icon until a score event's picture comes from the CDN; the icon
    // stays in sight meanwhile, and with the score icons' default when none comes.
    icon.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("WheelEventBar_Icon", 100, 100), {0, 0, 100, 100}));
    icon.AddComponent<UICdnImage>()->_hideBeforeLoad = false;
    GameObject& num = At(Child(anchor, "RewardNum", {120, 50}), {0, 70});
    TextChild(num, "Text", {120, 50}, {.fontSize = 34});
    GameObject& reward = At(Child(root, "Reward", {100, 100}), {240, 0});
    // This item carries an Animator; the limited-time reward's item below is built without one.
    PreviewChild(reward, "Item", {100, 100}).AddComponent<engine::anim::Animator>();
    GameObject& limited = At(Child(root, "LimitReward", {100, 140}), {240, 130});
    PreviewChild(limited, "Reward", {100, 100});
    // The reward box ends at y -50 and this strip, 40 high at -70, covers -90 to -50, so the
    // countdown sits directly under it.
    GameObject& countdown = At(Child(limited, "Countdown", {140, 40}), {0, -70});
    TextChild(countdown, "Text", {140, 40}, {.fontSize = 22});
    limited.AddComponent<UIWheelEventLimitRewrard>();
    GameObject& progress = ImageChild(root, "ProgressBar", {360, 40});
    TextChild(progress, "ProgressText", {360, 40}, {.fontSize = 26});
    auto* bar = root.AddComponent<WheelEventBar>();
    // Every call makes a separate icon, so several can be in flight at once. The builder is
    // assigned after AddComponent returns, so nothing the bar runs while being added may count on
    // it.
    bar->_flyIconItemPrefab = [] { return MakeWheelEventFlyIcon(); };
}

// Only a sized place and its component: the bar is not a child here but is loaded by the anchor
// through BarPath, which must therefore be registered as well.
void BuildAnchor(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 140});
    root.AddComponent<WheelEventBarAnchor>();
}

// One rule item under `parent`.
GameObject* BuildRuleItem(engine::Transform& parent) {
    GameObject* item = GameObject::Create("WheelEventIntroduceItem_Score");
    item->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({860, 160});
    item->transform().SetParent(&parent, false);
    ImageChild(*item, "TypeIcon", {100, 100});
    // Child names repeat in each row, so "Description" or "ScoreInfo" has to be looked up from its
    // own row and not from the item.
    auto row = [](GameObject& holder, const char* name) -> GameObject& {
        GameObject& line = Child(holder, name, {700, 50});
        TextChild(line, "Description", {500, 50}, {.fontSize = 24});
        GameObject& info = Child(line, "ScoreInfo", {180, 50});
        TextChild(info, "Num", {80, 50}, {.fontSize = 24});
        ImageChild(info, "Icon", {50, 50}).AddComponent<UICdnImage>();
        Child(info, "LoadingAnchor", {50, 50});
        return line;
    };
    // Each item gets both forms, the single line and the block of three, whichever its rule needs.
    // The block's height of 150 is three rows of 50.
    row(*item, "SingleOperation");
    GameObject& multiple = Child(*item, "MultipleOperation", {700, 150});
    for (const char* name : {"Row1", "Row2", "Row3"}) row(multiple, name);
    item->AddComponent<WheelEventIntroduceItem_Score>();
    return item;
}

void BuildDetails(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1500});
    // The button spans x from 395 to 485, clear of the 700-wide title, which ends at 350.
    At(LabelledButton(container, "Close", "X", {90, 90}), {440, 700});
    GameObject& title = At(TextChild(container, "Title", {700, 90}, {.fontSize = 44}), {0, 680}).gameObject();
    // The event's name, which the skin styles.
    title.AddComponent<Language>()->key = "ActivityName.Name.wheelEvent";
    // Straight until the skin bends it.
    title.AddComponent<TextBend>();
    GameObject& icons = Child(container, "Icons", {400, 120});
    // "Title" and "Progress" are also names of direct children of the container, so these icons
    // must be looked up by a path through "Icons".
    for (const char* name : {"Title", "Progress", "Tip"}) ImageChild(icons, name, {100, 100}).AddComponent<UICdnImage>();
    PreviewChild(container, "RewardCur", {120, 120});
    PreviewChild(container, "RewardLimited", {120, 120});
    PreviewChild(container, "MaxReward", {160, 160});
    GameObject& tips = Child(container, "RewardTips", {800, 60});
    for (const char* name : {"Tip1", "Tip2", "Tip3"}) TextChild(tips, name, {260, 60}, {.fontSize = 26});
    GameObject& progress = ImageChild(container, "Progress", {600, 40});
    TextChild(progress, "Text", {600, 40}, {.fontSize = 26});
    TextChild(container, "CountDown", {400, 50}, {.fontSize = 26});
    TextChild(container, "LimitedCountDown", {300, 40}, {.fontSize = 22});
    GameObject& move = Child(container, "Move", {1000, 800});
    Child(move, "Details", {900, 700});
    // The label is given no text here; the Language key on the same object names it.
    TextChild(At(ButtonChild(move, "Button", {360, 110}), {0, -380}), "Text", {340, 90}, {.fontSize = 32})
        .gameObject()
        .AddComponent<Language>()
        ->key = "WheelEvent.Details.Go";
    ScalePopup(root);
    auto* window = root.AddComponent<UIWheelEventDetails>();
    window->_detailItemPref = &BuildRuleItem;
}

// The asset's timeline: what its animation's events would say, in order.
engine::Routine PresentationTimeline(engine::Ref<AnimEventTransmit> relay) {
    // The relay is held by value, since a reference parameter could dangle once the routine is
    // suspended, and it is tested again after each wait because the window may be gone by then.
    if (!relay) co_return;
    relay->AnimInvoke(UIWheelEventRewardPresentation::AnimEventParam_Start);
    co_await engine::Seconds{0.3};
    if (!relay) co_return;
    relay->AnimInvoke(UIWheelEventRewardPresentation::AnimEventParam_Move);
    // The wait uses the window's own MoveDuration, so "stop" keeps following the end of the move
    // if that constant changes.
    co_await engine::Seconds{UIWheelEventRewardPresentation::MoveDuration};
    if (relay) relay->AnimInvoke(UIWheelEventRewardPresentation::AnimEventParam_Stop);
}

// Starts the timeline each time the object is enabled. The relay is looked up on the same object,
// so both components must sit together; without a relay nothing plays.
class PresentationTimelinePlayer : public engine::Component {
public:
    void OnEnable() override {
        if (auto* relay = gameObject().GetComponent<AnimEventTransmit>()) StartRoutine(PresentationTimeline(relay));
    }
};

void BuildPresentation(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Concent", {1000, 1000});
    // The reward's settling once it has moved, and its leaving at the take.
    PrefabBuilder::Animate(content, PrefabBuilder::TriggerMotions("WheelEventRewardPresentation", 0.5f,
                                                                  {{UIWheelEventRewardPresentation::TriggerNormal},
                                                                   {UIWheelEventRewardPresentation::TriggerFinish}}));
    content.AddComponent<AnimEventTransmit>();
    TextChild(content, "Title", {800, 80}, {.fontSize = 40});
    PreviewChild(content, "Reward", {160, 160});
    PreviewChild(content, "LimitedReward", {160, 160});
    // Despite its name this is only a holder; the object that takes the press is "Take" inside it.
    GameObject& button = At(Child(content, "Button", {360, 110}), {0, -300});
    GameObject& take = ButtonChild(button, "Take", {360, 110});
    TextChild(take, "Text", {340, 90}, {.fontSize = 32}).gameObject().AddComponent<Language>()->key = "Common.claimReward";
    root.AddComponent<UIWheelEventRewardPresentation>();
    // Added last: the timeline says "start" before its first wait, so the window component that
    // answers it must already be on the root.
    content.AddComponent<PresentationTimelinePlayer>();
}

// A sprite cache by name, data {"icons": {"<name>": "<sprite>"}}: the collection icons by
// activity id, and the event score icons by score type with the "default" one the bar
// shows when a score event's picture does not come.
void BuildCollectionIcons(GameObject& root, const nlohmann::json& data) {
    auto* cache = root.AddComponent<SpriteCache>();
    // Data without an "icons" object leaves the cache empty and raises no error. The tests must
    // stay in this order, because indexing a const JSON object by a key it lacks is undefined.
    if (!data.is_object() || !data.contains("icons") || !data["icons"].is_object()) return;
    // Entries come in key order, not in the order the data was written. A sprite value that is not
    // a string makes get throw.
    for (const auto& [id, sprite] : data["icons"].items())
        cache->resources.push_back(
            {id, LoadedBundleAsset<engine::assets::Sprite>(sprite.get<std::string>(), "WheelCollectionAnimIcons")});
}

}  // namespace

// Each call returns a new object without a parent, and nothing here keeps hold of it: placing and
// destroying it falls to the caller.
engine::GameObject* MakeWheelEventFlyIcon() {
    GameObject* go = GameObject::Create("WheelEventFlyIcon");
    BuildFlyIcon(*go, nlohmann::json::object());
    return go;
}

// Goes through the builder that is registered for BarPath, so a bar made directly has the same
// tree as a loaded one.
engine::GameObject* MakeWheelEventBar() {
    GameObject* go = GameObject::Create("WheelEventBar");
    BuildBar(*go, nlohmann::json::object());
    return go;
}

// Stops the build when the window class does not fit the id it is opened by.
static_assert(WindowFitsIdV<UIWheelEventRewardPresentation, WinID::UIWheelEventRewardPresentation>);

// Must run before any of these paths is loaded. The registered builders share one signature, which
// is why those that need no data still take the JSON parameter.
void RegisterWheelEventPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(WheelEventBarAnchor::BarPath, &BuildBar);
    PrefabRegistry::Register("WheelEvent/WheelEventFlyIcon", &BuildFlyIcon);
    PrefabRegistry::Register("WheelEvent/WheelEventBarAnchor", &BuildAnchor);
    PrefabRegistry::Register(UIWheelEventDetails::AssetPath, &BuildDetails);
    PrefabRegistry::Register(UIWheelEventRewardPresentation::AssetPath, &BuildPresentation);
    // The two icon caches below share a builder and differ only in the data given for their path.
    PrefabRegistry::Register(WheelCollectionAnimMgr::IconCachePath, &BuildCollectionIcons);
    PrefabRegistry::Register("Common/TextureAssets/EventsScoreIcon", &BuildCollectionIcons);
}

}  // namespace game::activity
