#pragma once
// Sleeping components: a component whose per-frame work only waits (for a moment, or
// for an event) puts its FixedUpdate, Update and LateUpdate to sleep instead of
// returning early every frame. A sleeper is off the engine's per-frame lists, so it
// costs a frame nothing, and it keeps its place in their order.
//
// - It wakes at the start of the first frame whose game time (Time::timeAsDouble)
//   reaches its time, or of the frame whose Time::frameCount is the given one (or of
//   the next frame, for a frame already begun), or when Wake is called; either way its
//   hooks run from its next turn: a pass under way still calls it if its place has not
//   yet come.
// - Only a component between OnEnable and OnDisable with a per-frame hook sleeps (the
//   call is ignored otherwise); becoming disabled or inactive, or being destroyed, ends
//   the sleep, so enabling it again runs its hooks from the next frame as always.
// - Start, routines and events go on regardless.

#include <cstdint>
#include <limits>

namespace engine {

class Component;

void SleepUntil(Component& component, double gameTime);
void SleepFor(Component& component, double seconds);
void SleepUntilWoken(Component& component);
// For work done every so many frames: until the frame numbered `frame`.
void SleepUntilFrame(Component& component, std::int64_t frame);
// Nothing happens to a component that is not asleep.
void Wake(Component& component);
bool IsAsleep(const Component& component);

// Movers: what moves every frame without anyone outside the scene waiting on it (the
// sea, a ship, a looping clip, a canvas following its camera). A component says its
// per-frame work, until `gameTime`, only changes what is in the scene (poses,
// materials, layouts, its own state) from the time and the scene, and reaches nothing
// outside it: no request, no log line, no work for another thread. Such a component
// keeps no frame due: real mode passes over the frames in which only movers are due
// and, as it wakes for the next frame that is, runs the frames passed over, each at its
// own time and frame count (no input sampled, no queued work taken), so the scene is
// what those frames would have left, and whatever a mover set going in them (a Start,
// a routine) runs in them too. A rest with movers lasts a second at most. The frame
// whose game time reaches `gameTime` (a countdown's end, a clip's event) runs on time.
// It holds while the component stays enabled; saying it again sets a new time, and a
// time already past makes its frames due again. Fast mode runs every frame regardless.
void MoveAtRest(Component& component, double gameTime = std::numeric_limits<double>::infinity());
// Its frames due again (MoveAtRest with a time already past).
void StopMovingAtRest(Component& component);

}  // namespace engine
