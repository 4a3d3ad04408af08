#include "screens/attack/AttackPrefabs.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AutoDeactive.h"
#include "assets/PrefabBuilder.h"
#include "assets/LoadedBundleAsset.h"
#include "assets/SkeletonGraphic.h"
#include "assets/SpriteCache.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/attack/AttackSelect.h"
#include "screens/attack/AttackTargetPanel.h"
#include "screens/attack/AttackTargetUser.h"
#include "screens/attack/CashKingPanel.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/Emoji.h"
#include "screens/attack/HelpCards.h"
#include "screens/attack/StealButton.h"
#include "screens/attack/UIAttackTimesLimitTips.h"
#include "screens/attack/UICashKingHead.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/RaidPieces.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/TabGroup.h"
#include "ui/TabStripBuilder.h"
#include "ui/UISmallWin.h"
#include "ui/VirtualList.h"
#include "ui/WidgetAnimations.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using json = nlohmann::json;

GameObject& Child(GameObject& parent, const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->SetActive(active);
    go->AddComponent<engine::ui::RectTransform>();
    return *go;
}

engine::ui::Text* TextChild(GameObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::ui::Text>();
}

engine::ui::Button* ButtonChild(GameObject& parent, const std::string& name) {
    GameObject& go = Child(parent, name);
    go.AddComponent<engine::ui::Image>();
    return go.AddComponent<engine::ui::Button>();
}

int CountOf(const json& data, const char* key, int fallback) {
    return data.is_object() && data.contains(key) && data[key].is_number_integer() ? data[key].get<int>() : fallback;
}

// The raid panel: data "bubbles" (pick buttons, 5) and "keys" (one per pick, 3).
void BuildCashKingPanel(GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>();
    auto* panel = root.AddComponent<CashKingPanel>();
    GameObject& head = Child(root, "HeadImg", false);
    head.AddComponent<engine::ui::Image>();
    panel->headImgTrans = &head;
    panel->_headBoomEffect = &Child(root, "HeadBoomEffect", false);
    panel->_nameText = TextChild(root, "Name");
    panel->_ckMoneyText = TextChild(root, "CKMoney");
    panel->_stoleMoneyText = TextChild(root, "StoleMoney");
    GameObject& bet = Child(root, "Bet");
    panel->_betRect = &bet;
    panel->_betText = TextChild(bet, "BetText");
    panel->_placeMoneyText = TextChild(root, "PlaceMoney");
    panel->_placeMoneyText->gameObject().SetActive(false);
    panel->_maskGo = &Child(root, "Mask", false);
    panel->_happyEffect = &Child(root, "HappyEffect", false);
    GameObject& keys = Child(root, "Keys");
    for (int i = 0; i < CountOf(data, "keys", 3); ++i) panel->_stealKeyList.emplace_back(&Child(keys, "Key" + std::to_string(i)));
    GameObject& bubbles = Child(root, "Bubbles");
    for (int i = 0; i < CountOf(data, "bubbles", 5); ++i) {
        GameObject& go = Child(bubbles, "StealButton" + std::to_string(i));
        auto* image = go.AddComponent<engine::ui::Image>();
        // The bubble's own picture; the reveal fades it out.
        image->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("StealBubble", 160, 160),
                                                         {0, 0, 160, 160}));
        auto* button = go.AddComponent<engine::ui::Button>();
        auto* steal = go.AddComponent<StealButton>();
        steal->button = button;
        steal->_bgImage = image;
        steal->_moneyEffect = &Child(go, "MoneyEffect", false);
        steal->_bubble = &Child(go, "Bubble");
        panel->_bubbleList.emplace_back(steal);
    }
}

void BuildStealIslandLoading(GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    GameObject& indicator = Child(root, "IslandLoading", false);
    auto* loading = indicator.AddComponent<IslandLoading>();
    loading->text = TextChild(indicator, "Text");
    root.AddComponent<StealIslandLoading>()->loading = loading;
}

void BuildStealAssets(GameObject& root, const json& data) {
    auto* assets = root.AddComponent<StealAssets>();
    GameObject* panel = GameObject::Create("CashKingPanel", &root.transform());
    panel->SetActive(false);
    BuildCashKingPanel(*panel, data.is_object() && data.contains("panel") ? data["panel"] : json());
    GameObject* loading = GameObject::Create("StealIslandLoading", &root.transform());
    loading->SetActive(false);
    BuildStealIslandLoading(*loading);
    assets->cashKingPanel = panel;
    assets->islandLoading = loading;
}

void BuildConfirmPanel(GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>();
    auto* panel = root.AddComponent<ConfirmPanel>();
    panel->contentText = TextChild(root, "Content");
    panel->countDownText = TextChild(root, "CountDown");
    panel->confirmButton = ButtonChild(root, "ConfirmButton");
    panel->confirmButtonText = TextChild(panel->confirmButton->gameObject(), "Text");
    panel->shareButton = ButtonChild(root, "ShareButton");
    panel->msgIcons = &Child(root, "MsgIcons", false).transform();
    // Beside the line, clear of the confirm button.
    panel->detailButton = ButtonChild(root, "DetailButton");
    // The detail's "i" mark.
    panel->detailButton->gameObject().GetComponent<engine::ui::Image>()->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("ConfirmPanel_Detail", 80, 80), {0, 0, 80, 80}));
    panel->detailButton->gameObject().GetComponent<engine::ui::RectTransform>()->set_anchoredPosition({260, 120});
    // The detail view: its list first, then its close button; items come from the template.
    GameObject& detail = Child(root, "detail");
    detail.AddComponent<engine::ui::CanvasGroup>();
    Child(detail, "List");
    panel->detailCloseButton = ButtonChild(detail, "Close");
    GameObject& item = Child(root, "DetailItem", false);
    auto* line = item.AddComponent<ConfirmPanelDetail>();
    line->icon = Child(item, "icon").AddComponent<engine::ui::Image>();
    line->content = TextChild(item, "content");
    panel->detailTemplate = &item;
}

// A reaction face: its skeleton on a child (the asset's skeleton data names the faces'
// "<face>_appear", "<face>_loop" and "<face>_closed" animations).
void BuildEmojiItem(GameObject& root, const json&) {
    GameObject& skeleton = Child(root, "Skeleton");
    auto* graphic = skeleton.AddComponent<SkeletonGraphic>();
    root.AddComponent<EmojiItem>()->_skeleton = graphic;
}

// The building buttons: five, each with its icon and the shark's bubble and gold effects,
// and the tip shown when nothing can be attacked. Data: "icons", the six icons the buttons
// show (one per building slot, then the gold bubble), sprites of the bundle.
void BuildAttackSelect(GameObject& root, const json& data) {
    root.AddComponent<engine::ui::RectTransform>();
    auto* select = root.AddComponent<AttackSelect>();
    if (data.is_object() && data.contains("icons")) {
        if (!data["icons"].is_array()) throw std::runtime_error("AttackSelect: \"icons\" is not a list");
        for (const json& icon : data["icons"])
            select->icons.push_back(LoadedBundleAsset<engine::assets::Sprite>(icon.get<std::string>(), "AttackSelect"));
    }
    for (int i = 0; i < AttackSelect::ButtonCount; ++i) {
        GameObject& go = Child(root, "Button" + std::to_string(i));
        go.AddComponent<engine::ui::Image>();
        auto* button = go.AddComponent<engine::ui::Button>();
        auto* attack = go.AddComponent<AttackIslandButton>();
        attack->button = button;
        attack->_icon = Child(go, "Icon").AddComponent<engine::ui::Image>();
        attack->effectBubble = &Child(go, "EffectBubble", false);
        attack->effectGold = &Child(go, "EffectGold", false);
        select->buttons.emplace_back(attack);
    }
    select->noBuildingTip = &Child(root, "NoBuildingTip", false);
    TextChild(*select->noBuildingTip, "Text")->gameObject().AddComponent<Language>()->key = "AttackTarget.targetEmpty";
}

// The target's card: a container with the head and the nameplate on its nickname
// background.
void BuildAttackTargetUser(GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>();
    auto* card = root.AddComponent<AttackTargetUser>();
    GameObject& container = Child(root, "Container");
    card->container = &container;
    GameObject& head = Child(container, "HeadContainer");
    head.AddComponent<engine::ui::Image>();
    card->_headContainer = &head;
    GameObject& nick = Child(container, "NickBG");
    nick.AddComponent<engine::ui::Image>();
    card->_nickBG = &nick;
    engine::ui::Text* name = TextChild(nick, "Name");
    auto* info = name->gameObject().AddComponent<PlayerInfoUI>();
    info->isShowSex = false;
    card->_playerInfoUI = info;
}

// One row of the target list: name, union and the switch button at its right end.
void BuildTargetRow(GameObject& root) {
    namespace pb = PrefabBuilder;
    auto* row = root.AddComponent<AttackTargetListItem>();
    row->_infoRectTrans = &pb::Rect(root);
    row->_nameText = &pb::At(pb::TextChild(root, "Nick", {400, 50}, {.fontSize = 30}), -200, 25);
    // The gender mark at the name's right end.
    GameObject& sex = pb::At(pb::ImageChild(root, "Sex", {36, 36}), 20, 25);
    row->_sexIconImage = sex.GetComponent<engine::ui::Image>();
    GameObject& unionGO = pb::At(pb::Child(root, "Union", {400, 40}), -200, -30);
    unionGO.SetActive(false);
    row->_unionGO = &unionGO;
    row->_unionFlagImage = pb::At(pb::ImageChild(unionGO, "Flag", {40, 40}), -220, 0).GetComponent<engine::ui::Image>();
    row->_unionNameText = &pb::TextChild(unionGO, "Name", {400, 40}, {.fontSize = 24});
    row->_tips = &pb::At(pb::TextChild(root, "Tips", {300, 40}, {.fontSize = 22}), 80, 0);
    pb::PassTaps(root);
    GameObject& button = pb::At(pb::ButtonChild(root, "AttackButton", {220, 90}), 330, 0);
    row->_attackButton = &pb::ButtonOf(button);
    row->_buttonText = &pb::TextChild(button, "Text", {200, 60}, {.fontSize = 28});
}

// A tab of the strip: the button while the tab is not chosen, its lit picture while it is.
TabButton& TargetTab(GameObject& strip, const std::string& name, const std::string& label) {
    namespace pb = PrefabBuilder;
    constexpr engine::Vector2 size{AttackTargetPanel::TabWidth, AttackTargetPanel::TabHeight};
    GameObject& holder = pb::Child(strip, name, size);
    auto* tab = holder.AddComponent<TabButton>();
    GameObject& button = pb::LabelledButton(holder, "Button", label, size, 26);
    tab->button = &pb::ButtonOf(button);
    GameObject& selected = pb::ImageChild(holder, "Selected", size);
    pb::TextChild(selected, "Text", size, {.fontSize = 26, .text = label});
    tab->selectedImage = &pb::Rect(selected);
    return *tab;
}

}  // namespace

// The target panel over the whole layer: the title at the top (the target's head and
// name, the tabs and the tips), and below it the list that slides out behind the tabs,
// with its close button and the rows' templates. Nothing in it takes a tap but its
// controls and the open list.
void BuildAttackTargetPanel(GameObject& root, const json&) {
    namespace pb = PrefabBuilder;
    root.AddComponent<engine::ui::RectTransform>();
    pb::Stretch(root);
    auto* panel = root.AddComponent<AttackTargetPanel>();
    panel->_canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
    GameObject& container = pb::Child(root, "Container", {0, 0});
    pb::Stretch(container);
    panel->_popupGroup = container.AddComponent<engine::ui::CanvasGroup>();

    // The list: a panel sliding down from under the title.
    GameObject& slider = pb::At(pb::Child(container, "SliderPanel", {1000, 1000}), 0, 80);
    GameObject& sliding = pb::ImageChild(slider, "Panel", {1000, 1000});
    sliding.SetActive(false);
    auto* sliderPanel = sliding.AddComponent<SliderPanel>();
    sliderPanel->autoActive = true;
    panel->_sliderPanel = sliderPanel;
    panel->_closeButton = &pb::ButtonOf(pb::At(pb::LabelledButton(sliding, "Close", "X", {90, 90}), 440, 450));
    GameObject& content = pb::At(pb::Child(sliding, "Content", {960, 860}), 0, -50);
    VirtualList& list = PrefabBuilder::ListView(content, "ScrollRect", {960, 860}, PrefabBuilder::FittedRows());
    list.gameObject().AddComponent<engine::ui::RectMask2D>();
    list.scrollRect = list.gameObject().GetComponent<engine::ui::ScrollRect>();
    GameObject& templates = pb::Child(sliding, "Templates", {0, 0});
    templates.SetActive(false);
    GameObject& row = pb::Child(templates, "AttackTargetListItem", {900, 140});
    pb::PreferredHeight(row, 140);
    BuildTargetRow(row);
    GameObject& invite = pb::InviteRow(templates);
    // Shown to guests alone: its press opens the account binding.
    invite.transform().Find("Button/Text")->gameObject().AddComponent<Language>()->key =
        "UI.MyFriends.BindAccountBtn";
    pb::PassTaps(invite.transform().Find("Head")->gameObject());
    // Item kinds: 0 a target, 2 the guest's invite row.
    list.SetItemPrefabs({&row, engine::Ref<GameObject>{}, &invite});
    panel->_virtualList = &list;

    GameObject& title = pb::At(pb::Child(container, "Title", {1000, 260}), 0, 760);
    auto* headLoading = title.AddComponent<AttackLoadAnim>();
    panel->_headLoading = headLoading;
    panel->_guideTipText = &pb::At(pb::TextChild(title, "GuideTips", {800, 50}, {.fontSize = 26}), 0, -110);
    GameObject& tip = pb::At(pb::Child(title, "tip", {600, 60}), 0, -170);
    tip.SetActive(false);
    panel->_transTip = &tip;
    panel->_transTipText = &pb::TextChild(tip, "Text", {600, 60}, {.fontSize = 26});
    GameObject& heads = pb::Child(title, "container", {1000, 260});
    // The head goes with the island: hidden as it sinks, faded in with its effect as the
    // next target's island rises.
    GameObject& head = pb::At(pb::ImageChild(heads, "head", {100, 100}), -400, 40);
    panel->_headGo = &head;
    headLoading->head = head.GetComponent<engine::ui::Image>();
    headLoading->headEffect = &pb::Child(head, "HeadEffect", {120, 120});
    headLoading->headEffect->SetActive(false);
    panel->_nameText = &pb::At(pb::TextChild(head, "Nick", {240, 40}, {.fontSize = 26}), 0, -75);
    headLoading->nick = &panel->_nameText->gameObject();
    GameObject& tabs = pb::At(pb::Child(heads, "Tab", {560, 100}), 180, 40);
    panel->_tipsGO = &pb::Child(tabs, "Tips", {560, 40});
    panel->_tipsGO->SetActive(false);
    GameObject& strip = pb::Child(tabs, "TabGroup", {2 * AttackTargetPanel::TabWidth + AttackTargetPanel::TabSpacing,
                                                     AttackTargetPanel::TabHeight});
    auto* layout = strip.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->set_spacing(AttackTargetPanel::TabSpacing);
    layout->set_childControlWidth(false);
    layout->set_childControlHeight(false);
    layout->set_childForceExpandWidth(false);
    layout->set_childForceExpandHeight(false);
    layout->set_childAlignment(engine::ui::TextAnchor::MiddleCenter);
    std::vector<engine::Ref<TabButton>> buttons{&TargetTab(strip, "Revenge", "Revenge"),
                                                &TargetTab(strip, "Friends", "Friends")};
    panel->_tabGroup = &TabStripBuilder::Group(strip, std::move(buttons));
    // The title's texts and pictures never take a tap meant for a building button below.
    pb::PassTaps(title);
    for (TabButton* tab : {panel->GetTabGroup()->Buttons()[0].get(), panel->GetTabGroup()->Buttons()[1].get()})
        tab->button->gameObject().GetComponent<engine::ui::Image>()->set_raycastTarget(true);

    panel->_loadingGo = &pb::Child(container, "Loading", {200, 200});
    panel->_loadingGo->SetActive(false);
}

// The row's own asset, for what lists it elsewhere.
void BuildAttackTargetListItem(GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({900, 140});
    BuildTargetRow(root);
}

// The help cards over the wheel: the countdown above a row of four cards, each a button
// with its face (title, icon, two tips) and rare mark, side by side so that each takes the
// taps at its own place, and below the icon columns at the screen's sides. Data: "icons",
// the card icons by help type number, sprites of the bundle ({"1": "<sprite>", ...}).
void BuildHelpCardContainer(GameObject& root, const json& data) {
    namespace pb = PrefabBuilder;
    constexpr engine::Vector2 cardSize{240, 340};
    constexpr float cardStep = 260;
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({4 * cardStep, 560});
    pb::Rect(root).set_anchoredPosition({0, 50});
    auto* icons = root.AddComponent<SpriteCache>();
    if (data.is_object() && data.contains("icons") && data["icons"].is_object())
        for (const auto& [type, sprite] : data["icons"].items())
            icons->resources.push_back(
                {type, LoadedBundleAsset<engine::assets::Sprite>(sprite.get<std::string>(), "FriendHelpCardContainer")});
    auto* container = root.AddComponent<HelpCardAniController>();
    container->_text = &pb::TextChild(root, "CountDown", {200, 80}, {.fontSize = 48});
    pb::At(*container->_text, 0, 230);
    for (int i = 0; i < 4; ++i) {
        GameObject& card = pb::At(pb::ImageChild(root, "Card" + std::to_string(i), cardSize),
                                  (static_cast<float>(i) - 1.5f) * cardStep, -40);
        auto* item = card.AddComponent<FriendHelpCardItem>();
        item->_index = i;
        item->_btn3D = card.AddComponent<engine::ui::Button>();
        item->_title = &pb::At(pb::TextChild(card, "Title", {220, 60}, {.fontSize = 28}), 0, 120);
        // The face takes no taps of its own: a press anywhere on it is the card's.
        item->_icon = pb::At(pb::ImageChild(card, "Icon", {160, 160}), 0, 20).GetComponent<engine::ui::Image>();
        item->_icon->set_raycastTarget(false);
        item->_tip0 = &pb::At(pb::TextChild(card, "Tip0", {220, 44}, {.fontSize = 22}), 0, -90);
        item->_tip1 = &pb::At(pb::TextChild(card, "Tip1", {220, 44}, {.fontSize = 22}), 0, -135);
        for (engine::ui::Text* text : {item->_title.get(), item->_tip0.get(), item->_tip1.get()})
            text->set_raycastTarget(false);
        item->_rareMarkObj = &pb::At(pb::ImageChild(card, "Rare", {60, 60}), 90, 140);
        item->_rareMarkObj->SetActive(false);
        container->_items.push_back(item);
    }
}

// A one-shot effect: data "lifetime" seconds, then it hides itself.
void BuildShotEffect(GameObject& root, const json& data) {
    const float lifetime = data.is_object() ? data.value("lifetime", 1.5f) : 1.5f;
    root.AddComponent<AutoDeactive>()->deactiveDelay = lifetime;
}

// The attack-limit window: the small-window frame with its title, close button, the
// message and the refuse and send buttons side by side.
void BuildAttackTimesLimitTips(GameObject& root, const json&) {
    namespace pb = PrefabBuilder;
    constexpr engine::Vector2 line{600, 60};
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({760, 620});
    GameObject& frame = pb::Child(root, "UISmallWin", {720, 580});
    pb::TextChild(frame, "Title", line, {.fontSize = 32, .text = "Attack"});
    pb::Rect(frame.transform().Find("Title")->gameObject()).set_anchoredPosition({0, 240});
    pb::Rect(pb::LabelledButton(frame, "CloseBtn", "X", {80, 80})).set_anchoredPosition({320, 250});
    GameObject& content = pb::Child(frame, "Content", {660, 300});
    pb::Rect(content).set_anchoredPosition({0, 20});
    pb::TextChild(content, "Tips", {660, 200},
                  {.fontSize = 26, .text = "This island was attacked too often. Ask the owner to give in?"});
    GameObject& buttons = pb::Child(frame, "Buttons", {660, 100});
    pb::Rect(buttons).set_anchoredPosition({0, -220});
    GameObject& left = pb::ButtonChild(buttons, "LeftBtn", {280, 90});
    pb::Rect(left).set_anchoredPosition({-160, 0});
    pb::TextChild(left, "Text", {260, 60}, {.fontSize = 28, .text = "No"});
    GameObject& right = pb::ButtonChild(buttons, "RightBtn", {280, 90});
    pb::Rect(right).set_anchoredPosition({160, 0});
    pb::TextChild(right, "Text", {260, 60}, {.fontSize = 28, .text = "Send"});
    frame.AddComponent<UISmallWin>();
    root.AddComponent<Popup>()->type = PopupType::Scale;
    root.AddComponent<UIAttackTimesLimitTips>();
}

// The flying head: a head with the target's name, which the window moves itself.
void BuildCashKingHead(GameObject& root, const json&) {
    namespace pb = PrefabBuilder;
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    pb::Stretch(root);
    (void)rect;
    GameObject& head = pb::ImageChild(root, "Head", {140, 140});
    pb::Rect(head).set_anchoredPosition({0, 120});
    engine::ui::Text& name = pb::TextChild(head, "Name", {240, 40}, {.fontSize = 26});
    pb::Rect(name.gameObject()).set_anchoredPosition({0, -95});
    name.set_raycastTarget(false);
    auto* info = name.gameObject().AddComponent<PlayerInfoUI>();
    info->isShowSex = false;
    auto* window = root.AddComponent<UICashKingHead>();
    window->_playerUI = info;
    window->_headTran = &pb::Rect(head);
}

void RegisterAttackPrefabs() {
    for (const char* path : {"Effects/Effect_Bomb/BuildingSharkBomb", "Effects/Effect_Bomb/BuildingElectricBomb",
                             "WheelHelp/Eff_1", "WheelHelp/Eff_2", "WheelHelp/Eff_3", "WheelHelp/Eff_4",
                             IslandButton::DisappearAssetPath})
        engine::assets::PrefabRegistry::Register(path, &BuildShotEffect);
    engine::assets::PrefabRegistry::Register("WheelHelp/FriendHelpCardContainer", &BuildHelpCardContainer);
    engine::assets::PrefabRegistry::Register(AttackTargetPanel::AssetPath, &BuildAttackTargetPanel);
    engine::assets::PrefabRegistry::Register("Common/AttackUI/AttackTargetListItem", &BuildAttackTargetListItem);
    engine::assets::PrefabRegistry::Register(AttackTargetUser::AssetPath, &BuildAttackTargetUser);
    engine::assets::PrefabRegistry::Register(AttackSelect::AssetPath, &BuildAttackSelect);
    engine::assets::PrefabRegistry::Register(EmojiHelper::AssetPath, &BuildEmojiItem);
    engine::assets::PrefabRegistry::Register(StealAssets::AssetPath, &BuildStealAssets);
    engine::assets::PrefabRegistry::Register(ConfirmPanel::AssetPath, &BuildConfirmPanel);
    static_assert(WindowFitsIdV<UIAttackTimesLimitTips, WinID::UIAttackTimesLimitTips>);
    engine::assets::PrefabRegistry::Register(UIAttackTimesLimitTips::AssetPath, &BuildAttackTimesLimitTips);
    engine::assets::PrefabRegistry::Register(UICashKingHead::AssetPath, &BuildCashKingHead);
}

}  // namespace game
