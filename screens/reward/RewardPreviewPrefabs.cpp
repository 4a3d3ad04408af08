/*
 * Builds the reward preview's detail bubble in code and registers the builder under the asset path
 * that RewardPreviewDetailTips names. The child names are a contract with the components that look
 * them up, so a rename has to be made on both sides.
 */
#include "screens/reward/RewardPreviewPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewDetailTips.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/TapShowItem.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

constexpr engine::Vector2 kItem{120, 120};
constexpr engine::Vector2 kIcon{100, 100};
constexpr engine::Vector2 kNum{120, 32};

// A preview item as the bubble's rows hold them: "Icon" with an image, "Num" with a text.
GameObject& PreviewItem(GameObject& parent, const char* name) {
    GameObject& item = Child(parent, name, kItem);
    Child(item, "Icon", kIcon).AddComponent<engine::ui::Image>();
    TextChild(item, "Num", kNum, {.fontSize = 24, .alignment = engine::ui::TextAnchor::LowerRight});
    // Added after "Icon" and "Num", so that the component's Init, which finds them by name, has
    // them in place whenever it runs.
    item.AddComponent<RewardPreviewItem>();
    return item;
}

void BuildDetailTips(GameObject& root, const nlohmann::json& /*data*/) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({480, 360});
    root.AddComponent<engine::ui::Canvas>();
    GameObject& container = Child(root, "Container", {480, 360});
    auto* column = container.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The column places its children but leaves them their own heights, so the sizes given below
    // hold.
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    container.AddComponent<engine::ui::Image>();
    // The order of the children is their order in the column: this arrow has to come first and
    // "BottomArrow" last to sit on the bubble's edges.
    Child(container, "TopArrow", {40, 24}).AddComponent<engine::ui::Image>();
    TextChild(container, "Title", {440, 44}, {.fontSize = 30, .alignment = engine::ui::TextAnchor::MiddleCenter});
    GameObject& special = PreviewItem(container, "SpecialReward");
    TextChild(special, "Tips", {300, 32}, {.fontSize = 24});
    TextChild(special, "Name", {300, 32}, {.fontSize = 26});
    GameObject& rewards = Child(container, "Rewards", {440, 130});
    auto* row = rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Items keep their 120 units of width instead of being stretched over the row.
    row->set_childControlWidth(false);
    row->set_childForceExpandWidth(false);
    PreviewItem(rewards, "Item");
    Child(container, "BottomArrow", {40, 24}).AddComponent<engine::ui::Image>();
    root.AddComponent<TapShowItem>();
    root.AddComponent<RewardPreviewDetailTips>();
}

}  // namespace

// Has to run before the bubble is first loaded by its path.
void RegisterRewardPreviewPrefabs() {
    engine::assets::PrefabRegistry::Register(RewardPreviewDetailTips::AssetPath, &BuildDetailTips);
}

}  // namespace game
