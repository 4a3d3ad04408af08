/*
 * Builds the slot machine's prefabs in code: the machine with its reel, effects and cash-king
 * panel, two bet displays, a tuning panel and two wheel effects. RegisterSlotPrefabs ties the
 * builder functions to their asset paths. A builder grows the tree under the root it is given,
 * then hands pointers to the finished parts to the components that drive them, so parts are made
 * before they are wired. BuildSlot alone reads its JSON data, which names the "Slot" bundle's
 * assets and sets speeds and counts; bad data ends in an exception, with the root possibly half
 * built.
 */
#include "screens/slot/SlotPrefabs.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/FadeImage.h"
#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "assets/SpriteCache.h"
#include "core/CheckedInteger.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotColumnView.h"
#include "features/slot/SlotEffect.h"
#include "features/slot/SlotIconItem.h"
#include "screens/slot/UIBet.h"
#include "screens/slot/UITestSlot.h"
#include "screens/slot/UIBetGainAnim.h"
#include "screens/slot/WheelPagePrefabs.h"
#include "ui/CameraStatusComponents.h"
#include "ui/PlayerInfoUI.h"

namespace game::slot {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

void BuildBet(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 120});
    engine::ui::Text& text =
        TextChild(root, "Text", {400, 120}, {.fontSize = 56, .alignment = engine::ui::TextAnchor::MiddleCenter});
    // The panel: a floating text, which no tap lands on.
    text.set_raycastTarget(false);
    text.gameObject().AddComponent<engine::ui::CanvasGroup>()->set_blocksRaycasts(false);
    root.AddComponent<UIBet>();
}

// The parts nest as Num, then Icon, then Text, so moving Num carries the picture and the multiple
// with it, and moving Icon carries the text. The window gets separate pointers to Num and Icon and
// can move them independently.
void BuildBetGainAnim(GameObject& root, const nlohmann::json& /*data*/) {
    WindowRoot(root);
    GameObject& num = Child(root, "Num", {200, 120});
    GameObject& icon = Child(num, "Icon", {120, 120});
    icon.AddComponent<engine::ui::Image>();
    engine::ui::Text& text =
        TextChild(icon, "Text", {120, 60}, {.fontSize = 40, .alignment = engine::ui::TextAnchor::MiddleCenter});
    auto* window = root.AddComponent<UIBetGainAnim>();
    window->_transNum = &num.transform();
    window->_transIcon = &Rect(icon);
    window->_txtMultiple = &text;
}

// Makes a 300 by 60 input row at height y within the parent and returns its component, which
// belongs to the new object. The Field overload further down, which takes JSON, is unrelated; the
// argument types choose between them.
engine::ui::InputField* Field(GameObject& parent, const char* name, float y) {
    GameObject& go = Child(parent, name, {300, 60});
    Rect(go).set_anchoredPosition({0, y});
    go.AddComponent<engine::ui::Image>();
    auto* field = go.AddComponent<engine::ui::InputField>();
    field->set_textComponent(&TextChild(go, "Text", {300, 60}, {.fontSize = 28}));
    return field;
}

void BuildTestSlot(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({640, 900});
    GameObject& content = Child(root, "Content", {640, 900});
    auto* panel = root.AddComponent<UITestSlot>();
    panel->_contentTrans = &Rect(content);
    // Rows step down by 90 from 360 to -180. With a row height of 60 that leaves a gap of 30
    // between neighbours, and a new row has to keep the step to avoid overlap.
    panel->_leastTimeField = Field(content, "LeastTime", 360);
    panel->_startTime1 = Field(content, "StartTime1", 270);
    panel->_startTime2 = Field(content, "StartTime2", 180);
    panel->_startTime3 = Field(content, "StartTime3", 90);
    panel->_scapeTimeField = Field(content, "ScapeTime1", 0);
    panel->_scapeTimeField2 = Field(content, "ScapeTime2", -90);
    panel->_speedField = Field(content, "Speed", -180);
    GameObject& start = PrefabBuilder::ButtonChild(content, "StartBtn", {200, 80});
    Rect(start).set_anchoredPosition({0, -300});
    panel->_startBtn = start.GetComponent<engine::ui::Button>();
    // The switch button hangs from the root, not from Content, so hiding or moving Content leaves
    // it in place. At x -360 and 80 wide it spans -400 to -320, which puts it just outside the
    // left edge of the 640 wide panel when anchors are centred.
    GameObject& toggle = PrefabBuilder::ButtonChild(root, "SwitchBtn", {80, 80});
    Rect(toggle).set_anchoredPosition({-360, 0});
    panel->_switchButton = toggle.GetComponent<engine::ui::Button>();
}

template <class T>
std::shared_ptr<T> BundleAsset(const std::string& name) {
    return LoadedBundleAsset<T>(name, "Slot");
}

// The shield's turn: the clip ends by announcing it, so the shield flies.
std::shared_ptr<engine::anim::AnimatorController> ShieldGainAnimator(bool multiplied) {
    auto controller = std::make_shared<engine::anim::AnimatorController>(multiplied ? "BetShieldGain" : "ShieldGain");
    engine::anim::AnimatorController::Clip clip{"Gain", 1.5f, false, {}};
    if (multiplied) {
        clip.events.push_back({0.3f, "ShieldShowEffect", "", 0, 0});
        clip.events.push_back({1.2f, "ShieldInsetEffect", "", 0, 0});
    }
    // Pushed last so the events stay in time order: 0.3, 1.2 and 1.5 for the multiplied clip, 1.5
    // alone for the plain one. Its time equals the clip's length, so a change to one needs a
    // change to the other.
    clip.events.push_back({1.5f, "RotateFinished", "", 0, 0});
    controller->clips.push_back(std::move(clip));
    controller->states.push_back({"Gain", "Gain", 1});
    controller->defaultState = "Gain";
    // Validation comes after the clip, the state and the default state are in place, because the
    // state refers to the clip by name and defaultState refers to the state by name.
    controller->Validate();
    return controller;
}

// Makes one shield object with its own controller and returns it switched off. The multiplied form
// also gets two hidden children, which BetAnimationClip holds by pointer; the plain form has
// neither the component nor the children.
GameObject& ShieldAnimation(GameObject& parent, const char* name, bool multiplied) {
    GameObject& anim = Child(parent, name, {200, 200});
    anim.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    anim.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(ShieldGainAnimator(multiplied));
    anim.AddComponent<ShieldRotate>();
    if (multiplied) {
        auto* clip = anim.AddComponent<BetAnimationClip>();
        clip->shieldShow = &Child(anim, "ShieldShow", {200, 200});
        clip->shieldShow->SetActive(false);
        clip->shieldInset = &Child(anim, "ShieldInset", {200, 200});
        clip->shieldInset->SetActive(false);
    }
    anim.SetActive(false);
    return anim;
}

// The energy bottle: rises, then at "go_1" moves down to the spin button.
GameObject& EnergyBottleTemplate(GameObject& parent) {
    GameObject& bottle = Child(parent, "EnergyBottle", {300, 300});
    auto data = std::make_shared<engine::anim::SkeletonData>("EnergyBottle_SkeletonData");
    // The animation and event names come from SlotEffect's constants, so both sides agree on them.
    // The move event falls at 0.6 of a length of 2.5, leaving 1.9 of the clip after it.
    data->animations.push_back({SlotEffect::EnergyBottleAnimation, 2.5f, {{0.6f, SlotEffect::EnergyBottleMoveEvent, 0, 0, ""}}});
    Child(bottle, "Bottle", {300, 300}).AddComponent<engine::anim::SkeletonAnimation>()->set_skeletonDataAsset(std::move(data));
    bottle.SetActive(false);
    return bottle;
}

// Returns a reference into data, not a copy, so it is good as long as data lives. It checks
// presence but not type: a wrong type surfaces later, as the exception json's get throws.
const nlohmann::json& Field(const nlohmann::json& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) throw std::runtime_error(std::string("Slot: no \"") + key + "\"");
    return data[key];
}

// A count of the bundle's, within what a prefab can be made of.
int WholeNumber(const nlohmann::json& value, const char* key, int least, int most) {
    // The empty result is tested before the number is read, so a value that doesn't convert takes
    // the same throw as one out of range. Both bounds are allowed: with 0 to 256, 256 passes and
    // 257 throws.
    const auto number = CheckedInteger<int>(value);
    if (!number || *number < least || *number > most)
        throw std::runtime_error(std::string("Slot: \"") + key + "\" is not a whole number from " + std::to_string(least) +
                                 " to " + std::to_string(most));
    return *number;
}

// Data: {"reelAnimator": <AnimatorController with one state per stop style>,
//        "resultTextAnimator": <AnimatorController with the result text's states>,
//        "stops": [{"name": "VeryFast", "length": 2}, ...], "fixedSpeed": 5400, "minFixedRollTime": 0.35,
//        "iconTypes": ["money", ...] (each with a sharp sprite of its name and one with "Blur" after it),
//        "eventIcons": ["DefaultWheelEvent", ...] (the score pictures of events without an icon),
//        "moneyEffects": 6}.
void BuildSlot(GameObject& root, const nlohmann::json& data) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({760, 460});

    auto* sprites = root.AddComponent<SpriteCache>();
    // A type yields two cache entries, the sharp sprite first and the blurred one second: "money",
    // then "moneyBlur". The cache key and the bundle asset's name are the same string, so a
    // renamed sprite must change in both the data and the bundle.
    for (const nlohmann::json& type : Field(data, "iconTypes")) {
        for (bool blur : {false, true}) {
            const std::string name = Slot::ItemIconSpriteName(type.get<std::string>(), blur);
            sprites->resources.push_back({name, BundleAsset<engine::assets::Sprite>(name)});
        }
    }
    // This key may be absent, so it is tested here instead of going through Field, which would
    // throw.
    if (data.contains("eventIcons"))
        for (const nlohmann::json& name : data["eventIcons"])
            sprites->resources.push_back({name.get<std::string>(), BundleAsset<engine::assets::Sprite>(name.get<std::string>())});

    GameObject& content = Child(root, "Content", {720, 424});

    // The reel asset: an inactive child the machine copies three times.
    GameObject& reel = Child(root, "SlotColumn", {212, 424});
    // Everything added below goes onto the inactive reel. Its Icon is switched off as well, since
    // the column holds it as a prefab and not as a visible symbol.
    reel.SetActive(false);
    GameObject& target = Child(reel, "Target", {0, 0});
    auto* animator = reel.AddComponent<engine::anim::Animator>();
    animator->set_runtimeAnimatorController(
        BundleAsset<engine::anim::AnimatorController>(Field(data, "reelAnimator").get<std::string>()));
    GameObject& icon = Child(reel, "Icon", {200, 200});
    icon.SetActive(false);
    auto* iconImage = icon.AddComponent<engine::ui::Image>();
    iconImage->set_raycastTarget(false);
    icon.AddComponent<SlotIconItem>()->_image = iconImage;
    auto* column = reel.AddComponent<SlotColumnView>();
    column->_animator = animator;
    column->_targetTrans = &target.transform();
    column->_iconPrefab = &icon;
    column->_fixedSpeed = Field(data, "fixedSpeed").get<float>();
    column->_minFixedRollTime = Field(data, "minFixedRollTime").get<float>();
    // Drops whatever entries the component starts with, so the list ends up holding just the
    // bundle's stops, in the data's order.
    column->_stateInfoList.clear();
    // at throws when a stop lacks "name" or "length", and a negative length is refused by
    // WholeNumber.
    for (const nlohmann::json& stop : Field(data, "stops"))
        column->_stateInfoList.push_back({stop.at("name").get<std::string>(), WholeNumber(stop.at("length"), "length", 0, std::numeric_limits<int>::max())});

    GameObject& result = Child(root, "SlotResult", {600, 100});
    // 100 high and centred at 280, it spans 230 to 330 and so starts right at the top edge of the
    // 460 high root, given centred anchors.
    Rect(result).set_anchoredPosition({0, 280});
    engine::ui::Text& resultText =
        TextChild(result, "ResultText", {600, 100}, {.fontSize = 64, .alignment = engine::ui::TextAnchor::MiddleCenter});
    // Drawn once a spin has a result to tell.
    resultText.set_enabled(false);
    auto* resultAnimator = resultText.gameObject().AddComponent<engine::anim::Animator>();
    resultAnimator->set_runtimeAnimatorController(
        BundleAsset<engine::anim::AnimatorController>(Field(data, "resultTextAnimator").get<std::string>()));

    GameObject& effects = Child(root, "Effects", {760, 460});
    std::vector<GameObject*> coins;
    // The count is bounded before the loop makes an object per unit. Zero is accepted and leaves
    // the coin list empty.
    const int moneyEffects = WholeNumber(Field(data, "moneyEffects"), "moneyEffects", 0, 256);
    for (int i = 0; i < moneyEffects; ++i) {
        GameObject& coin = Child(effects, "GainMoney" + std::to_string(i + 1), {760, 460});
        coin.SetActive(false);
        coins.push_back(&coin);
    }
    GameObject& light = Child(effects, "MoneyLight", {760, 460});
    light.SetActive(false);
    GameObject& shield = Child(effects, "ShieldEffect", {760, 460});
    shield.SetActive(false);
    // Collects pointers to parts of the tree; the struct is local, but the objects it points at
    // belong to the hierarchy under the root. Fill it completely before SetShieldEffect receives
    // it below.
    SlotEffect::ShieldEffect shieldEffect;
    shieldEffect._effectGO = &shield;
    shieldEffect._animGO = &ShieldAnimation(shield, "Shield", false);
    shieldEffect._betAnimGO = &ShieldAnimation(shield, "BetShield", true);
    shieldEffect._multipleText =
        &TextChild(shield, "MultipleText", {200, 80}, {.fontSize = 48, .alignment = engine::ui::TextAnchor::MiddleCenter});
    Rect(shieldEffect._multipleText->gameObject()).set_anchoredPosition({0, -140});
    shieldEffect._flyShieldTrans = &Child(shield, "FlyShield", {0, 0}).transform();
    shieldEffect._betFlyShieldTrans = &Child(shield, "BetFlyShield", {0, 0}).transform();
    auto* effect = root.AddComponent<SlotEffect>();
    // coins is moved from here and must not be used afterwards.
    effect->SetMoneyEffects(std::move(coins), &light);
    effect->SetShieldEffect(shieldEffect);
    effect->SetEnergyEffect(&EnergyBottleTemplate(effects));

    // The cash-king panel above the reels; the parent stays, the panel slides.
    GameObject& cashKing = Child(root, "CashKing", {520, 130});
    // 130 high and centred at 400, the panel spans 335 to 465, which clears the result text's top
    // at 330 by 5.
    Rect(cashKing).set_anchoredPosition({0, 400});
    GameObject& cashKingInfo = Child(cashKing, "CashKingInfo", {520, 130});
    GameObject& head = Child(cashKingInfo, "CashKingImg", {110, 110});
    // Picture, frame and head effect share x -190, so they stay concentric: the 130 frame leaves a
    // border of 10 around the 110 picture. Move them together.
    Rect(head).set_anchoredPosition({-190, 0});
    head.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    engine::ui::Text& name = TextChild(cashKingInfo, "Name", {300, 50}, {.fontSize = 32});
    // 300 wide around 60, the name spans -90 to 210 and clears the frame, whose right edge is at
    // -125. Name and money are 50 high at 25 and -25, so they meet at 0 without overlapping.
    Rect(name.gameObject()).set_anchoredPosition({60, 25});
    auto* card = name.gameObject().AddComponent<PlayerInfoUI>();
    card->isShowSex = false;
    engine::ui::Text& money = TextChild(cashKingInfo, "Money", {300, 50}, {.fontSize = 36});
    Rect(money.gameObject()).set_anchoredPosition({60, -25});
    // Parented to CashKing and not to CashKingInfo, so it stays put when the info panel slides.
    // TitleEffect below is placed the same way, while the frame and the head effect travel with
    // the panel.
    GameObject& change = Child(cashKing, "ChangeEffect", {520, 130});
    change.SetActive(false);
    GameObject& frame = Child(cashKingInfo, "HeadFrame", {130, 130});
    Rect(frame).set_anchoredPosition({-190, 0});
    frame.AddComponent<engine::ui::Image>()->set_raycastTarget(false);
    GameObject& headEffect = Child(cashKingInfo, "HeadEffect", {130, 130});
    Rect(headEffect).set_anchoredPosition({-190, 0});
    headEffect.SetActive(false);
    GameObject& titleEffect = Child(cashKing, "TitleEffect", {520, 60});
    Rect(titleEffect).set_anchoredPosition({0, 90});
    titleEffect.SetActive(false);
    effect->SetCashKingHead({frame.AddComponent<FadeImage>(), &titleEffect, &headEffect});

    // Added last, when the parts it needs exist. Its fields are plain pointers into this same
    // tree, so removing or re-creating a part means setting its field again.
    auto* slot = root.AddComponent<Slot>();
    slot->_cashKingInfoUI = card;
    slot->_cashKingMoneyText = &money;
    slot->_cashKingChangeEffectGO = &change;
    slot->_cashKingInfoTrans = &cashKingInfo.transform();
    slot->_cashKingImg = head.GetComponent<engine::ui::Image>();
    slot->_spriteCache = sprites;
    slot->_contentTrans = &content.transform();
    slot->_columnPrefab = &reel;
    slot->_resultTextLabel = &resultText;
    slot->_resultTextAnimator = resultAnimator;
}

// The attack and raid effects shown on the wheel; the raid's plays an animation.
void BuildAttackEffect(GameObject& root, const nlohmann::json& /*data*/) {
    // The same 760 by 460 as the slot's root and its effect layers; the steal effect below uses it
    // too.
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({760, 460});
}

void BuildStealEffect(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({760, 460});
    root.AddComponent<engine::anim::Animation>()->clips.push_back({"Steal", 6.0f, 1.0f});
}

}  // namespace

// One call registers the slot's own six prefabs and then the wheel pages. A new builder in this
// file can't be reached by its asset path until it is listed here.
void RegisterSlotPrefabs() {
    engine::assets::PrefabRegistry::Register(Slot::AssetPath, &BuildSlot);
    engine::assets::PrefabRegistry::Register(SlotEffect::AttackAssetPath, &BuildAttackEffect);
    engine::assets::PrefabRegistry::Register(SlotEffect::StealAssetPath, &BuildStealEffect);
    engine::assets::PrefabRegistry::Register(UIBet::AssetPath, &BuildBet);
    engine::assets::PrefabRegistry::Register(UIBetGainAnim::AssetPath, &BuildBetGainAnim);
    engine::assets::PrefabRegistry::Register(UITestSlot::AssetPath, &BuildTestSlot);
    RegisterWheelPagePrefabs();
}

}  // namespace game::slot
