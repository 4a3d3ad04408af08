#pragma once
// Shares a screenshot of part of the screen through the phone's share sheet: input is
// blocked while the picture is taken, at the end of a drawn frame, and handed over at
// the end of the next one. The outcome is reported as a share to the phone (Local): a
// failed image share counts as declined, with no tip.

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "ui/ShareTypes.h"

namespace game {

class ImgLocalShareMgr {
public:
    using Callback = std::function<void(bool success)>;

    // The caller's callback first, then the share report. Off Android and iPhone the
    // share fails at once; the iPhone bridge is empty in this build, so an iPhone share
    // waits until a later one answers it false.
    // The capture routine is returned so that a caller may wait for the hand-over.
    static engine::RoutineHandle Share(engine::ui::RectTransform* rect, ShareType type, Callback callback);

    // Forgets an iPhone share still waiting (tests, logout).
    static void Reset();
};

}  // namespace game
