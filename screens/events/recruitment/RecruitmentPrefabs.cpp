/*
 * Builds the object trees for the recruitment window, the card window and the earnings tip in
 * code, and registers one builder per asset path. Each builder lays out named children first and
 * adds the screen's own component last. Those child names are a contract: the slot and window
 * classes look their parts up by path, such as "Container/Slots" or "Filled/Head", so a rename
 * here needs the same change there. Parts that depend on data start hidden and are switched on by
 * those classes.
 */
#include "screens/events/recruitment/RecruitmentPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/LoadedBundleAsset.h"
#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/events/recruitment/RecruitmentTip.h"
#include "features/social/HeadImage.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/events/recruitment/UIRecruitment.h"
#include "ui/HeadClickUtils.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/UICdnImage.h"
#include "ui/WindowIds.h"

namespace game::recruitment {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

GameObject& Head(GameObject& parent, const char* name, engine::Vector2 size) {
    GameObject& head = Child(parent, name, size);
    head.AddComponent<engine::ui::RawImage>();
    head.AddComponent<HeadImage>();
    return head;
}

// "Icons": the role sprites the data names, {"icons": {name: sprite, ...}}, from the
// window's bundle.
void Icons(GameObject& root, const nlohmann::json& data, const char* owner) {
    // The cache object is made before the data is checked, so the window finds an "Icons" child
    // even when the JSON names no sprites.
    auto* cache = Child(root, "Icons", {0, 0}).AddComponent<ObjectCache>();
    if (!data.is_object() || !data.contains("icons") || !data["icons"].is_object()) return;
    for (const auto& [name, sprite] : data["icons"].items()) {
        if (!sprite.is_string()) continue;
        auto picture = LoadedBundleAsset<engine::assets::Sprite>(sprite.get<std::string>(), owner);
        // The JSON key is the lookup name: cards later ask the cache for their RecruitIconName(),
        // so the keys must match those names.
        cache->sprites.push_back({name, picture});
        cache->SetSprite(name, picture);
    }
}

// Makes both faces of a slot, "Empty" and "Filled", on top of each other at the same size.
// RecruitmentItem::SetCard later shows one and hides the other.
void Slot(GameObject& slots, int i) {
    GameObject& slot = Child(slots, std::to_string(i), {220, 400});
    GameObject& empty = ImageChild(slot, "Empty", {220, 400});
    TextChild(empty, "Name", {200, 40}, {.fontSize = 24});
    TextChild(empty, "Earnings", {200, 80}, {.fontSize = 20});
    ImageChild(empty, "Icon", {120, 120}).SetActive(false);
    GameObject& filled = ImageChild(slot, "Filled", {220, 400});
    TextChild(filled, "Name", {200, 40}, {.fontSize = 24});
    TextChild(filled, "Earnings", {200, 80}, {.fontSize = 20});
    ImageChild(filled, "Icon", {120, 120}).SetActive(false);
    Head(filled, "Head", {100, 100});
    // The check button's caption is the slot's status line.
    TextChild(ButtonChild(filled, "Check", {200, 60}), "Status", {200, 40}, {.fontSize = 20});
    // A new slot starts on its empty face, until a card with a uid of 1 or more is set.
    filled.SetActive(false);
    slot.AddComponent<RecruitmentItem>();
}

void BuildRecruitment(GameObject& root, const nlohmann::json& data) {
    PrefabBuilder::WindowRoot(root);
    Icons(root, data, "UIRecruitment");
    GameObject& container = Child(root, "Container", {1000, 1400});
    At(LabelledButton(container, "Close", "X", {90, 90}), {450, 650});
    At(LabelledButton(container, "Rule", "?", {90, 90}), {-450, 650});
    GameObject& time = At(Child(container, "Time", {400, 50}), {0, 600});
    TextChild(time, "Text", {400, 50}, {.fontSize = 24});
    GameObject& slots = Child(container, "Slots", {960, 420});
    slots.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The slots are named "0" to "3" and take 4 x 220 = 880 of the row's 960 width. Their child
    // order matters, since the window pairs slot i with card i.
    for (int i = 0; i < 4; ++i) Slot(slots, i);
    At(TextChild(container, "Desc", {900, 80}, {.fontSize = 24}), {0, -300});
    GameObject& invite = At(ButtonChild(container, "Invite", {400, 120}), {0, -500});
    ImageChild(invite, "Picture", {400, 120}).AddComponent<UICdnImage>();
    GameObject& bubble = At(ImageChild(invite, "Bubble", {140, 140}), {220, 80});
    GameObject& preview = Child(bubble, "Item", {100, 100});
    ImageChild(preview, "Icon", {90, 90});
    TextChild(preview, "Num", {100, 40}, {.fontSize = 22});
    preview.AddComponent<RewardPreviewItem>();
    // Stays hidden until UIRecruitment::DrawShareReward has a reward to put in it.
    preview.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIRecruitment>()->_destroyAtClose = true;
}

void BuildCard(GameObject& root, const nlohmann::json& data) {
    PrefabBuilder::WindowRoot(root);
    Icons(root, data, "UIRecruitmentCard");
    GameObject& container = Child(root, "Container", {800, 1000});
    At(LabelledButton(container, "Close", "X", {90, 90}), {350, 450});
    // The share button shows its picture.
    At(ButtonChild(container, "Share", {90, 90}), {-350, 450})
        .GetComponent<engine::ui::Image>()
        ->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("btnShare", 90, 90),
                                                    {0, 0, 90, 90}));
    // The friend's head in the corner with his lines beside it, the role's picture and lines
    // below: nothing lies over the head, whose press opens the friend's options.
    float y = 320;
    // Steps down by 50 from 320: Nick at 320, Gender at 270, Star at 220, which centres the three
    // lines on the head's height of 270.
    for (const char* name : {"Nick", "Gender", "Star"}) {
        At(TextChild(container, name, {400, 40}, {.fontSize = 24}), {100, y});
        y -= 50;
    }
    y = -80;
    // Steps down by 60 from -80: RoleName at -80, Earnings at -140, State at -200, above the two
    // buttons at -400.
    for (const char* name : {"RoleName", "Earnings", "State"}) {
        At(TextChild(container, name, {600, 40}, {.fontSize = 24}), {0, y});
        y -= 60;
    }
    At(Head(container, "Head", {160, 160}), {-250, 270});
    // The head's press lies over the head picture, which is what it shows.
    GameObject& headClick = At(ButtonChild(container, "HeadClick", {160, 160}), {-250, 270});
    // Zero alpha hides the button's image without deactivating the object, which must stay active
    // to take presses.
    headClick.GetComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    headClick.AddComponent<map::HeadClickUtils>();
    At(ImageChild(container, "Icon", {120, 120}), {0, 60}).SetActive(false);
    TextChild(At(ButtonChild(container, "Left", {300, 100}), {-180, -400}), "Text", {300, 100}, {.fontSize = 26});
    TextChild(At(ButtonChild(container, "Right", {300, 100}), {180, -400}), "Text", {300, 100}, {.fontSize = 26});
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIRecruitmentCard>();
}

// Unlike the two windows, the tip gets no window root or popup animation, and it starts inactive,
// so whoever uses it has to show it.
void BuildTip(GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 120});
    Head(root, "Head", {100, 100});
    TextChild(root, "Desc", {280, 40}, {.fontSize = 22});
    TextChild(root, "Earnings", {280, 40}, {.fontSize = 26});
    root.AddComponent<RecruitmentTip>();
    root.SetActive(false);
}

}  // namespace

// Stops the build if the card window's class and its window id no longer fit together.
static_assert(WindowFitsIdV<UIRecruitmentCard, WinID::UIRecruitmentCard>);

// Only hands over function pointers; nothing is built here. The paths come from the classes
// themselves, so builder and user share one constant.
void RegisterRecruitmentPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIRecruitment::AssetPath, &BuildRecruitment);
    PrefabRegistry::Register(UIRecruitmentCard::AssetPath, &BuildCard);
    PrefabRegistry::Register(RecruitmentMgr::TipAssetPath, &BuildTip);
}

}  // namespace game::recruitment
