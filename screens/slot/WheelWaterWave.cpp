/*
 * Turns the player's energy into a water level and a moving wave. Energy events lead to OnRefresh,
 * which rereads the energy and has UpdateLevel start one-second tweens towards the new fill and
 * height. Update then runs per frame, blends idle and playing values by reel speed and hands the
 * tweened height, the wave's phase and its width to the material.
 */
#include "screens/slot/WheelWaterWave.h"

#include <algorithm>
#include <cmath>

#include "core/EventCenter.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "features/reward/PropertyUtils.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotMgr.h"
#include "state/Global.h"

namespace game {

namespace {

constexpr EventName RefreshWheelPower = EventNames::RefreshWheelPower;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// Energy above the maximum is capped first, so 50 of 50 and 80 of 50 both give 48.5 / 50 = 0.97,
// while 25 of 50 gives 0.5. The outer max matters at a maximum of 1, where a full tank would come
// out at -0.5.
float WheelWaterWave::FillOf(std::int32_t energy, std::int32_t maxEnergy) {
    if (maxEnergy <= 0) return 0;  // no maximum: an empty tank rather than a division by zero
    const std::int32_t e = std::min(energy, maxEnergy);
    const float m = static_cast<float>(maxEnergy);
    return std::max(0.0f, e == maxEnergy ? (static_cast<float>(e) - 1.5f) / m : static_cast<float>(e) / m);
}

float WheelWaterWave::WidthRateOf(std::int32_t energy, std::int32_t maxEnergy) {
    if (maxEnergy <= 0) return 0.7f;
    const float m = static_cast<float>(maxEnergy);
    const float e = static_cast<float>(std::clamp(energy, 0, maxEnergy));
    return 1 - 0.3f * std::abs(e - m / 2) / (m / 2);
}

std::int32_t WheelWaterWave::MaxEnergy() const {
    slot::SlotMgr* slots = slot::SlotMgr::Instance();
    return slots ? slots->slotData.MaxEnergy() : 0;
}

void WheelWaterWave::Awake() {
    EventCenter::AddListener(RefreshWheelPower, [this] { OnRefresh(0); }, this);
    EventCenter::AddListener(PropertyUtils::EnergyChangeEventName, {this, &WheelWaterWave::OnRefresh}, this);
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) _material = image->material();
    // Set before the first refresh, so the opening tween rises from the bottom.
    _waterHeight = minHeight;
    OnRefresh(0);
}

void WheelWaterWave::OnComponentDestroy() {
    engine::anim::Tweens::Kill(this);
}

void WheelWaterWave::OnRefresh(const std::int64_t&) {
    _energy = Global::userData && Global::userData->Energy()
                  ? static_cast<std::int32_t>(Global::userData->Energy()->Value())
                  : 0;
    UpdateLevel();
}

void WheelWaterWave::UpdateLevel() {
    const float fill = FillOf(_energy, MaxEnergy());
    engine::Ref<WheelWaterWave> self(this);
    if (_imgWater) {
        engine::Ref<engine::ui::Image> water = _imgWater;
        engine::anim::Tweens::Value<float>(water->fillAmount(), fill, 1, [water](float v) {
            // The tween's target is this component, not the image, so the image may go first and
            // is checked on each step.
            if (water) water->set_fillAmount(v);
        }).SetTarget(this);
    }
    engine::anim::Tweens::Value<float>(_waterHeight, Lerp(minHeight, maxHeight, fill), 1, [self](float v) {
        if (self) self->_waterHeight = v;
    }).SetTarget(this);
}

void WheelWaterWave::Update() {
    engine::CatchUpAtRest(*this);
    const slot::Slot* reels = slot::Slot::Instance();
    if (!reels) return;
    const float k = std::pow(std::clamp(reels->GetNormalizeSpeed(), 0.0f, 1.0f), _speedPow);
    _move.x += engine::Time::deltaTime() * Lerp(_idleSpeed, _playingSpeed, k);
    // The phase wraps below 1 so it keeps its float precision however long the page stays open.
    _move = {std::fmod(_move.x, 1.0f), _waterHeight, _move.z};
    if (!_material) return;
    _material->SetVector("_Move", {_move.x, _move.y, _move.z, 0});
    const float r = WidthRateOf(_energy, MaxEnergy());
    // Reciprocals of the widths are blended: with the default widths and r = 1, k = 0.5 gives (1 +
    // 16.7) / 2, about 8.8.
    _material->SetFloat("_Width", Lerp(1 / (_idleWidth * r), 1 / (_playingWidth * r), k));
}

void WheelWaterWave::RemapReferences(const engine::CloneMap& map) { engine::Remap(map, _imgWater); }

}  // namespace game
