#pragma once
// The camera while an event's full-screen window shows: the window's opener turns the 3D
// view off for it (CameraStatus::Disable), and leaving the window by any way (its close
// button, the back key, a close from code) brings the camera back to the main view
// (CameraStatus::Main), with input held until it is there. Otherwise a way out that skips
// the window's own camera step leaves the view off, and the next event, which enters only
// from the main view, refuses to open.
//
// Engine thread only.

#include "engine/Routine.h"
#include "ui/WindowRegistry.h"

namespace game {

class EventViewCamera {
public:
    // Turns the camera off for the window `id` when it is open (nothing when it is not),
    // and has it come back once the window has closed and no other window it was turned
    // off for is open.
    static engine::Routine DisableFor(WinID id);
    // A window the camera is off for and that has not closed yet.
    static bool Holds(WinID id);
};

}  // namespace game
