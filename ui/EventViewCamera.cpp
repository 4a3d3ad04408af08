#include "ui/EventViewCamera.h"

#include <algorithm>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "state/BackInfo.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

struct Holds {
    std::vector<WinID> windows;
};

Holds& TheHolds() {
    static Holds holds;
    [[maybe_unused]] static const bool joined = ProcessState::Join("EventViewCamera", [] { holds.windows.clear(); });
    return holds;
}

ISLAND_PROCESS_STATE("EventViewCamera", [] { TheHolds().windows.clear(); });

// Open, not closed yet: a closed window's object may still show while it hides.
bool IsOpen(WinID id) {
    UIManager* ui = UIManager::Instance();
    UIWin* win = ui ? ui->GetWinInstance(id) : nullptr;
    return win && win->IsOpened();
}

// The last held window is gone: a camera still off comes back, input waiting for it.
void Release() {
    GameCamera* camera = Global::Camera();
    if (!camera || camera->Status() != CameraStatus::Disable) return;
    if (GameStateUtils::Instance())
        GameStateUtils::DisableInputUntil(camera->Play(CameraStatus::Main));
    else
        CoroutineProxy::Start(camera->Play(CameraStatus::Main));
}

// Drops the held windows that have closed; true when that left none.
bool DropClosed() {
    auto& windows = TheHolds().windows;
    const std::size_t before = windows.size();
    std::erase_if(windows, [](WinID id) { return !IsOpen(id); });
    return before > 0 && windows.empty();
}

void OnCloseWindow(const BackInfo&) {
    // Raised as a window closes, after it stopped counting as open.
    if (DropClosed()) {
        EventCenter::RemoveListenersOf(&TheHolds());
        Release();
    }
}

void ListenToWindowCloses() {
    // The bus may have been cleared since (a logout): listen again when nothing does.
    if (EventCenter::ListenerCountOf(&TheHolds()) == 0)
        EventCenter::AddListener(EventNames::CloseWindow, &OnCloseWindow, &TheHolds());
}

}  // namespace

engine::Routine EventViewCamera::DisableFor(WinID id) {
    if (!IsOpen(id)) co_return;
    auto& windows = TheHolds().windows;
    if (std::find(windows.begin(), windows.end(), id) == windows.end()) windows.push_back(id);
    ListenToWindowCloses();
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Disable);
    // Closed from code while the camera turned: nothing raised the release after it.
    if (DropClosed()) {
        EventCenter::RemoveListenersOf(&TheHolds());
        Release();
    }
}

bool EventViewCamera::Holds(WinID id) {
    const auto& windows = TheHolds().windows;
    return std::find(windows.begin(), windows.end(), id) != windows.end() && IsOpen(id);
}

}  // namespace game
