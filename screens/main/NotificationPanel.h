#pragma once
// The push-permission prompt (window 76): its frame's close button closes it, its large
// button asks the phone for the permission and closes it.

#include <any>

#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class UISmallWin;

class NotificationPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Settings/NotificationPanel";

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnConfirmClickCallBack();
    void OnCloseClick() { CloseWithoutParam(); }

    UISmallWin* Frame() const { return _frame.get(); }

private:
    engine::Ref<UISmallWin> _frame;
};

}  // namespace game
