/*
 * Animates the water, sea, ships and floating objects by writing material properties and
 * transforms on each update. Water waves and the sea texture scroll with the time since the level
 * loaded, and the shading follows the local time of day. Ships and floats advance by their own
 * counters instead, one step per update. The materials are fetched when the components start up,
 * and the updates skip their material work while one is missing.
 */
#include "assets/GameWater.h"

#include <cmath>

#include "state/GameCamera.h"
#include "state/Global.h"
#include "core/ProcessState.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"

namespace game {

int LocalMinuteOfDay() {
    const std::int64_t minutes = engine::Clock::Current().LocalNowMicros() / 60'000'000;
    // The second modulo keeps times before the epoch in range: -1 minute gives -1, then 1439,
    // which is 23:59.
    return static_cast<int>(((minutes % 1440) + 1440) % 1440);
}

// The _ST vector holds tiling in x and y and offset in z and w. The old tiling is carried over so
// that only the offset changes; a missing property starts with a tiling of 1.
void SetTextureOffset(engine::assets::Material& m, const std::string& name, engine::Vector2 offset) {
    const std::string st = name + "_ST";
    const engine::Vector4 old = m.HasProperty(st) ? m.GetVector(st) : engine::Vector4{1, 1, 0, 0};
    m.SetVector(st, {old.x, old.y, offset.x, offset.y});
}

engine::Vector2 GetTextureOffset(const engine::assets::Material& m, const std::string& name) {
    const std::string st = name + "_ST";
    if (!m.HasProperty(st)) return {};
    const engine::Vector4 v = m.GetVector(st);
    return {v.z, v.w};
}

// ---- GameWater ----

void GameWater::Start() {
    waterMode = WaterMode::Simple;
    _renderer = gameObject().GetComponent<engine::Renderer>();
    engine::Shader::EnableKeyword("WATER_SIMPLE");
    engine::Shader::DisableKeyword("WATER_REFLECTIVE");
}

// The sea, the ships and the floats only move and shade the scene.

void GameWater::Update() {
    engine::CatchUpAtRest(*this);
    if (!_renderer || !_renderer->sharedMaterial()) return;
    engine::assets::Material& m = *_renderer->sharedMaterial();
    const engine::Vector4 v = m.GetVector("WaveSpeed");
    const float s = m.GetFloat("_WaveScale");
    const engine::Vector4 scale4{s, s, 0.4f * s, 0.45f * s};
    const double t = engine::Time::timeSinceLevelLoad() / 20.0;
    // Wrapping in double before the cast keeps the fraction exact enough for float as time grows.
    // std::remainder rounds to the nearest whole, so results lie between -0.5 and 0.5: 0.75
    // becomes -0.25, the same place in a pattern that repeats every 1.
    auto wrap = [t](float speed, float scale) { return static_cast<float>(std::remainder(speed * scale * t, 1.0)); };
    m.SetVector("_WaveOffset", {wrap(v.x, scale4.x), wrap(v.y, scale4.y), wrap(v.z, scale4.z), wrap(v.w, scale4.w)});
    m.SetVector("_WaveScale4", scale4);
}

void GameWater::LateUpdate() {
    if (!enabled() || !_renderer || !_renderer->enabled() || !_renderer->sharedMaterial()) return;
    engine::Camera* main = engine::Camera::main();
    // The flag keeps this step from being entered again while it is already running.
    if (!main || !main->enabled() || s_insideWater) return;
    // A function-local static is initialised once, so the reset of the flag is registered on the
    // first pass that gets here.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("GameWater.insideWater", [] { s_insideWater = false; });
    s_insideWater = true;
    _renderer->sharedMaterial()->SetColor("_SmapleColor", main->backgroundColor());
    s_insideWater = false;
}

// ---- GameWaterColor ----

void GameWaterColor::Start() {
    if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) _mat = renderer->sharedMaterial();
}

// Rises from 0 at midnight to 1 at noon and falls back: 06:00 gives 2 * 0.25 = 0.5 and 18:00 gives
// 2 * (1 - 0.75) = 0.5. In test mode _setPercent replaces the clock.
float GameWaterColor::Level() const {
    if (_openTest) return _setPercent;
    const float c = static_cast<float>(LocalMinuteOfDay()) / 1440.0f;
    return c <= 0.5f ? 2 * c : 2 * (1 - c);
}

void GameWaterColor::Update() {
    engine::CatchUpAtRest(*this);
    GameCamera* rig = Global::Camera();
    if (!rig || !rig->CameraComponent() || !_mat) return;
    const float p = Level();
    _mat->SetFloat("_MatCapLevel", engine::Mathf::LerpUnclamped(_0clockSpec, _12clockSpec, p));
    SetTextureOffset(*_mat, "_MatCap", engine::Vector2::Lerp(_0oclockOffset, _12oclockOffset, p));
}

// ---- SeaAni ----

void SeaAni::Awake() {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) mat = renderer->sharedMaterial();
    if (!mat) return;
    const int hour = LocalMinuteOfDay() / 60;
    // Chosen once in Awake, so the colour does not follow the clock afterwards. Whole hours
    // decide: 16:59 still takes baitian, 17:00 to 20:59 huanghun, and 21:00 to 05:59 wanshang.
    mat->SetColor("_Lightness", hour >= 6 && hour <= 16 ? baitian : hour >= 17 && hour <= 20 ? huanghun : wanshang);
}

void SeaAni::Update() {
    engine::CatchUpAtRest(*this);
    if (!mat) return;
    const double t = engine::Time::timeSinceLevelLoad();
    // scroll.x is the speed and scroll.y the length after which the offset wraps, so scroll.y must
    // not be 0, for which remainder gives NaN. With speed 0.5 and length 2, 3 seconds give 1.5,
    // wrapped to -0.5.
    SetTextureOffset(*mat, "_MainTex", {0, static_cast<float>(std::remainder(t * scroll.x, scroll.y))});
}

// ---- ShipAni ----

void ShipAni::Awake() {
    if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) mat = renderer->material();
}

void ShipAni::Update() {
    engine::CatchUpAtRest(*this);
    // Counts updates, not seconds, so the pace of the swing follows the update rate.
    frame += 1;
    const int f = static_cast<int>(frame);
    if (f % 3 == 0) {
        const float p = frame / static_cast<float>(totalFrame);
        transform().set_localEulerAngles(engine::Vector3::Lerp(start, dest, p));
        // Nested in the test for 3, so alpha is written only at multiples of 300. With totalFrame
        // 1200, update 300 gives 1 - 0.5 * 0.25 = 0.875.
        if (f % 100 == 0 && mat) mat->SetFloat("_Alpha", 1 - 0.5f * p);
    }
    // The next cycle starts again near start; there is no swing back from dest.
    if (frame > static_cast<float>(totalFrame)) frame = 0;
}

void ShipAni::Destroy() { engine::Destroy(&gameObject()); }

// ---- Floating ----

void Floating::Start() { initPosistion = local ? transform().localPosition() : transform().position(); }

void Floating::Update() {
    engine::CatchUpAtRest(*this);
    radian += perRadian;
    // Computed from the stored start position rather than the current one, so rounding errors do
    // not add up and the height stays within radius of it.
    const engine::Vector3 p = initPosistion + engine::Vector3{0, std::cos(radian) * radius, 0};
    // local must keep the value it had in Start, because initPosistion was read in that same
    // space.
    local ? transform().set_localPosition(p) : transform().set_position(p);
}

}  // namespace game
