/*
 * Ties the enabling of scene objects to one shared counter per state name: OnEnable passes the
 * carrier's value, OnDisable its opposite, both through CounterOf.
 */
#include "state/KeepStateOnEnable.h"

#include "state/GameStateMgr.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("KeepStateOnEnable", &game::KeepStateOnEnable::ClearDict);

namespace game {

StateReferenceCounter* KeepStateOnEnable::CounterOf(StateName name) {
    if (name == StateName::None) return nullptr;
    if (auto it = s_stateDict.find(name); it != s_stateDict.end()) return it->second.get();
    GameStateMgr* mgr = GameStateMgr::Instance();
    if (!mgr) return nullptr;
    GameState* state = name == StateName::UnderPopupEnabled ? &mgr->UnderPopupEnabled() : &mgr->ContentEnabled();
    // The entry is made only once the manager is known, so a call that comes too early leaves no
    // null counter behind and a later one tries again.
    auto& slot = s_stateDict[name];
    slot = std::make_unique<StateReferenceCounter>(state, GameStateChannel::KeepStateOnEnable);
    return slot.get();
}

void KeepStateOnEnable::OnEnable() {
    if (StateReferenceCounter* counter = CounterOf(_stateName)) counter->SetValue(_value);
}

void KeepStateOnEnable::OnDisable() {
    if (StateReferenceCounter* counter = CounterOf(_stateName)) counter->SetValue(!_value);
}

// The counters were built on pointers to the old manager's states and must not outlive it.
void KeepStateOnEnable::ClearDict() { s_stateDict.clear(); }

}  // namespace game
