/*
 * Builds the side menu's entries and fills its head area. The window finds its parts by child
 * name, copies a hidden template for each item of the menu data list, and refreshes the dot,
 * entries and counts whenever it is enabled. Each copy binds its own children, then asks its data
 * object whether to show, how to set the notice and what a click does. A click on an entry or in
 * the head area reports the entrance, closes the menu and hands the result of the follow-up action
 * to DisableInputUntil.
 */
#include "screens/main/UIMenu.h"

#include <string>

#include "assets/SpriteCache.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/hud/MenuFunctionData.h"
#include "features/social/UserCardMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

engine::ui::Button* ButtonOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Text* NumOf(engine::Transform& t) {
    engine::Transform* num = t.Find("Num");
    return num ? num->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

// A type of "Shop" gives the key "UI.menu.Shop", which is then looked up as the label.
std::string MenuText(const std::string& type) {
    const FormatArg args[] = {FormatArg(type)};
    return Language::GetText(
        StringUtils::Format(MenuFunctionItem::TextKeyFormat, std::span<const FormatArg>(args)));
}

}  // namespace

// ---- MenuFunctionItem ----

void MenuFunctionItem::InitUI() {
    // Bound once to its own object: a copy made under an inactive window is initialised
    // before its own Awake, and its copied references still name the template's parts.
    if (_gameObject.get() == &gameObject()) return;
    // Set before the children are bound, so whichever of Awake and InitItem comes second stops at
    // the check above and the click listener is not added twice.
    _gameObject = &gameObject();
    _transform = &transform();
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* child = transform().GetChild(i);
        const std::string& name = child->gameObject().name();
        if (name == "Info") {
            if (auto* button = ButtonOf(child))
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &MenuFunctionItem::OnClick));
            if (engine::Transform* icon = child->Find("Icon")) _iconImage = icon->gameObject().GetComponent<engine::ui::Image>();
            if (engine::Transform* text = child->Find("Name")) _nameText = text->gameObject().GetComponent<engine::ui::Text>();
        } else if (name == "Notice") {
            _notice = &child->gameObject();
        }
    }
}

void MenuFunctionItem::InitItem(std::shared_ptr<MenuFunctionData> data, SpriteCache* iconCache) {
    InitUI();
    _data = std::move(data);
    // Null data ends the set-up here: name, icon, label and notice stay as copied from the
    // template.
    if (!_data) return;
    // One string names the object, the icon in the cache and the text key.
    gameObject().set_name(_data->Type);
    if (iconCache && _iconImage)
        if (auto sprite = iconCache->Get(_data->Type)) {
            // A type without a cached icon keeps the template's sprite. The size is taken from the
            // sprite, so it has to be set after it.
            _iconImage->set_sprite(sprite);
            _iconImage->SetNativeSize();
        }
    if (_nameText) _nameText->set_text(MenuText(_data->Type));
    RefreshStatus();
    // Runs last, so the data object gets an item whose label, icon and status are already set.
    _data->ProcessItemOnCreate(transform());
}

// An entry that should not show is deactivated and gives false, with its notice left as it was.
// Otherwise the result is the one SetupNotice returns, and the notice is set through the callback.
bool MenuFunctionItem::RefreshStatus() {
    const bool show = IsShow();
    gameObject().SetActive(show);
    if (!show || !_data) return false;
    return _data->SetupNotice([this](const MenuFunctionNoticeInfo& info) { SetNotice(info); });
}

void MenuFunctionItem::SetNotice(const MenuFunctionNoticeInfo& noticeInfo) {
    // Both kinds of notice light the same object; it goes dark only when neither is set.
    if (_notice) _notice->SetActive(noticeInfo.isShowNumNotice || noticeInfo.isShowSpecialNotice);
}

bool MenuFunctionItem::IsShow() { return _data && _data->IsShow(); }

void MenuFunctionItem::OnClick() {
    if (!_data) return;
    // The menu is closed before the entry's own action runs, so whatever that action opens comes
    // after the close request.
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIMenu);
    activity::ActivityDataFactory::ReportEntranceClick(
        ActivityPosition::ActivityPositionMenu, static_cast<activity::ReportEntranceClickModuleID>(_data->ClickModuleID));
    GameStateUtils::DisableInputUntil(_data->OnClick());
}

engine::Routine MenuFunctionItem::PlayAppearEffect(int delayIndex) {
    // The item may be destroyed during a wait, so this reference is tested after each one before
    // any member is read again.
    const engine::Ref<MenuFunctionItem> self(this);
    if (_iconImage) _iconImage->gameObject().SetActive(false);
    if (_nameText) _nameText->gameObject().SetActive(false);
    // Index 0 waits 0.3 s and index 4 waits 0.4 s. The name follows its icon by 0.025 s, which is
    // when the icon of the next index appears if all were started together.
    co_await engine::Seconds{0.3 + 0.025 * delayIndex};
    if (!self) co_return;
    if (_iconImage) _iconImage->gameObject().SetActive(true);
    co_await engine::Seconds{0.025};
    if (!self) co_return;
    if (_nameText) _nameText->gameObject().SetActive(true);
}

void MenuFunctionItem::OnPointerEnter() {
    if (_nameText) _nameText->transform().set_localScale({0.9f, 0.9f, 0.9f});
}

void MenuFunctionItem::OnPointerExit() {
    if (_nameText) _nameText->transform().set_localScale(engine::Vector3::one());
}

// ---- UIMenu ----

void UIMenu::OnAwake() { InitUI(); }

void UIMenu::InitUI() {
    _iconCache = gameObject().GetComponent<SpriteCache>();
    if (engine::Transform* item = transform().Find("ItemPrefab")) {
        _itemPrefab = &item->gameObject();
        // The template stays hidden for good; CreateFunctionItem activates each copy instead.
        _itemPrefab->SetActive(false);
    }
    engine::Transform* container = transform().Find("Container");
    if (!container || container->childCount() == 0) return;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::Transform* child = container->GetChild(i);
        const std::string& name = child->gameObject().name();
        if (name == "Head") {
            engine::Transform* user = child->Find("UserInfo");
            if (auto* button = ButtonOf(user))
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIMenu::OnHead));
            if (user) InitHeadUI(*user);
            // The name, counts and buttons are matched by child name, so they may sit under either
            // parent. If both hold a child of the same name, the one found here replaces the
            // earlier one.
            if (engine::Transform* property = child->Find("Property")) InitHeadUI(*property);
        } else if (name == "EntranceRoot") {
            engine::Transform* content = child;
            // Entries go into the scroll view's content when there is one, otherwise straight
            // under the root.
            if (auto* scroll = child->gameObject().GetComponent<engine::ui::ScrollRect>(); scroll && scroll->content())
                content = scroll->content();
            for (const auto& entry : MenuFunctionData::ListMenuData()) CreateFunctionItem(*content, entry);
        }
    }
}

void UIMenu::InitHeadUI(engine::Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        const std::string& name = child->gameObject().name();
        if (name == "Notice") _headNoticeGO = &child->gameObject();
        else if (name == "Name") _nameInfoUtils = child->gameObject().GetComponent<PlayerInfoUI>();
        else if (name == "Energy") _energyText = NumOf(*child);
        else if (name == "Star") _starText = NumOf(*child);
        else if (name == "Money") _moneyText = NumOf(*child);
        else if (name == "Diamond") _diamondText = NumOf(*child);
        else if (name == "ShowCardBtn")
            if (auto* button = ButtonOf(child))
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIMenu::OnEdit));
    }
}

void UIMenu::CreateFunctionItem(engine::Transform& parent, std::shared_ptr<MenuFunctionData> data) {
    if (!_itemPrefab) return;
    engine::GameObject* go = engine::Instantiate(*_itemPrefab, &parent, false);
    // A copy of an inactive template starts inactive. InitItem may hide it again, through
    // RefreshStatus, when its data says not to show.
    go->SetActive(true);
    auto* item = go->GetComponent<MenuFunctionItem>();
    if (!item) return;
    item->InitItem(std::move(data), _iconCache.get());
    _itemList.push_back(item);
}

void UIMenu::OnWinEnable() {
    RefreshStatus();
    SetUserInfo();
}

void UIMenu::RefreshStatus() {
    const UserCardMgr* cards = UserCardMgr::Instance();
    // Without a card manager the dot is off.
    if (_headNoticeGO) _headNoticeGO->SetActive(cards && cards->ShowNewHeadFrameRedPoint());
    for (MenuFunctionItem* item : _itemList) item->RefreshStatus();
}

void UIMenu::SetUserInfo() {
    UserData* user = Global::userData.get();
    // With no user data yet, the texts keep what they last showed.
    if (!user) return;
    if (_starText) _starText->set_text(user->Star()->ValueText());
    if (_moneyText) _moneyText->set_text(user->Money()->ValueText());
    if (_energyText) _energyText->set_text(user->Energy()->ValueText());
    if (_diamondText) _diamondText->set_text(user->Diamond()->ValueText());
    if (_nameInfoUtils) _nameInfoUtils->Init(PlayerInfoUI::PlayerInfoUIParam(user->BaseData(), 6, false));
}

void UIMenu::OnBtnClickHandle(int moduleId) {
    activity::ActivityDataFactory::ReportEntranceClick(ActivityPosition::ActivityPositionCustom,
                                                       static_cast<activity::ReportEntranceClickModuleID>(moduleId));
    // The menu closes before the card window is opened; without a window manager nothing opens.
    CloseWithoutParam();
    if (UIManager* ui = UIManager::Instance()) GameStateUtils::DisableInputUntil(ui->OpenWin(WinID::UIUserInfoCard));
}

}  // namespace game
