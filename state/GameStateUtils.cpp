/*
 * Holds a game state by taking a claim on a shared counter, waiting, and giving the claim back.
 * HoldUntil in the header fetches the counter through Held, passes it to the KeepStateUntil
 * overload that fits the wait, and Start runs that routine on the singleton component. The Claim
 * is a local of the coroutine, so it is released when the coroutine's frame goes, whether the wait
 * finished, threw or was stopped. OnAwake must have made the counters first; a running hold keeps
 * its own share of one.
 */
#include "state/GameStateUtils.h"

#include <exception>

#include "state/GameStateMgr.h"
#include "core/KTDebug.h"
#include "core/Yielders.h"

namespace game {

namespace {
constexpr const char* kTag = "GameStateUtils";
// Holds of seconds last a little longer than asked, so that the frame in which the
// time is up still sees the state held.
constexpr float kSecondsMargin = 0.04f;
}  // namespace

GameStateUtils::Claim::Claim(Counter counter, bool value) : counter_(std::move(counter)), value_(value) {
    if (counter_) counter_->SetValue(value_);
}

// Undoes the constructor by setting the opposite value. Exceptions are caught because one leaving
// a destructor would terminate the program.
GameStateUtils::Claim::~Claim() {
    if (!counter_) return;
    try {
        counter_->SetValue(!value_);
    } catch (const std::exception& e) {
        // A state listener failed; the claim is released all the same.
        KTDebug::LogException(kTag, e);
    }
}

void GameStateUtils::OnAwake() {
    // Without a manager the counters stay null; a hold then still waits, but its Claim changes no
    // state.
    GameStateMgr* mgr = GameStateMgr::Instance();
    if (!mgr) {
        KTDebug::LogError(kTag, "GameStateUtils needs a GameStateMgr");
        return;
    }
    _contentEnabled =
        std::make_shared<StateReferenceCounter>(&mgr->ContentEnabled(), GameStateChannel::GameStateUtils);
    _inputEnabled = std::make_shared<StateReferenceCounter>(&mgr->InputEnabled(), GameStateChannel::GameStateUtils);
    _loadingActive = std::make_shared<StateReferenceCounter>(&mgr->LoadingActive(), GameStateChannel::GameStateUtils);
}

// Drops only the component's shares; a Claim still alive can release through its own.
void GameStateUtils::OnDestroyed() {
    _contentEnabled.reset();
    _inputEnabled.reset();
    _loadingActive.reset();
}

GameStateUtils::Counter GameStateUtils::Held(Counter GameStateUtils::*counter) {
    GameStateUtils* host = Instance();
    return host ? host->*counter : nullptr;
}

engine::RoutineHandle GameStateUtils::Start(engine::Routine routine) {
    GameStateUtils* host = Instance();
    // A host about to be destroyed is refused like a missing one; the caller gets an empty handle.
    if (!host || host->IsDestroyPending()) {
        KTDebug::LogError(kTag, "no GameStateUtils to hold a state");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

engine::Routine GameStateUtils::KeepStateUntil(Counter counter, bool value, float seconds) {
    Claim claim(std::move(counter), value);
    // Asking for 0.5 waits 0.54 seconds.
    co_await Yielders::GetWaitForSeconds(seconds + kSecondsMargin);
}

engine::Routine GameStateUtils::KeepStateUntil(Counter counter, bool value, engine::Routine routine) {
    Claim claim(std::move(counter), value);
    co_await std::move(routine);
}

engine::Routine GameStateUtils::KeepStateUntil(Counter counter, bool value, engine::anim::Tween tween) {
    Claim claim(std::move(counter), value);
    while (tween.valid() && tween.IsPlaying()) co_await engine::NextFrame{};
}

engine::Routine GameStateUtils::KeepStateUntil(Counter counter, bool value, Condition condition) {
    // Claimed before the first test, so a condition that is already true still sets and releases
    // the state once.
    Claim claim(std::move(counter), value);
    while (condition && !condition()) co_await engine::NextFrame{};
}

}  // namespace game
