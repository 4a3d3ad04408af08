#pragma once
// What the slot and its spin button ask of features above them: the event that turns
// "score" symbols into points, the novice tutorial, the auto-play guide, the out-of-energy
// shortcut and the device effect table. Until they provide them, no score event runs, no
// tutorial holds a spin, no guide starts, a held spin short of energy only stops and every
// device shows the light.

#include <memory>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game::slot {

struct WheelAutoPlayGuideConfigData;

class IScoreEvent {
public:
    static constexpr std::string_view ServiceName = "IScoreEvent";
    static IScoreEvent& Null();
    virtual ~IScoreEvent() = default;

    // An active event counts "score" symbols, so they show on the reels.
    virtual bool IsScoreEventOnline() = 0;

    // Which event's picture the "score" symbols show, asked in this order; the pass
    // counts them too but has no picture of its own.
    enum class PictureEvent { None, WheelEvent, IslandChampionship, SmashEggs };
    struct ScorePicture {
        PictureEvent event = PictureEvent::None;
        std::shared_ptr<engine::assets::Sprite> sprite;  // the event's own icon; none: the slot's default
    };
    virtual ScorePicture GetScorePicture() { return {}; }
};

class ISlotTutorial {
public:
    static constexpr std::string_view ServiceName = "ISlotTutorial";
    static ISlotTutorial& Null();
    virtual ~ISlotTutorial() = default;

    virtual bool IsInNoviceGuide() = 0;
    // The tutorial's permission for the next spin, and its taking it back once spun.
    virtual bool CanPlayWheel() = 0;
    virtual void ForbidNextSpin() = 0;
    // The result effects wait for the tutorial's introduction, hold the shield's flight
    // for its wheel pause and report the energy bottle shown; idle, nothing waits.
    virtual bool IsGuideIntroduceFinish() { return true; }
    virtual float WheelAnimationPauseTime() { return 0; }
    virtual void SetEnergyBottleEffectStatus(bool /*done*/) {}
};

class IAutoPlayGuide {
public:
    static constexpr std::string_view ServiceName = "IAutoPlayGuide";
    static IAutoPlayGuide& Null();
    virtual ~IAutoPlayGuide() = default;

    virtual void StartGuide(const WheelAutoPlayGuideConfigData& config) = 0;
    virtual bool IsGuideFinishedOrRunning() = 0;
};

class IEnergyShortcut {
public:
    static constexpr std::string_view ServiceName = "IEnergyShortcut";
    static IEnergyShortcut& Null();
    virtual ~IEnergyShortcut() = default;

    // The out-of-energy chain (the offer) when a held spin falls short.
    virtual void CheckEnergy() = 0;
    // The chain (or its account-binding offer) is running.
    virtual bool IsExcuteProcess() = 0;
};

class IDeviceEffects {
public:
    static constexpr std::string_view ServiceName = "IDeviceEffects";
    static IDeviceEffects& Null();
    virtual ~IDeviceEffects() = default;

    // The device shows the spin button's light effect.
    virtual bool SupportsLightEffect() = 0;
};

}  // namespace game::slot
