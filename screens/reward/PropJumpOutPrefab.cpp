/*
 * Builds the jump-out window's node tree in code and registers the builder under the window's
 * asset path. Build creates two item templates and a money line, then attaches the window
 * component.
 */
#include "screens/reward/PropJumpOutPrefab.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/reward/UIPropJumpOutAnim.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

// `withNum` adds the amount text, the only difference between the two templates besides the name.
void PropLayout(GameObject& root, const char* name, bool withNum) {
    GameObject& layout = Child(root, name, {160, 160});
    GameObject& icon = Child(layout, "Icon", {120, 120});
    Child(icon, "Image", {120, 120}).AddComponent<engine::ui::Image>();
    if (withNum) TextChild(layout, "Num", {160, 40}, {.fontSize = 28});
    // Left inactive, as is the money node, so none of these shows until something activates it.
    layout.SetActive(false);
}

void Build(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    root.AddComponent<engine::ui::CanvasGroup>();
    PropLayout(root, "Prop", false);
    PropLayout(root, "PropWithNum", true);
    GameObject& money = Child(root, "MoneyOnly", {400, 120});
    Child(money, "Effect", {200, 200});
    TextChild(money, "Text", {400, 80}, {.fontSize = 44});
    money.SetActive(false);
    // Attached last, when the nodes above already exist.
    root.AddComponent<UIPropJumpOutAnim>();
}

}  // namespace

// Stops the build if the window type does not fit its id.
static_assert(WindowFitsIdV<UIPropJumpOutAnim, WinID::UIPropJumpOut>);

void RegisterPropJumpOutPrefab() { engine::assets::PrefabRegistry::Register(UIPropJumpOutAnim::AssetPath, &Build); }

}  // namespace game
