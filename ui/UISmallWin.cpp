#include "ui/UISmallWin.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

template <class T>
T* Part(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void UISmallWin::Init() {
    if (_inited) return;
    _inited = true;
    engine::Transform& root = transform();
    titleText = Part<engine::ui::Text>(root, "Title");
    closeBtn = Part<engine::ui::Button>(root, "CloseBtn");
    largeBtn = Part<engine::ui::Button>(root, "LargeBtn");
    largeBtnText = Part<engine::ui::Text>(root, "LargeBtn/Text");
    leftBtn = Part<engine::ui::Button>(root, "Buttons/LeftBtn");
    leftBtnText = Part<engine::ui::Text>(root, "Buttons/LeftBtn/Text");
    rightBtn = Part<engine::ui::Button>(root, "Buttons/RightBtn");
    rightBtnText = Part<engine::ui::Text>(root, "Buttons/RightBtn/Text");
    contentTrans = root.Find("Content");
    engine::Transform* row = root.Find("Buttons");
    _buttons = row ? &row->gameObject() : nullptr;
}

void UISmallWin::ShowBtns(bool showTwoBtn) {
    if (_buttons) _buttons->SetActive(showTwoBtn);
    if (largeBtn) largeBtn->gameObject().SetActive(!showTwoBtn);
}

}  // namespace game
