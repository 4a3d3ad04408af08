/*
 * Builds the mining event's windows in code and files one builder per asset path. Each window
 * builder lays out its named children first and adds the window's component last, when the parts
 * it looks up by name are in place. Those names are a contract: UIMinecraft, for one, searches for
 * "Map/Props" and "Exchange/RedPoint", so renaming a child here breaks a lookup there. Repeated
 * things such as blocks, rows and messages are built once, as patterns under a switched-off
 * "Templates" object.
 */
#include "screens/events/mining/MiningPrefabs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "assets/SpriteCache.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screens/events/mining/MinecraftExchangePanel.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/HangTagAnchor.h"
#include "screens/events/mining/UIMinecraft.h"
#include "screens/events/mining/UIMinecraftMsg.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::mining {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::PassTaps;
using PrefabBuilder::TextChild;

// A picture of the event's art, by its name.
std::shared_ptr<engine::assets::Sprite> Picture(const std::string& name, float width, float height) {
    // The rectangle covers the whole texture, so the sprite is the full picture and not a cut from
    // a sheet: 120 by 160 gives {0, 0, 120, 160}. The texture's size is cut to whole numbers while
    // the rectangle keeps the floats, so pass whole sizes.
    return engine::assets::Sprite::Create(
        std::make_shared<engine::assets::Texture2D>(name, static_cast<int>(width), static_cast<int>(height)),
        {0, 0, width, height});
}

// Sizes both the row of owned counts and the icons inside an exchange row, so the two stay in
// step. Raising it needs matching art and wider holders, since the positions in BuildExchange are
// worked out for six.
constexpr int kPieceKinds = 6;

// A button whose caption is the language's text of `key`.
GameObject& KeyedButton(GameObject& parent, const char* name, const char* key, engine::Vector2 size, int fontSize = 26) {
    // The caption is a child named "Text", as large as the button, whose Language component
    // carries the key, so no wording is fixed here. The button is returned rather than its text,
    // which lets callers place it with At or hang a red dot on it.
    GameObject& button = ButtonChild(parent, name, size);
    TextChild(button, "Text", size, {.fontSize = fontSize}).gameObject().AddComponent<Language>()->key = key;
    return button;
}

void Block(GameObject& templates) {
    // Focus, the reward seal and the break effect start switched off, so a fresh copy shows just
    // the barrier and its reward text until the block's component decides otherwise.
    GameObject& block = Child(templates, "Block", {100, 100});
    ImageChild(block, "Barrier", {100, 100});
    ImageChild(block, "Focus", {100, 100}).SetActive(false);
    ImageChild(block, "RewardSeal", {100, 100}).SetActive(false);
    Child(block, "EffectBreak", {100, 100}).SetActive(false);
    TextChild(block, "Reward", {100, 40}, {.fontSize = 18});
    PassTaps(block);
    block.AddComponent<UIMinecraftBlock>();
}

void PropButton(GameObject& props, const char* name, const char* propName, float x) {
    // The three buttons differ only in name, x and propName. Callers place them at -300, 0 and
    // 300, which leaves 140 units between buttons 160 wide. propName ties the button to its tool;
    // the object's name serves lookups only.
    GameObject& button = At(ImageChild(props, name, {160, 160}), {x, 0});
    GameObject& icon = ImageChild(button, "Icon", {120, 120});
    GameObject& num = TextChild(button, "Num", {80, 40}, {.fontSize = 26}).gameObject();
    GameObject& buy = ImageChild(button, "Buy", {50, 50});
    PassTaps(icon);
    PassTaps(num);
    PassTaps(buy);
    button.AddComponent<UIMinecraftPropBtn>()->propName = propName;
}

// A panel body's pop that is only an animation: the window's own popup holds the screen.
void BodyPopup(GameObject& body) {
    // Scale is the one setting kept on. With the other flags left on, this inner popup would
    // compete with the one on the window's root.
    auto* popup = body.AddComponent<Popup>();
    popup->type = PopupType::Scale;
    popup->isPopup = popup->disableUnderPopup = popup->hideMainUI = false;
    popup->autoDestory = false;
}

void BuildMain(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    At(LabelledButton(root, "Close", "X", {90, 90}), {480, 900});
    At(LabelledButton(root, "Rule", "?", {90, 90}), {-480, 900});
    GameObject& exchange = At(KeyedButton(root, "Exchange", "Minecraft.UI.Exchange", {140, 140}), {430, -760});
    ImageChild(exchange, "RedPoint", {30, 30}).SetActive(false);
    Child(root, "Effect", {1080, 1920});

    // The board: seven rows of 100-unit cells, row 1's top at the root's 100.
    GameObject& map = At(Child(root, "Map", {1080, 1400}), {0, 0});
    // 500 by 700 units gives room for five by seven cells of 100, the size of the Block pattern;
    // change the two together.
    GameObject& blockRoot = At(Child(map, "BlockRoot", {500, 700}), {-250, 350});
    Child(blockRoot, "Blocks", {0, 0});
    ImageChild(blockRoot, "FinalReward", {100, 100}).SetActive(false);
    ImageChild(map, "MovingProp", {100, 100}).SetActive(false);
    GameObject& rowIndex = At(Child(map, "RowIndex", {150, 60}), {400, 100});
    for (const char* digit : {"D0", "D1", "D2"}) TextChild(rowIndex, digit, {50, 60}, {.fontSize = 36});
    At(KeyedButton(rowIndex, "FinalRewardBtn", "Minecraft.UI.FinalReward", {80, 80}, 20), {110, 0});
    GameObject& finalReward = At(ImageChild(rowIndex, "FinalReward", {500, 300}), {-200, -200});
    At(TextChild(finalReward, "Title", {460, 50}, {.fontSize = 28}).gameObject(), {0, 110});
    Child(finalReward, "Rewards", {460, 160}).AddComponent<engine::ui::HorizontalLayoutGroup>();
    // This pattern sits under FinalReward itself and not in the shared Templates holder, so it has
    // to be switched off on its own. Its icon and number are added before RewardPreviewItem::Of is
    // called on it.
    GameObject& preview = Child(finalReward, "Template", {120, 120});
    ImageChild(preview, "Icon", {100, 100});
    TextChild(preview, "Num", {120, 36}, {.fontSize = 22});
    RewardPreviewItem::Of(preview);
    preview.SetActive(false);
    PassTaps(finalReward);
    rowIndex.AddComponent<UIMinecraftRowIndex>();
    GameObject& props = At(Child(map, "Props", {900, 200}), {0, -600});
    PropButton(props, "Shovel", MinecraftData::Shovel, -300);
    PropButton(props, "Bomb", MinecraftData::Bomb, 0);
    PropButton(props, "Firework", MinecraftData::Firework, 300);
    // The holder is switched off, not the block inside it, so a copy placed under an active parent
    // needs no switching on.
    GameObject& templates = Child(map, "Templates", {100, 100});
    Block(templates);
    templates.SetActive(false);
    map.AddComponent<UIMinecraftMap>();

    GameObject& waiting = Child(root, "Waiting", {900, 500});
    TextChild(waiting, "CountDown", {600, 80}, {.fontSize = 40});
    At(ImageChild(waiting, "Progress", {700, 40}), {0, -100});
    TextChild(At(Child(waiting, "Price", {300, 60}), {0, -180}), "Text", {300, 60}, {.fontSize = 28});
    At(ButtonChild(waiting, "Buy", {300, 100}), {0, -260});
    // The map and waiting components must be on their objects before the window's own is added,
    // because UIMinecraft::OnAwake finds both by type and name and hands them their callbacks.
    waiting.AddComponent<UIMinecraftWaiting>();
    // The event's screen: it holds what lies under it while it shows.
    PrefabBuilder::ScreenPopup(root);
    root.AddComponent<UIMinecraft>();
}

void BuildExchange(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {1000, 1500});
    At(KeyedButton(content, "Trade", "Minecraft.Exchange.Trade", {260, 100}), {-250, -650});
    GameObject& msg = At(KeyedButton(content, "TradeMsg", "Minecraft.Exchange.TradeMsg", {260, 100}), {250, -650});
    ImageChild(msg, "RedPoint", {30, 30}).SetActive(false);
    At(TextChild(content, "Count", {500, 50}, {.fontSize = 26}), {0, 620});
    At(TextChild(content, "Duration", {600, 50}, {.fontSize = 24}), {0, 660});
    GameObject& pieces = At(Child(content, "Pieces", {960, 140}), {0, 450});
    for (int k = 0; k < kPieceKinds; ++k) {
        // Centres run from -400 to 400 in steps of 160: piece 0 at -400, piece 5 at -400 + 800 =
        // 400. With 140-wide pictures the row spans 940 of the holder's 960 units.
        GameObject& piece = At(ImageChild(pieces, "Piece" + std::to_string(k), {140, 140}), {-400.0f + 160.0f * k, 0});
        TextChild(piece, "Count", {140, 40}, {.fontSize = 24});
    }
    At(Child(content, "List", {900, 800}), {0, -50}).AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject& templates = Child(root, "Templates", {900, 200});
    GameObject& item = ButtonChild(templates, "Item", {900, 200});
    // Object names count from 0 and the art from 1, so Icon0 shows MinePiece_1 and Icon5 shows
    // MinePiece_6. Keep the offset when adding a kind.
    GameObject& icons = Child(item, "Icons", {700, 120});
    // A row shows the pieces its exchange takes, each by its own picture.
    for (int k = 0; k < kPieceKinds; ++k)
        ImageChild(icons, "Icon" + std::to_string(k), {100, 100})
            .GetComponent<engine::ui::Image>()
            ->set_sprite(Picture("MinePiece_" + std::to_string(k + 1), 100, 100));
    ImageChild(item, "CanReward", {150, 150}).SetActive(false);
    PassTaps(icons);
    item.AddComponent<MinecraftExchangeItem>();
    // The advert offer's tag, on its rope above the panel's top right.
    GameObject& hung = Child(templates, "HangItem", {120, 0});
    ImageChild(hung, "Rope", {8, 200});
    ButtonChild(hung, "Tag", {120, 160});
    GameObject& tag = At(Child(content, "HangTag", {120, 0}), {380, 750});
    auto* anchor = tag.AddComponent<HangTagAnchor>();
    // The tag's pattern is an object of this same prefab, under Templates, so it has to stay in
    // the hierarchy for as long as the anchor copies from it.
    anchor->_prefab = &hung;
    anchor->_tagSprite = Picture("HangTag_Advert", 120, 160);
    anchor->_ropeSprite = Picture("HangTag_Rope", 8, 200);
    templates.SetActive(false);
    // The window holds the screen at once; its body pops in and out by scale of its own.
    PrefabBuilder::ScreenPopup(root);
    BodyPopup(content);
    root.AddComponent<MinecraftExchangePanel>();
}

void BuildReward(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 800});
    GameObject& claim = At(LabelledButton(content, "Claim", "", {300, 100}, 30), {0, -300});
    // Reuses the "Text" child that LabelledButton makes. The result of Find is dereferenced at
    // once, so that child's name must not change.
    claim.transform().Find("Text")->gameObject().AddComponent<Language>()->key = "Common.claimReward";
    // The layout group places the reward lines side by side; 800 units take five lines of 150
    // before any spacing.
    Child(content, "Rewards", {800, 200}).AddComponent<engine::ui::HorizontalLayoutGroup>();
    GameObject& templates = Child(root, "Templates", {150, 150});
    TextChild(templates, "Reward", {150, 60}, {.fontSize = 24});
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<MinecraftRewardPanel>();
}

void BuildMsg(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {1000, 1500});
    // The empty-list notice and the loading mark both start hidden, so a newly built window claims
    // neither state before its component knows which applies.
    GameObject& noMsg = TextChild(content, "NoMsg", {600, 60}, {.fontSize = 28}).gameObject();
    noMsg.AddComponent<Language>()->key = "UI.Minecraft.MsgList.NoMsg";
    noMsg.SetActive(false);
    Child(content, "List", {900, 1200}).AddComponent<engine::ui::VerticalLayoutGroup>();
    Child(content, "Loading", {100, 100}).SetActive(false);
    GameObject& templates = Child(root, "Templates", {900, 160});
    GameObject& item = Child(templates, "Item", {900, 160});
    // The prop icon and both arrows are children of Flag, so they are reached by paths such as
    // "Flag/PropIcon" and vanish with it when it is switched off.
    GameObject& flag = ImageChild(item, "Flag", {100, 100});
    ImageChild(flag, "PropIcon", {80, 80});
    ImageChild(flag, "SendArrow", {30, 30});
    ImageChild(flag, "ReceiveArrow", {30, 30});
    TextChild(item, "Nick", {300, 40}, {.fontSize = 24});
    TextChild(item, "Content", {600, 60}, {.fontSize = 24});
    ImageChild(item, "Head", {100, 100});
    ButtonChild(item, "CheckButton", {160, 80});
    TextChild(item, "RemainTime", {200, 40}, {.fontSize = 20});
    item.AddComponent<MinecraftMsgItem>();
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIMinecraftMsg>();
}

// Not a window: the root carries just the sprite cache, with no popup and no children.
void BuildIcons(GameObject& root, const nlohmann::json&) { root.AddComponent<SpriteCache>(); }

}  // namespace

// Checked at compile time: the reward panel takes a typed open parameter, an optional row index,
// and a class that no longer fits its window id stops the build.
static_assert(WindowFitsIdV<MinecraftRewardPanel, WinID::UIMinecraftRewardPanel>);

// Hands over the builder functions without running them, so it must be called before a window is
// loaded by one of these paths. The windows' paths come from constants in their own classes, which
// keeps the registered path and the one the window states the same.
void RegisterMiningPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIMinecraft::AssetPath, &BuildMain);
    PrefabRegistry::Register(MinecraftExchangePanel::AssetPath, &BuildExchange);
    PrefabRegistry::Register(MinecraftRewardPanel::AssetPath, &BuildReward);
    PrefabRegistry::Register(UIMinecraftMsg::AssetPath, &BuildMsg);
    PrefabRegistry::Register(IconAssetPath, &BuildIcons);
}

}  // namespace game::mining
