/*
 * Builds the wheel page's button, energy display and bet control as object trees in code and
 * registers each builder under its asset path. A builder sizes the root, adds the named children
 * with their pictures, labels and animators, and puts the controlling component on the root last.
 * The helpers at the top turn keys of the JSON data into assets, and a key that is absent stops
 * the build with an exception.
 */
#include "screens/slot/WheelPagePrefabs.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

#include "assets/ButtonShaker.h"
#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/slot/WheelBetController.h"
#include "features/slot/WheelButtonEnergy.h"
#include "screens/slot/WheelWaterWave.h"
#include "features/slot/WheelButtonNew.h"
#include "ui/LongPressButton.h"

namespace game::slot {

namespace {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::Rect;

template <class T>
std::shared_ptr<T> WheelAsset(const std::string& name) {
    return LoadedBundleAsset<T>(name, "WheelPage");
}

// Checks first because reading an absent key from a const json object is undefined. Without
// "skeleton" in the data, the error reads: WheelPage: no "skeleton". The returned reference points
// into `data` and is valid only as long as that is.
const nlohmann::json& WheelField(const nlohmann::json& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) throw std::runtime_error(std::string("WheelPage: no \"") + key + "\"");
    return data[key];
}

void Animate(GameObject& go, const nlohmann::json& data, const char* key) {
    go.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(
        WheelAsset<engine::anim::AnimatorController>(WheelField(data, key).get<std::string>()));
}

// Decoration: seen, never the target of a tap, so a press lands on the control.
engine::ui::Image& Picture(GameObject& go) {
    auto* image = go.AddComponent<engine::ui::Image>();
    image->set_raycastTarget(false);
    return *image;
}

// Takes no taps, like Picture, because these labels lie over the controls they describe. `at` is
// the anchored position, zero by default.
engine::ui::Text& Label(GameObject& parent, const char* name, engine::Vector2 size, int fontSize, engine::Vector2 at = {}) {
    engine::ui::Text& text = PrefabBuilder::TextChild(parent, name, size,
                                                      {.fontSize = fontSize, .alignment = engine::ui::TextAnchor::MiddleCenter});
    text.set_raycastTarget(false);
    Rect(text.gameObject()).set_anchoredPosition(at);
    return text;
}

// The paw icon's shake as energy lands on it: one short looping wobble, played while the
// shaker holds its animator on.
std::shared_ptr<engine::anim::AnimatorController> PawShakeController() {
    auto c = std::make_shared<engine::anim::AnimatorController>("WheelButtonPawShake");
    // The names have to agree: the clip, the state that plays it and the default state. Validate
    // comes after all three are set.
    c->clips.push_back({"Shake", 0.4f, true, {}});
    c->states.push_back({"Shake", "Shake", 1});
    c->defaultState = "Shake";
    c->Validate();
    return c;
}

void BuildWheelButton(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({180, 180});
    root.AddComponent<engine::ui::Image>();  // what a press lands on
    auto* press = root.AddComponent<LongPressButton>();
    // The hold time is tuned in the data, not here.
    press->DurationThreshold = WheelField(data, "longPressSeconds").get<float>();
    Animate(root, data, "animator");

    GameObject& bg = Child(root, "BgBase", {180, 180});
    Picture(bg);
    GameObject& icon = Child(bg, "Icon", {60, 60});
    Picture(icon);
    icon.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(PawShakeController());
    icon.AddComponent<EntranceShakerWithCollectEffect>();
    Picture(Child(bg, "ProgressBlackBg", {180, 180}));
    GameObject& progress = Child(root, "Progress", {180, 180});
    engine::ui::Image& ring = Picture(progress);
    // Radial filling lets the fill amount draw the progress as an arc: 0.25 shows a quarter of the
    // picture.
    ring.set_type(engine::ui::Image::Type::Filled);
    ring.set_fillMethod(engine::ui::Image::FillMethod::Radial360);
    Animate(progress, data, "progressAnimator");
    Child(root, "LightEffectContainer", {220, 220});
    GameObject& spine = Child(root, "Spine", {180, 180});
    auto* skeleton = spine.AddComponent<engine::anim::SkeletonGraphic>();
    skeleton->set_skeletonDataAsset(WheelAsset<engine::anim::SkeletonData>(WheelField(data, "skeleton").get<std::string>()));
    // Taken from the component's own constant, so the first pose and the name WheelButtonNew uses
    // cannot drift apart.
    skeleton->startingAnimation = WheelButtonNew::SkeletonNormal;

    // Added once the children exist, so anything it looks up when it starts is already there. The
    // other two builders keep the same order.
    root.AddComponent<WheelButtonNew>();
}

// Reads no keys, so unlike its neighbours this builder cannot fail on incomplete data.
void BuildEnergy(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({220, 60});
    GameObject& bg = Child(root, "BgBase", {160, 44});
    Picture(bg);
    // The tank: the water's level follows the energy, filled from the bottom.
    GameObject& water = Child(bg, "Water", {160, 44});
    engine::ui::Image& waterImage = Picture(water);
    waterImage.set_type(engine::ui::Image::Type::Filled);
    waterImage.set_fillMethod(engine::ui::Image::FillMethod::Vertical);
    waterImage.set_fillOrigin(engine::ui::Image::Bottom);
    // The wave gets the very image whose fill is set up above. Both components sit on the same
    // object, so the image is there as long as the wave is.
    water.AddComponent<WheelWaterWave>()->_imgWater = &waterImage;
    Label(bg, "EnergyNum", {150, 40}, 30);
    GameObject& bubble = Child(bg, "Bubble", {200, 70});
    // With centred anchors the bubble spans 25 to 95 in height, just clear of the tank's top edge
    // at 22.
    Rect(bubble).set_anchoredPosition({0, 60});
    Picture(bubble);
    Label(bubble, "Text", {190, 60}, 22);

    GameObject& extra = Child(root, "ExtraEnergy", {220, 40});
    Rect(extra).set_anchoredPosition({0, -40});
    // ExtraSpins and EnergyRecover share the same centre inside ExtraEnergy, so they cover each
    // other when both are active.
    GameObject& spins = Child(extra, "ExtraSpins", {120, 36});
    Picture(spins);
    Label(spins, "Num", {120, 36}, 24);
    GameObject& recover = Child(extra, "EnergyRecover", {200, 36});
    // The two halves sit side by side in the 200 wide row: the countdown from -100 to 0, AddEnergy
    // from 10 to 100.
    Label(recover, "CountDown", {100, 36}, 24, {-50, 0});
    GameObject& add = Child(recover, "AddEnergy", {90, 36});
    Rect(add).set_anchoredPosition({55, 0});
    Picture(add);
    Label(add, "addEnergyText", {90, 36}, 24);

    GameObject& tips = Child(root, "AddEnergyTips", {160, 50});
    Rect(tips).set_anchoredPosition({0, 50});
    Label(tips, "Text", {160, 50}, 30);

    root.AddComponent<WheelButtonEnergy>();
}

void BuildBet(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({120, 160});

    GameObject& button = Child(root, "BetBtn", {100, 100});
    button.AddComponent<engine::ui::Image>();  // what a press lands on
    button.AddComponent<LongPressButton>();
    Animate(button, data, "buttonAnimator");
    Label(button, "BetNum", {100, 40}, 30, {0, -20});
    // Goes on after the press handler, the animator and the "BetNum" label, so it finds them all
    // in place.
    button.AddComponent<WheelBetButton>();

    GameObject& indicator = Child(root, "MultipleIndicator", {160, 60});
    Rect(indicator).set_anchoredPosition({0, 80});
    // Set on the group, this lets taps through for the whole indicator, including children added
    // later.
    indicator.AddComponent<engine::ui::CanvasGroup>()->set_blocksRaycasts(false);
    Animate(indicator, data, "indicatorAnimator");
    GameObject& multiple = Child(indicator, "Multiple", {160, 60});
    Picture(multiple);
    Label(multiple, "Text", {150, 50}, 24);
    GameObject& tip = Child(indicator, "BetNewLevelTip", {220, 70});
    Rect(tip).set_anchoredPosition({0, 60});
    Picture(tip);
    Label(tip, "tips", {210, 60}, 22);
    indicator.AddComponent<WheelBetMultipleIndicator>();

    // Comes after both the button and the indicator carry their own components, as it stands above
    // them on the root.
    root.AddComponent<WheelBetController>();
}

}  // namespace

// Each path comes from the component that its builder adds to the root, so a path changed there is
// followed here without an edit.
void RegisterWheelPagePrefabs() {
    engine::assets::PrefabRegistry::Register(WheelButtonNew::AssetPath, &BuildWheelButton);
    engine::assets::PrefabRegistry::Register(WheelButtonEnergy::AssetPath, &BuildEnergy);
    engine::assets::PrefabRegistry::Register(WheelBetController::AssetPath, &BuildBet);
}

}  // namespace game::slot
