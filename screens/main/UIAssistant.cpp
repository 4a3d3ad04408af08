/*
 * Fills a help window with picture, title and text entries for one scene. OnAwake finds the
 * window's parts and makes a pool from the hidden list template. OnOpen picks the scene, or closes
 * at once when there is none, and UpdateData sizes the background and takes one pooled entry per
 * sprite. The sprite's index also selects the texts, so sprites and language keys have to be in
 * the same order.
 */
#include "screens/main/UIAssistant.h"

#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/ObjectPool.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr int kPoolSize = 6;

// For UIPet, ".title" and index 0 the key is "UI.Assistant.UIPet.title0"; indexes start at 0.
std::string Text(const std::string& pattern, const char* scene, int index) {
    const std::string key = "UI.Assistant." + std::string(scene) + pattern + std::to_string(index);
    return Language::GetText(key);
}

}  // namespace

UIAssistant::SceneSize::SceneSize(Scene s) : scene(s) {
    switch (s) {
        case Scene::UIPet: BackgroundSize = {570, 815}, ItemHeight = 144; break;
        case Scene::mapGold: BackgroundSize = {570, 509}, ItemHeight = 191; break;
        case Scene::Star: BackgroundSize = {570, 509}, ItemHeight = 211; break;
        default: BackgroundSize = {570, 815}, ItemHeight = 134; break;
    }
}

UIAssistant::ItemConfig::ItemConfig(const SceneSize& size, int index, std::shared_ptr<engine::assets::Sprite> image)
    : Height(size.ItemHeight), Img(std::move(image)) {
    const char* scene = SceneName(size.scene);
    Title = Text(".title", scene, index);
    Desc = Text(".tip", scene, index);
}

// These names are part of the language keys, so a changed name no longer finds its texts.
const char* UIAssistant::SceneName(Scene scene) {
    switch (scene) {
        case Scene::UIPet: return "UIPet";
        case Scene::mapGold: return "mapGold";
        case Scene::Star: return "Star";
        default: return "None";
    }
}

void UIAssistant::OnAwake() {
    // The asset's parts by name: references set on a template would point into it.
    if (engine::Transform* t = transform().Find("Container/ListItem")) _listItem = &t->gameObject();
    _bg = dynamic_cast<engine::ui::RectTransform*>(transform().Find("Container/Bg"));
    _listRect = dynamic_cast<engine::ui::RectTransform*>(transform().Find("Container/List/Content"));
    if (engine::Transform* close = transform().Find("Container/CloseBtn"))
        if (auto* button = close->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIAssistant::Hide));
    if (_listItem) _listItem->SetActive(false);
    _spriteDict[Scene::Star] = Star;
    _spriteDict[Scene::UIPet] = Pet;
    _spriteDict[Scene::mapGold] = MapGold;
    if (_listItem) _objPoolList = std::make_shared<ObjectPool>(_listItem.get(), kPoolSize, true);
}

void UIAssistant::OnOpen(const std::optional<Scene>& scene) {
    _currentScene = scene.value_or(Scene::None);
    if (_currentScene == Scene::None)
        Hide();
    else
        UpdateData(_currentScene);
}

void UIAssistant::UpdateData(Scene scene) {
    // The old entries go back first, so a second call replaces the list instead of adding to it.
    if (_objPoolList) _objPoolList->Recycle();
    _inUse.clear();
    const SceneSize size(scene);
    if (_bg) _bg->set_sizeDelta(size.BackgroundSize);
    const auto it = _spriteDict.find(scene);
    // A scene with no sprite list still gets its background size, but no entries.
    if (it == _spriteDict.end() || !_objPoolList) return;
    int index = 0;
    for (const auto& sprite : it->second) {
        engine::GameObject* entry = _objPoolList->Retrive();
        if (!entry) break;
        // A new copy is as hidden as the asset's template, which stays in the window.
        entry->SetActive(true);
        if (_listRect) entry->transform().SetParent(_listRect.get(), false);
        if (auto* item = entry->GetComponent<UIAssistantListItem>()) item->Init(ItemConfig(size, index, sprite));
        _inUse.emplace_back(entry);
        ++index;
    }
}

std::vector<engine::GameObject*> UIAssistant::Entries() const {
    std::vector<engine::GameObject*> out;
    for (const auto& entry : _inUse)
        if (entry) out.push_back(entry.get());
    return out;
}

// The event depends on the current scene, so it is sent before the scene is reset. After the reset
// a second Hide does not send it again.
void UIAssistant::Hide() {
    if (_currentScene == Scene::UIPet) EventCenter::Invoke(EventNames::PetCarryEffect, true);
    _currentScene = Scene::None;
    CloseWithoutParam();
}

void UIAssistant::OnWinDestroy() {
    if (_objPoolList) _objPoolList->Destroy();
    _objPoolList.reset();
}

// Can be called repeatedly: once bound to this object it returns at once. If a copy carries the
// template's _bound, the comparison fails and it looks up its own parts.
void UIAssistantListItem::Awake() {
    if (_bound.get() == &gameObject()) return;
    _bound = &gameObject();
    auto part = [this](const char* name) {
        engine::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    if (auto* go = part("Img")) img = go->GetComponent<engine::ui::Image>();
    if (auto* go = part("Title")) title = go->GetComponent<engine::ui::Text>();
    if (auto* go = part("Desc")) desc = go->GetComponent<engine::ui::Text>();
}

void UIAssistantListItem::Init(const UIAssistant::ItemConfig& config) {
    // Binds the parts here in case the entry has not woken yet.
    Awake();
    if (img) {
        img->set_sprite(config.Img);
        // Takes the size from the sprite, so the sprite must be set first.
        img->SetNativeSize();
    }
    if (title) title->set_text(config.Title);
    if (desc) desc->set_text(config.Desc);
    auto* layout = gameObject().GetComponent<engine::ui::LayoutElement>();
    // Entries are reused, so a LayoutElement from an earlier use is kept and no second one is
    // added.
    if (!layout) layout = gameObject().AddComponent<engine::ui::LayoutElement>();
    layout->set_preferredHeight(static_cast<float>(config.Height));
}

}  // namespace game
