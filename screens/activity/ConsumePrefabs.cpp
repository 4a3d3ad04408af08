/*
 * Creates two windows of the consume activity, the main one with its request buttons, effects and
 * rewards and the cumulative one with a scrolling column of rows, and registers both by asset
 * path. Parts go in as named children; the resource bar and the cumulative row also get direct
 * pointers to theirs. Each window's component is attached after its tree is finished.
 */
#include "screens/activity/ConsumePrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/activity/UIActivityConsume.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/PrefabParts.h"

namespace game::activity {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// ChampionshipPrefabs.cpp has a helper with this name and signature but without the "Image" child;
// the unnamed namespaces keep the two apart, and they would clash if both files were compiled as
// one unit.
RewardPreviewItem* Preview(GameObject& parent, const std::string& name) {
    GameObject& item = IconNum(parent, name, {100, 100}, {.num = {100, 36}});
    ImageChild(item, "Image", {100, 100});
    return &RewardPreviewItem::Of(item);
}

void BuildMain(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1000, 1500});
    Child(content, "Loading", {200, 200});
    At(LabelledButton(content, "Close", "X", {90, 90}), {440, 700});
    At(LabelledButton(content, "Rule", "?", {90, 90}), {-440, 700});
    // The threshold rewards' button shows their gift box.
    GameObject& rewards = At(ButtonChild(content, "Rewards", {120, 120}), {400, 400});
    rewards.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>("ConsumeRewardsBox", 120, 120), {0, 0, 120, 120}));
    ImageChild(rewards, "Notice", {30, 30}).SetActive(false);
    for (const char* name : {"Request1", "Request10"}) {
        // Comparing as std::string checks the letters, where == on two const char* would compare
        // addresses. Request1 spans -360 to -40 and Request10 spans 40 to 360.
        GameObject& button = At(ButtonChild(content, name, {320, 120}), {std::string(name) == "Request10" ? 200.0f : -200.0f, -600});
        TextChild(button, "Price", {200, 50}, {.fontSize = 30});
        button.AddComponent<UIConsumeBtnAnim>();
    }
    for (const char* name : {"Balls", "SingleEffect", "TenEffect"})
        Child(content, name, {800, 800}).AddComponent<engine::anim::SkeletonGraphic>();
    GameObject& mover = At(Child(content, "Mover", {448, 112}), {0, 500});
    // Items stand at 0, 112, 224 and 336: 100 of width and a gap of 12. Four steps make the
    // mover's width of 448, so count, step and width change together.
    for (int i = 0; i < 4; ++i) At(Preview(mover, "Item" + std::to_string(i))->gameObject(), {112.0f * static_cast<float>(i), 0});
    mover.AddComponent<UIConsumeRewardMover>();
    GameObject& resource = At(Child(content, "Resource", {600, 80}), {0, 650});
    auto* bar = resource.AddComponent<UIActivityConsumeResource>();
    bar->_txtStar = &TextChild(resource, "Star", {200, 60}, {.fontSize = 26});
    for (int i = 0; i < 3; ++i) bar->_goShields.emplace_back(&ImageChild(resource, "Shield" + std::to_string(i), {50, 50}));
    ScalePopup(root);
    root.AddComponent<UIActivityConsume>();
}

void BuildRow(GameObject& row) {
    auto* item = row.AddComponent<UIConsumeCumulationItem>();
    item->_title = &TextChild(row, "Title", {600, 50}, {.fontSize = 26});
    GameObject& rewards = At(Child(row, "Rewards", {600, 100}), {-100, -20});
    for (int i = 0; i < 3; ++i) {
        item->_rewardItems.emplace_back(Preview(rewards, "Item" + std::to_string(i)));
        // One line fewer than items: the order is Item0, Line0, Item1, Line1, Item2, so no line
        // trails the last reward.
        if (i < 2) item->_goLines.emplace_back(&ImageChild(rewards, "Line" + std::to_string(i), {4, 80}));
    }
    item->_btn = &At(ButtonChild(row, "Claim", {200, 80}), {350, 0});
    // Centred on the same point as the claim button, so the two would cover each other if shown
    // together.
    item->_doneMark = &At(ImageChild(row, "Done", {80, 80}), {350, 0});
}

void BuildCumulation(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1000, 1200});
    At(LabelledButton(content, "Close", "X", {90, 90}), {440, 560});
    TextChild(content, "Times", {600, 60}, {.fontSize = 28});
    GameObject& scroll = At(Child(content, "Scroll", {900, 600}), {0, -100});
    GameObject& list = Child(scroll, "List", {900, 0});
    auto& listRect = Rect(list);
    // Anchored and pivoted at the top edge, so the list grows downwards as rows are added.
    listRect.set_anchorMin({0, 1});
    listRect.set_anchorMax({1, 1});
    listRect.set_pivot({0.5f, 1});
    auto* column = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The row template is given no layout element here, so the column leaves the height alone and
    // uses the rect's 150. Four rows fill the 600-high view exactly; a fifth makes 750 and gives
    // 150 to scroll.
    column->set_childControlHeight(false);
    column->set_childForceExpandHeight(false);
    list.AddComponent<engine::ui::ContentSizeFitter>()->set_verticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scrollRect = scroll.AddComponent<engine::ui::ScrollRect>();
    scrollRect->set_content(&listRect);
    // The scroll object is its own viewport, so the list hangs directly under it.
    scrollRect->set_viewport(&Rect(scroll));
    // Kept under Content, not in the list, so that the column does not count the template.
    GameObject& row = Child(content, "Template", {900, 150});
    BuildRow(row);
    row.SetActive(false);
    ScalePopup(root);
    root.AddComponent<UIActivityConsumeCumulation>();
}

}  // namespace

void RegisterConsumePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIActivityConsume::AssetPath, &BuildMain);
    PrefabRegistry::Register(UIActivityConsumeCumulation::AssetPath, &BuildCumulation);
}

}  // namespace game::activity
