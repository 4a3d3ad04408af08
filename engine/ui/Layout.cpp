/*
 * Lays out trees of UI rectangles one axis at a time: sizes are gathered from the children up,
 * then sizes and positions are handed from the parent down. Width is settled before height is
 * measured, so a height may depend on the width just set. The rebuilder flattens what a layout
 * reads into a list of floats and compares it with the one kept on the layout's root controller,
 * so emptying the kept list forces the next pass to lay out again. Groups collect their children
 * in the horizontal calculation, which the later steps rely on.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

using Parts = RectTransform::LayoutParts;

// Disabled controllers don't count: a rectangle whose sole group is switched off breaks the chain
// of controlled parents, and a controlled rectangle below it becomes a layout root of its own.
bool HasController(const RectTransform& rect) {
    for (const Parts::Controller& c : rect.layoutParts().controllers)
        if (c.component->isActiveAndEnabled()) return true;
    return false;
}

bool HasElement(const RectTransform& rect) {
    for (const Parts::Element& e : rect.layoutParts().elements)
        if (e.component->isActiveAndEnabled()) return true;
    return false;
}

// One enabled ignorer that says yes is enough to keep the rectangle out of its parent group's
// children. AddRect records the answer too, so flipping it shows up as a changed input.
bool Ignored(const RectTransform& rect) {
    for (const Parts::Ignorer& i : rect.layoutParts().ignorers)
        if (i.component->isActiveAndEnabled() && i.ignorer->ignoreLayout()) return true;
    return false;
}

using Getter = float (ILayoutElement::*)() const;

// Of the enabled elements on `rect` with the highest priority that report a value, the
// largest, for each getter at once: one walk over the elements, each asked for its
// state and priority once, where a walk a getter would ask for them again.
template <std::size_t N>
void Properties(const RectTransform& rect, const Getter (&get)[N], float (&result)[N]) {
    int priority[N];
    bool any[N];
    for (std::size_t k = 0; k < N; ++k) {
        // Stays 0 when no element reports a value, so a rectangle without elements measures 0.
        result[k] = 0;
        priority[k] = std::numeric_limits<int>::min();
        // Kept apart from the priority, so that an element whose priority is the lowest int can
        // still supply the first value.
        any[k] = false;
    }
    for (const Parts::Element& pe : rect.layoutParts().elements) {
        if (!pe.component->isActiveAndEnabled()) continue;
        if (pe.ignorer && pe.ignorer->ignoreLayout()) continue;
        ILayoutElement* e = pe.element;
        const int p = e->layoutPriority();
        for (std::size_t k = 0; k < N; ++k) {
            // A lower priority than the one that already answered this getter: the value isn't
            // even asked for. An equal priority goes on, and the larger value wins below.
            if (any[k] && p < priority[k]) continue;
            const float v = (e->*get[k])();
            // A negative value means none is given. It leaves the priority untouched, so a lower
            // element can still answer: priority 2 reporting -1 and two elements of priority 1
            // reporting 30 and 40 give 40.
            if (v < 0) continue;
            if (!any[k] || p > priority[k]) {
                priority[k] = p;
                result[k] = v;
                any[k] = true;
            } else if (v > result[k]) {
                result[k] = v;
            }
        }
    }
}

// These tables are indexed by axis, 0 for widths and 1 for heights; any other axis number must be
// mapped to one of the two first.
constexpr Getter kMin[2] = {&ILayoutElement::minWidth, &ILayoutElement::minHeight};
constexpr Getter kPreferred[2] = {&ILayoutElement::preferredWidth, &ILayoutElement::preferredHeight};
constexpr Getter kFlexible[2] = {&ILayoutElement::flexibleWidth, &ILayoutElement::flexibleHeight};

float Property(const RectTransform& rect, Getter get) {
    const Getter one[1] = {get};
    float out[1];
    Properties(rect, one, out);
    return out[0];
}

// Minimum, preferred (never below the minimum) and flexible size along `axis`.
struct AxisSizes {
    float min, preferred, flexible;
};

AxisSizes SizesOn(const RectTransform& rect, int axis) {
    // Any axis but 0 counts as vertical, which keeps the table lookups in range.
    axis = axis == 0 ? 0 : 1;
    const Getter get[3] = {kMin[axis], kPreferred[axis], kFlexible[axis]};
    float v[3];
    Properties(rect, get, v);
    return {v[0], std::max(v[0], v[1]), v[2]};
}

float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// A few pointers on the stack, more on the heap: which components a step calls,
// settled before the first is called (a call may change the object's components).
template <class T, std::size_t N = 8>
class Snapshot {
public:
    // The heap is used once the inline slots are full, so a zero count_ means nothing is held at
    // all, and index N is the first spilled value.
    void push_back(T v) {
        if (count_ < N)
            inline_[count_++] = v;
        else
            spill_.push_back(v);
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_ + spill_.size(); }
    // Not checked: the caller keeps i below size(), as an index between count_ and N would read a
    // slot that was never filled.
    T operator[](std::size_t i) const { return i < N ? inline_[i] : spill_[i - N]; }
    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < count_; ++i) f(inline_[i]);
        for (T v : spill_) f(v);
    }

private:
    T inline_[N];
    std::size_t count_ = 0;
    std::vector<T> spill_;
};

// Children calculate before this rectangle's own elements, because a group's totals are built from
// the sizes its children report. The walk stops at a rectangle with no enabled element or group,
// so nothing beneath such a rectangle is measured from here.
void Calculate(RectTransform& rect, bool horizontal) {
    Snapshot<ILayoutElement*> elements;
    bool group = false;
    {
        const Parts& parts = rect.layoutParts();
        for (const Parts::Element& e : parts.elements)
            if (e.component->isActiveAndEnabled()) elements.push_back(e.element);
        for (const Component* g : parts.groups) group = group || g->isActiveAndEnabled();
    }
    if (elements.empty() && !group) return;
    // Indexed, with the size read anew each time, so a child list that changes during a call
    // leaves no dangling iterator.
    for (std::size_t i = 0; i < rect.children().size(); ++i)
        if (auto* child = AsRectTransform(rect.children()[i])) Calculate(*child, horizontal);
    elements.ForEach([&](ILayoutElement* e) {
        horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    });
}

// The reverse order of Calculate: this rectangle first, then its children, which lay themselves
// out inside the sizes just set. A rectangle without an enabled controller ends the descent;
// controlled ones below it are reached by RebuildRoots as separate layouts.
void Control(RectTransform& rect, bool horizontal) {
    // Controllers that size their own rectangle first; then those that place children
    // inside it.
    Snapshot<ILayoutController*> passes[2];
    for (const Parts::Controller& c : rect.layoutParts().controllers)
        if (c.component->isActiveAndEnabled()) passes[c.sizesItself ? 0 : 1].push_back(c.controller);
    if (passes[0].empty() && passes[1].empty()) return;
    for (const auto& pass : passes)
        pass.ForEach([&](ILayoutController* c) { horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical(); });
    for (std::size_t i = 0; i < rect.children().size(); ++i)
        if (auto* child = AsRectTransform(rect.children()[i])) Control(*child, horizontal);
}

// The rectangle a rebuild is laying out, and whether a fitter under it changed its own
// size during the pass.
const RectTransform* g_rebuilding = nullptr;
bool g_resizedBelow = false;

void Rebuild(RectTransform& rect) {
    // A fitter sizes its rectangle after the group above it has read the old size (a list
    // of groups that fit their rows would count a new group at no height): the pass runs
    // again until no fitter below the root changes, each pass settling one level more.
    const RectTransform* outer = g_rebuilding;
    // Both globals are saved because a call made during a pass may start another rebuild. Without
    // that, the outer rebuild would lose its root and take the inner one's result for its own.
    const bool outerResized = g_resizedBelow;
    g_rebuilding = &rect;
    // The bound stops fitters that keep changing each other from looping forever. When no fitter
    // below the root changes size, one pass is enough.
    for (int pass = 0; pass < 8; ++pass) {
        g_resizedBelow = false;
        // This order matters: the horizontal calculation collects each group's children, and the
        // vertical one may read widths that the horizontal control has just set, as a grid does to
        // count its rows.
        Calculate(rect, true);
        Control(rect, true);
        Calculate(rect, false);
        Control(rect, false);
        if (!g_resizedBelow) break;
    }
    g_rebuilding = outer;
    g_resizedBelow = outerResized;
}

// Inputs are compared as floats; an id or count goes through double first, as it always has.
float AsInput(double v) { return static_cast<float>(v); }

// The position is not recorded, so moving a rectangle without resizing it is no change by itself.
// The instance id lets a reordered or replaced child be noticed even when its shape is the same.
void AddRect(const RectTransform& r, std::vector<float>& out) {
    Vector2 sd = r.sizeDelta(), amin = r.anchorMin(), amax = r.anchorMax(), pv = r.pivot();
    Vector3 sc = r.localScale();
    out.insert(out.end(), {AsInput(r.GetInstanceID()), AsInput(r.gameObject().activeInHierarchy()), sd.x, sd.y, amin.x,
                           amin.y, amax.x, amax.y, pv.x, pv.y, sc.x, sc.y, AsInput(Ignored(r))});
}

// What a rebuild of `rect` reads: its rectangle, its children's, and the sizes the
// elements under it report.
void Inputs(const RectTransform& rect, std::vector<float>& out) {
    AddRect(rect, out);
    static constexpr Getter get[6] = {kMin[0], kPreferred[0], kFlexible[0], kMin[1], kPreferred[1], kFlexible[1]};
    float v[6];
    Properties(rect, get, v);
    // Preferred sizes are raised to the minimum as in SizesOn, so a change the minimum hides
    // causes no rebuild: with a minimum of 50, going from 20 to 30 records 50 both times.
    out.insert(out.end(), {v[0], std::max(v[0], v[1]), v[2], v[3], std::max(v[3], v[4]), v[5]});
    // Counts children that aren't rectangles too, although the loop below skips them.
    out.push_back(AsInput(double(rect.children().size())));
    for (Transform* t : rect.children()) {
        auto* child = AsRectTransform(t);
        if (!child) continue;
        // A child with neither an enabled element nor an enabled controller adds just its own
        // rectangle. What lies deeper under it is not part of this comparison.
        if (HasElement(*child) || HasController(*child)) {
            Inputs(*child, out);
        } else {
            AddRect(*child, out);
        }
    }
}

// The first enabled root controller holds the kept inputs for the whole layout. On null there is
// nowhere to keep them, and RebuildIfChanged lays out on each call.
LayoutController* RootController(const RectTransform& rect) {
    for (LayoutController* lc : rect.layoutParts().roots)
        if (lc->isActiveAndEnabled()) return lc;
    return nullptr;
}

}  // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) { return Property(r, kMin[axis == 0 ? 0 : 1]); }
// Goes through SizesOn rather than the single getter so that the minimum is respected: minimum 50
// and preferred 30 give 50.
float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) { return SizesOn(r, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) {
    return Property(r, kFlexible[axis == 0 ? 0 : 1]);
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // The canvas's next pass lays it out again, as it would have had it run regardless.
    Canvas::MarkChanged(rect);
    Rebuild(rect);
    // An empty list differs from anything Inputs builds, since that holds at least the rectangle
    // itself. Cleared after the rebuild, it makes the coming pass lay out again.
    if (LayoutController* c = RootController(rect)) c->lastInputs_.clear();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Canvas::MarkChanged(rect);
    RectTransform* root = &rect;
    // Climbs while the parent has an enabled controller, to the rectangle RebuildRoots would start
    // from. With a group A holding a group B holding C, marking C empties A's list. A parent
    // without a controller ends the climb, even if a group sits above it.
    for (RectTransform* p = rect.parentRectTransform(); p && HasController(*p); p = p->parentRectTransform()) root = p;
    if (LayoutController* c = RootController(*root)) c->lastInputs_.clear();
}

void LayoutRebuilder::RebuildIfChanged(RectTransform& rect) {
    if (LayoutController* root = RootController(rect)) {
        // A buffer kept between calls (a rebuild that comes back here takes a new one):
        // a pass compares the inputs of every layout root it reaches.
        thread_local std::vector<float> spare;
        std::vector<float> now = std::move(spare);
        now.clear();
        now.reserve(root->lastInputs_.size());
        // Read before the decision to rebuild, so an unchanged layout costs this walk and a
        // comparison, but no calculation or placement.
        Inputs(rect, now);
        if (now != root->lastInputs_) {
            Rebuild(rect);
            // Read again because the layout writes sizes and anchors that are inputs themselves.
            // Keeping the list from before the rebuild would make the next pass see the layout's
            // own results as a change.
            now.clear();
            Inputs(rect, now);
            // Copied, not swapped: the buffer stays here for the next root, whatever its size.
            root->lastInputs_.assign(now.begin(), now.end());
        }
        now.clear();
        spare = std::move(now);
    } else {
        Rebuild(rect);
    }
}

// Rebuilds a rectangle when it is controlled and its parent is not, as Control reaches a
// controlled child from its controlled parent. The walk goes on below either way: a group, a plain
// rectangle and another group nested in that order make two layouts.
void LayoutRebuilder::RebuildRoots(RectTransform& rect, bool parentControlled) {
    if (!rect.gameObject().activeInHierarchy()) return;
    const bool controlled = HasController(rect);
    if (controlled && !parentControlled) RebuildIfChanged(rect);
    for (std::size_t i = 0; i < rect.children().size(); ++i)
        if (auto* child = AsRectTransform(rect.children()[i])) RebuildRoots(*child, controlled);
}

// The given root counts as having no controlled parent, whatever stands above it.
void LayoutRebuilder::RebuildChanged(RectTransform& root) { RebuildRoots(root, false); }

// Visits just the rectangles from root down to rect, both included, and leaves siblings off that
// path alone.
void LayoutRebuilder::RebuildChangedAbove(RectTransform& root, RectTransform& rect) {
    // The way down, as RebuildRoots walks it: through rectangles only, top first.
    Snapshot<RectTransform*, 16> up;
    RectTransform* r = &rect;
    for (; r && r != &root; r = r->parentRectTransform()) up.push_back(r);
    // The climb ran out of parents without meeting root, so rect isn't under it and nothing is
    // rebuilt.
    if (!r) return;
    up.push_back(&root);
    bool parentControlled = false;
    // The test comes before the decrement, so the unsigned index runs from the last entry, which
    // is root, down to 0 without wrapping.
    for (std::size_t i = up.size(); i-- > 0;) {
        RectTransform& at = *up[i];
        // Everything below an inactive object is inactive as well, so the rest of the path has
        // nothing to lay out.
        if (!at.gameObject().activeInHierarchy()) return;
        const bool controlled = HasController(at);
        if (controlled && !parentControlled) RebuildIfChanged(at);
        parentControlled = controlled;
    }
}

// ---- LayoutController ----

void LayoutController::SetDirty() {
    // Cleared here as well, for a layout this controller roots while it is hidden.
    lastInputs_.clear();
    // Hidden or disabled, it is counted when it comes back, as any activity or enabling is.
    if (!isActiveAndEnabled()) return;
    if (auto* rect = AsRectTransform(&transform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    else
        Canvas::MarkChanged(transform());
}

// ---- LayoutElement ----

void LayoutElement::Changed() {
    // Unlike SetDirty, this empties no kept list: the next pass compares the inputs and rebuilds
    // if they really differ.
    if (isActiveAndEnabled()) Canvas::MarkChanged(transform());
}

// ---- LayoutGroup ----

RectTransform& LayoutGroup::rect() const { return static_cast<RectTransform&>(transform()); }

// The one place that fills children_. The vertical calculation and both placement steps reuse the
// list, so an override must call this before it measures anything.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (Transform* t : transform().children()) {
        auto* r = AsRectTransform(t);
        // Children left out here get no space in the totals and are not moved by the group.
        if (!r || !r->gameObject().activeInHierarchy() || Ignored(*r)) continue;
        children_.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(alignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    // rect() casts without a check, so the type is tested first; a transform that isn't a
    // rectangle counts as one of zero size.
    return GetStartOffset(axis, requiredSpaceWithoutPadding, AsRectTransform(&transform()) ? rect().rect() : Rect{});
}

// Distance from the left or top edge to the content. With a width of 200, padding of 10 on both
// sides, content of 100 and centre alignment, 120 is required and the start is 10 + 80 * 0.5 = 50.
// Content too large makes the slack negative: 220 requires 240 and starts at 10 - 20 = -10,
// spilling over evenly.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& own) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = Get(own.size(), axis);
    return (axis == 0 ? padding_.left : padding_.top) + (available - required) * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
    SetChildAlongAxis(child, axis, pos, size, scale, child.parentRect());
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale,
                                    const Rect& parentRect) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    // Pins the child to the parent's left or top edge on this axis, so pos is measured from there;
    // the other axis keeps its anchors.
    Set(amin, axis, axis == 0 ? 0.0f : 1.0f);
    Set(amax, axis, axis == 0 ? 0.0f : 1.0f);
    Vector2 sd = child.sizeDelta();
    Set(sd, axis, size);
    // Moving the anchors keeps the anchored position, so it can be read first.
    Vector2 ap = child.AnchoredPositionIn(parentRect);
    const float pivot = Get(child.pivot(), axis);
    // The position is that of the pivot, and y grows upwards, hence the negation and 1 - pivot.
    // For pos 10, size 40, pivot 0.25 and scale 1, x becomes 10 + 10 = 20 and y becomes -10 - 30 =
    // -40.
    Set(ap, axis, axis == 0 ? pos + size * pivot * scale : -pos - size * (1 - pivot) * scale);
    child.SetAnchorsSizeAndPositionIn(parentRect, amin, amax, sd, ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Get(child.sizeDelta(), axis), Get(Vector2{child.localScale().x, child.localScale().y}, axis));
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size the group doesn't control takes the size it has now as both minimum and
    // preferred, so whatever its elements report is passed over.
    if (!control) {
        min = Get(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        const AxisSizes s = SizesOn(child, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    // Expanding gives each child at least one share of the surplus. For an uncontrolled child this
    // widens its cell, not the child.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool control = axis == 0 ? controlW_ : controlH_;
    const bool useScale = axis == 0 ? scaleW_ : scaleH_;
    const bool expand = axis == 0 ? expandW_ : expandH_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the measured axis runs across the group's direction: widths in a vertical group,
    // heights in a horizontal one. There the largest child decides; along the direction the
    // children add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (useScale) {
            const float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s, preferred *= s, flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Spacing is added after each child and the last one taken off below. Minimums of 30
            // and 50 with padding 20 and spacing 5 give 20 + 35 + 55 - 5 = 105; across the group
            // they would give 50 + 20 = 70.
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // An empty group has added no spacing, so taking one off would leave it smaller than its
    // padding.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

// Relies on children_ and on the totals CalcAlongAxis stored for this axis, so the calculation for
// the axis has to run first.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    // This rectangle, once: placing a child changes no rectangle above it.
    const Rect own = rect().rect();
    const float size = Get(own.size(), axis);
    const bool control = axis == 0 ? controlW_ : controlH_;
    const bool useScale = axis == 0 ? scaleW_ : scaleH_;
    const bool expand = axis == 0 ? expandW_ : expandH_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    auto scaleOf = [&](const RectTransform& c) { return useScale ? (axis == 0 ? c.localScale().x : c.localScale().y) : 1.0f; };
    auto place = [&](RectTransform& child, float at, float extent, float scale) {
        SetChildAlongAxis(child, axis, at, extent, scale, child.parent() == &transform() ? own : child.parentRect());
    };

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children_) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            const float s = scaleOf(*child);
            // Fills the inner space if flexible, otherwise stops at the preferred size. With size
            // 200, inner 180, minimum 50 and preferred 100, the result is 100, or 180 when
            // flexible. The upper bound is raised to the minimum because std::clamp needs its
            // bounds in order; a minimum of 250 yields 250 and overflows.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required * s, own);
            if (control) {
                place(*child, start, required, s);
            } else {
                // The child keeps its size and is aligned within its cell: 100 wide in a cell of
                // 180, centred, it moves in by 40.
                const float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
                place(*child, start + offsetInCell, Get(child->sizeDelta(), axis), s);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? padding_.left : padding_.top);
    float flexMultiplier = 0;
    // Space beyond the preferred total goes to flexible children in proportion, or, when there are
    // none, shifts the whole row by the alignment. A surplus of 100 over flexible sizes 1 and 3
    // gives 25 a unit, so 25 and 75. GetStartOffset adds the padding itself, so it is taken out of
    // the total passed in.
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - padding, own);
        else if (totalFlexible_[axis] > 0)
            flexMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise the children grow together from minimum to
    // preferred: totals of 100 and 200 in a size of 150 put each halfway. Below the minimum total
    // the factor is 0, and the children overflow rather than shrink further.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    const std::size_t n = children_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Reversing changes which child comes first; positions still advance from the left or top.
        RectTransform* child = children_[reverse_ ? n - 1 - k : k];
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        const float s = scaleOf(*child);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            place(*child, pos, childSize, s);
        } else {
            const float offsetInCell = (childSize - Get(child->sizeDelta(), axis)) * alignment;
            place(*child, pos + offsetInCell, Get(child->sizeDelta(), axis), s);
        }
        // Scale applies to the child's size but not to the spacing, matching how the totals were
        // added up.
        pos += childSize * s + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Width runs across a vertical group, so this takes the widest child instead of a sum.
    CalcAlongAxis(0, true);
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(children_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // The small subtraction keeps a quotient just above a whole number from rounding up to an
        // extra column. Seven children in 3 rows still need 3.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / float(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a block close to square: 10 children ask for 4 columns, while one column is the
        // least accepted.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(float(count))));
    }
    // One spacing comes off since gaps lie between cells: 3 columns of 100 with spacing 10 and
    // padding 20 take 20 + 330 - 10 = 340. The flexible size is -1, a negative like those
    // Properties passes over.
    SetLayoutInputForAxis(padding_.horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding_.horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(children_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / float(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = rect().rect().width;
        // One spacing is added because the last column needs none after it: a width of 340 with
        // padding 20, cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small addition
        // keeps rounding from losing a column that fits exactly; a width too small still gets one.
        const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(count / float(cellCountX)));
    }
    const float minSpace = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// The horizontal step sizes the cells and the vertical step places them on both axes, so a full
// layout needs both, in that order.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(children_.size());
    if (axis == 0) {
        // Only sizes and anchors here; positions need the vertical sizes too.
        for (RectTransform* c : children_) {
            c->set_anchorMin({0, 1});
            c->set_anchorMax({0, 1});
            c->set_sizeDelta(cellSize_);
        }
        return;
    }
    const Vector2 size = rect().rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Rounds up in integers: 7 children in 3 columns take 2 full rows and one more.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [&](float extent, float pad, float cell, float gap) {
            // Cells that take up no room would mean dividing by zero or less; they count as
            // fitting without limit, and the clamps below bring the count back to what the
            // children need.
            if (cell + gap <= 0) return std::numeric_limits<int>::max();
            return std::max(1, static_cast<int>(std::floor((extent - pad + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(size.x, float(padding_.horizontal()), cellSize_.x, spacing_.x);
        cellCountY = fit(size.y, float(padding_.vertical()), cellSize_.y, spacing_.y);
    }
    // Reads the corner as two bits, the low one for starting at the right and the high one for
    // starting at the bottom.
    const int cornerX = static_cast<int>(corner_) % 2, cornerY = static_cast<int>(corner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (axis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really used, so that alignment moves the visible block: 5 columns fit,
        // but 3 children make a block 3 wide.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(count / float(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(count / float(cellsPerMainAxis)))));
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (axis_ == Axis::Horizontal) {
            // With 3 cells to a line, child 5 lands in column 2 of row 1 here, and in column 1 of
            // row 2 when filling downwards.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrored within the used cells rather than those that fit: in a block 3 wide, column 0
        // becomes column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children_[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children_[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? h_ : v_;
    if (mode == FitMode::Unconstrained) return;
    auto* r = AsRectTransform(&transform());
    if (!r) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis) : LayoutUtility::GetPreferredSize(*r, axis);
    const float before = axis == 0 ? r->rect().width : r->rect().height;
    r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    // Tells Rebuild to go round again, since a group above may have read the old size. The root's
    // own change is left out, as nothing above it belongs to this rebuild, and the tolerance keeps
    // rounding noise from costing extra passes.
    if (r != g_rebuilding && std::fabs((axis == 0 ? r->rect().width : r->rect().height) - before) > 1e-4f) g_resizedBelow = true;
}

}  // namespace engine::ui
