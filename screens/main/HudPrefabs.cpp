#include "screens/main/HudPrefabs.h"

#include "screens/main/StarBar.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "assets/SpriteCache.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/main/UIAssistant.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIMainVisible.h"
#include "screens/main/UIMenu.h"
#include "ui/DangerAreaMask.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/UIResourceBar.h"
#include "ui/WidgetAnimations.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// A HUD part that fades by page and camera: shown on the Wheel and Build pages, hidden
// while the camera is away from the player's own screens.
void Fading(GameObject& go, UIMainVisible::Type type) {
    go.AddComponent<engine::ui::CanvasGroup>();
    auto* visible = go.AddComponent<UIMainVisible>();
    visible->_type = type;
    visible->_showPages = {NavigationPageIndex::Wheel, NavigationPageIndex::Build};
    visible->_hideCamStatus = {CameraStatus::AttackPrepare, CameraStatus::AttackTarget, CameraStatus::StealPrepare,
                               CameraStatus::StealTarget, CameraStatus::SavingPot, CameraStatus::Seabed};
}

// A button drawn as its icon: the picture named `sprite` on the button's own image.
GameObject& Pictured(GameObject& button, const char* sprite, engine::Vector2 size) {
    button.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>(sprite, static_cast<int>(size.x), static_cast<int>(size.y)),
        {0, 0, size.x, size.y}));
    return button;
}

void BuildUIMain(GameObject& root, const nlohmann::json& /*data*/) {
    WindowRoot(root);
    root.AddComponent<engine::ui::Canvas>();

    // The panels hang from the top corners, so their hide positions (a width plus 15 beyond
    // their edge) lie off the screen.
    GameObject& right = Child(root, "Right", {320, 200});
    Rect(right).set_anchorMin({1, 1});
    Rect(right).set_anchorMax({1, 1});
    Rect(right).set_anchoredPosition({-170, -110});
    Child(right, "effectTar", {60, 60});
    // The coin count and the menu button side by side: each takes its own taps.
    GameObject& money = At(ButtonChild(right, "Money", {220, 70}), -50, 0);
    // The counts follow their properties as they change, a spin's or a build's coins and
    // stars included; the HUD itself redraws them only at game start and data refreshes.
    TextChild(money, "Num", {200, 60}, {.fontSize = 30}).gameObject().AddComponent<UIResourceBar>()->_propKey = "money";
    Fading(money, UIMainVisible::Type::Money);
    GameObject& menu = At(Pictured(ButtonChild(right, "Menu", {90, 90}), "UIMain_Menu", {90, 90}), 110, 0);
    ImageChild(menu, "Notice", {30, 30}).SetActive(false);
    Fading(menu, UIMainVisible::Type::Menu);
    // The red dot, its last child, makes it pulse every few seconds while it shows.
    menu.AddComponent<UIShaker>()->SetShakeType(UIShaker::ShakeType::gapScaleWithRedPoint);
    Child(right, "CoinFly", {60, 60});
    Child(right, "MoneyEffect", {120, 120}).SetActive(false);

    GameObject& left = Child(root, "Left", {320, 200});
    Rect(left).set_anchorMin({0, 1});
    Rect(left).set_anchorMax({0, 1});
    Rect(left).set_anchoredPosition({170, -110});
    Child(left, "Money", {200, 70});
    Child(left, "ShieldEffect", {100, 100}).SetActive(false);
    GameObject& crash = Child(left, "ShieldCrash", {100, 100});
    GameObject& burst = Child(crash, "Effect", {100, 100});
    Child(burst, "Particle", {100, 100}).AddComponent<engine::anim::ParticleSystem>();

    // "LeftBg" and "LeftEnergy" both follow the Left panel's point: the star button fills
    // the upper half there and the energy button the lower, so neither covers the other.
    GameObject& leftBg = Child(root, "LeftBg", {320, 200});
    Fading(leftBg, UIMainVisible::Type::Star);
    GameObject& star = At(ButtonChild(leftBg, "StarButton", {300, 90}), 0, 50);
    TextChild(star, "Num", {160, 60}, {.fontSize = 30}).gameObject().AddComponent<UIStar>();
    for (const char* name : {"Shield1", "Shield2", "Shield3"}) {
        GameObject& shield = ImageChild(star, name, {48, 48});
        shield.AddComponent<engine::anim::Animator>()->set_enabled(false);
    }
    // The island's build stars fly to this icon; the build manager waits for them to land.
    GameObject& starIcon = At(Child(leftBg, "Star", {60, 60}), -120, 50);
    starIcon.AddComponent<engine::anim::Animator>();
    starIcon.AddComponent<StarGain>();
    Child(root, "RightBg", {320, 200});
    GameObject& energy = Child(root, "LeftEnergy", {320, 90});
    At(Pictured(ButtonChild(energy, "EnergyButton", {240, 70}), "UIMain_Energy", {240, 70}), 0, -55);
    // Fades with the star button: an attack's or a raid's views lie where it is, and a tap
    // through them would switch the page under them.
    Fading(energy, UIMainVisible::Type::None);

    ImageChild(root, "ShieldFly", {64, 64}).SetActive(false);
    // The notch cover along the screen's top: no size and no picture until a notch is found.
    GameObject& notch = ImageChild(root, "DangerAreaMask", {0, 0});
    Rect(notch).set_anchorMin({0.5f, 1});
    Rect(notch).set_anchorMax({0.5f, 1});
    Rect(notch).set_pivot({0.5f, 1});
    notch.GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    notch.AddComponent<DangerAreaMask>();
    GameObject& coin = ImageChild(root, "CoinFlyTemplate", {48, 48});
    coin.SetActive(false);
    auto* cache = root.AddComponent<ObjectCache>();
    cache->resources.push_back({"CoinFly", std::any(&coin), nullptr});
    root.AddComponent<UIMain>();
}

void BuildMenuItem(GameObject& item) {
    GameObject& info = ButtonChild(item, "Info", {460, 110});
    ImageChild(info, "Icon", {80, 80});
    TextChild(info, "Name", {300, 60}, {.fontSize = 30});
    // In the corner: over the button's middle it would take the taps meant for the button.
    GameObject& notice = ImageChild(item, "Notice", {30, 30});
    PrefabBuilder::Rect(notice).set_anchoredPosition({215, 40});
    notice.SetActive(false);
    item.AddComponent<MenuFunctionItem>();
}

void BuildUIMenu(GameObject& root, const nlohmann::json& /*data*/) {
    WindowRoot(root);
    root.AddComponent<SpriteCache>();
    GameObject& container = ImageChild(root, "Container", {520, 1920});
    GameObject& head = Child(container, "Head", {520, 360});
    GameObject& user = ButtonChild(head, "UserInfo", {500, 200});
    // The card button and the red dot sit at the block's right edge: over its middle the
    // card button would take the head's own taps.
    At(ImageChild(user, "Notice", {30, 30}), 235, 85).SetActive(false);
    At(Child(user, "Name", {300, 60}), -80, 0).AddComponent<PlayerInfoUI>();
    At(ButtonChild(user, "ShowCardBtn", {80, 80}), 200, 0)
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("menuShowCard", 80, 80),
                                                    {0, 0, 80, 80}));
    GameObject& property = Child(head, "Property", {500, 140});
    for (const char* name : {"Star", "Money", "Energy", "Diamond"}) {
        GameObject& count = Child(property, name, {120, 60});
        // The counts lie over the head block and take no taps from it.
        TextChild(count, "Num", {120, 60}, {.fontSize = 26}).set_raycastTarget(false);
    }
    GameObject& entrances = Child(container, "EntranceRoot", {500, 1400});
    GameObject& content = Child(entrances, "Content", {500, 1400});
    content.AddComponent<engine::ui::VerticalLayoutGroup>()->set_spacing(10);
    entrances.AddComponent<engine::ui::ScrollRect>()->set_content(&Rect(content));
    GameObject& item = Child(root, "ItemPrefab", {480, 120});
    BuildMenuItem(item);
    ScalePopup(root);
    root.AddComponent<UIMenu>();
}

void BuildAssistantItem(GameObject& item) {
    ImageChild(item, "Img", {160, 120});
    TextChild(item, "Title", {340, 40}, {.fontSize = 28});
    TextChild(item, "Desc", {340, 80}, {.fontSize = 22});
    item.AddComponent<UIAssistantListItem>();
}

// The pictures of one help scene, by name from the bundle's data: one list entry each.
UIAssistant::SpriteList AssistantPictures(const nlohmann::json& data, const char* scene) {
    UIAssistant::SpriteList pictures;
    if (!data.is_object() || !data.contains(scene)) return pictures;
    const nlohmann::json& names = data[scene];
    if (!names.is_array()) throw std::runtime_error(std::string("UI_Assistant: \"") + scene + "\" is not a list");
    for (const nlohmann::json& name : names) {
        if (!name.is_string()) throw std::runtime_error(std::string("UI_Assistant: a picture of ") + scene + " is not a name");
        pictures.push_back(LoadedBundleAsset<engine::assets::Sprite>(name.get<std::string>(), "UI_Assistant"));
    }
    return pictures;
}

void BuildUIAssistant(GameObject& root, const nlohmann::json& data) {
    WindowRoot(root);
    GameObject& container = Child(root, "Container", {570, 815});
    ImageChild(container, "Bg", {570, 815});
    LabelledButton(container, "CloseBtn", "X", {80, 80});
    GameObject& list = Child(container, "List", {540, 700});
    Child(list, "Content", {540, 700}).AddComponent<engine::ui::VerticalLayoutGroup>()->set_spacing(8);
    BuildAssistantItem(Child(container, "ListItem", {540, 140}));
    ScalePopup(root);
    auto* assistant = root.AddComponent<UIAssistant>();
    assistant->Star = AssistantPictures(data, UIAssistant::SceneName(UIAssistant::Scene::Star));
    assistant->MapGold = AssistantPictures(data, UIAssistant::SceneName(UIAssistant::Scene::mapGold));
    assistant->Pet = AssistantPictures(data, UIAssistant::SceneName(UIAssistant::Scene::UIPet));
}

}  // namespace

void RegisterHudPrefabs() {
    engine::assets::PrefabRegistry::Register(UIMain::AssetPath, &BuildUIMain);
    engine::assets::PrefabRegistry::Register(UIMenu::AssetPath, &BuildUIMenu);
    static_assert(WindowFitsIdV<UIAssistant, WinID::UIAssistant>);
    engine::assets::PrefabRegistry::Register(UIAssistant::AssetPath, &BuildUIAssistant);
}

}  // namespace game
