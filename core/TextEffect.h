#pragma once
// Text styles of the labels: the shadow, outline and gradient presets, and the three
// mesh effects that show them (a shadow copy of the glyphs, four outline copies, and a
// vertical colour gradient over the label's own vertices). Nothing is drawn; the
// effects change the label's mesh, which tests can read.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

class TextEffect {
public:
    enum class ShadowEffectType : std::int32_t {
        None = 0, DarkBrown = 1, PaleBrown = 2, DarkGreen = 3, DarkRed = 4, DarkBlue = 5, Custom = 6 };
    enum class OutlineEffectType : std::int32_t {
        None = 0, DarkBrown = 1, PaleBrown = 2, DarkGreen = 3, DarkRed = 4, DarkBlue = 5, Custom = 6 };
    enum class GradientEffectType : std::int32_t {
        None = 0, Yellow = 1, Orange = 2, Green = 3, Red = 4, Blue = 5, PinkBrown = 6, Custom = 7 };

    struct GradientEffectColor {
        GradientEffectColor(engine::Color color0, engine::Color color1) : Color0(color0), Color1(color1) {}
        engine::Color Color0;
        engine::Color Color1;
    };

    // The preset colour of a style; white for None, Custom and unknown values.
    static engine::Color GetShadowEffectColor(ShadowEffectType type);
    static engine::Color GetOutlineEffectColor(OutlineEffectType type);
    // The preset pair of a style; a new white-white pair for a style without one.
    static GradientEffectColor GetGradientEffectColor(GradientEffectType type);
};

// A copy of the graphic's vertices, moved by `effectDistance` and tinted, drawn below.
class UIShadow : public engine::Component, public engine::ui::IMeshModifier {
public:
    engine::Color effectColor() const { return effectColor_; }
    void set_effectColor(engine::Color color);
    engine::Vector2 effectDistance() const { return effectDistance_; }
    void set_effectDistance(engine::Vector2 distance);
    // The copies take the vertex alpha times the effect's alpha.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool value);

    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

protected:
    void Dirty();
    // Appends a shadow copy of `verts[0, count)` moved by (x, y).
    void AppendCopy(std::vector<engine::ui::UIVertex>& verts, std::size_t count, float x, float y) const;

private:
    engine::Color effectColor_{0, 0, 0, 0.5f};
    engine::Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Four shadow copies, at (±x, ±y).
class UIOutline : public UIShadow {
public:
    void ModifyMesh(engine::ui::VertexHelper& vh) override;
};

// Vertex colours from `color0` at the top of the mesh to `color1` at its bottom,
// multiplied into the vertices' own colours.
class UIGradient : public engine::Component, public engine::ui::IMeshModifier {
public:
    engine::Color color0() const { return color0_; }
    void set_color0(engine::Color color);
    engine::Color color1() const { return color1_; }
    void set_color1(engine::Color color);

    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

private:
    void Dirty();
    engine::Color color0_ = engine::Color::white();
    engine::Color color1_ = engine::Color::white();
};

}  // namespace game
