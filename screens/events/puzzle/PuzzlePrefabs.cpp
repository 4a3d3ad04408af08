#include "screens/events/puzzle/PuzzlePrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/events/puzzle/UIPuzzleWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/Popup.h"

namespace game::puzzle {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// A piece item: "Img", "Num", "Code", "FriendSign", "NewSign".
void BuildItemParts(GameObject& item) {
    ImageChild(item, "Img", {100, 100});
    TextChild(item, "Num", {60, 36}, {.fontSize = 22});
    TextChild(item, "Code", {60, 36}, {.fontSize = 22});
    ImageChild(item, "FriendSign", {30, 30}).SetActive(false);
    ImageChild(item, "NewSign", {30, 30});
    item.AddComponent<engine::anim::Animator>();
}

void BuildItem(GameObject& root, const nlohmann::json&) {
    auto* rect = root.GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::ui::RectTransform>();
    rect->set_sizeDelta({120, 140});
    root.AddComponent<engine::ui::Button>();
    BuildItemParts(root);
    root.AddComponent<UIPuzzleItem>();
}

void BuildBoard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1080, 1920});
    GameObject& body = Child(container, "Body", {1000, 1700});
    GameObject& frame = At(Child(body, "Frame", {900, 900}), {0, 300});
    GameObject& cells = Child(frame, "Cells", {900, 900});
    for (int id = 1; id <= 9; ++id) {
        GameObject& cell = At(ButtonChild(cells, std::to_string(id), {300, 300}),
                              {static_cast<float>((id - 1) % 3 * 300 - 300), static_cast<float>(300 - (id - 1) / 3 * 300)});
        GameObject& img = ImageChild(cell, "Img", {300, 300});
        ImageChild(img, "flag", {60, 60}).SetActive(false);
        cell.AddComponent<PuzzleUnloadAnimation>()->index = id - 1;
    }
    GameObject& share = At(ButtonChild(frame, "Share", {100, 100}), {420, 420});
    ImageChild(share, "RedPoint", {30, 30}).SetActive(false);
    At(ButtonChild(body, "Trade", {120, 120}), {-400, -300});
    At(ButtonChild(body, "Rule", {90, 90}), {400, 780});
    At(ButtonChild(body, "Close", {90, 90}), {460, 800});
    At(ButtonChild(body, "Gift", {200, 200}), {350, -300});
    At(TextChild(body, "Tip", {600, 50}, {.fontSize = 24}), 0, 780);
    At(TextChild(body, "Limit", {300, 50}, {.fontSize = 24}), 0, -200);
    GameObject& list = At(Child(body, "List", {900, 160}), {60, -500});
    list.AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& special = At(ButtonChild(body, "Special", {120, 140}), {-450, -500});
    ImageChild(special, "Img", {100, 100});
    TextChild(special, "Num", {60, 36}, {.fontSize = 22});
    special.AddComponent<engine::anim::Animator>();
    special.AddComponent<UISpecialPuzzleItem>();
    TextChild(body, "SpecialDesc", {400, 100}, {.fontSize = 22});
    ButtonChild(root, "Mask", {1080, 1920});
    Child(root, "Loading", {200, 200});
    root.AddComponent<UIPuzzle>();
}

// "Icon" and "Num".
RewardPreviewItem& Preview(GameObject& parent, const std::string& name) {
    GameObject& item = Child(parent, name, {100, 100});
    ImageChild(item, "Icon", {80, 80});
    TextChild(item, "Num", {100, 36}, {.fontSize = 22});
    return RewardPreviewItem::Of(item);
}

void BuildRewardDetail(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {800, 700});
    At(ButtonChild(content, "Close", {90, 90}), {350, 300});
    At(ButtonChild(content, "Claim", {260, 100}), {-160, -250});
    At(ButtonChild(content, "DoubleClaim", {260, 100}), {160, -250});
    TextChild(content, "Price", {200, 50}, {.fontSize = 26});
    GameObject& rewards = At(Child(content, "Rewards", {600, 120}), {0, 50});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) Preview(rewards, "Item" + std::to_string(i));
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIPuzzleRewardDetail>();
}

void BuildRule(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 1200});
    At(ButtonChild(content, "Close", {90, 90}), {400, 550});
    Child(content, "Contents", {800, 1000}).AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& templates = Child(root, "Templates", {800, 200});
    GameObject& title = Child(templates, "Title", {800, 80});
    title.AddComponent<engine::ui::VerticalLayoutGroup>();
    TextChild(title, "Num", {60, 40}, {.fontSize = 24});
    TextChild(title, "Title", {700, 40}, {.fontSize = 24});
    TextChild(templates, "Line", {760, 40}, {.fontSize = 20});
    GameObject& row = Child(templates, "RewardRow", {760, 120});
    TextChild(row, "Title", {300, 40}, {.fontSize = 20});
    GameObject& items = Child(row, "Items", {600, 100});
    items.AddComponent<engine::ui::HorizontalLayoutGroup>();
    Preview(items, "Item");
    templates.SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIPuzzleRule>();
}

void BuildMessages(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 1200});
    At(ButtonChild(content, "Close", {90, 90}), {400, 550});
    Child(content, "List", {800, 1000});
    TextChild(content, "NoMsg", {600, 60}, {.fontSize = 26});
    GameObject& templates = Child(root, "Templates", {800, 120});
    GameObject& item = Child(templates, "Item", {800, 120});
    At(TextChild(item, "Nick", {160, 40}, {.fontSize = 22}).gameObject(), {-300, 0});
    TextChild(item, "Desc", {300, 40}, {.fontSize = 22});
    At(TextChild(item, "Remain", {200, 30}, {.fontSize = 18}).gameObject(), {0, -40});
    GameObject& gift = At(Child(item, "Gift", {120, 100}), {300, 0});
    ImageChild(gift, "Received", {40, 40});
    ImageChild(gift, "Given", {40, 40}).SetActive(false);
    At(ButtonChild(item, "LookTrade", {140, 70}), {300, 0}).SetActive(false);
    item.AddComponent<UIPuzzleMsgItem>();
    templates.SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIPuzzleMsg>();
}

}  // namespace

void RegisterPuzzlePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIPuzzle::AssetPath, &BuildBoard);
    PrefabRegistry::Register(UIPuzzle::ItemAssetPath, &BuildItem);
    PrefabRegistry::Register(UIPuzzleRewardDetail::AssetPath, &BuildRewardDetail);
    PrefabRegistry::Register(UIPuzzleRule::AssetPath, &BuildRule);
    PrefabRegistry::Register(UIPuzzleMsg::AssetPath, &BuildMessages);
}

}  // namespace game::puzzle
