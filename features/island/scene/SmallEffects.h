#pragma once
// Small components that island and scene assets carry to keep effects right while
// islands rise and sink: each works on its own object only.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/assets/RenderTexture.h"

namespace game {

// Keeps an effect from rising above the shown height of the island created last.
class IslandEffectLimiter : public engine::Component {
public:
    // The limit height (world); every island sets it when it is created.
    static inline float positionY = 0;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 _startLocalPosition;
    bool _started = false;
};

// Chooses one of several shadows; authored animations call SetShadow.
class IslandEffectShadow : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> shadows;
    void SetShadow(int shadowIndex);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Tints the camera image while under water.
class UnderwaterBlendEffect : public engine::assets::ImageEffect {
public:
    static constexpr const char* BlendColorProperty = "_BlendColor";
    std::string underwaterShader;  // the shader's name; none: no tint
    engine::Color blendColor{0.086f, 0.216f, 0.714f, 1};
    void Start() override;
    // One rendered image: copied on to the destination through the tint.
    void OnRenderImage(engine::assets::RenderTexture& source, engine::assets::RenderTexture& destination) override;
    engine::assets::Material* material() const { return _material.get(); }

private:
    std::shared_ptr<engine::assets::Material> _material;
};

// Puts its object back on its own render layer whenever something moved it.
class KeepLayer : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    int _layer = 0;
};

// Hides its object once it is at or below the sea plane.
class DestroyShow : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
