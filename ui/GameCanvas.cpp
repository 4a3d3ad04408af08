#include "ui/GameCanvas.h"

#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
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

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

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

void GameCanvas::Awake() {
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

    Global::set_Canvas(this);
    SetShown(_disableContent, false);
    SetShown(_disableUnderPopup, false);
    SetShown(_disableAll, false);
}

void GameCanvas::OnEnable() {
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states) return;
    states->ContentEnabled().OnValueChanged += GameState::ChangedEvent::Listener(this, &GameCanvas::OnContentEnabled);
    states->UnderPopupEnabled().OnValueChanged +=
        GameState::ChangedEvent::Listener(this, &GameCanvas::OnUnderPopupEnabled);
    states->InputEnabled().OnValueChanged += GameState::ChangedEvent::Listener(this, &GameCanvas::OnInputEnabled);
    _subscribed = true;
    // The blockers follow the states as they are now, not only their next change.
    OnUnderPopupEnabled(states->UnderPopupEnabled().Value());
    OnInputEnabled(states->InputEnabled().Value());
}

void GameCanvas::OnDisable() {
    GameStateMgr* states = GameStateMgr::Instance();
    if (!_subscribed || !states) return;
    _subscribed = false;
    states->ContentEnabled().OnValueChanged -= GameState::ChangedEvent::Listener(this, &GameCanvas::OnContentEnabled);
    states->UnderPopupEnabled().OnValueChanged -=
        GameState::ChangedEvent::Listener(this, &GameCanvas::OnUnderPopupEnabled);
    states->InputEnabled().OnValueChanged -= GameState::ChangedEvent::Listener(this, &GameCanvas::OnInputEnabled);
}

// The content blocker stays hidden: the content gates its own controls.
void GameCanvas::OnContentEnabled(bool /*value*/) {}

void GameCanvas::OnUnderPopupEnabled(bool value) { SetShown(_disableUnderPopup, !value); }

void GameCanvas::OnInputEnabled(bool value) { SetShown(_disableAll, !value); }

void GameCanvas::SetPlaneDistance(float distance) {
    for (auto* canvas : {&Scene, &Content, &Popup, &DynamicContent1, &DynamicContent2, &Top})
        if (*canvas) (*canvas)->set_planeDistance(distance);
}

void GameCanvas::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    SetShown(_disableAll, !value);
}

}  // namespace game
