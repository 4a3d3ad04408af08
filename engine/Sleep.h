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

// Frames caught up: work nobody outside the client waits on. A component says that its
// per-frame work and its routines' waits for a game time, until `gameTime`, only change
// what is in the scene (poses, materials, layouts, texts, its own state: the sea, a
// ship, a looping clip, a canvas following its camera, a count-down's label), or only
// look for a change that the frames that run or the clocks bring (a condition polled),
// and by themselves send nothing out of the client (no request, no work for another
// thread). Such work keeps no frame due: real mode passes over the frames in which only
// it is due and, as it wakes for the next frame that is, runs the frames passed over,
// each at its own time and frame count (no input sampled, no queued work taken), so the
// scene is what those frames would have left, and whatever the work set going in them
// (a Start, a routine, a task) runs in them too; its sleepers and routines wake in the
// frame caught up that reaches them. A rest with such work lasts a quarter of a second
// at most: what the clocks alone bring is found in a frame caught up, and what goes out
// of the client from it goes at most that much later. The frame whose game time reaches
// `gameTime` runs on time. It holds while the component stays enabled; saying it again
// sets a new time. Fast mode runs every frame regardless.
void CatchUpAtRest(Component& component, double gameTime = std::numeric_limits<double>::infinity());
// Its frames due again.
void DueEveryFrame(Component& component);

}  // namespace engine
