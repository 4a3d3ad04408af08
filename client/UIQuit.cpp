#include "client/UIQuit.h"

#include "client/LoginPlatformManager.h"
#include "client/NativeInterface.h"
#include "assets/PrefabBuilder.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "enum.pb.h"
#include "ui/PrefabParts.h"

namespace game {

void UIQuit::OnAwake() {
    if (_logoutBtn) _logoutBtn->onClick().AddListener([this] { OnLogout(); });
    if (_quitBtn) _quitBtn->onClick().AddListener([] { NativeInterface::QuitGame(); });
    if (_continueBtn) _continueBtn->onClick().AddListener([this] { CloseWithoutParam(); });
    if (_closeBtn) _closeBtn->onClick().AddListener([this] { CloseWithoutParam(); });
}

void UIQuit::RemapReferences(const engine::CloneMap& map) {
    _logoutBtn = map.Map(_logoutBtn.get());
    _quitBtn = map.Map(_quitBtn.get());
    _continueBtn = map.Map(_continueBtn.get());
    _closeBtn = map.Map(_closeBtn.get());
}

void UIQuit::OnLogout() {
    if (LoginPlatformBase* platform = LoginPlatformManager::Instance().CurrentLoginPlatform()) platform->Logout();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    CloseWithoutParam();
}

namespace {
// Each button has its own place: built at the window's centre, the last one made took every tap.
// A button says what it does: its caption the text of `key`, or `text` as it is.
engine::ui::Button* AddButton(engine::GameObject& root, const char* name, engine::Vector2 size,
                              engine::Vector2 position, const char* key, const char* text = "") {
    engine::GameObject* go = engine::GameObject::Create(name, &root.transform());
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    button->set_targetGraphic(image);
    engine::ui::Text& caption = PrefabBuilder::TextChild(*go, "Text", size, {.fontSize = 30, .text = std::string(text)});
    if (*key) caption.gameObject().AddComponent<Language>()->key = key;
    return button;
}

void BuildQuitWindow(engine::GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({600, 400});
    // A choice over the screen in play: the screen around it takes no press (a spin, a
    // window) while the player decides, and the start-up queue waits for it.
    PrefabBuilder::FullScreenBack(root);
    // The three choices side by side along the bottom, the close in the top right corner.
    auto* logout = AddButton(root, "LogoutBtn", {170, 80}, {-190, -120}, "UI.Quit.Logout");
    auto* quit = AddButton(root, "QuitBtn", {170, 80}, {0, -120}, "UI.Quit.Quit");
    auto* cont = AddButton(root, "ContinueBtn", {170, 80}, {190, -120}, "UI.Quit.Continue");
    auto* close = AddButton(root, "CloseBtn", {80, 80}, {250, 150}, "", "X");
    PrefabBuilder::ScalePopup(root);
    auto* window = root.AddComponent<UIQuit>();
    window->_logoutBtn = logout;
    window->_quitBtn = quit;
    window->_continueBtn = cont;
    window->_closeBtn = close;
}
}  // namespace

void UIQuit::RegisterPrefab() { engine::assets::PrefabRegistry::Register(PrefabPath, &BuildQuitWindow); }

}  // namespace game
