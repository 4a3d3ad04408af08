#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneShape.h"
#include "engine/Screen.h"
#include "engine/Sleep.h"
#include "engine/ui/CanvasMarks.h"
#include "engine/ui/CanvasWatch.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// ---- Canvas ----

void Canvas::set_worldCamera(Camera* c) { worldCamera_ = c; }

const Canvas::Above& Canvas::CanvasesAbove() const {
    const std::uint64_t version = GameObject::hierarchyVersion();
    if (above_.version == version) return above_;
    above_.parent = nullptr;
    above_.root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = CanvasOn(*t)) {
            if (!above_.parent) above_.parent = c;
            above_.root = c;
        }
    above_.version = version;
    return above_;
}

bool Canvas::isRootCanvas() const { return !CanvasesAbove().parent; }

Canvas* Canvas::rootCanvas() const { return CanvasesAbove().root; }

bool Canvas::rendersToScreen() const { return renderMode_ != RenderMode::WorldSpace && isRootCanvas(); }

// The screen in canvas units at a scale.
namespace {
Vector2 ScreenAt(float scale) { return {Screen::width() / scale, Screen::height() / scale}; }
}  // namespace

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    // Asked for every rectangle's size: a rectangle's object knows its scaler already.
    const RectTransform* rect = AsRectTransform(&transform());
    const CanvasScaler* scaler = rect ? rect->layoutParts().scaler : gameObject().GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return scaler->ComputeScaleFactor();
    return scaleFactor_;
}

Vector2 Canvas::canvasSize() const { return ScreenAt(scaleFactor()); }

int Canvas::effectiveSortingOrder() const {
    const Canvas* parent = CanvasesAbove().parent;
    if (!parent || overrideSorting_) return sortingOrder_;
    return parent->effectiveSortingOrder();
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_.get();
}

void Canvas::UpdatePlacement() {
    if (!rendersToScreen()) return;
    Transform& t = transform();
    const float s = scaleFactor();
    const float w = float(Screen::width()), h = float(Screen::height());
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (!cam) {
        t.set_localPosition({w / 2, h / 2, 0});
        t.set_localRotation(Quaternion::identity());
        t.set_localScale({s, s, s});
        return;
    }
    const Transform& ct = cam->transform();
    const float d = planeDistance_;
    const float worldHeight = cam->orthographic() ? 2 * cam->orthographicSize() : 2 * d * std::tan(cam->fieldOfView() * kDeg2Rad / 2);
    const float k = h > 0 ? worldHeight / (h / s) : 1;
    t.set_localPosition(ct.position() + ct.rotation() * Vector3{0, 0, d});
    t.set_localRotation(ct.rotation());
    t.set_localScale({k, k, k});
}

namespace {
// The canvases that have passed as a root, and those of them a change above may have
// made topmost again: the marks of what changed under them went to the canvas above
// meanwhile. The first list is only walked on such a change, the second is empty at rest.
std::vector<Ref<Canvas>> g_passed;
std::vector<Ref<Canvas>> g_stale;

bool IsStale(const Canvas* c) {
    for (const Ref<Canvas>& s : g_stale)
        if (s.get() == c) return true;
    return false;
}

// The nested canvases asleep: their update does nothing until they are topmost, which
// only a change of the scene's shape can make them.
std::vector<Ref<Canvas>> g_nestedAsleep;
// The components asleep until anything under a canvas changes (SleepUntilCanvasesChange).
std::vector<Ref<Component>> g_followersAsleep;

void WakeFollowers() {
    std::vector<Ref<Component>> woken;
    woken.swap(g_followersAsleep);
    for (const Ref<Component>& c : woken)
        if (c) Wake(*c);
}

void ShapeChanged(const Transform& at, bool below) {
    if (!g_nestedAsleep.empty()) {
        for (const Ref<Canvas>& c : g_nestedAsleep)
            if (c) Wake(*c);
        g_nestedAsleep.clear();
    }
    Canvas::MarkChanged(at);
    if (!below || g_passed.empty()) return;
    std::erase_if(g_passed, [](const Ref<Canvas>& c) { return !c.get(); });
    std::erase_if(g_stale, [](const Ref<Canvas>& c) { return !c.get(); });
    for (const Ref<Canvas>& c : g_passed)
        if (c->transform().IsChildOf(at) && !IsStale(c.get())) g_stale.push_back(c);
}

// Set once the canvases are linked in; the engine's objects are made later.
[[maybe_unused]] const bool g_observing = (SetShapeObserver(&ShapeChanged), true);

// The graphic whose own change MarkChanged is telling, while it does.
Graphic* g_graphicMarking = nullptr;

// The root canvases whose marks since their last pass all came from graphics' own
// changes, with those graphics; any other mark drops a canvas from here. More graphics
// than this, and the pass walks everything as usual.
struct GraphicsOnly {
    Ref<Canvas> canvas;
    std::vector<Ref<Graphic>> graphics;
};
std::vector<GraphicsOnly> g_graphicsOnly;
constexpr std::size_t kGraphicsOnlyMost = 16;

GraphicsOnly* GraphicsOnlyOf(const Canvas* c) {
    for (GraphicsOnly& g : g_graphicsOnly)
        if (g.canvas.get() == c) return &g;
    return nullptr;
}

void DropGraphicsOnly(const Canvas* c) {
    std::erase_if(g_graphicsOnly, [c](const GraphicsOnly& g) { return !g.canvas.get() || g.canvas.get() == c; });
}
}  // namespace

void MarkGraphicChanged(Graphic& graphic) {
    g_graphicMarking = &graphic;
    Canvas::MarkChanged(graphic.transform());
    g_graphicMarking = nullptr;
}

void Canvas::RebuildUnder(RectTransform& rect) {
    if (!g_stale.empty()) {
        if (IsStale(this)) {
            last_.marked = true;
            DropGraphicsOnly(this);
        }
        std::erase_if(g_stale, [this](const Ref<Canvas>& c) { return !c.get() || c.get() == this; });
    }
    // The scale once: a scaler that matches width and height takes logarithms for it.
    const float scale = scaleFactor();
    const Vector2 size = ScreenAt(scale);
    const bool same = size == last_.size && scale == last_.scale;
    if (!last_.marked && same) return;
    if (!g_followersAsleep.empty()) WakeFollowers();
    std::vector<Ref<Graphic>> only;
    if (GraphicsOnly* g = GraphicsOnlyOf(this); g && same) only.swap(g->graphics);
    if (!g_graphicsOnly.empty()) DropGraphicsOnly(this);
    // Cleared before the pass: what the pass itself changes brings one more, as every
    // frame's pass used to follow the one before.
    last_.marked = false;
    // The first pass of this canvas (a copy's too): from now on a change above it tells it.
    if (last_.changes != 0) {
        last_.changes = 0;
        g_passed.emplace_back(this);
    }
    last_.size = size;
    last_.scale = scale;
    ++passes_;
    if (!only.empty()) {
        // Nothing moved, was resized, shown or hidden since the last pass: the rectangles
        // are as it left them, and only layouts above a changed graphic may read another
        // size. What those layouts move marks this canvas again, and the pass then goes on
        // as a whole one would.
        for (const Ref<Graphic>& g : only)
            if (g && g->enabled() && g->gameObject().activeInHierarchy())
                if (RectTransform* r = g->rectTransform()) LayoutRebuilder::RebuildChangedAbove(rect, *r);
        if (!last_.marked) {
            // The same test as a whole pass's (mesh() makes it), on the only graphics that
            // can be stale.
            for (const Ref<Graphic>& g : only)
                if (g && g->enabled() && g->gameObject().activeInHierarchy()) g->mesh();
            return;
        }
    } else {
        rect.ForceUpdateRectTransforms();
    }
    LayoutRebuilder::RebuildChanged(rect);
    Graphic::RebuildChanged(gameObject());
}

void Canvas::MarkChanged(const Transform& t) {
    if (!g_followersAsleep.empty()) WakeFollowers();
    const Transform* top = nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        if (CanvasOn(*p)) top = p;
    if (!top) return;
    // Every canvas there: each of them passes over the same objects.
    for (Canvas* c : top->gameObject().GetComponents<Canvas>()) {
        Graphic* g = g_graphicMarking;
        GraphicsOnly* only = g_graphicsOnly.empty() ? nullptr : GraphicsOnlyOf(c);
        if (g && !c->last_.marked) {
            if (!only) only = &g_graphicsOnly.emplace_back(GraphicsOnly{Ref<Canvas>(c), {}});
            only->graphics.assign(1, Ref<Graphic>(g));
        } else if (g && only && only->graphics.size() < kGraphicsOnlyMost) {
            if (std::find(only->graphics.begin(), only->graphics.end(), Ref<Graphic>(g)) == only->graphics.end())
                only->graphics.emplace_back(g);
        } else if (only) {
            DropGraphicsOnly(c);
        }
        c->last_.marked = true;
    }
}

namespace {
// The enabled root canvases in scene order, found again only after a change: any
// object, component, parent or activity change is counted.
struct RootCanvases {
    std::uint64_t changes = ~std::uint64_t{0};
    std::vector<Ref<Canvas>> list;
};
RootCanvases g_roots;
}  // namespace

bool SleepUntilCanvasesChange(Component& c) {
    // What only follows the scene's rectangles is work to catch up when woken at rest.
    CatchUpAtRest(c);
    bool above = false;
    for (const Transform* t = &c.transform(); t && !above; t = t->parent()) above = CanvasOn(*t) != nullptr;
    if (!above) return false;
    SleepUntilWoken(c);
    if (!IsAsleep(c)) return false;
    g_followersAsleep.emplace_back(&c);
    return true;
}

void Canvas::ForceUpdateCanvases() {
    if (g_roots.changes != GameObject::hierarchyVersion()) {
        g_roots.changes = GameObject::hierarchyVersion();
        g_roots.list.clear();
        std::vector<Canvas*> canvases;
        for (GameObject* root : GameObject::Roots()) {
            canvases.clear();
            AppendComponentsInChildren(*root, canvases);
            for (Canvas* c : canvases)
                if (c->enabled() && c->isRootCanvas()) g_roots.list.emplace_back(c);
        }
    }
    // A pass may change the count and so the list; this call keeps the one it found, in
    // a buffer kept for the next call (a call from inside a pass takes a new one).
    thread_local std::vector<Ref<Canvas>> spare;
    std::vector<Ref<Canvas>> list = std::move(spare);
    list.assign(g_roots.list.begin(), g_roots.list.end());
    for (const Ref<Canvas>& ref : list) {
        Canvas* c = ref.get();
        if (!c) continue;
        c->UpdatePlacement();
        if (auto* rt = AsRectTransform(&c->transform())) c->RebuildUnder(*rt);
    }
    list.clear();
    spare = std::move(list);
}

void Canvas::ForceUpdateBounds(RectTransform& rect) {
    // The canvas ForceUpdateCanvases would reach: the topmost above `rect`, on an object
    // active in the scene, enabled.
    Transform* top = nullptr;
    for (Transform* t = &rect; t; t = t->parent())
        if (MayHoldCanvas(*t) && t->gameObject().GetComponent<Canvas>()) top = t;
    if (!top || !top->gameObject().activeInHierarchy() || !top->gameObject().inScene()) return;
    auto* topRect = AsRectTransform(top);
    for (Canvas* c : top->gameObject().GetComponents<Canvas>()) {
        if (!c->enabled()) continue;
        c->UpdatePlacement();
        if (!topRect) return;
        // Nothing its pass reads has changed since the pass: the rectangles and layouts
        // under it are as that pass left them (a scroll view asks this every frame).
        const LastPass& last = c->last_;
        if (!last.marked && (g_stale.empty() || !IsStale(c))) {
            const float scale = c->scaleFactor();
            if (last.scale == scale && last.size == ScreenAt(scale)) return;
        }
        rect.SyncUpwards();
        LayoutRebuilder::RebuildChangedAbove(*topRect, rect);
        return;
    }
}

void Canvas::OnEnable() { UpdatePlacement(); }

void Canvas::LateUpdate() {
    if (!isRootCanvas()) {
        SleepUntilWoken(*this);
        if (IsAsleep(*this)) g_nestedAsleep.emplace_back(this);
        return;
    }
    // Following the camera and the screen, and the layout under it, is the scene's own.
    CatchUpAtRest(*this);
    UpdatePlacement();
    if (auto* rt = AsRectTransform(&transform())) RebuildUnder(*rt);
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    switch (mode_) {
        case ScaleMode::ConstantPixelSize: return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi();
            return dpi > 0 && defaultDpi_ > 0 ? dpi / defaultDpi_ : 1;
        }
        case ScaleMode::ScaleWithScreenSize: {
            if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || w <= 0 || h <= 0) return 1;
            const float rw = w / referenceResolution_.x, rh = h / referenceResolution_.y;
            switch (matchMode_) {
                case ScreenMatchMode::Expand: return std::fmin(rw, rh);
                case ScreenMatchMode::Shrink: return std::fmax(rw, rh);
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Interpolated in log space, so a match of 0.5 treats halving and
                    // doubling alike.
                    float lw = std::log2(rw), lh = std::log2(rh);
                    return std::exp2(lw + (lh - lw) * match_);
                }
            }
        }
    }
    return 1;
}

// ---- CanvasGroup ----

namespace {
template <class Fn>
bool AllGroups(const GameObject& go, Fn allows) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!allows(*g)) return false;
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float a = 1;
    AllGroups(go, [&a](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    return AllGroups(go, [](const CanvasGroup& g) { return g.interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    return AllGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

}  // namespace engine::ui
