#pragma once
// The common frame of small dialogs: a title, a content area, one large button or a row
// of two buttons, and a close button. A plain component on the dialog's object; the
// dialogs fill the texts and wire the buttons themselves.
//
// Parts by child path under the frame: "Title" (text), "Content" (where a dialog puts
// its content), "CloseBtn", "LargeBtn" with its "Text", and the row "Buttons" holding
// "LeftBtn" and "RightBtn", each with its "Text". Any may be missing.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class UISmallWin : public engine::Component {
public:
    engine::Ref<engine::ui::Text> titleText, largeBtnText, leftBtnText, rightBtnText;
    engine::Ref<engine::ui::Button> closeBtn, largeBtn, leftBtn, rightBtn;
    engine::Ref<engine::Transform> contentTrans;
    engine::Ref<engine::GameObject> _buttons;

    // True shows the two-button row and hides the large button; false the reverse.
    void ShowBtns(bool showTwoBtn);
    // Finds the parts; idempotent. A window on the object above calls it from its own
    // creation hook, which may run before this component's.
    void Init();

    void Awake() override { Init(); }

private:
    bool _inited = false;
};

}  // namespace game
