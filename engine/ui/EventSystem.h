#pragma once
// Pointer events for the UI: what is under a screen point, and press, release, click,
// enter, exit and drags delivered to the handlers there.
//
// Under a point: of the graphics that are raycast targets, active and enabled, under
// enabled canvases, whose rectangle holds the point and whose canvas groups block
// raycasts (and masks let it through), the one drawn last: overlay canvases over
// camera ones, then the higher sorting order, then the later in hierarchy order.
// The object it sits on takes the event, or the nearest ancestor with a handler.
//
// The EventSystem component feeds the first pointer of engine::Input through this once
// per frame. Tests and the stdin driver may instead call the harness functions below,
// which deliver the same sequence at once: Click("Canvas/Login/GuestButton") presses,
// releases and clicks on that object, as a tap on it would, unless something the
// rules above exclude it from pointers (it is inactive, a canvas group above it does not
// block raycasts, its canvas is disabled). ClickAt taps a screen point and so also
// respects what covers the object.

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;
    int depth = 0;
    bool isValid() const { return gameObject != nullptr; }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position, delta, pressPosition;
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // Objects the event concerns, valid during the call that hands them over.
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* rawPointerPress = nullptr;
    GameObject* lastPress = nullptr;
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
    std::vector<GameObject*> hovered;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

// Handler interfaces: a component that implements one receives that event.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

namespace ExecuteEvents {
// Calls `fn` on every active, enabled H on `target`; true when there was one. A
// handler's exception is logged.
template <class H>
bool Execute(GameObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&));
// The first object from `root` up its parents with an active, enabled H.
template <class H>
GameObject* GetEventHandler(GameObject* root);
// Execute on GetEventHandler's object; returns it (or null).
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, e, fn);
    return target;
}
void LogHandlerError(const std::exception& ex);
}  // namespace ExecuteEvents

// Every raycast hit at the point, topmost first.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
// The topmost object under the point, or null.
GameObject* ObjectAt(Vector2 screenPoint);
// Whether pointers can reach `go` at all (active, canvas groups, enabled canvases).
bool CanReceivePointer(const GameObject& go);
// The centre of an object's rectangle on the screen.
Vector2 ScreenCenterOf(const GameObject& go);

// The pointer state machine; one pointer.
void PointerDown(Vector2 screenPoint);
void PointerMove(Vector2 screenPoint);
void PointerUp(Vector2 screenPoint);
// Forgets any press, drag and hover without sending events.
void ResetPointer();

// Harness: the whole tap on the object at `path` (GameObject::Find). False when there
// is no such object, pointers cannot reach it, or no click handler took the click.
bool Click(std::string_view path);
bool Click(GameObject& go);
// A tap at a screen point; false when no click handler took it.
bool ClickAt(Vector2 screenPoint);
// Press at `from`, move in `steps` equal steps to `to`, release.
void Drag(Vector2 from, Vector2 to, int steps = 5);
// A drag starting at the object's centre and moving by `delta`.
bool Drag(std::string_view path, Vector2 delta, int steps = 5);

class EventSystem : public Component {
public:
    static EventSystem* current();
    int pixelDragThreshold() const;
    void set_pixelDragThreshold(int px);
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }
    bool IsPointerOverGameObject() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<GameObject> selected_;
    bool down_ = false;
    Vector2 last_;
};

// ---- templates ----

template <class H>
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!target) return false;
    std::vector<H*> handlers;
    for (const auto& c : target->components())
        if (auto* h = ComponentCast<H>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
    for (H* h : handlers) {
        try {
            (h->*fn)(e);
        } catch (const std::exception& ex) {
            LogHandlerError(ex);
        }
    }
    return !handlers.empty();
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? &root->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
}

}  // namespace engine::ui
