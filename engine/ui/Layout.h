#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; controllers
// (layout groups, content size fitters) size and place rectangles from them.
//
// A rebuild runs, for a layout root and the controlled rectangles below it: sizes
// horizontally (children first), horizontal control (parents first), then the same
// vertically, as the phone engine's layout does. A root canvas rebuilds each layout
// root under it once a frame when the layout's inputs changed (a child added, shown,
// hidden or resized; a preferred size changed), and LayoutRebuilder forces one at once.
// The canvas looks only after something under it changed (see Canvas.h): the setters
// here mark it, and a custom layout element whose sizes change by themselves calls
// LayoutRebuilder::MarkLayoutForRebuild.
// Placing children takes over their anchors (top left) and, where the group controls
// sizes, their sizes; a tween on a laid-out child's position holds until the next
// rebuild.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value says nothing.
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rectangle (runs before those that place children).
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Sizes set by hand, overriding what other elements on the object report.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignore_; }
    void set_ignoreLayout(bool v) { Set(ignore_, v); }
    float minWidth() const override { return minW_; }
    void set_minWidth(float v) { Set(minW_, v); }
    float preferredWidth() const override { return prefW_; }
    void set_preferredWidth(float v) { Set(prefW_, v); }
    float flexibleWidth() const override { return flexW_; }
    void set_flexibleWidth(float v) { Set(flexW_, v); }
    float minHeight() const override { return minH_; }
    void set_minHeight(float v) { Set(minH_, v); }
    float preferredHeight() const override { return prefH_; }
    void set_preferredHeight(float v) { Set(prefH_, v); }
    float flexibleHeight() const override { return flexH_; }
    void set_flexibleHeight(float v) { Set(flexH_, v); }
    int layoutPriority() const override { return priority_; }
    void set_layoutPriority(int p) { Set(priority_, p); }

private:
    template <class T>
    void Set(T& field, const T& value) {
        const bool changed = field != value;
        field = value;
        if (changed) Changed();
    }
    void Changed();

    bool ignore_ = false;
    float minW_ = -1, prefW_ = -1, flexW_ = -1, minH_ = -1, prefH_ = -1, flexH_ = -1;
    int priority_ = 1;
};

// What a rectangle reports, from the enabled layout elements on its object: of those
// with the highest priority that report a value, the largest.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
};

class LayoutRebuilder {
public:
    // Lays out `rect` and the controlled rectangles below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Lays out the layout root of `rect` at the next canvas update.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds every layout root under `root` whose inputs changed.
    static void RebuildChanged(RectTransform& root);
    // Of what RebuildChanged(root) would rebuild, only the layout roots on the way from
    // `root` down to `rect`: the ones that size or place `rect` or a rectangle above it.
    // Nothing when `rect` is not under `root`.
    static void RebuildChangedAbove(RectTransform& root, RectTransform& rect);

private:
    static void RebuildRoots(RectTransform& rect, bool parentControlled);
    static void RebuildIfChanged(RectTransform& rect);
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectOffset&) const = default;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutController : public Component {
public:
    LayoutController() = default;
    LayoutController(const LayoutController& o) : Component(o) {}

protected:
    // Stores a setting; a change lays the layout it is part of out again at the next
    // pass (settings are not among the inputs a pass compares).
    template <class T>
    void SetProperty(T& field, const T& value) {
        const bool changed = field != value;
        field = value;
        if (changed) SetDirty();
    }
    void SetDirty();

private:
    friend class LayoutRebuilder;
    std::vector<float> lastInputs_;  // the inputs of the last rebuild this controller rooted
};

class LayoutGroup : public LayoutController, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding() const { return padding_; }
    void set_padding(RectOffset p) { SetProperty(padding_, p); }
    TextAnchor childAlignment() const { return alignment_; }
    void set_childAlignment(TextAnchor a) { SetProperty(alignment_, a); }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // The children it lays out: active, with a rectangle, not ignoring layout.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

protected:
    RectTransform& rect() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // The same inside this group's rectangle `own`, for a caller that has it at hand.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& own) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1);
    // The same with the child's parentRect() at hand: a group reads its own rectangle once
    // for all its children, where each child would walk up to the canvas for it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale, const Rect& parentRect);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float s) { SetProperty(spacing_, s); }
    bool childForceExpandWidth() const { return expandW_; }
    void set_childForceExpandWidth(bool v) { SetProperty(expandW_, v); }
    bool childForceExpandHeight() const { return expandH_; }
    void set_childForceExpandHeight(bool v) { SetProperty(expandH_, v); }
    bool childControlWidth() const { return controlW_; }
    void set_childControlWidth(bool v) { SetProperty(controlW_, v); }
    bool childControlHeight() const { return controlH_; }
    void set_childControlHeight(bool v) { SetProperty(controlH_, v); }
    bool childScaleWidth() const { return scaleW_; }
    void set_childScaleWidth(bool v) { SetProperty(scaleW_, v); }
    bool childScaleHeight() const { return scaleH_; }
    void set_childScaleHeight(bool v) { SetProperty(scaleH_, v); }
    bool reverseArrangement() const { return reverse_; }
    void set_reverseArrangement(bool v) { SetProperty(reverse_, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                       float& flexible) const;
    float spacing_ = 0;
    bool expandW_ = true, expandH_ = true, controlW_ = true, controlH_ = true, scaleW_ = false, scaleH_ = false, reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 s) { SetProperty(cellSize_, s); }
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 s) { SetProperty(spacing_, s); }
    Corner startCorner() const { return corner_; }
    void set_startCorner(Corner c) { SetProperty(corner_, c); }
    Axis startAxis() const { return axis_; }
    void set_startAxis(Axis a) { SetProperty(axis_, a); }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c) { SetProperty(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100, 100}, spacing_{0, 0};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to what the elements on its object report.
class ContentSizeFitter : public LayoutController, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return h_; }
    void set_horizontalFit(FitMode m) { SetProperty(h_, m); }
    FitMode verticalFit() const { return v_; }
    void set_verticalFit(FitMode m) { SetProperty(v_, m); }
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
    FitMode h_ = FitMode::Unconstrained, v_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
