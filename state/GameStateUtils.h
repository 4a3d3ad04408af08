#pragma once
// Holds of a game state for the span of some work: input off while an effect plays,
// content off while a progress animation runs, the loading cover on while a request is
// in flight. Each hold claims a shared counted channel, waits for its end and releases,
// so overlapping holds of one kind end together with the last of them.
//
// A hold ends, and releases its claim, however its wait ends: normally, by an exception
// of the routine or condition it follows, or by being stopped (with its host, at
// logout). No input lock or loading cover stays on for good.
//
// Every operation starts one routine on the component (its first step, and so the
// claim, runs at once) and returns its handle; await it to continue after the hold.

#include <functional>
#include <memory>

#include "state/GameState.h"
#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"

namespace game {

class GameStateUtils : public ComponentSingleton<GameStateUtils> {
public:
    using Condition = std::function<bool()>;

    // Input off for `seconds` (plus 0.04 s) of game time, until a routine or waitable
    // ends, until a tween is gone or no longer playing (an empty one ends at once), or
    // until a condition holds (tested at once, then once per frame; none holds).
    template <class W>
    static engine::RoutineHandle DisableInputUntil(W wait) {
        return HoldUntil(&GameStateUtils::_inputEnabled, false, std::move(wait));
    }
    template <class W>
    static engine::RoutineHandle DisableContentUntil(W wait) {
        return HoldUntil(&GameStateUtils::_contentEnabled, false, std::move(wait));
    }
    template <class W>
    static engine::RoutineHandle ActiveLoadingUntil(W wait) {
        return HoldUntil(&GameStateUtils::_loadingActive, true, std::move(wait));
    }

    // The routines behind the operations: claim, wait, release.
    using Counter = std::shared_ptr<StateReferenceCounter>;
    static engine::Routine KeepStateUntil(Counter counter, bool value, float seconds);
    static engine::Routine KeepStateUntil(Counter counter, bool value, engine::Routine routine);
    template <engine::Waitable W>
    static engine::Routine KeepStateUntil(Counter counter, bool value, W wait) {
        Claim claim(std::move(counter), value);
        co_await wait;
    }
    static engine::Routine KeepStateUntil(Counter counter, bool value, engine::anim::Tween tween);
    static engine::Routine KeepStateUntil(Counter counter, bool value, Condition condition);

    // The holds run on Instance(), the newest made, with its counters.
    void OnAwake() override;
    void OnDestroyed() override;

private:
    // One claim of a counter, released when the hold's routine ends in any way.
    class Claim {
    public:
        Claim(Counter counter, bool value);
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        ~Claim();

    private:
        Counter counter_;
        bool value_;
    };

    static engine::RoutineHandle Start(engine::Routine routine);
    template <class W>
    static engine::RoutineHandle HoldUntil(Counter GameStateUtils::*channel, bool value, W wait) {
        return Start(KeepStateUntil(Held(channel), value, std::move(wait)));
    }
    // The registered one's counter, or none.
    static Counter Held(Counter GameStateUtils::*counter);

    Counter _contentEnabled;
    Counter _inputEnabled;
    Counter _loadingActive;
};

}  // namespace game
