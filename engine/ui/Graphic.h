#pragma once
// Graphics: UI elements with a colour, a material and a mesh. Nothing is drawn; the
// mesh is built (OnPopulateMesh, then every IMeshModifier on the object) when the
// graphic changed or its rectangle's size did, at the canvas's update or when `mesh()`
// is read, and kept for inspection.
//
// Quads are four vertices, lower-left, upper-left, upper-right, lower-right, with the
// triangles (0, 1, 2) and (2, 3, 0), in the rectangle's local space.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Layout.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class RectTransform;

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0, uv1;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
};

Color32 ToColor32(Color c);
Color ToColor(Color32 c);

class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four vertices and their two triangles.
    void AddUIVertexQuad(const UIVertex quad[4]);
    // An axis-aligned quad from min to max, corners (min.x, min.y), (min.x, max.y),
    // (max.x, max.y), (max.x, min.y), triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax);
    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<std::size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<std::size_t>(i)) = v; }
    // The triangles' vertices, three per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
};

// A component that changes a graphic's mesh after it is built (text bends, outlines).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Limits where a pointer may hit the graphics on and below its object.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& o);

    Color color() const { return color_; }
    void set_color(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool v) { raycastTarget_ = v; }
    // Null: the default UI material.
    const std::shared_ptr<assets::Material>& material() const { return material_; }
    void set_material(std::shared_ptr<assets::Material> m);
    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // Colour alpha times the canvas groups' alpha.
    float effectiveAlpha() const;

    // Rebuilds at the next canvas update (or read of `mesh()`).
    void SetVerticesDirty() { MarkDirty(); }
    void SetAllDirty() { MarkDirty(); }
    // The mesh as last built, rebuilt first when stale.
    const VertexHelper& mesh();
    // How many times the mesh has been built.
    int meshBuildCount() const { return builds_; }

    // Whether a pointer at `screenPoint` hits this graphic: inside its rectangle, and
    // allowed by every raycast filter (canvas groups, masks) above it.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Rebuilds the stale meshes of the graphics under `root`.
    static void RebuildChanged(GameObject& root);

    void OnEnable() override { MarkDirty(); }

protected:
    // Builds the mesh; the base builds one quad over the rectangle in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    void Rebuild();
    void MarkDirty();

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<assets::Material> material_;
    VertexHelper mesh_;
    bool dirty_ = true;
    Vector2 builtSize_{-1, -1};
    float builtScale_ = -1;
    int builds_ = 0;
};

// A sprite, drawn simple, nine-sliced, tiled (as sliced, headless) or filled.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal fills start Left (0) or Right (1); vertical ones Bottom (0) or Top (1).
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const std::shared_ptr<assets::Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<assets::Sprite> s);
    const std::shared_ptr<assets::Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
    void set_overrideSprite(std::shared_ptr<assets::Sprite> s);
    Type type() const { return type_; }
    void set_type(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v);
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool v) { fillClockwise_ = v; }
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool v) { preserveAspect_ = v; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void set_pixelsPerUnitMultiplier(float v);
    float alphaHitTestMinimumThreshold() const { return alphaHitTest_; }
    void set_alphaHitTestMinimumThreshold(float v) { alphaHitTest_ = v; }
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    // The rectangle takes the sprite's size (and its anchors close up).
    void SetNativeSize();

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh, Rect r, Vector4 uv) const;
    void Sliced(VertexHelper& vh, Rect r) const;
    void Filled(VertexHelper& vh, Rect r, Vector4 uv) const;

    std::shared_ptr<assets::Sprite> sprite_, override_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1, ppuMultiplier_ = 1, alphaHitTest_ = 0;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true, fillCenter_ = true, preserveAspect_ = false;
};

// A texture with a UV rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<assets::Texture2D>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<assets::Texture2D> t);
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(Rect r);
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<assets::Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
