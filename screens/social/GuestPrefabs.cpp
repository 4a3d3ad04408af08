#include "screens/social/GuestPrefabs.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/UIGuest2Confirm.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "screens/social/UIGuestLoginConfirm_ValidAccount.h"
#include "screens/social/UIJoinFbGroup.h"
#include "screens/social/UIPlatformBonus.h"
#include "ui/PrefabParts.h"
#include "ui/UICdnImage.h"
#include "ui/WindowIds.h"

namespace game {

namespace {

using engine::GameObject;
using namespace PrefabBuilder;

// A button whose picture comes from the CDN; hidden until the picture's download ends.
engine::ui::Button* CdnButton(GameObject& root, const char* name, UICdnImage*& image) {
    GameObject& go = ButtonChild(root, name, {420, 100});
    if (!go.GetComponent<engine::ui::Image>()) go.AddComponent<engine::ui::Image>();
    image = go.AddComponent<UICdnImage>();
    image->_hideBeforeLoad = false;
    return go.GetComponent<engine::ui::Button>();
}

// A text that only shows: a tap through it reaches the button or area under it.
engine::ui::Text& Caption(GameObject& root, const char* name, engine::Vector2 size, float y) {
    auto& text = At(TextChild(root, name, size), 0, y);
    text.set_raycastTarget(false);
    return text;
}

// A button's caption: the text of `key` (the window fills it when the key is empty).
void KeyedCaption(GameObject& button, const char* key, engine::Vector2 size) {
    auto& caption = TextChild(button, "Text", size, {.fontSize = 28});
    caption.set_raycastTarget(false);
    if (*key) caption.gameObject().AddComponent<Language>()->key = key;
}

// The two confirmations' fallback choice, side by side at `y`: the guest's button and the
// platform's, whose picture and name the window puts on.
std::pair<engine::ui::Button*, engine::ui::Button*> GuestChoice(GameObject& root, float y) {
    GameObject& guestGo = At(ButtonChild(root, "GuestBtn", {300, 90}), -170, y);
    KeyedCaption(guestGo, "Login.Guest", {300, 90});
    GameObject& platformGo = At(ButtonChild(root, "PlatformBtn", {300, 90}), 170, y);
    KeyedCaption(platformGo, "", {300, 90});
    auto* guest = &ButtonOf(guestGo);
    auto* platform = &ButtonOf(platformGo);
    if (!platform->gameObject().GetComponent<engine::ui::Image>()) platform->gameObject().AddComponent<engine::ui::Image>();
    return {guest, platform};
}

void BuildAccountBinding(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 900});
    // A choice: the screen around it takes no press meant for what lies beneath.
    FullScreenBack(root);
    UICdnImage* image = nullptr;
    auto* facebook = &At(*CdnButton(root, "FacebookButton", image), 0, -150);
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {80, 80}), 320, 410));
    ScalePopup(root);
    auto* window = root.AddComponent<UIGuestAccountBinding>();
    window->_destroyAtClose = true;
    window->_buttonFacebookLogin = facebook;
    window->_buttonClose = close;
    window->_buttonImage = image;
}

void BuildGuest2Confirm(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 900});
    // The area around the dialog, all the screen: a press anywhere beside it cancels.
    GameObject& around = FullScreenBack(root, "BackArea");
    auto* backArea = around.AddComponent<engine::ui::Button>();
    backArea->set_targetGraphic(around.GetComponent<engine::ui::Image>());
    UICdnImage* image = nullptr;
    // The texts above, the binding button under them and the fallback choice at the bottom,
    // apart, so each tap lands on the button under it; the dialog's empty middle is the
    // back area's, as the space around the dialog is.
    auto* facebook = &At(*CdnButton(root, "FbBindBtn", image), 0, -170);
    facebook->gameObject().SetActive(false);
    auto [guest, platform] = GuestChoice(root, -320);
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {80, 80}), 320, 410));
    GameObject& reward = At(Child(root, "Reward", {200, 60}), 0, 40);
    auto& rewardText = TextChild(reward, "Text", {200, 60});
    rewardText.set_raycastTarget(false);
    auto& tips1 = Caption(root, "Tips1", {600, 120}, 300);
    auto& tips2 = Caption(root, "Tips2", {600, 120}, 160);
    ScalePopup(root);
    // Login-screen dialogs: nothing of them is kept once the player has chosen.
    auto* window = root.AddComponent<UIGuest2Confirm>();
    window->_destroyAtClose = true;
    window->_backAreaButton = backArea;
    window->_fbBindBtn = facebook;
    window->_fbBtnImage = image;
    window->_guestBtn = guest;
    window->_platformButton = platform;
    window->_closeBtn = close;
    window->_rewardText = &rewardText;
    window->_tips1Text = &tips1;
    window->_tips2Text = &tips2;
}

void BuildValidAccount(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 900});
    FullScreenBack(root);
    auto& title = Caption(root, "Title", {600, 80}, 340);
    auto& nick = Caption(root, "UserNick", {300, 60}, 200);
    auto& star = Caption(root, "UserStar", {200, 60}, 130);
    UICdnImage* image = nullptr;
    auto* last = &At(*CdnButton(root, "LastAccountBtn", image), 0, -60);
    KeyedCaption(last->gameObject(), "UIGuestLogin.KeepAccount", {420, 100});
    last->gameObject().SetActive(false);
    auto [guest, platform] = GuestChoice(root, -260);
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {80, 80}), 320, 410));
    ScalePopup(root);
    auto* window = root.AddComponent<UIGuestLoginConfirm_ValidAccount>();
    window->_destroyAtClose = true;
    window->_textTitle = &title;
    window->_textUserNick = &nick;
    window->_textUserStar = &star;
    window->_buttonUseLastAccount = last;
    window->_fbBtnImage = image;
    window->_buttonUseGuest = guest;
    window->_platformButton = platform;
    window->_buttonClose = close;
}

void BuildPlatformBonus(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 900});
    GameObject& container = Child(root, "Container", {720, 900});
    KeyedCaption(ButtonChild(container, "Claim", {300, 90}), "Common.claimReward", {300, 90});
    LabelledButton(container, "Close", "X", {80, 80});
    ScalePopup(root);
    root.AddComponent<UIPlatformBonus>();
}

void BuildJoinFbGroup(GameObject& root, const nlohmann::json&) {
    WindowRoot(root, {720, 900});
    // The join under the text, the close in the top right corner, apart.
    GameObject& joinGo = At(ButtonChild(root, "JoinBtn", {300, 90}), 0, -200);
    KeyedCaption(joinGo, "JoinFbGroup.Join", {300, 90});
    auto* join = &ButtonOf(joinGo);
    auto* close = &ButtonOf(At(LabelledButton(root, "CloseBtn", "X", {80, 80}), 320, 410));
    ScalePopup(root);
    auto* window = root.AddComponent<UIJoinFbGroup>();
    window->_buttonJoin = join;
    window->_buttonClose = close;
}

}  // namespace

void RegisterGuestPrefabs() {
    using engine::assets::PrefabRegistry;
    static_assert(WindowFitsIdV<UIGuestAccountBinding, WinID::UIGuestAccountBinding>);
    static_assert(WindowFitsIdV<UIGuest2Confirm, WinID::UIGuest2Confirm>);
    static_assert(WindowFitsIdV<UIGuestLoginConfirm_ValidAccount, WinID::UIGuestLoginConfirm_ValidAccount>);
    PrefabRegistry::Register(UIGuestAccountBinding::AssetPath, &BuildAccountBinding);
    PrefabRegistry::Register(UIGuest2Confirm::AssetPath, &BuildGuest2Confirm);
    PrefabRegistry::Register(UIGuestLoginConfirm_ValidAccount::AssetPath, &BuildValidAccount);
    PrefabRegistry::Register(UIPlatformBonus::AssetPath, &BuildPlatformBonus);
    PrefabRegistry::Register(UIJoinFbGroup::AssetPath, &BuildJoinFbGroup);
}

}  // namespace game
