/*
 * Constructs the four windows of the island championship in code and registers their builders by
 * asset path. Many parts are wired directly: the builders store pointers to objects they have just
 * made in the fields of the components that use them, so those objects have to live as long as the
 * components do. One ranking-row builder serves both the pinned row and the list's template, and
 * one helper gives two windows their text with an inline icon. Skinned images share the key
 * "starComp", and the window component is attached at the end, over a finished tree.
 */
#include "screens/activity/ChampionshipPrefabs.h"

#include <any>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/ObjectCache.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/activity/IslandChampionshipWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/PrefabParts.h"
#include "ui/RichText.h"
#include "ui/SkinUIMgr.h"
#include "ui/TapShowItem.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/VirtualList.h"

namespace game::activity {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// A reward preview item: "Icon" and "Num".
RewardPreviewItem* Preview(GameObject& parent, const std::string& name) {
    return &RewardPreviewItem::Of(IconNum(parent, name, {100, 100}, {.num = {100, 36}}));
}

// A rich text whose inline "SocialIcon" is the championship's icon: a copy of an
// inactive template under `templates`, which takes the "starComp" skin when it shows.
void ChampionIconText(GameObject& parent, const char* name, engine::Vector2 size, int fontSize,
                      GameObject& templates) {
    GameObject& go = Child(parent, name, size);
    go.AddComponent<RichText>()->set_fontSize(fontSize);
    GameObject& icon = ImageChild(templates, "SocialIcon", {60, 60});
    auto* image = icon.GetComponent<engine::ui::Image>();
    image->set_raycastTarget(false);
    // The default icon; the skin swaps the sprite of the same name.
    image->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("starComp", 60, 60),
                                                     {0, 0, 60, 60}));
    auto* skin = icon.AddComponent<SkinUI>();
    skin->skinKey = "starComp";
    skin->_skinnedImgs = {{image, false}};
    icon.AddComponent<IslandChampionIconSetter>()->_skinUI = skin;
    // The key is the name the text uses for its inline icon. The std::any holds a plain
    // GameObject*, so it has to be read back as exactly that type; a cast to, say, const
    // GameObject* fails.
    go.AddComponent<ObjectCache>()->resources.push_back({"SocialIcon", std::any(&icon), nullptr});
}

// `go`'s image wears the championship's skin when the skin is applied.
void StarSkinned(GameObject& go, std::vector<GameObject*> images) {
    // `go` carries the skin, while the images may sit on its children, as in a ranking row, or on
    // `go` itself, as with a rule's icon. The objects listed need an Image of their own, since the
    // lookup result is stored as it comes.
    auto* skin = go.AddComponent<SkinUI>();
    skin->skinKey = "starComp";
    for (GameObject* image : images) skin->_skinnedImgs.push_back({image->GetComponent<engine::ui::Image>(), false});
}

// The holder is switched off, not what is put in it: an icon built here stays hidden through its
// parent while its own switch remains on, so a copy placed under an active parent can show at
// once.
GameObject& Templates(GameObject& parent) {
    GameObject& templates = Child(parent, "IconTemplates", {0, 0});
    templates.SetActive(false);
    return templates;
}

void BuildEntry(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 1100});
    At(LabelledButton(content, "Close", "X", {90, 90}), {400, 500});
    At(LabelledButton(content, "Help", "?", {90, 90}), {-400, 500});
    ChampionIconText(content, "Desc", {800, 300}, 28, Templates(root));
    At(ImageChild(content, "Stage", {700, 200}), {0, -300});
    ScalePopup(root);
    root.AddComponent<IslandChampionEntryPanel>();
}

void BuildReward(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {900, 1000});
    At(LabelledButton(content, "Close", "X", {90, 90}), {400, 450});
    At(LabelledButton(content, "Confirm", "OK", {360, 110}, 36), {0, -400});
    TextChild(content, "Rank", {400, 80}, {.fontSize = 40});
    GameObject& area = At(Child(content, "RewardArea", {700, 160}), {0, -100});
    // The three items stand at -220, 0 and 220; being 100 wide, they leave gaps of 120 and stay
    // inside the 700-wide area.
    for (int i = 0; i < 3; ++i)
        At(Preview(area, "Item" + std::to_string(i))->gameObject(), {-220.0f + 220.0f * static_cast<float>(i), 0});
    // The glow is a decoration behind the buttons: it takes no presses.
    ImageChild(content, "Effect", {900, 900}).GetComponent<engine::ui::Image>()->set_raycastTarget(false);
    ScalePopup(root);
    root.AddComponent<IslandChampionRewardPanel>();
}

// One ranking row of 960 × 125.
IslandChampionshipRankItem* BuildRow(GameObject& row) {
    // Fills a row that the caller has already created at 960 × 125 and stores its parts in the
    // item's fields. The steps follow the references: a part is built before the line that points
    // at it.
    auto* item = row.AddComponent<IslandChampionshipRankItem>();
    item->_rankText = &TextChild(row, "Rank", {100, 60}, {.fontSize = 30});
    GameObject& rankImg = ImageChild(row, "RankImg", {80, 80});
    item->_rankImg = rankImg.GetComponent<engine::ui::Image>();
    item->_raiseStarNumText = &TextChild(At(Child(row, "ScoreBox", {160, 60}), {280, 0}), "Score", {160, 60},
                                         {.fontSize = 28});
    GameObject& nickBox = At(Child(row, "NickBox", {400, 100}), {-150, 0});
    GameObject& head = At(ImageChild(nickBox, "Head", {70, 70}), {-160, 0});
    // Built after the head at the same place and size, so the frame is drawn over the portrait.
    GameObject& frame = At(ImageChild(nickBox, "HeadFrame", {70, 70}), {-160, 0});
    engine::ui::Text& nick = At(TextChild(nickBox, "Nick", {300, 60}, {.fontSize = 28}), {40, 0});
    auto* nameplate = nick.gameObject().AddComponent<PlayerInfoUI>();
    nameplate->isShowSex = false;
    nameplate->headImage = &head;
    nameplate->headFrameImage = frame.GetComponent<engine::ui::Image>();
    item->_nickInfo = nameplate;
    GameObject& rewards = At(Child(row, "Rewards", {220, 100}), {400, 0});
    item->_rewardArea = &rewards;
    for (int i = 0; i < 2; ++i) item->_rewardItemList.emplace_back(Preview(rewards, "Item" + std::to_string(i)));
    GameObject& bg = ImageChild(row, "SelfBg", {960, 125});
    // The background covers the whole row and is created last, so it is moved to the start of the
    // sibling order; otherwise it would be drawn over the texts and icons.
    bg.transform().SetAsFirstSibling();
    item->_selfItemBgGo = &bg;
    StarSkinned(row, {&rankImg, &bg});
    return item;
}

void BuildRank(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& content = Child(root, "Content", {1000, 1600});
    Child(content, "Loading", {200, 200});
    // The help button: it opens the social tip.
    At(LabelledButton(content, "SocialTip", "?", {90, 90}), {-440, 740});
    At(LabelledButton(content, "Close", "X", {90, 90}), {440, 740});
    At(Child(content, "TimeBox", {600, 60}), {0, 640});
    TextChild(content, "Time", {600, 60}, {.fontSize = 28});
    At(ImageChild(content, "Title", {600, 120}), {0, 700});

    // The list: a 750-high view (six rows) over a column.
    At(PrefabBuilder::ListView(content, "RankList", {960, 750}).gameObject(), {0, 100});

    // The list's lower edge is at 100 - 375 = -275 and this row's upper edge at -360 + 62.5 =
    // -297.5, which leaves 22.5 between the list and the pinned row.
    GameObject& self = At(Child(content, "SelfRank", {960, 125}), {0, -360});
    BuildRow(self);

    // Stands at the centre, within the list's area from -275 to 475, and is built after the list
    // so that it is drawn on top.
    GameObject& tap = At(ImageChild(content, "TapShow", {310, 120}), {0, 0});
    TextChild(tap, "Text", {290, 100}, {.fontSize = 22});
    tap.AddComponent<TapShowItem>();

    // The stage bar: a sliced fill, its box items and the big reward.
    GameObject& bar = At(Child(content, "StageProgress", {900, 160}), {0, -560});
    auto* slider = bar.AddComponent<RewardTargetProgressSlider>();
    auto* fill = ImageChild(bar, "Fill", {700, 30}).AddComponent<UIFillSlicedImage>();
    fill->set_sliceFillAmount(0);
    // The boxes stand at their distance along the bar from its start: the parent's pivot
    // is the bar's left end, over the fill's.
    GameObject& items = Child(bar, "Items", {700, 120});
    Rect(items).set_pivot({0, 0.5f});
    // Half the fill's width of 700 is 350, so this puts the pivot on the fill's left end; a box at
    // a local x of 350 then stands half-way along.
    Rect(items).set_anchoredPosition({-350, 0});
    GameObject& origin = Child(items, "Item", {100, 100});
    GameObject& box = ImageChild(origin, "Box", {90, 90});
    auto* boxComponent = box.AddComponent<IslandChampionStageRewardBox>();
    boxComponent->_numText = &TextChild(box, "Need", {100, 30}, {.fontSize = 20});
    GameObject& got = ImageChild(box, "HasGet", {60, 60});
    // This mark and the "CanGet" effect both start off, so a fresh box reads as neither claimed
    // nor ready to claim.
    got.SetActive(false);
    boxComponent->_hasGetGo = &got;
    GameObject& effect = ImageChild(box, "CanGet", {100, 100});
    effect.SetActive(false);
    boxComponent->_canGetEffectGo = &effect;
    boxComponent->_boxImage = box.GetComponent<engine::ui::Image>();
    slider->_progressSlicedImage = fill;
    slider->_itemParentTrans = &Rect(items);
    slider->_originItemGO = &origin;
    auto* progress = bar.AddComponent<IslandChampionStageProgress>();
    progress->_targetSlider = slider;
    progress->_curProgressText = &TextChild(At(Child(bar, "ProgressBox", {200, 40}), {0, -70}), "Progress",
                                            {200, 40}, {.fontSize = 22});
    // The box spans 360 to 480 and so begins 10 past the fill's right end at 350.
    progress->_bigRewardBtn = ButtonChild(At(Child(bar, "BigBox", {120, 120}), {420, 0}), "BigReward", {120, 120})
                                  .GetComponent<engine::ui::Button>();

    // Row comes from the same builder as the pinned row, so a change there alters both. The holder
    // is switched off once filled, which hides the templates while their own switches stay on.
    GameObject& templates = Child(content, "Templates", {960, 125});
    BuildRow(Child(templates, "Row", {960, 125}));
    Child(templates, "Tail", {960, 125});
    templates.SetActive(false);

    ScalePopup(root);
    root.AddComponent<IslandChampionshipRankPanel>();
}

void BuildSocialTip(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& inner = Child(root, "Inner", {900, 1200});
    // The popup treatment goes on Inner here, not on the root as in the other three windows, so
    // the root itself is left out of it.
    ScalePopup(inner);
    At(LabelledButton(inner, "Close", "X", {90, 90}), {400, 550});
    At(Child(inner, "SocialBox", {800, 120}), {0, 450});
    ChampionIconText(inner, "Social", {800, 120}, 26, Templates(root));
    GameObject& groups = Child(inner, "Groups", {860, 900});
    // Groups stack in one column and a group's rules in another; one of each is built here, and
    // the group's item points at its single rule.
    groups.AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& group = Child(groups, "Group", {860, 200});
    auto* row = group.AddComponent<IslandChampionSocialWheelCfgItem>();
    row->_eventImg = ImageChild(group, "Icon", {100, 100}).GetComponent<engine::ui::Image>();
    GameObject& rules = At(Child(group, "Rules", {700, 200}), {100, 0});
    rules.AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& rule = Child(rules, "Rule", {700, 50});
    TextChild(rule, "name", {500, 50}, {.fontSize = 24});
    TextChild(rule, "num", {100, 50}, {.fontSize = 24});
    GameObject& ruleIcon = ImageChild(rule, "starcompIcon", {40, 40});
    // The default icon; the skin swaps the sprite of the same name.
    ruleIcon.GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>("starComp", 40, 40), {0, 0, 40, 40}));
    StarSkinned(ruleIcon, {&ruleIcon});
    row->_singleCfgItem = &rule;
    root.AddComponent<IslandChampionshipSocialTip>();
}

}  // namespace

// The builders sit in the unnamed namespace, so other files reach them through the registry. Run
// this before one of the four windows is loaded by its path.
void RegisterChampionshipPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(IslandChampionEntryPanel::AssetPath, &BuildEntry);
    PrefabRegistry::Register(IslandChampionRewardPanel::AssetPath, &BuildReward);
    PrefabRegistry::Register(IslandChampionshipRankPanel::AssetPath, &BuildRank);
    PrefabRegistry::Register(IslandChampionshipSocialTip::AssetPath, &BuildSocialTip);
}

}  // namespace game::activity
