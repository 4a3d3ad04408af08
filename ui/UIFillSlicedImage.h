#pragma once
// Images beyond the toolkit's own: `OImage` carries the separate alpha texture of
// sprites whose alpha is stored apart; `UIFillSlicedImage` is a nine-sliced image that
// fills by an amount without squeezing its borders (progress bars).

#include <memory>

#include "engine/EngineFwd.h"
#include "engine/ui/Graphic.h"

namespace game {

class OImage : public engine::ui::Image {
public:
    std::shared_ptr<engine::assets::Texture2D> _alphaTexture;
};

class UIFillSlicedImage : public OImage {
public:
    enum class SliceFillMethod { Horizontal = 0, Vertical = 1 };
    enum class EdgeFillMethod { CutOut = 0, SlicedEdge = 1 };

    bool m_IsSliceFilled = true;
    float m_SliceFillAmount = 1;
    SliceFillMethod m_SliceFillMethod = SliceFillMethod::Horizontal;
    bool m_FillOriginFromZero = true;
    bool m_SliceFillCenter = true;
    EdgeFillMethod m_EdgeFillMethod = EdgeFillMethod::CutOut;

    float sliceFillAmount() const { return m_SliceFillAmount; }
    void set_sliceFillAmount(float value);

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace game
