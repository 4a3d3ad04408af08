/*
 * Wraps the awaitable frame count in a small routine so that CoroutineProxy can run it.
 */
#include "assets/WaitFor.h"

#include "core/CoroutineProxy.h"

namespace game {

namespace {

engine::Routine Wait(int frames) { co_await WaitFor::WaitForFrames(frames); }

}  // namespace

engine::RoutineHandle WaitFor::Frames(int frames) { return CoroutineProxy::Start(Wait(frames)); }

}  // namespace game
