/*
 * Hooks the push-permission window's buttons to their handlers when it wakes, reports an exposure
 * when it opens, and on confirm asks for the permission before closing.
 */
#include "screens/main/NotificationPanel.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/main/entrance/NotificationContext.h"
#include "ui/UISmallWin.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;
}

void NotificationPanel::OnAwake() {
    engine::Transform* frame = transform().Find("UISmallWin");
    _frame = frame ? frame->gameObject().GetComponent<UISmallWin>() : nullptr;
    // Without a frame the window still wakes, but no button is hooked; a button the frame lacks is
    // skipped.
    if (!_frame) return;
    _frame->Init();
    if (_frame->closeBtn) _frame->closeBtn->onClick().AddListener(Listener(this, &NotificationPanel::OnCloseClick));
    if (_frame->largeBtn)
        _frame->largeBtn->onClick().AddListener(Listener(this, &NotificationPanel::OnConfirmClickCallBack));
}

void NotificationPanel::OnOpen(const std::any&) { NotificationContext::Report(ReportAction::PanelExposure); }

void NotificationPanel::OnConfirmClickCallBack() {
    NotificationContext::OpenPushAuthUI();
    CloseWithoutParam();
}

}  // namespace game
