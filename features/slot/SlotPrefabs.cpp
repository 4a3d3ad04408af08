#include "features/slot/BetPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/slot/UIBet.h"
#include "features/slot/UIBetGainAnim.h"

namespace game::slot {

namespace {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::Rect;
using PrefabBuilder::TextChild;

void BuildBet(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 120});
    TextChild(root, "Text", {400, 120}, {.fontSize = 56, .alignment = engine::ui::TextAnchor::MiddleCenter});
    root.AddComponent<UIBet>();
}

void BuildBetGainAnim(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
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

}  // namespace

void RegisterBetPrefabs() {
    engine::assets::PrefabRegistry::Register(UIBet::AssetPath, &BuildBet);
    engine::assets::PrefabRegistry::Register(UIBetGainAnim::AssetPath, &BuildBetGainAnim);
}

}  // namespace game::slot
