#pragma once
// Small image components: an invisible hit area, a dash line kept a whole number of
// dashes wide, and the weights of a Gaussian-blur material.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// Draws nothing and still receives touches: a touch target or blocker.
class EmptyForRaycast : public engine::ui::Graphic {
protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override { vh.Clear(); }
};

// On a line stretched across its parent: centred and a whole number of dash tiles wide,
// rounded up.
class DashLineFixedWidth : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::RectTransform> rectTransform;
    float offsetWidth = 0;
    float imageWidth = 0;
    float width = -1;  // last parent width seen
};

// Feeds the blur material of the raw image on its object.
class GaussFuzzyTexture : public engine::Component {
public:
    int BlurRadius() const { return _BlurRadius; }
    void set_BlurRadius(int radius);
    int _BlurRadius = 5;
    int _TextureSize = 128;

    void Awake() override;
    void Start() override { Apply(); }

private:
    void Apply();
    std::shared_ptr<engine::assets::Material> mat;
    float space = 0;
    float rho = 0;
};

}  // namespace game
