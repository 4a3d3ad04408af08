/*
 * Stores the top window's id on each enable, then on every open or close event sets the listed
 * objects active only if that id is on top again; enabling by itself leaves them as they are.
 */
#include "ui/DisplayOnCurWin.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "ui/WindowManager.h"
#include "state/BackInfo.h"

namespace game {

namespace {
WinID TopWinId() {
    auto* manager = UIManager::Instance();
    return manager ? manager->CurrentWinId() : WinID::None;
}
}  // namespace

void DisplayOnCurWin::OnEnable() {
    _id = TopWinId();
    EventCenter::AddListener(EventNames::OpenWindow, {this, &DisplayOnCurWin::OnWindowChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::CloseWindow, {this, &DisplayOnCurWin::OnWindowChanged}, WhileEnabled());
}

void DisplayOnCurWin::OnWindowChanged(const BackInfo&) {
    // With no window manager both ids can be None, which compare equal, so the objects show.
    const bool onTop = TopWinId() == _id;
    for (auto& go : _goList)
        if (go) go->SetActive(onTop);
}

}  // namespace game
