#pragma once
// The rectangle of a UI element, relative to its parent's rectangle: anchors (where
// its corners hang on the parent, normalised), pivot, anchored position (the pivot's
// offset from the anchors' reference point) and size delta (its size beyond the
// anchors' span). A root canvas's rectangle is the screen in canvas units.
//
// As on the phone engine, the anchored position is what a rectangle keeps: when its
// parent is resized, or it is re-parented keeping its local values (Instantiate under a
// parent), its local position follows. Moving it through the Transform (local or world
// position, re-parenting that keeps world values) sets the anchored position instead.
// The local position is brought up to date whenever this class is used, and for a whole
// canvas by its pass (in a frame after any change, and by Canvas::ForceUpdateCanvases):
// so a rectangle marks its canvas when it changes, its local position and scale included.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class CanvasScaler;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class LayoutController;

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() {
        countsMoves_ = true;
        isRect_ = true;
    }

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    // Keeps the anchored position, so the rectangle moves around its new pivot.
    void set_pivot(Vector2 v);
    Vector2 sizeDelta() const;
    void set_sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(Vector3 v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // In local space: x and y of the lower-left corner, then the size.
    Rect rect() const;
    // What rect() is inside a parent's rectangle `outer`, for a walk down the tree that
    // has the parent's at hand (rect() walks up for it).
    Rect RectIn(const Rect& outer) const;
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Leaves the rectangle as setting the anchors, the size delta and then the anchored
    // position one by one would, reconciling once instead of after each.
    void SetAnchorsSizeAndPosition(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);
    // anchoredPosition() and SetAnchorsSizeAndPosition() for a caller that has the
    // parent's rectangle at hand (`parentRect` as parentRect() gives it), as a layout
    // group placing its children has: each of those walks up to the canvas for it.
    Vector2 AnchoredPositionIn(const Rect& parentRect) const;
    void SetAnchorsSizeAndPositionIn(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                     Vector2 anchoredPosition);
    // Anchors to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's space (empty without a rect parent).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // Brings the local positions of this rectangle and the rectangles below it up to
    // date with their anchored positions.
    void ForceUpdateRectTransforms();
    // The same for this rectangle and those above it, before reading world values.
    void SyncUpwards() const;

    // What the layout pass and the rectangle itself read of the components on this
    // object, in component order. Found again only when the components change (their
    // instance ids, never reused, tell), so a pass needs no type tests; whether each is
    // enabled is asked at the time of use.
    struct LayoutParts {
        struct Element {
            ILayoutElement* element;
            const ILayoutIgnorer* ignorer;  // the same component's, if it is one
            const Component* component;
        };
        struct Controller {
            ILayoutController* controller;
            const Component* component;
            bool sizesItself;  // an ILayoutSelfController
        };
        struct Ignorer {
            const ILayoutIgnorer* ignorer;
            const Component* component;
        };
        std::vector<int> ids;
        const Canvas* canvas = nullptr;
        const CanvasScaler* scaler = nullptr;
        std::vector<Element> elements;
        std::vector<Controller> controllers;
        std::vector<Ignorer> ignorers;
        std::vector<const Component*> groups;
        std::vector<LayoutController*> roots;
    };
    const LayoutParts& layoutParts() const;

protected:
    void OnMoved() override;

private:
    // A copy (Instantiate) lands on another object: it finds its own parts.
    struct PartsCache {
        LayoutParts parts;
        std::uint64_t version = 0;  // the hierarchy's when last found current
        PartsCache() = default;
        PartsCache(const PartsCache&) {}
        PartsCache& operator=(const PartsCache&) = delete;
    };
    bool PartsCurrent() const;
    void FindParts() const;
    mutable PartsCache cache_;

    // What Sync() makes of the parent's rectangle `outer`.
    Vector2 AnchorReference(const Rect& outer) const;
    // Reconciles the local and anchored positions (see above); returns the anchors'
    // reference point it used, which holds until the anchors or the parent change.
    Vector2 Sync() const;
    Vector2 SyncIn(const Rect& outer) const;
    void SyncBelow(const Rect& outer);
    void Place(Vector2 anchored);
    void PlaceIn(const Rect& outer, Vector2 anchored);

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // What the last reconciliation saw; Sync compares against it.
    mutable Vector2 anchored_;
    mutable Vector3 lastLocal_;
    mutable Vector2 lastRef_;
    mutable const Transform* lastParent_ = nullptr;
    mutable bool synced_ = false;
};

// The rectangle `t` is, else null: a flag the rectangle sets, where a type comparison
// would compare names on a miss across libraries.
inline RectTransform* AsRectTransform(Transform* t) {
    return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRectTransform(const Transform* t) {
    return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
}

// Screen points and rectangles. `camera` is the canvas's camera, null for an overlay
// canvas (whose world units are screen pixels).
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine::ui
