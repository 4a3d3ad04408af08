/*
 * Folds 64 channel bits into one boolean and raises an event only when that boolean flips. A write
 * changes one bit and compares the combined value before and after; listeners run inside the
 * write, so they may write further states before it returns. The reference counter sits on top and
 * turns a number of open claims into one channel's bit through the same write.
 */
#include "state/GameState.h"

#include <array>
#include <string_view>

#include "core/KTDebug.h"
#include "engine/Application.h"

namespace game {

namespace {

constexpr std::uint64_t kAllChannels = ~std::uint64_t{0};

// The states whose changes are worth a log line on a device.
bool IsLoggedTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 7> kTags = {
        "ContentEnabled",    "UnderPopupEnabled",  "InputEnabled",      "LoadingActive",
        "WheelButonEnabled", "BuildButtonEnabled", "CameraSwipEnabled",
    };
    for (std::string_view t : kTags)
        if (t == tag) return true;
    return false;
}

}  // namespace

GameState::GameState(bool defaultValue, std::string tag)
    : _stateChannels(defaultValue ? kAllChannels : 0), _tag(std::move(tag)), _defaultValue(defaultValue) {}

GameState::~GameState() = default;

std::uint64_t GameState::Bit(GameStateChannel channel) {
    // Channel numbers wrap at the word size; negative numbers wrap the same way.
    const auto n = static_cast<std::uint32_t>(static_cast<std::int32_t>(channel)) % 64u;
    // As unsigned, -1 is 4294967295, which modulo 64 gives bit 63. The 64-bit one keeps shifts of
    // 32 and more defined.
    return std::uint64_t{1} << n;
}

// A default-true state needs all 64 bits set, unnamed channels included, which is why the
// constructor fills the whole word.
bool GameState::Value() const { return _defaultValue ? _stateChannels == kAllChannels : _stateChannels != 0; }

bool GameState::GetChannelValue(GameStateChannel channel) const { return (_stateChannels & Bit(channel)) != 0; }

void GameState::SetValue(bool value, GameStateChannel channel) {
    const bool oldValue = Value();
    const std::uint64_t oldWord = _stateChannels;
    if (value)
        _stateChannels |= Bit(channel);
    else
        _stateChannels &= ~Bit(channel);
    // Repeating a channel's present value ends here, with no event and no log line.
    if (_stateChannels == oldWord) return;

    const bool newValue = Value();
    // With a default-true state, clearing Guide flips it and raises false; clearing Popup as well
    // changes the word silently, and true is raised only once both are set again.
    if (newValue != oldValue) OnValueChanged.Invoke(newValue);

    if (KTDebug::Enabled && !engine::Application::isEditor() && IsLoggedTag(_tag)) {
        KTDebug::LogInfoFormat("GameState", false,
                               "[GameState][{0}] SetValue({1}, {2}); oldValue={3}, _stateChannels:{4:x}, Value:{5}",
                               _tag, value, channel, oldValue, _stateChannels, Value());
    }
}

std::string GameState::GetChangedChannels() const {
    std::string out;
    for (const auto& member : pivotra::EnumInfo<GameStateChannel>::members) {
        // Walks the named channels only, so a bit written through an unassigned number is not
        // listed.
        if (GetChannelValue(member.value) == _defaultValue) continue;
        if (!out.empty()) out += ';';
        out += member.name;
    }
    return out;
}

// A null state leaves the weak pointer empty, which counts as expired, so the counter is inert
// from the start.
StateReferenceCounter::StateReferenceCounter(GameState* state, GameStateChannel channel)
    : _state(state), _alive(state ? std::weak_ptr<const bool>(state->_alive) : std::weak_ptr<const bool>()),
      _channel(channel) {}

StateReferenceCounter::~StateReferenceCounter() {
    // An owner destroyed mid-claim must not leave the channel held for good.
    if (_referencedCount == 0) return;
    if (GameState* state = Live()) state->SetValue(state->DefaultValue(), _channel);
}

bool StateReferenceCounter::Value() const {
    const GameState* state = Live();
    return state && state->Value();
}

void StateReferenceCounter::SetValue(bool value) {
    GameState* state = Live();
    if (!state) return;
    // On a default-true state, two calls with false bring the count to 2; the first true leaves 1
    // and the bit stays clear, the second reaches 0 and sets it.
    const bool claim = value != state->DefaultValue();
    if (claim)
        ++_referencedCount;
    else if (_referencedCount > 0)
        --_referencedCount;
    // The bit holds the non-default value exactly while a claim is open.
    const bool held = _referencedCount > 0;
    state->SetValue(held ? !state->DefaultValue() : state->DefaultValue(), _channel);
}

}  // namespace game
