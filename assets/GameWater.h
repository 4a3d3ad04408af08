#pragma once
// The island scene's sea: the water surface's waves and sky colour (GameWater), the
// shading by the phone's local time of day (GameWaterColor, SeaAni), ships turning
// slowly (ShipAni) and floating objects bobbing per frame (Floating).

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Renderer;
namespace assets {
class Material;
}
}  // namespace engine

namespace game {

// Minutes since local midnight on the phone's clock.
int LocalMinuteOfDay();
// A material's texture offset lives in "<name>_ST" (scale x, y, offset x, y).
void SetTextureOffset(engine::assets::Material& m, const std::string& name, engine::Vector2 offset);
engine::Vector2 GetTextureOffset(const engine::assets::Material& m, const std::string& name);

class GameWater : public engine::Component {
public:
    enum class WaterMode { Simple = 0, Reflective = 1 };

    WaterMode waterMode = WaterMode::Simple;
    bool disablePixelLights = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Renderer> _renderer;
    static inline bool s_insideWater = false;
};

class GameWaterColor : public engine::Component {
public:
    float _12clockSpec = 1;
    float _0clockSpec = 0;
    engine::Vector2 _0oclockOffset;
    engine::Vector2 _12oclockOffset;
    bool _openTest = false;
    float _setPercent = 0;

    // 0 at midnight, 1 at noon, from the local clock (or `_setPercent` when testing).
    float Level() const;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::assets::Material> _mat;
};

class SeaAni : public engine::Component {
public:
    engine::Vector2 scroll;  // x the scroll speed, y the wrap length
    engine::Color baitian;   // day, 6:00 to 16:59
    engine::Color huanghun;  // dusk, 17:00 to 20:59
    engine::Color wanshang;  // night

    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::assets::Material> mat;
};

class ShipAni : public engine::Component {
public:
    engine::Vector3 dest;
    engine::Vector3 start;
    float frame = 0;
    int totalFrame = 1000;

    void Destroy();

    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::assets::Material> mat;
};

class Floating : public engine::Component {
public:
    float perRadian = 0.03f;  // per frame
    float radius = 0.8f;
    bool local = true;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 initPosistion;
    float radian = 0;
};

}  // namespace game
