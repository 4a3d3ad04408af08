#include "screens/activity/ActivityPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "screens/activity/UIActionActivity.h"
#include "screens/activity/UIBulletins.h"
#include "screens/activity/UINoticeBoard.h"
#include "ui/ListViewPrefab.h"
#include "ui/Popup.h"
#include "ui/VirtualList.h"

namespace game::activity {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// A vertical scroll view whose list is a virtual list.
GameObject& VerticalList(GameObject& parent, const char* name, engine::Vector2 size) {
    return PrefabBuilder::ListView(parent, name, size).gameObject();
}

void BuildActivityCard(GameObject& root) {
    GameObject& item = Child(root, UIActionActivity::ItemTemplatePath, {960, 300});
    GameObject& container = ButtonChild(item, "Container", {960, 300});
    ImageChild(container, "Inset", {940, 280});
    GameObject& countDown = ImageChild(container, "CountDown", {360, 60});
    TextChild(countDown, "Text", {340, 50}, {.fontSize = 26});
    ImageChild(container, "RedPoint", {40, 40});
    ImageChild(container, "Flag", {120, 60});
    GameObject& lock = ImageChild(container, "Lock", {960, 300});
    // The padlock opening: the overlay lifts at "go", half-way.
    auto unlock = std::make_shared<engine::anim::SkeletonData>("ActivityItemUnlock");
    engine::anim::SkeletonData::TimedEvent lift;
    lift.time = 0.5f;
    lift.name = ActionActivityItem::UnlockLiftEvent;
    unlock->animations.push_back({ActionActivityItem::UnlockAnimation, 1.0f, {lift}});
    Child(lock, "Spine", {300, 300}).AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(unlock);
    TextChild(lock, "Tips", {800, 60}, {.fontSize = 30});
    ImageChild(lock, "Image", {80, 100});
    GameObject& rank = ImageChild(container, "ChampionRank", {100, 100});
    TextChild(rank, "Rank", {90, 60}, {.fontSize = 30});
    item.SetActive(false);
}

void BuildActionActivity(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1600});
    At(VerticalList(container, "Scroll", {980, 1400}), {0, -60});
    At(ButtonChild(container, "Close", {90, 90}), {440, 740});
    BuildActivityCard(root);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIActionActivity>();
}

void BuildBulletins(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {960, 1400});
    At(ImageChild(container, "Pages", {900, 900}), {0, 200});
    At(TextChild(container, "TimeLeft", {600, 60}, {.fontSize = 28}).gameObject(), {0, -300});
    At(TextChild(container, "Description", {880, 200}, {.fontSize = 30}).gameObject(), {0, -420});
    GameObject& jump = At(ButtonChild(container, "Jump", {360, 110}), {0, -600});
    TextChild(jump, "Text", {340, 80}, {.fontSize = 34});
    At(ButtonChild(container, "Left", {90, 120}), {-430, 200});
    At(ButtonChild(container, "Right", {90, 120}), {430, 200});
    At(ButtonChild(container, "Close", {90, 90}), {420, 650});
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIBulletins>();
}

void BuildNoticeBoard(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& container = Child(root, "Container", {1000, 1600});
    At(VerticalList(container, "Scroll", {980, 1400}), {0, -60});
    Child(container, "Loading", {200, 200});
    At(ButtonChild(container, "Close", {90, 90}), {440, 740});
    GameObject& row = Child(root, UINoticeBoard::ItemTemplatePath, {960, 240});
    TextChild(row, "Title", {900, 60}, {.fontSize = 34});
    ImageChild(row, "Inset", {900, 140});
    TextChild(row, "Desc", {900, 200}, {.fontSize = 26});
    row.SetActive(false);
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UINoticeBoard>();
}

}  // namespace

void RegisterActivityPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIActionActivity::AssetPath, &BuildActionActivity);
    PrefabRegistry::Register(UIBulletins::AssetPath, &BuildBulletins);
    PrefabRegistry::Register(UINoticeBoard::AssetPath, &BuildNoticeBoard);
}

}  // namespace game::activity
