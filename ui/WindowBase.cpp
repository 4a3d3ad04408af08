/*
 * Runs a window through its engine callbacks, its opens and closes, and its destruction. Awake
 * caches the components that Open, CloseWith and SetMaskAlpha read later, so it has to come before
 * them. CloseWith undoes what Open set up: the open flag, the close callback, the popup and the
 * back-stack entry. OnDestroy does the bookkeeping part of that for a window still open.
 */
#include "ui/WindowBase.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "state/PhysicalBtnBack.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "sdk/core/KTLogger.h"
#include "ui/Popup.h"
#include "ui/SkinUIMgr.h"
#include "ui/WindowManager.h"
#include "state/BackInfo.h"

namespace game {

// The cached component pointers stay null in a copy until its own Awake, so they never refer to
// the source's object.
UIWin::UIWin(const UIWin& o)
    : engine::Component(o), winType(o.winType), _backButtonType(o._backButtonType), _destroyAtClose(o._destroyAtClose) {}

const std::string& UIWin::LogTag() const {
    // typeid on the object gives its dynamic type, so a derived window logs under its own name.
    if (_classNameForTag.empty()) _classNameForTag = pivotra::KTLogger::ShortTypeName(typeid(*this));
    return _classNameForTag;
}

void UIWin::LogWrongOpenParams() const { KTDebug::LogError(LogTag(), "Wrong openParams to open Win"); }

void UIWin::Awake() {
    _transform = &transform();
    _gameObject = &gameObject();
    _popup = _gameObject->GetComponent<Popup>();
    _skinUI = _gameObject->GetComponent<SkinUI>();
    OnAwake();
}

void UIWin::Start() { OnStart(); }
void UIWin::OnEnable() { OnWinEnable(); }
void UIWin::OnDisable() { OnWinDisable(); }

void UIWin::OnDestroy() {
    UIManager* manager = UIManager::Instance();
    // Destroyed while open (a scene change, a logout): it leaves the open list and the
    // back stack, whose top entry would otherwise swallow the back key for good.
    if (_isOpened) {
        _isOpened = false;
        // Tells the manager directly: the overridable OnClose hook does not run on this path.
        if (manager) manager->OnCloseWin(this);
        if (AnnouncesToBackStack()) RaiseCloseWindow();
    }
    // Outside the check above because EndAtClose also accepts holds while the window is closed.
    EndHolds();
    if (manager && ID != WinID::None) manager->UnloadAssetRequest(*this);
    OnWinDestroy();
    Services::RemoveAllFor(this);
}

void UIWin::RaiseCloseWindow() {
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{gameObject().name(), false, {}});
}

void UIWin::Open(ErasedCloseCallback closeCallback, std::any openParams) {
    // A window opened again while open hands its earlier opener a close without a
    // result first, so nothing that waits on that callback waits for good.
    if (ErasedCloseCallback earlier = std::exchange(_onCloseCallback, {})) earlier(WinCloseRecord{});
    _onCloseCallback = std::move(closeCallback);
    _isOpened = true;
    if (_popup) CoroutineProxy::Start(_popup->Show());
    if (_skinUI) _skinUI->SetupSkin();
    if (AnnouncesToBackStack()) {
        EventCenter::Invoke(EventNames::OpenWindow, BackInfo{gameObject().name(), false, [self = engine::Ref<UIWin>(this)] {
                                if (self) self->HandlerForBackButton();
                            }});
    }
    // Last, because the hook may close the window at once, as UIWinOf does for parameters of the
    // wrong type; what CloseWith undoes must already be in place.
    OnOpen(openParams);
}

bool UIWin::IsGone() const { return IsDestroyPending() || gameObject().IsDestroyPending(); }

void UIWin::CloseWith(const WinCloseRecord& record) {
    if (IsGone()) return;
    _isOpened = false;
    EndHolds();
    OnClose();
    // The member is emptied before the call, so a callback that closes the window again is not
    // called twice.
    if (ErasedCloseCallback callback = std::exchange(_onCloseCallback, {})) callback(record);
    if (AnnouncesToBackStack()) RaiseCloseWindow();
    // The callback may have destroyed the window.
    if (IsGone()) return;
    UIManager* manager = UIManager::Instance();
    // Without a popup the object is destroyed whatever _destroyAtClose says.
    if (!_popup) {
        if (manager) manager->CleanWinCache(ID);
        engine::Destroy(&gameObject());
        return;
    }
    CoroutineProxy::Start(_popup->Hide());
    if (_destroyAtClose && manager) manager->CleanWinCache(ID);
}

engine::RoutineHandle UIWin::EndAtClose(engine::RoutineHandle hold) {
    // Ended holds are dropped here: with two ended and one running, adding another running one
    // leaves two.
    std::erase_if(_holds, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    if (hold.IsRunning()) _holds.push_back(hold);
    return hold;
}

void UIWin::EndHolds() {
    // The list is moved out first, so a hold added during a Stop cannot disturb the loop.
    for (engine::RoutineHandle& hold : std::exchange(_holds, {})) hold.Stop();
}

void UIWin::OnClose() {
    if (UIManager* manager = UIManager::Instance()) manager->OnCloseWin(this);
}

void UIWin::HandlerForBackButton() {
    if (_backButtonType == BackButtonInteractiveType::Response) CloseWithoutParam();
}

void UIWin::SetMaskAlpha(float alpha) {
    if (!_popup) {
        KTDebug::LogError(LogTag(), "SetMaskAlpha needs a Popup");
        return;
    }
    _popup->MaskAlpha = alpha;
}

}  // namespace game
