#pragma once
// Named boolean switches (input, content under popups, loading cover, ...) combined from
// 64 channel bits, so that many features can hold the same switch at once. A default-true
// state is false while any channel holds it false; a default-false state is true while
// any channel holds it true.

#include <cstdint>
#include <memory>
#include <string>

#include "core/UserPropertyData.h"  // ValueChangedInfo, the payload of "BeforePropertyChanged"
#include "engine/Event.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

// One bit of a state's word per feature that may write it. 6, 17 and 19 are unassigned.
enum class GameStateChannel : std::int32_t {
    Game = 0,
    GameState = 1,
    GameStateUtils = 2,
    Guide = 3,
    Popup = 4,
    Wheel = 5,
    CameraStatus = 7,
    CameraFocusing = 8,
    DisableCamera = 9,
    Attack = 10,
    Steal = 11,
    Map = 12,
    CapturePhoto = 13,
    FindNewIsland = 14,
    Seabed = 15,
    Union = 16,
    BrokeProtect = 18,
    KeepStateOnEnable = 20,
    UIIslandUpgrade = 21,
    UIMenu = 22,
    UIInform = 23,
    Help = 24,
    Dungeon = 25,
    WheelEvent = 26,
    WheelCollectionAnim = 27,
};

class GameState {
public:
    using ChangedEvent = engine::Event<bool>;

    GameState(bool defaultValue, std::string tag);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    bool Value() const;
    bool DefaultValue() const { return _defaultValue; }
    operator bool() const { return Value(); }  // NOLINT: states read as their value
    const std::string& tag() const { return _tag; }

    // Sets the channel's bit (number taken modulo 64) for true, clears it for false.
    // Subscribers hear a flip of the combined value before this returns.
    void SetValue(bool value, GameStateChannel channel);
    bool GetChannelValue(GameStateChannel channel) const;
    // Names of the channels that disagree with the default, ";"-joined (diagnostics).
    std::string GetChangedChannels() const;
    std::string ToString() const { return Value() ? "True" : "False"; }

    ChangedEvent OnValueChanged;

private:
    friend class StateReferenceCounter;

    static std::uint64_t Bit(GameStateChannel channel);

    // Expires with the state, so that counters outliving it can tell.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    std::uint64_t _stateChannels;
    std::string _tag;
    bool _defaultValue;
};

// Counted claims of one channel on a state: the channel holds the state's non-default
// value while any claim is open, so nested and overlapping holders need no coordination.
// A counter gives its open claims back when destroyed, and goes inert (reads false,
// writes nothing) once its state is destroyed first.
class StateReferenceCounter {
public:
    StateReferenceCounter(GameState* state, GameStateChannel channel);
    ~StateReferenceCounter();
    StateReferenceCounter(const StateReferenceCounter&) = delete;
    StateReferenceCounter& operator=(const StateReferenceCounter&) = delete;

    // The state's non-default value claims; its default value releases (never below 0).
    void SetValue(bool value);
    // The state's combined value (false without a live state), not this channel's.
    bool Value() const;
    operator bool() const { return Value(); }  // NOLINT
    int ReferencedCount() const { return _referencedCount; }
    GameStateChannel Channel() const { return _channel; }

private:
    // The state, or null once it is gone.
    GameState* Live() const { return _alive.expired() ? nullptr : _state; }

    std::int32_t _referencedCount = 0;
    GameState* _state;
    std::weak_ptr<const bool> _alive;
    GameStateChannel _channel;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::GameStateChannel> {
    using C = game::GameStateChannel;
    static constexpr EnumMember<C> members[] = {
        {C::Game, "Game"},
        {C::GameState, "GameState"},
        {C::GameStateUtils, "GameStateUtils"},
        {C::Guide, "Guide"},
        {C::Popup, "Popup"},
        {C::Wheel, "Wheel"},
        {C::CameraStatus, "CameraStatus"},
        {C::CameraFocusing, "CameraFocusing"},
        {C::DisableCamera, "DisableCamera"},
        {C::Attack, "Attack"},
        {C::Steal, "Steal"},
        {C::Map, "Map"},
        {C::CapturePhoto, "CapturePhoto"},
        {C::FindNewIsland, "FindNewIsland"},
        {C::Seabed, "Seabed"},
        {C::Union, "Union"},
        {C::BrokeProtect, "BrokeProtect"},
        {C::KeepStateOnEnable, "KeepStateOnEnable"},
        {C::UIIslandUpgrade, "UIIslandUpgrade"},
        {C::UIMenu, "UIMenu"},
        {C::UIInform, "UIInform"},
        {C::Help, "Help"},
        {C::Dungeon, "Dungeon"},
        {C::WheelEvent, "WheelEvent"},
        {C::WheelCollectionAnim, "WheelCollectionAnim"},
    };
};
