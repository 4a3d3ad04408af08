#pragma once
// Holds a game state for as long as the scene object that carries it is active, so a
// window asset can switch the content under itself off without code. Carriers of one
// state share one counted claim: the state comes back when the last carrier goes.

#include <map>
#include <memory>

#include "state/GameState.h"
#include "engine/Component.h"

namespace game {

class KeepStateOnEnable : public engine::Component {
public:
    enum class StateName { None = 0, UnderPopupEnabled = 1, ContentEnabled = 2 };

    KeepStateOnEnable() = default;
    KeepStateOnEnable(StateName stateName, bool value) : _stateName(stateName), _value(value) {}

    StateName stateName() const { return _stateName; }
    void set_stateName(StateName name) { _stateName = name; }
    bool value() const { return _value; }
    void set_value(bool value) { _value = value; }

    void OnEnable() override;
    void OnDisable() override;

    // Forgets the shared claims, so the next game's carriers bind to its new states.
    static void ClearDict();

private:
    // The shared claim of a state, made on first use; null while there is no state.
    static StateReferenceCounter* CounterOf(StateName name);

    StateName _stateName = StateName::None;
    bool _value = false;

    static inline std::map<StateName, std::unique_ptr<StateReferenceCounter>> s_stateDict;
};

}  // namespace game
