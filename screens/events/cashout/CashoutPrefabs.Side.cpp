// The cash-out event's side windows: the application log with its two entry templates,
// the share window, the invitation window with its stage cards and invite buttons, and
// the waiting window.

#include <string>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/HeadImage.h"
#include "screens/events/cashout/CashoutPrefabs.h"
#include "screens/events/cashout/UIEarningOnlineInvite.h"
#include "screens/events/cashout/UIEarningOnlineLog.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/UICdnImage.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowShapes.h"

namespace game::cashout {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// Hands back the component rather than the slot object, so a caller that wants to place the
// preview goes through gameObject().
RewardPreviewItem& SidePreview(GameObject& parent, const std::string& name) {
    return RewardPreviewItem::Of(PrefabBuilder::RewardSlot(parent, name));
}

// Shared start of the four windows here. The caller gets the inner content to hang its parts on,
// while the scaling and the window's own component go on the root.
GameObject& WindowContent(GameObject& root, engine::Vector2 size) {
    GameObject& content = PrefabBuilder::ClosableContent(root, size, 60);
    PrefabBuilder::ScalePopup(root);
    return content;
}

// An entry: title, two times, state and amount, the support button with its dot and the
// share area.
template <class Item>
GameObject& LogEntry(GameObject& templates, const std::string& name) {
    GameObject& row = Child(templates, name, {900, 200});
    At(TextChild(row, "Title", {500, 40}, {.fontSize = 26}).gameObject(), {-150, 60});
    At(TextChild(row, "Time0", {500, 36}, {.fontSize = 22}).gameObject(), {-150, 10});
    At(TextChild(row, "Time1", {500, 36}, {.fontSize = 22}).gameObject(), {-150, -40});
    At(TextChild(row, "State", {200, 36}, {.fontSize = 22}).gameObject(), {300, 60});
    At(TextChild(row, "THB", {200, 40}, {.fontSize = 26}).gameObject(), {300, 10});
    // The customer service's conversation about the withdrawal.
    GameObject& service = At(LabelledButton(row, "Service", "Help", {120, 60}), {300, -50});
    ImageChild(service, "Notice", {24, 24}).SetActive(false);
    // Takes the same spot as the Service button at {300, -50}, so the two are alternatives. The
    // share area starts hidden and the Service button starts shown, with its dot off.
    GameObject& share = At(Child(row, "Share", {160, 70}), {300, -50});
    LabelledButton(share, "Btn", "Share", {150, 60});
    share.SetActive(false);
    row.AddComponent<Item>();
    return row;
}

void BuildLog(GameObject& root, const nlohmann::json&) {
    GameObject& content = WindowContent(root, {1000, 1500});
    PrefabBuilder::ListView(content, "List", {960, 1200}, {.column = "Content"});
    // Holds one entry of each kind to copy from. Only this holder is switched off; the two entries
    // keep their own active flag, so a copy under a visible parent needs no extra switch.
    GameObject& templates = Child(content, "Templates", {900, 200});
    LogEntry<UIEarningOnlineLogItem>(templates, "CashItem");
    LogEntry<UIEarningOnlineLogPhoneItem>(templates, "PhoneItem");
    templates.SetActive(false);
    // Left active while NoMessage starts hidden, so a fresh log opens in its loading state and not
    // as an empty one.
    Child(content, "Loading", {960, 1200});
    TextChild(content, "NoMessage", {600, 60}, {.fontSize = 28}).gameObject().SetActive(false);
    root.AddComponent<UIEarningOnlineLog>();
}

void BuildShare(GameObject& root, const nlohmann::json&) {
    GameObject& content = WindowContent(root, {900, 900});
    GameObject& info = At(Child(content, "PlayerInfo", {400, 80}), {0, 250});
    info.AddComponent<engine::ui::Text>();
    // The head picture is a child of the content and not of PlayerInfo, so the component is given
    // the reference here instead of finding it below itself.
    info.AddComponent<PlayerInfoUI>()->headImage = &At(ImageChild(content, "Head", {100, 100}), {-260, 250});
    At(TextChild(content, "Desc", {700, 160}, {.fontSize = 28}).gameObject(), {0, 60});
    At(SidePreview(content, "RewardBubble").gameObject(), {0, -140});
    At(LabelledButton(content, "Share", "Share", {300, 100}), {0, -330});
    root.AddComponent<UIEarningOnlineShare>();
}

// A stage card: backgrounds, titles, the head group (friend's picture, the empty mark,
// the plain and claimable frames), the reward, the claim button and its effects.
void StageCard(GameObject& cards, int index) {
    // Centres four cards on their holder: index 0 to 3 gives x = -360, -120, 120 and 360. The step
    // of 240 against a width of 220 leaves gaps of 20.
    GameObject& card = At(Child(cards, "Card" + std::to_string(index), {220, 320}), {-360 + 240.0f * static_cast<float>(index), 0});
    // Both backgrounds are built full size on the same spot and left active, as are the two titles
    // below. Choosing the pair for the stage's state is not done here.
    ImageChild(card, "DoneBg", {220, 320});
    ImageChild(card, "UnfinishedBg", {220, 320});
    // The asset's own titles: the stage still open, and the stage claimed.
    At(TextChild(card, "TitleNormal", {200, 40}, {.fontSize = 22}).gameObject(), {0, 130}).AddComponent<Language>()->key =
        "EarningOnline.Invite.StageTitle";
    At(TextChild(card, "TitleRewarded", {200, 40}, {.fontSize = 22}).gameObject(), {0, 130}).AddComponent<Language>()->key =
        "Common.hasClaim";
    GameObject& head = At(Child(card, "Head", {140, 140}), {0, 40});
    ImageChild(head, "Normal", {140, 140});
    ImageChild(head, "CanReward", {140, 140});
    ImageChild(head, "NoFriend", {100, 100});
    GameObject& player = Child(head, "Player", {120, 120});
    player.AddComponent<engine::ui::CanvasGroup>();
    ImageChild(player, "Image", {120, 120}).AddComponent<HeadImage>();
    At(SidePreview(card, "Reward").gameObject(), {0, -70});
    // Sits flush with the card's bottom edge: centre -130 less half of 60 gives -160, which is
    // half the card's height of 320.
    GameObject& claim = At(LabelledButton(card, "Claim", "Claim", {200, 60}), {0, -130});
    claim.AddComponent<engine::anim::Animator>();
    // The glows cover the whole card and let taps through to the claim button.
    PrefabBuilder::PassTaps(ImageChild(card, "Effect", {220, 320}));
    PrefabBuilder::PassTaps(ImageChild(card, "Special", {220, 320}));
    card.AddComponent<EarningInviteCheckItem>();
}

// With bubble false the button has no "Bubble" child at all, which is the case for Bind and
// LocalShare. The button component is returned so that InviteRow can store its address.
engine::ui::Button& SideCdnButton(GameObject& parent, const std::string& name, bool bubble) {
    GameObject& go = ButtonChild(parent, name, {240, 100});
    go.AddComponent<UICdnImage>()->_showLoading = false;
    if (bubble) SidePreview(go, "Bubble");
    return PrefabBuilder::ButtonOf(go);
}

void InviteRow(GameObject& content) {
    GameObject& invite = At(Child(content, "Invite", {900, 140}), {0, -360});
    GameObject& row = Child(invite, "Buttons", {900, 140});
    // The shown ways to invite stand side by side; hidden ones leave no gap.
    auto* layout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // The row's 900 holds three buttons at full size: 3 x 240 plus 2 x 20 is 760. A fourth makes
    // it 1020 and, being centred, spills over both ends.
    layout->set_childAlignment(engine::ui::TextAnchor::MiddleCenter);
    layout->set_spacing(20);
    // With size control and forced expansion both off, the group only positions the buttons and
    // each keeps its own 240 x 100.
    layout->set_childControlWidth(false);
    layout->set_childControlHeight(false);
    layout->set_childForceExpandWidth(false);
    layout->set_childForceExpandHeight(false);
    auto* buttons = invite.AddComponent<EarningOnlineInviteButtons>();
    // Bind hangs on the invite area and not on the row, so the layout group neither moves it nor
    // counts its width. It lies centred over the row.
    buttons->_bindBtn = &SideCdnButton(invite, "Bind", false);
    buttons->_dialogueBtn = &SideCdnButton(row, "Dialogue", true);
    buttons->_shareBtn = &SideCdnButton(row, "Share", true);
    buttons->_localShareBtn = &SideCdnButton(row, "LocalShare", false);
    buttons->_dialogueBtnKey = "InviteBtn.Dialogue";
    buttons->_shareBtnKey = "InviteBtn.Share";
    buttons->_localShareBtnKey = "InviteBtn.Local";
    buttons->_leftButton = &SideCdnButton(row, "Left", true);
    buttons->_rightButton = &SideCdnButton(row, "Right", true);
    // Last in the row, and without a CDN picture: its face is a text, so the label is wired along
    // with the button.
    GameObject& extra = ButtonChild(row, "Extra", {240, 100});
    buttons->_extraButton = &PrefabBuilder::ButtonOf(extra);
    buttons->_extraButtonText = &TextChild(extra, "Label", {220, 60}, {.fontSize = 24});
}

void BuildInvite(GameObject& root, const nlohmann::json&) {
    GameObject& content = WindowContent(root, {1000, 1200});
    At(TextChild(content, "Time", {600, 40}, {.fontSize = 24}).gameObject(), {0, 520});
    GameObject& cards = At(Child(content, "Cards", {1000, 340}), {0, 120});
    // StageCard's offsets are worked out for exactly this count. A fifth card would land at x =
    // 600, outside the holder's half width of 500.
    for (int i = 0; i < 4; ++i) StageCard(cards, i);
    InviteRow(content);
    // To the cash-out page.
    GameObject& jump = At(LabelledButton(content, "Jump", "Cash out", {300, 100}), {0, -500});
    ImageChild(jump, "Notice", {30, 30}).SetActive(false);
    Child(content, "Loading", {1000, 1200}).SetActive(false);
    // A child of the root added after the content, so when shown it lies over the whole window,
    // its buttons included. It starts hidden to leave them usable.
    GameObject& mask = ImageChild(root, "Mask", {1080, 1920});
    PrefabBuilder::Stretch(mask);
    mask.SetActive(false);
    root.AddComponent<UIEarningOnlineInvite>();
}

void BuildWaiting(GameObject& root, const nlohmann::json&) {
    GameObject& content = WindowContent(root, {900, 700});
    // Added before the text, so LeftTime is drawn on top of the picture.
    ImageChild(content, "Bg", {900, 700}).AddComponent<UICdnImage>();
    At(TextChild(content, "LeftTime", {600, 60}, {.fontSize = 30}).gameObject(), {0, -200});
    root.AddComponent<UIEarningWaitingOnline>();
}

}  // namespace

// Stops the build if the share window's class and its id do not satisfy the trait.
static_assert(WindowFitsIdV<UIEarningOnlineShare, WinID::UIEarningOnlineShare>);

// Stores builder addresses under the path each window class declares; no window is built by these
// calls themselves. The builders must keep one signature, which is why they take a json argument
// they leave unnamed.
void RegisterCashoutSidePrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIEarningOnlineLog::AssetPath, &BuildLog);
    PrefabRegistry::Register(UIEarningOnlineShare::AssetPath, &BuildShare);
    PrefabRegistry::Register(UIEarningOnlineInvite::AssetPath, &BuildInvite);
    PrefabRegistry::Register(UIEarningWaitingOnline::AssetPath, &BuildWaiting);
}

}  // namespace game::cashout
