/*
 * Turns screen points into pointer events for UI objects, keeping one pointer's state between
 * calls. PointerDown, PointerMove and PointerUp each find the object under the point through Hit,
 * update the hover chain with ExitAndEnter, then deliver events to handlers found from that object
 * upwards. They share the static Pointer, so a move or release depends on what the press before it
 * stored. The component's Update drives these functions from the mouse, while Click, ClickAt and
 * Drag run the same sequence at once.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Lives across calls, so objects are held as Refs: a handler may destroy one between events. The
// raw pointers in `data` are copies that Sync renews before an event is sent.
struct Pointer {
    PointerEventData data;
    Ref<GameObject> enter, press, rawPress, lastPress, drag;
    std::vector<Ref<GameObject>> hovered;
    Ref<GameObject> forced;  // the target of a click by path
    bool forcing = false;
    bool down = false;
    bool clicked = false;  // a click handler took the last release
    int dragThreshold = 10;

    // Refreshes the event's object fields from the references that track their life.
    PointerEventData& Sync() {
        data.pointerEnter = enter.get();
        data.pointerPress = press.get();
        data.rawPointerPress = rawPress.get();
        data.lastPress = lastPress.get();
        data.pointerDrag = drag.get();
        data.hovered.clear();
        for (auto& h : hovered)
            if (h) data.hovered.push_back(h.get());
        // Clears the used mark, so an event used by one object's handlers arrives unused at the
        // next Execute.
        data.Reset();
        return data;
    }
};

Pointer& P() {
    static Pointer p;
    return p;
}

Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// While a click by path is forcing, the target is returned without a raycast, whatever covers it.
// If a handler destroyed it meanwhile, the Ref gives null and the result counts as a miss.
RaycastResult Hit(Vector2 sp) {
    Pointer& p = P();
    if (p.forcing) {
        RaycastResult r;
        r.gameObject = p.forced.get();
        r.screenPosition = sp;
        return r;
    }
    auto all = RaycastAll(sp);
    return all.empty() ? RaycastResult{} : all.front();
}

// The nearest object that is `a` or above it and also holds `b` or is `b`: for Panel/A and Panel/B
// it is Panel. Null when they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (b->transform().IsChildOf(*t) || &b->transform() == t) return &t->gameObject();
    return nullptr;
}

// Moves the hover to `target`, or ends it when null. Going from Panel/A to Panel/B exits A and
// enters B; Panel stays hovered and hears nothing.
void ExitAndEnter(GameObject* target) {
    Pointer& p = P();
    // Also taken when the entered object has been destroyed: its surviving ancestors are still in
    // `hovered` and get their exit here.
    if (!target || !p.enter) {
        // Iterates a copy, since a handler that moves the pointer would change the list under the
        // loop.
        auto hovered = p.hovered;
        for (auto& h : hovered)
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), p.Sync(), &IPointerExitHandler::OnPointerExit);
        p.hovered.clear();
        if (!target) {
            p.enter = nullptr;
            return;
        }
    }
    if (p.enter.get() == target) return;
    GameObject* common = CommonRoot(p.enter.get(), target);
    if (GameObject* old = p.enter.get()) {
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            if (common && &common->transform() == t) break;
            GameObject* go = &t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, p.Sync(), &IPointerExitHandler::OnPointerExit);
            std::erase_if(p.hovered, [go](const Ref<GameObject>& h) { return h.get() == go; });
        }
    }
    // Set before the enter events, so that Sync reports the new object as pointerEnter.
    p.enter = target;
    for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), p.Sync(), &IPointerEnterHandler::OnPointerEnter);
        p.hovered.emplace_back(&t->gameObject());
    }
}

bool CanvasesEnabled(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (const Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

// Overwrites the result on the way up, so the topmost canvas wins.
Canvas* RootCanvasOf(const GameObject& go) {
    Canvas* root = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace

void ExecuteEvents::LogHandlerError(const std::exception& ex) { Console::LogException(ex); }

std::vector<RaycastResult> RaycastAll(Vector2 sp) {
    // Layout must be current before rectangles are tested against the point.
    Canvas::ForceUpdateCanvases();
    struct Entry {
        RaycastResult r;
        bool overlay;
    };
    std::vector<Entry> hits;
    for (GameObject* root : GameObject::Roots()) {
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
            // Nested canvases are skipped because the walk from their root already reaches their
            // graphics; taking both would list a hit twice.
            if (!canvas->enabled() || !canvas->isRootCanvas()) continue;
            const Camera* cam = canvas->eventCamera();
            auto graphics = canvas->gameObject().GetComponentsInChildren<Graphic>();
            for (std::size_t i = 0; i < graphics.size(); ++i) {
                Graphic* g = graphics[i];
                if (!g->enabled() || !g->raycastTarget() || !g->Raycast(sp, cam)) continue;
                RaycastResult r;
                r.gameObject = &g->gameObject();
                r.graphic = g;
                r.screenPosition = sp;
                // The index in the root's hierarchy order stands for draw order: a later graphic
                // lies on top.
                r.depth = static_cast<int>(i);
                Canvas* own = g->canvas();
                r.sortingOrder = own ? own->effectiveSortingOrder() : canvas->sortingOrder();
                RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), sp, cam, r.worldPosition);
                hits.push_back({r, cam == nullptr});
            }
        }
    }
    // An overlay hit of order 0 comes before a camera hit of order 10; within one kind, order 5 at
    // depth 2 comes before order 0 at depth 40. Full ties keep the order in which the roots were
    // walked.
    std::stable_sort(hits.begin(), hits.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.r.sortingOrder != b.r.sortingOrder) return a.r.sortingOrder > b.r.sortingOrder;
        return a.r.depth > b.r.depth;
    });
    std::vector<RaycastResult> out;
    for (auto& h : hits) out.push_back(h.r);
    return out;
}

GameObject* ObjectAt(Vector2 sp) {
    auto all = RaycastAll(sp);
    return all.empty() ? nullptr : all.front().gameObject;
}

// Does not ask whether something else covers the object.
bool CanReceivePointer(const GameObject& go) {
    return go.activeInHierarchy() && CanvasGroup::AllowsRaycasts(go) && CanvasesEnabled(go);
}

Vector2 ScreenCenterOf(const GameObject& go) {
    Canvas::ForceUpdateCanvases();
    Canvas* canvas = RootCanvasOf(go);
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    Vector3 world = go.transform().position();
    if (auto* rt = dynamic_cast<const RectTransform*>(&go.transform())) {
        rt->SyncUpwards();
        // The transform's position need not be the middle of the rectangle, so the local centre is
        // converted instead.
        world = rt->TransformPoint(rt->rect().center());
    }
    return RectTransformUtility::WorldToScreenPoint(cam, world);
}

// The drag threshold is a setting, not part of a press, so it survives.
void ResetPointer() {
    Pointer& p = P();
    int threshold = p.dragThreshold;
    p = Pointer{};
    p.dragThreshold = threshold;
}

void PointerDown(Vector2 sp) {
    Pointer& p = P();
    // A second press without a release first finishes the earlier one where it was, so its
    // handlers still get their up and end events.
    if (p.down) PointerUp(p.data.position);
    p.down = true;
    p.clicked = false;
    PointerEventData& d = p.data;
    d.position = sp;
    d.delta = {};
    d.pressPosition = sp;
    d.eligibleForClick = true;
    d.dragging = false;
    // Restored at each press; a handler of the press or of OnInitializePotentialDrag may clear it
    // to start dragging at the first move.
    d.useDragThreshold = true;
    d.pointerCurrentRaycast = Hit(sp);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    ExitAndEnter(over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p.Sync(), &IPointerDownHandler::OnPointerDown);
    // Without a down handler the nearest click handler becomes the pressed object. PointerUp
    // clicks only if the pressed object is also the click handler under the release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    if (pressed && pressed == p.lastPress.get()) {
        // Time runs from press to press and ignores time scale: presses on one object at 1.0, 1.2
        // and 1.6 seconds count 1, 2, 1. OnPointerDown has already run and saw the previous count.
        d.clickCount = now - d.clickTime < 0.3f ? d.clickCount + 1 : 1;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    p.press = pressed;
    p.rawPress = over;
    p.drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (p.drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.drag.get(), p.Sync(),
                                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void PointerMove(Vector2 sp) {
    Pointer& p = P();
    PointerEventData& d = p.data;
    d.delta = sp - d.position;
    d.position = sp;
    d.pointerCurrentRaycast = Hit(sp);
    ExitAndEnter(d.pointerCurrentRaycast.gameObject);
    if (!p.down || !p.drag) return;
    if (!d.dragging) {
        const Vector2 moved = d.pressPosition - sp;
        const float threshold = float(p.dragThreshold);
        // Compares squares to avoid a root, measured from the press rather than the last move:
        // with a threshold of 10, an offset of (6, 8) gives 100 >= 100 and starts the drag.
        if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(p.drag.get(), p.Sync(), &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // When another object takes the drag, such as a list around a pressed button, the pressed one
    // gets its up early and loses the click. If both are the same object, it can still be clicked
    // on release. On later moves `press` is null and Execute does nothing.
    if (p.press.get() != p.drag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.press.get(), p.Sync(), &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        p.press = nullptr;
        p.rawPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(p.drag.get(), p.Sync(), &IDragHandler::OnDrag);
}

void PointerUp(Vector2 sp) {
    Pointer& p = P();
    if (!p.down) return;
    PointerEventData& d = p.data;
    // Lets a drag see the final position before it ends.
    if (sp != d.position) PointerMove(sp);
    d.pointerCurrentRaycast = Hit(sp);
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    ExecuteEvents::Execute<IPointerUpHandler>(p.press.get(), p.Sync(), &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click rules out a drop: OnDrop is sent only when no click was due and a drag was under
    // way.
    if (p.press && p.press.get() == clickHandler && d.eligibleForClick) {
        p.clicked = ExecuteEvents::Execute<IPointerClickHandler>(p.press.get(), p.Sync(), &IPointerClickHandler::OnPointerClick);
    } else if (p.drag && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, p.Sync(), &IDropHandler::OnDrop);
    }
    d.eligibleForClick = false;
    // Kept for the next press's click count; null after a drag that took the press away, so
    // counting then restarts at 1.
    p.lastPress = p.press;
    p.press = nullptr;
    p.rawPress = nullptr;
    // Comes after OnDrop, with `dragging` and `pointerDrag` still set for the handler.
    if (p.drag && d.dragging) ExecuteEvents::Execute<IEndDragHandler>(p.drag.get(), p.Sync(), &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    p.drag = nullptr;
    p.down = false;
    // A finger that lifts leaves what it touched.
    ExitAndEnter(nullptr);
}

bool Click(GameObject& go) {
    if (!CanReceivePointer(go)) return false;
    Pointer& p = P();
    const Vector2 at = ScreenCenterOf(go);
    p.forced = &go;
    p.forcing = true;
    // Press and release share one point, so no move and no drag comes between them.
    PointerDown(at);
    PointerUp(at);
    p.forcing = false;
    p.forced = nullptr;
    return p.clicked;
}

bool Click(std::string_view path) {
    GameObject* go = GameObject::Find(path);
    return go && Click(*go);
}

bool ClickAt(Vector2 sp) {
    PointerDown(sp);
    PointerUp(sp);
    return P().clicked;
}

void Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    steps = std::max(1, steps);
    // Starts at 1 because the press already stands at `from`: 0 to 100 in 5 steps visits 20, 40,
    // 60, 80 and 100.
    for (int i = 1; i <= steps; ++i) PointerMove(Vector2::Lerp(from, to, float(i) / float(steps)));
    PointerUp(to);
}

bool Drag(std::string_view path, Vector2 delta, int steps) {
    GameObject* go = GameObject::Find(path);
    if (!go || !CanReceivePointer(*go)) return false;
    Pointer& p = P();
    const Vector2 from = ScreenCenterOf(*go);
    p.forced = go;
    p.forcing = true;
    PointerDown(from);
    // Only the press is forced. Moves and the release raycast normally, so a drop goes to what
    // really lies under the pointer.
    p.forcing = false;
    p.forced = nullptr;
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) PointerMove(from + delta * (float(i) / float(steps)));
    PointerUp(from + delta);
    // Tells that the press was delivered, not that a handler took the drag.
    return true;
}

// ---- EventSystem ----

EventSystem* EventSystem::current() { return Current().get(); }
int EventSystem::pixelDragThreshold() const { return P().dragThreshold; }
// Kept in the shared pointer, so it applies whichever EventSystem sets it. At 0 any move after the
// press starts a drag.
void EventSystem::set_pixelDragThreshold(int px) { P().dragThreshold = std::max(0, px); }
// A release clears the entered object, so between presses the last seen position is raycast
// instead.
bool EventSystem::IsPointerOverGameObject() const { return P().enter.get() != nullptr || ObjectAt(last_) != nullptr; }

void EventSystem::OnEnable() {
    // The first one enabled stays current; others do not replace it.
    if (!Current()) Current() = this;
}

void EventSystem::OnDisable() {
    if (Current().get() == this) Current() = nullptr;
}

void EventSystem::Update() {
    // Between presses it has nothing to follow: it sleeps until input comes.
    if (Current().get() != this) {
        Input::SleepUntilInput(*this);
        return;
    }
    const Vector3 m = Input::mousePosition();
    const Vector2 pos{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) {
        PointerDown(pos);
        down_ = true;
    } else if (down_ && Input::GetMouseButton(0) && pos != last_) {
        PointerMove(pos);
    }
    // Tested apart from the press, so a press and release within one frame both go out. `down_`
    // drops releases whose press this component did not deliver.
    if (Input::GetMouseButtonUp(0) && down_) {
        PointerUp(pos);
        down_ = false;
    }
    last_ = pos;
    if (!down_) Input::SleepUntilInput(*this);
}

}  // namespace engine::ui
