#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/Popup.h"
#include "screens/unlock/UIFucUnlock.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

// "RoleAssets": the feature pictures the data names, {"pictures": {id: sprite, ...}},
// sprites of the window's bundle.
void RoleAssets(GameObject& root, const nlohmann::json& data, const char* owner) {
    auto* cache = Child(root, "RoleAssets", {0, 0}).AddComponent<ObjectCache>();
    if (!data.is_object() || !data.contains("pictures")) return;
    const nlohmann::json& pictures = data["pictures"];
    if (!pictures.is_object()) throw std::runtime_error(std::string(owner) + ": \"pictures\" is not an object");
    for (const auto& [id, sprite] : pictures.items()) {
        if (!sprite.is_string()) throw std::runtime_error(std::string(owner) + ": the picture of " + id + " is not a name");
        auto picture = LoadedBundleAsset<engine::assets::Sprite>(sprite.get<std::string>(), owner);
        cache->sprites.push_back({id, picture});
        cache->SetSprite(id, picture);
    }
}

void BuildFucUnlock(GameObject& root, const nlohmann::json& data) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 1100});
    // The close in the corner, the role above its texts.
    PrefabBuilder::At(LabelledButton(container, "CloseBtn", "X", {90, 90}), 400, 500);
    GameObject& role = PrefabBuilder::At(Child(container, "Role", {500, 500}), 0, 150);
    Child(role, "Attacher", {500, 500}).AddComponent<UnlockRoleAttacher>();
    GameObject& texts = PrefabBuilder::At(Child(container, "Texts", {800, 300}), 0, -300);
    texts.AddComponent<engine::ui::CanvasGroup>();
    TextChild(texts, "Name", {800, 80}, {.fontSize = 40});
    GameObject& star = Child(texts, "UnlockStar", {800, 80});
    TextChild(star, "Txt0", {700, 60}, {.fontSize = 28});
    TextChild(star, "Txt1", {700, 60}, {.fontSize = 28});
    Child(star, "Star", {50, 50}).AddComponent<engine::ui::Image>();
    star.AddComponent<UIUnlockStar>();
    RoleAssets(root, data, "FucUnlock");
    root.AddComponent<Popup>()->type = PopupType::Scale;
    auto* window = root.AddComponent<UIFucUnlock>();
    window->_animationList = {"show", "idle"};
}

void BuildFucUnlockAni(GameObject& root, const nlohmann::json& data) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {900, 1100});
    Child(container, "Picture", {256, 256}).AddComponent<engine::ui::Image>();
    TextChild(container, "Name", {800, 80}, {.fontSize = 40});
    GameObject& group = Child(container, "StartNewFuc", {600, 160});
    group.AddComponent<engine::ui::CanvasGroup>();
    LabelledButton(group, "UnlockBtn", "Unlock", {360, 120}, 36);
    RoleAssets(root, data, "FucUnlockAni");
    // A popup, though it plays no popup animation or sound of its own: the queue waits while
    // it shows, so no offer opens over the unlock button, and a press beside the window
    // does not reach the screen under it. The main screen stays, for the picture flies to
    // its entrance there.
    auto* popup = root.AddComponent<Popup>();
    popup->type = PopupType::None;
    popup->hideMainUI = false;
    root.AddComponent<UIFucUnlockAni>();
}

}  // namespace

void RegisterUnlockPrefabs() {
    static_assert(WindowFitsIdV<UIFucUnlock, WinID::UIFucUnlock>);
    static_assert(WindowFitsIdV<UIFucUnlockAni, WinID::UIFucUnlockAni>);
    engine::assets::PrefabRegistry::Register(UIFucUnlock::AssetPath, &BuildFucUnlock);
    engine::assets::PrefabRegistry::Register(UIFucUnlockAni::AssetPath, &BuildFucUnlockAni);
}

}  // namespace game
