/*
 * Keeps a stack of announced windows, newest first, and turns each back press into at most one
 * action. Window events reach OnWindowChange and OnCloseWindow, which edit the stack. OnClick
 * first passes the gates in IsDisableBackButton, then runs the top entry's close action, and
 * consults the game status only when the stack is empty. Windows are recorded only once Init has
 * run, while OnClick and Names also cope with having no instance.
 */
#include "state/PhysicalBtnBack.h"

#include <algorithm>

#include "state/ICloudCover.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/IIsland.h"
#include "state/INavigation.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("PhysicalBtnBack", &game::PhysicalBtnBack::Reset);

namespace game {

namespace {

bool ContentEnabled() {
    GameStateMgr* states = GameStateMgr::Instance();
    return states && states->ContentEnabled();
}

void ShowQuitPanel(QuitSource source) { Services::Get<IQuit>().ShowQuitPanel(source); }

}  // namespace

void PhysicalBtnBack::Init() {
    // The old instance goes before the new one is built, so a second Init starts from an empty
    // stack and the two never coexist.
    s_backButton.reset();
    s_backButton = std::make_unique<PhysicalBtnBack>();
    s_backButton->ListenToWindows();
}

void PhysicalBtnBack::Reset() { s_backButton.reset(); }

void PhysicalBtnBack::ListenToWindows() {
    EventCenter::AddListener(EventNames::OpenWindow, {this, &PhysicalBtnBack::OnWindowChange}, this);
    EventCenter::AddListener(EventNames::CloseWindow, {this, &PhysicalBtnBack::OnCloseWindow}, this);
}

std::vector<std::string> PhysicalBtnBack::Names() {
    std::vector<std::string> names;
    if (s_backButton)
        for (const BackInfo& info : s_backButton->_list) names.push_back(info.name);
    return names;
}

void PhysicalBtnBack::OnWindowChange(const BackInfo& info) {
    // Copied first because `info` may refer to an entry of _list, which the erase would shift or
    // destroy. Reopening moves a name to the top: with [B, A], announcing A gives [A, B], so names
    // stay unique.
    BackInfo entry = info;
    auto it = std::find_if(_list.begin(), _list.end(), [&](const BackInfo& b) { return b.name == entry.name; });
    if (it != _list.end()) _list.erase(it);
    _list.insert(_list.begin(), std::move(entry));
}

void PhysicalBtnBack::OnCloseWindow(const BackInfo& info) {
    // A clean-list event empties the stack whatever its name. Otherwise the named entry goes from
    // any depth, and an unknown name changes nothing.
    if (info.isCleanList) {
        _list.clear();
        return;
    }
    auto it = std::find_if(_list.begin(), _list.end(), [&](const BackInfo& b) { return b.name == info.name; });
    if (it != _list.end()) _list.erase(it);
}

bool PhysicalBtnBack::IsDisableBackButton() {
    GameStateMgr* states = GameStateMgr::Instance();
    // Without a state manager the key counts as disabled.
    if (!states || !states->InputEnabled() || !states->PhysicalBtnBackEnabled()) return true;
    if (Services::Get<IIsland>().IsPlayingFindIsland()) return true;
    // A forced guide holds the key. An optional hint (the idle finger, the auto-play hint)
    // holds it only while nothing that took the key lies over it: under a window the
    // player cannot see the hint, and the key closes the window.
    IGuide& guide = Services::Get<IGuide>();
    if (guide.IsGuideing()) return true;
    if (guide.IsGuidingIncludeOptional() && (!s_backButton || s_backButton->_list.empty())) return true;
    // With no camera there is no move or cloud cover to wait for, so the key stays live.
    GameCamera* camera = Global::Camera();
    return camera && (camera->IsPlaying() || ICloudCover::Visible(camera->Cloud()));
}

void PhysicalBtnBack::OnClick() {
    if (IsDisableBackButton()) return;
    const std::size_t count = s_backButton ? s_backButton->_list.size() : 0;
    KTDebug::LogInfoFormat(LogTag, false, "On AndroidBtnBack Click, list.count={0}, game status={1}, ContentEnable={2}",
                           count, Global::gameStatus, ContentEnabled());
    if (count > 0) {
        // The entry stays until its owner raises "CloseWindow"; a blocking one stays on
        // top. The action may change the stack, so it runs from a copy.
        const auto close = s_backButton->_list.front().close;
        // An entry with an empty close action still uses up the press; it does not fall through to
        // the game-status branches.
        if (close) close();
        return;
    }
    switch (Global::gameStatus) {
        case GameStatus::Login: Services::Get<IQuit>().QuitGame(); break;
        case GameStatus::Loading: ShowQuitPanel(QuitSource::None); break;
        case GameStatus::Playing:
            if (!ContentEnabled()) break;
            if (Services::Get<INavigation>().IsOnWheelPage()) {
                ShowQuitPanel(QuitSource::AndroidBackBtn);
            } else if (Services::Get<INavigation>().IsOnBuildPage()) {
                if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::Wheel));
            } else {
                EventCenter::Invoke(EventNames::JumpToDefaultPage, 2);
            }
            break;
    }
}

}  // namespace game
