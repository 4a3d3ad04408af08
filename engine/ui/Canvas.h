#pragma once
// Canvases, their scaling, and canvas groups.
//
// A root canvas that renders to the screen (overlay, or camera space) sizes its
// rectangle to the screen divided by its scale factor and places itself: an overlay
// canvas so that world units are screen pixels, a camera canvas `planeDistance` in front
// of its camera, filling the view. Once a frame (LateUpdate), and on
// ForceUpdateCanvases, a root canvas also rebuilds the layouts and meshes under it
// that changed. It skips the pass when nothing it reads has changed since its last
// pass began: the scene's shape under it, the screen and scale factor, and the
// rectangles, layouts and graphics under it, each of which marks it (MarkChanged) when it
// changes. A disabled canvas hides what is under it from drawing and pointers.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode m) { Set(renderMode_, m); }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void set_worldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void set_planeDistance(float d) { planeDistance_ = d; }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool v) { overrideSorting_ = v; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float v) { Set(referencePixelsPerUnit_, v); }
    // The root's (from its CanvasScaler when it has one); nested canvases share it.
    float scaleFactor() const;
    void set_scaleFactor(float s) { Set(scaleFactor_, s > 0 ? s : 1); }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A root canvas in screen space (a camera-space canvas without camera included).
    bool rendersToScreen() const;
    // The screen in canvas units.
    Vector2 canvasSize() const;
    // The sorting order pointers and drawing follow: a nested canvas's own when it
    // overrides sorting, else its parent's.
    int effectiveSortingOrder() const;
    // The camera pointer rays come from: null for an overlay canvas.
    Camera* eventCamera() const;

    // Places every root canvas and rebuilds what changed under it.
    static void ForceUpdateCanvases();
    // What reading `rect`'s bounds needs of ForceUpdateCanvases, and no more: places the
    // root canvas above it and rebuilds the changed layouts that size or place `rect` or
    // a rectangle above it. Meshes and the rest of the canvases wait for their update.
    static void ForceUpdateBounds(RectTransform& rect);
    // Places this root canvas on the screen or in front of its camera.
    void UpdatePlacement();
    // How many times this root canvas has rebuilt what is under it (passes it skipped
    // not counted).
    int passCount() const { return passes_; }
    // Marks the root canvas above `t` (or on it) for a pass at its next update: what a
    // change to a rectangle, layout or graphic calls. Nothing when no canvas is above.
    static void MarkChanged(const Transform& t);

    void OnEnable() override;
    void LateUpdate() override;

private:
    // The nearest canvas above this one and the topmost, asked every frame: remembered
    // until the hierarchy changes. A copy (Instantiate) finds its own.
    struct Above {
        std::uint64_t version = 0;
        Canvas* parent = nullptr;
        Canvas* root = nullptr;
        Above() = default;
        Above(const Above&) {}
        Above& operator=(const Above&) = delete;
    };
    const Above& CanvasesAbove() const;
    mutable Above above_;

    void RebuildUnder(RectTransform& rect);
    template <class T>
    void Set(T& field, const T& value) {
        const bool changed = field != value;
        field = value;
        if (changed && isActiveAndEnabled()) MarkChanged(transform());
    }

    // What the last pass saw; a copy has seen nothing, so its first pass runs.
    struct LastPass {
        std::uint64_t changes = ~std::uint64_t{0};
        Vector2 size{-1, -1};
        float scale = -1;
        bool marked = true;
        LastPass() = default;
        LastPass(const LastPass&) {}
        LastPass& operator=(const LastPass&) = delete;
    };
    LastPass last_;
    int passes_ = 0;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100, referencePixelsPerUnit_ = 100, scaleFactor_ = 1;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void set_uiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 r) { referenceResolution_ = r; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void set_screenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    // Used by ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    // Used by ConstantPhysicalSize: the DPI the layout was made for.
    float defaultSpriteDPI() const { return defaultDpi_; }
    void set_defaultSpriteDPI(float d) { defaultDpi_ = d; }

    // The scale factor for the current screen.
    float ComputeScaleFactor() const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0, scaleFactor_ = 1, referencePixelsPerUnit_ = 100, defaultDpi_ = 96;
};

// Alpha, interactability and pointer blocking for a subtree. Nested groups multiply
// their alpha and combine their switches, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The groups on `go` and above, as they apply: combined alpha, and whether
    // controls there may be used and pointers may hit them.
    static float EffectiveAlpha(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);

private:
    float alpha_ = 1;
    bool interactable_ = true, blocksRaycasts_ = true, ignoreParentGroups_ = false;
};

}  // namespace engine::ui
