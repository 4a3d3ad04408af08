#pragma once
// The root of the screen's UI: the layer canvases that windows and the main screen sit
// on, and three full-screen blockers that swallow touches while the game-wide states
// say so (a popup animating, a popup covering the content under it).
//
// Its parts are children found by name when it is created: the canvases "World",
// "Scene", "Content", "Popup", "DynamicContent1", "DynamicContent2", "Top" and the
// blockers "DisableContent", "DisableUnderPopup", "DisableAll". Any may be missing.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class GameCanvas : public engine::Component {
public:
    static constexpr float PlaneDistance = 5;

    engine::Ref<engine::ui::Canvas> World, Scene, Content, Popup, DynamicContent1, DynamicContent2, Top;

    // The plane distance of every layer canvas but World.
    void SetPlaneDistance(float distance);
    void ResetPlaneDistance() { SetPlaneDistance(PlaneDistance); }
    // Shows the full-screen blocker exactly while not interactable.
    void SetInteractable(bool value);
    bool interactable() const { return _interactable; }

    engine::GameObject* disableContent() const { return _disableContent.get(); }
    engine::GameObject* disableUnderPopup() const { return _disableUnderPopup.get(); }
    engine::GameObject* disableAll() const { return _disableAll.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnContentEnabled(bool value);
    void OnUnderPopupEnabled(bool value);
    void OnInputEnabled(bool value);

    engine::Ref<engine::GameObject> _disableContent, _disableUnderPopup, _disableAll;
    bool _interactable = true;
    bool _subscribed = false;
};

}  // namespace game
