/*
 * Builds the five boss raid windows in code and registers each builder under its window's asset
 * path. A builder hangs the nodes under the root it receives, adds the window's component and
 * stores in that component the nodes it will work with. Windows with repeated rows also get a
 * hidden "Templates" node, whose children are handed over as row prefabs, either to a VirtualList
 * or to the window itself. Live data is not filled in here, so a field left unset or a renamed
 * node shows up only when the window runs.
 */
#include "screens/events/bossraid/BossRaidWindowPrefabs.h"

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "features/social/ShareToggle.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "screens/events/bossraid/DungeonOverlayPrefabs.h"
#include "screens/events/bossraid/UIDungeonFailed.h"
#include "screens/events/bossraid/UIDungeonFriendList.h"
#include "screens/events/bossraid/UIDungeonRewardGet.h"
#include "screens/events/bossraid/UIDungeonRewardList.h"
#include "screens/events/bossraid/UIDungeonRule.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/RuleItems.h"
#include "ui/UISmallWin.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowRegistry.h"
#include "ui/WindowShapes.h"

namespace game::dungeon {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::Hidden;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// A numbered section: the title row, then its line template (inactive).
GameObject& RuleSection(GameObject& parent) {
    // Child height control is off in the layout group, so the title row keeps its 60 units and a
    // line its 50 while the group only stacks them.
    GameObject& section = Hidden(Child(parent, "RuleTitle", {900, 80}));
    section.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    GameObject& titleRow = Child(section, "TitleRow", {900, 60});
    At(TextChild(titleRow, "Index", {80, 50}), -400, 0);
    At(TextChild(titleRow, "Title", {700, 50}), 50, 0);
    GameObject& line = Hidden(Child(section, "Line", {900, 50}));
    TextChild(line, "detail", {880, 50});
    // The line template lives inside the section, not under Templates, and is hidden on its own,
    // so showing the section does not show an empty line.
    section.AddComponent<UIRuleTitlesItem>()->_contentItem = &line;
    return section;
}

// A rank's row: its number and three reward items.
GameObject& RewardRow(GameObject& parent) {
    GameObject& row = Hidden(Child(parent, "RewardItem", {880, 120}));
    auto* item = row.AddComponent<UIRuleRewardItem>();
    item->_title = &At(TextChild(row, "Title", {100, 60}), -380, 0);
    for (int i = 0; i < 3; ++i) {
        // The slots land at x -200, -50 and 100: a step of 150 for icons 100 wide leaves 50
        // between them.
        GameObject& reward = At(ImageChild(row, "Reward" + std::to_string(i), {100, 100}), -200.0f + 150.0f * i, 0);
        TextChild(reward, "Num", {100, 40});
        item->_rewards.emplace_back(&reward);
    }
    return row;
}

// The unnamed JSON argument belongs to the signature shared by the registered builders; none of
// the five in this namespace block reads it.
void BuildRule(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& templates = Hidden(Child(root, "Templates", {10, 10}));
    auto* window = root.AddComponent<UIDungeonRule>();
    window->_closeBtn = &PrefabBuilder::ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {90, 90}), 460, 880));
    GameObject& content = Child(root, "Content", {900, 1600});
    content.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    window->_contentGo = &content;
    window->_titleGo = &RuleSection(templates);
    window->_rewardItemGo = &RewardRow(templates);
    PrefabBuilder::ScalePopup(root);
}

// A caption of the asset's own, in the player's language.
engine::ui::Text& Keyed(engine::ui::Text& label, const char* key) {
    label.gameObject().AddComponent<Language>()->key = key;
    return label;
}

void BuildFailed(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& frame = Child(root, "UISmallWin", {700, 620});
    frame.AddComponent<engine::ui::Image>();
    auto& title = TextChild(frame, "Title", {560, 40});
    At(LabelledButton(frame, "CloseBtn", "X", {90, 90}), 310, 270);
    GameObject& content = Child(frame, "Content", {620, 480});
    // The outer At places the caption inside the button, not the button itself, because the nested
    // calls pass on the text. That is why the next line finds LargeBtn by name to move it down;
    // the lookup succeeds as long as the two names agree, since the button was just created
    // directly under the frame.
    At(Keyed(TextChild(ButtonChild(frame, "LargeBtn", {300, 90}), "Text", {280, 60}), "Common.ok").gameObject(), 0, 0);
    PrefabBuilder::At(frame.transform().Find("LargeBtn")->gameObject(), 0, -250);
    // No field of UISmallWin is set, and no pointer to CloseBtn or LargeBtn is kept, so their
    // names are the only handle this builder leaves. Keep them when changing the layout.
    auto* base = frame.AddComponent<UISmallWin>();
    GameObject& bar = At(ImageChild(content, "BossHp", {560, 40}), 0, 0);
    auto* hp = bar.AddComponent<DungeonHpManager>();
    hp->hpObj = &ImageChild(bar, "Bar", {560, 40});
    hp->Hp = &TextChild(bar, "Hp", {560, 40}, {.fontSize = 24});
    auto* window = root.AddComponent<UIDungeonFailed>();
    window->_baseWin = base;
    window->_hpManager = hp;
    window->_title = &title;
    // Not counted as a showing popup: the window waits for the others before its bar.
    auto* popup = root.AddComponent<Popup>();
    // Set up by hand, where the other four windows call ScalePopup, because isPopup has to be
    // false here.
    popup->type = PopupType::Scale;
    popup->isPopup = false;
}

// A reward of window 17: its icon, count and the extra-rate effect (hidden).
GameObject& RewardGetItem(GameObject& parent) {
    GameObject& item = Hidden(Child(parent, "RewardItem", {200, 200}));
    auto* view = item.AddComponent<UIDungeonRewardGetItem>();
    view->_icon = ImageChild(item, "Icon", {150, 150}).GetComponent<engine::ui::Image>();
    view->_num = &At(TextChild(item, "Num", {200, 50}, {.fontSize = 30}), 0, -90);
    GameObject& effect = Child(item, "Effect", {200, 200});
    effect.AddComponent<engine::anim::SkeletonGraphic>();
    view->_skeletonNode = &effect;
    return item;
}

void BuildRewardGet(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& templates = Hidden(Child(root, "Templates", {10, 10}));
    auto* window = root.AddComponent<UIDungeonRewardGet>();
    GameObject& close = At(LabelledButton(root, "CloseBtn", "X", {300, 100}), 0, -700);
    Keyed(TextChild(close, "Text", {280, 80}), "Common.claimReward");
    window->closeBtn = &close;
    GameObject& rewards = At(Child(root, "Rewards", {900, 640}), 0, 400);
    // list is the panel around the scrolling list and vList the list itself, so switching the
    // panel off takes the list with it.
    window->list = &rewards;
    VirtualList& list = PrefabBuilder::ListView(rewards, "RewardList", {900, 640});
    list.SetItemPrefabs({engine::Ref<GameObject>(&RewardGetItem(templates))});
    window->vList = &list;
    GameObject& detail = At(Child(root, "Detail", {800, 700}), 0, -100);
    GameObject& rows = Child(detail, "List", {800, 680});
    rows.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    window->detail = &detail;
    window->detailList = &rows;
    // A sibling of Detail at the same spot, not a child, so the failure text can be seen while
    // Detail is hidden.
    window->detailRequestFailed = &At(TextChild(root, "DetailFailed", {800, 80}).gameObject(), 0, -100);
    GameObject& row = Hidden(Child(templates, "DamageItem", {800, 70}));
    auto* damage = row.AddComponent<UIDungeonDamageItem>();
    damage->nick = &At(TextChild(row, "Nick", {400, 60}), -200, 0);
    damage->damage = &At(TextChild(row, "Damage", {300, 60}), 250, 0);
    window->damageItem = &row;
    GameObject& share = At(Child(root, "ShareToggle", {400, 80}), 0, -580);
    GameObject& content = Child(share, "Toggle", {400, 80});
    auto* shareToggle = share.AddComponent<ShareToggle>();
    shareToggle->_selectToggle = content.AddComponent<engine::ui::Toggle>();
    shareToggle->_contentRect = &content;
    window->toggle = shareToggle;
    PrefabBuilder::ScalePopup(root);
}

// A row of window 20: its line, the claim button, or the claimed or expired mark.
GameObject& RewardListRow(GameObject& parent) {
    GameObject& row = Hidden(ImageChild(parent, "RewardItem", {900, 140}));
    auto* item = row.AddComponent<UIDungeonRewardItem>();
    item->text = &At(TextChild(row, "Text", {620, 120}, {.fontSize = 26}), -120, 0);
    // The claim button and the mark have the same size and place, as a row shows one or the other.
    // Both are left active here; the choice falls to UIDungeonRewardItem, which holds both nodes.
    GameObject& claim = At(ButtonChild(row, "Btn", {200, 90}), 330, 0);
    Keyed(TextChild(claim, "Text", {180, 70}), "Common.claimReward");
    item->btn = &claim;
    GameObject& mark = At(ImageChild(row, "Mark", {200, 90}), 330, 0);
    item->_imgGo = &mark;
    item->_claimStatusText = &TextChild(mark, "Status", {200, 70});
    return row;
}

void BuildRewardList(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& templates = Hidden(Child(root, "Templates", {10, 10}));
    auto* window = root.AddComponent<UIDungeonRewardList>();
    window->_closeBtn = &PrefabBuilder::ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {90, 90}), 460, 700));
    window->_loading = &Child(root, "Loading", {200, 200});
    GameObject& none = Child(root, "NoReward", {800, 200});
    TextChild(none, "Text", {780, 180});
    window->_noReward = &none;
    GameObject& panel = Child(root, "ListPanel", {960, 1200});
    VirtualList& list = PrefabBuilder::ListView(panel, "RewardList", {960, 1200});
    list.SetItemPrefabs({engine::Ref<GameObject>(&RewardListRow(templates))});
    window->_virtualList = &list;
    PrefabBuilder::ScalePopup(root);
}

// A friend's boss in window 18: the owner and union, the boss's hit points and time, the
// join button, or the outcome with its detail button.
GameObject& FriendRow(GameObject& parent) {
    GameObject& row = Hidden(ImageChild(parent, "FriendItem", {900, 180}));
    auto* item = row.AddComponent<UIDungeonFriendItem>();
    item->_nick = At(TextChild(row, "Nick", {300, 50}), -250, 50).gameObject().AddComponent<PlayerInfoUI>();
    // Flag and name hang from one node, so a single switch of unionAreaGo hides both for an owner
    // without a union.
    GameObject& unionArea = At(Child(row, "Union", {300, 50}), -250, -10);
    item->unionAreaGo = &unionArea;
    item->unionFlag = At(ImageChild(unionArea, "UnionFlag", {40, 40}), -130, 0).GetComponent<engine::ui::Image>();
    item->unionName = &At(TextChild(unionArea, "UnionName", {250, 40}), 25, 0);
    GameObject& bar = At(Child(row, "HpArea", {420, 40}), 40, -60);
    GameObject& hpGo = ImageChild(bar, "BossHp", {400, 30});
    auto* hp = hpGo.AddComponent<DungeonHpManager>();
    hp->hpObj = &ImageChild(hpGo, "Bar", {400, 30});
    hp->Hp = &TextChild(hpGo, "Hp", {400, 30}, {.fontSize = 22});
    item->hp = hp;
    item->timeText = &At(TextChild(row, "Time", {200, 40}, {.fontSize = 24}), 150, 50);
    // Lies only 10 units from the centre of the hit point area, so message and bar would cover
    // each other if both were shown.
    item->msg = &At(TextChild(row, "Msg", {420, 60}, {.fontSize = 24}), 40, -50);
    // The outcome, 60 tall at y 40, spans 10 to 70, and DetailBtn, 70 tall at -50, spans -85 to
    // -15, so these two fit together. JoinBtn overlaps DetailBtn and is the alternative to it.
    GameObject& outcome = At(Child(row, "Success", {200, 60}), 330, 40);
    item->successGo = &outcome;
    item->successText = &TextChild(outcome, "Text", {200, 60});
    GameObject& join = At(ButtonChild(row, "JoinBtn", {180, 80}), 340, -30);
    TextChild(join, "Text", {160, 60}).set_text("Help");
    item->btn = &join;
    item->detailBtn = &At(ButtonChild(row, "DetailBtn", {180, 70}), 340, -50);
    return row;
}

void BuildFriendList(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    GameObject& templates = Hidden(Child(root, "Templates", {10, 10}));
    auto* window = root.AddComponent<UIDungeonFriendList>();
    window->closeBtn = &PrefabBuilder::ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {90, 90}), 460, 800));
    window->tip = &At(TextChild(root, "Tip", {900, 80}, {.fontSize = 28}), 0, 700);
    window->inviteBtn = &PrefabBuilder::ButtonOf(At(LabelledButton(root, "InviteBtn", "Invite", {300, 100}), 0, -760));
    GameObject& container = At(Child(root, "ListContainer", {960, 1300}), 0, -20);
    window->listContainer = &container;
    VirtualList& list = PrefabBuilder::ListView(container, "FriendList", {960, 1300});
    GameObject& header = Hidden(ImageChild(templates, "UnionHeader", {900, 70}));
    TextChild(header, "Text", {880, 60});
    // The order is a contract with UIDungeonFriendListNormal::GetTemplateIndex, where FriendRow is
    // 0 and UnionHeaderRow is 1. Swapped, friends would get the header's template and the header a
    // friend's row.
    list.SetItemPrefabs({engine::Ref<GameObject>(&FriendRow(templates)), engine::Ref<GameObject>(&header)});
    window->list = &list;
    GameObject& none = Child(root, "ListIsEmpty", {800, 200});
    TextChild(none, "Text", {780, 180});
    window->listIsEmpty = &none;
    // The detail popup: its cover catches a tap outside it.
    GameObject& detail = Child(root, "Detail", {400, 100});
    // The cover is a child of the popup and moves with it, hence its size: with the popup at a
    // corner of a 1080 by 1920 layout, 540 and 960 off the centre, it still reaches 1460 and 1040
    // past the centre on the far side. Created before the list, it lies under the rows.
    window->hideDetailBtn = &PrefabBuilder::ButtonOf(ButtonChild(detail, "Cover", {4000, 4000}));
    GameObject& rows = Child(detail, "List", {380, 100});
    rows.AddComponent<engine::ui::VerticalLayoutGroup>()->set_childControlHeight(false);
    window->detailList = &rows;
    window->damageListLoading = &Child(detail, "Loading", {100, 100});
    window->detail = &detail;
    // The shared row builder adds and sizes the RectTransform itself, so this node is made without
    // a size. The row is thus the same as the one registered for the battle overlay.
    GameObject& damage = PrefabBuilder::Node(templates, "DamageItem", false);
    BuildDungeonDamageItem(damage);
    window->damageItem = &damage;
    PrefabBuilder::ScalePopup(root);
}

}  // namespace

// Window 17 goes by two names: the class is UIDungeonRewardGet, the id UIDungeonReward. The
// assertion stops the build if that pairing no longer holds.
static_assert(WindowFitsIdV<UIDungeonRewardGet, WinID::UIDungeonReward>);
static_assert(WindowFitsIdV<UIDungeonFailed, WinID::UIDungeonFailed>);

// GetPath's result is dereferenced straight away, so the window config must hold a path for each
// of the five ids when this runs. Call it before one of these windows is loaded by its path, since
// this is what ties the builders to the paths.
void RegisterBossRaidWindowPrefabs() {
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonFriendList), &BuildFriendList);
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonRewardList), &BuildRewardList);
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonReward), &BuildRewardGet);
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonRule), &BuildRule);
    engine::assets::PrefabRegistry::Register(*WinConfig::GetPath(WinID::UIDungeonFailed), &BuildFailed);
}

}  // namespace game::dungeon
