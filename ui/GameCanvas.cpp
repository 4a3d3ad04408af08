#include "ui/GameCanvas.h"

#include "assets/ScreenAdaptiver.h"
#include "core/Listen.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"

namespace game {

namespace {

engine::ui::Canvas* LayerCanvas(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child ? child->gameObject().GetComponent<engine::ui::Canvas>() : nullptr;
}

// Destroying a scene marks only its root.
bool Leaving(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().IsDestroyPending()) return true;
    return false;
}

// Windows on Content and Popup, the HUD between them at its own order, and the blockers
// over what they block: the under-popup blocker lies under the popup layer, over the
// content, the HUD and the scene's touch catcher.
constexpr CanvasRoot::Layer kLayers[] = {
    {"World", 0, false},          {"Scene", 5, false},             {"Content", 10, false},
    {"DisableContent", 15, true}, {"DisableUnderPopup", 35, true}, {"Popup", 40, false},
    {"DynamicContent1", 50, false}, {"DynamicContent2", 60, false}, {"Top", 100, false},
    {"DisableAll", 1000, true},
};

}  // namespace

// The canvas lives above the global records, so the records reach it through these.
// A canvas whose scene is being unloaded is no parent for anything: a window opened in
// that frame (the login window at a logout) would go down with it.
GameCanvas* Global::Canvas() {
    if (mCanvas && Leaving(mCanvas->gameObject())) mCanvas = nullptr;
    if (!mCanvas) {
        engine::GameObject* go = engine::GameObject::Find("GameCanvas");
        if (go && !Leaving(*go)) mCanvas = go->GetComponent<GameCanvas>();
    }
    return mCanvas.get();
}
void Global::set_Canvas(GameCanvas* canvas) { mCanvas = canvas; }

// ---- CanvasRoot ----

std::span<const CanvasRoot::Layer> CanvasRoot::Layers() { return kLayers; }

void CanvasRoot::BuildLayers(engine::GameObject& root) {
    for (const Layer& layer : kLayers) {
        engine::GameObject* go = engine::GameObject::Create(layer.name, &root.transform());
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({1, 1});
        rect->set_sizeDelta({0, 0});
        auto* canvas = go->AddComponent<engine::ui::Canvas>();
        canvas->set_overrideSorting(true);
        canvas->set_sortingOrder(layer.order);
        if (layer.blocker) go->AddComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    }
}

void CanvasRoot::SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void CanvasRoot::Awake() {
    engine::Transform& root = transform();
    World = LayerCanvas(root, "World");
    Scene = LayerCanvas(root, "Scene");
    Content = LayerCanvas(root, "Content");
    Popup = LayerCanvas(root, "Popup");
    DynamicContent1 = LayerCanvas(root, "DynamicContent1");
    DynamicContent2 = LayerCanvas(root, "DynamicContent2");
    Top = LayerCanvas(root, "Top");
    _disableContent = engine::ObjectAt(root, "DisableContent");
    _disableUnderPopup = engine::ObjectAt(root, "DisableUnderPopup");
    _disableAll = engine::ObjectAt(root, "DisableAll");
    if (_disableUnderPopup) _underPopupHome = _disableUnderPopup->transform().GetSiblingIndex();
    SetShown(_disableContent, false);
    SetShown(_disableUnderPopup, false);
    SetShown(_disableAll, false);
}

void CanvasRoot::OnEnable() {
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states) return;
    Listen(states->ContentEnabled().OnValueChanged, {this, &CanvasRoot::OnContentEnabled}, WhileEnabled());
    Listen(states->UnderPopupEnabled().OnValueChanged, {this, &CanvasRoot::OnUnderPopupEnabled}, WhileEnabled());
    Listen(states->InputEnabled().OnValueChanged, {this, &CanvasRoot::OnInputEnabled}, WhileEnabled());
    // The blockers follow the states as they are now, not only their next change.
    OnUnderPopupEnabled(states->UnderPopupEnabled().Value());
    OnInputEnabled(states->InputEnabled().Value());
}

engine::Transform* CanvasRoot::PopupLayerChildOf(engine::Transform& t) const {
    if (!Popup) return nullptr;
    const engine::Transform* layer = &Popup->transform();
    for (engine::Transform* at = &t; at; at = at->parent())
        if (at->parent() == layer) return at;
    return nullptr;
}

void CanvasRoot::HoldUnder(engine::Transform* window) {
    if (!_disableUnderPopup) return;
    engine::Transform& blocker = _disableUnderPopup->transform();
    auto* canvas = _disableUnderPopup->GetComponent<engine::ui::Canvas>();
    if (window && Popup && window->parent() == &Popup->transform()) {
        if (blocker.parent() != window->parent()) blocker.SetParent(window->parent(), false);
        const int at = window->GetSiblingIndex();
        blocker.SetSiblingIndex(blocker.GetSiblingIndex() < at ? at - 1 : at);
        // Sorted with the popup layer, so the order of its windows decides.
        if (canvas) canvas->set_overrideSorting(false);
        return;
    }
    if (blocker.parent() != &transform()) {
        blocker.SetParent(&transform(), false);
        blocker.SetSiblingIndex(_underPopupHome);
    }
    if (canvas) canvas->set_overrideSorting(true);
}

// The content blocker stays hidden: the content gates its own controls.
void CanvasRoot::OnContentEnabled(bool /*value*/) {}

void CanvasRoot::OnUnderPopupEnabled(bool value) { SetShown(_disableUnderPopup, !value); }

void CanvasRoot::OnInputEnabled(bool value) { SetShown(_disableAll, !value); }

// ---- GameCanvas ----

void GameCanvas::Awake() {
    CanvasRoot::Awake();
    Global::set_Canvas(this);
}

void GameCanvas::SetPlaneDistance(float distance) {
    for (auto* canvas : {&Scene, &Content, &Popup, &DynamicContent1, &DynamicContent2, &Top})
        if (*canvas) (*canvas)->set_planeDistance(distance);
}

void GameCanvas::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    SetShown(_disableAll, !value);
}

// ---- WindowCanvas ----

WindowCanvas& WindowCanvasOfScene() {
    // Asked only when a window is made, so it is looked up rather than kept.
    if (engine::GameObject* go = engine::GameObject::Find(WindowCanvas::ObjectName); go && !Leaving(*go))
        if (auto* canvas = go->GetComponent<WindowCanvas>()) return *canvas;
    // Scaled as the game canvas is, so a window keeps its size and place in either.
    engine::GameObject* root = engine::GameObject::Create(WindowCanvas::ObjectName);
    root->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    root->AddComponent<engine::ui::Canvas>();
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->set_uiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1080, 1920});
    root->AddComponent<ScreenAdaptiver>();
    CanvasRoot::BuildLayers(*root);
    return *root->AddComponent<WindowCanvas>();
}

}  // namespace game
