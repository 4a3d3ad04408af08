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

}  // namespace engine
