#pragma once
// The root of the screen's UI: the layer canvases that windows and the main screen sit
// on, and three full-screen blockers that swallow touches while the game-wide states
// say so (a popup animating, a popup covering the content under it).
//
// Its parts are children found by name when it is created: the canvases "World",
// "Scene", "Content", "Popup", "DynamicContent1", "DynamicContent2", "Top" and the
// blockers "DisableContent", "DisableUnderPopup", "DisableAll". Any may be missing.
//
// CanvasRoot holds the layers and the blockers; GameCanvas is the main scene's, the
// game's canvas (Global::Canvas). A scene without one (the login scene) gets a window
// canvas from the window manager (WindowCanvas), so its windows lie on a canvas at their
// layer and a popup there holds the screen as it does in play.

#include <span>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class CanvasRoot : public GameComponent {
public:
    engine::Ref<engine::ui::Canvas> World, Scene, Content, Popup, DynamicContent1, DynamicContent2, Top;

    // The children of a canvas root in drawing (and touch) order, each stretched over the
    // root: a layer canvas, or a blocker (a full-screen, clear image over the layers below it).
    struct Layer {
        const char* name;
        int order;
        bool blocker;
    };
    static std::span<const Layer> Layers();
    // Adds the layers and blockers under `root`, which carries the root canvas.
    static void BuildLayers(engine::GameObject& root);

    engine::GameObject* disableContent() const { return _disableContent.get(); }
    engine::GameObject* disableUnderPopup() const { return _disableUnderPopup.get(); }
    engine::GameObject* disableAll() const { return _disableAll.get(); }

    // Where the under-popup blocker lies: directly under `window`, a window on this root's
    // popup layer (the newest popup that holds what lies under it), so that it also holds
    // the popups shown before; with no window, back in its own place over the layers below
    // the popup layer. The popup counter keeps it so at each show and hide.
    void HoldUnder(engine::Transform* window);
    // The child of the popup layer that `t` is or lies in, or null when it lies elsewhere.
    engine::Transform* PopupLayerChildOf(engine::Transform& t) const;

    void Awake() override;
    void OnEnable() override;

protected:
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown);
    engine::Ref<engine::GameObject> _disableContent, _disableUnderPopup, _disableAll;
    int _underPopupHome = 0;  // the blocker's sibling index in its own place

private:
    void OnContentEnabled(bool value);
    void OnUnderPopupEnabled(bool value);
    void OnInputEnabled(bool value);
};

class GameCanvas : public CanvasRoot {
public:
    static constexpr float PlaneDistance = 5;

    // The plane distance of every layer canvas but World.
    void SetPlaneDistance(float distance);
    void ResetPlaneDistance() { SetPlaneDistance(PlaneDistance); }
    // Shows the full-screen blocker exactly while not interactable.
    void SetInteractable(bool value);
    bool interactable() const { return _interactable; }

    void Awake() override;

private:
    bool _interactable = true;
};

// The canvas root of a scene that has no game canvas, made by the window manager for the
// first window opened there and gone with the scene.
class WindowCanvas : public CanvasRoot {
public:
    static constexpr const char* ObjectName = "WindowCanvas";
};

// The live window canvas of the current scene, made when there is none.
WindowCanvas& WindowCanvasOfScene();

}  // namespace game
