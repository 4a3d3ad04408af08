/*
 * Looks up the parts of a small dialog's frame once and switches between its two button layouts.
 * Init may be called by an owning window before Awake, and whichever call comes first does the
 * lookup.
 */
#include "ui/UISmallWin.h"

#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

}  // namespace

void UISmallWin::Init() {
    if (_inited) return;
    _inited = true;
    engine::Transform& root = transform();
    titleText = engine::ComponentAt<engine::ui::Text>(root, "Title");
    closeBtn = engine::ComponentAt<engine::ui::Button>(root, "CloseBtn");
    largeBtn = engine::ComponentAt<engine::ui::Button>(root, "LargeBtn");
    largeBtnText = engine::ComponentAt<engine::ui::Text>(root, "LargeBtn/Text");
    leftBtn = engine::ComponentAt<engine::ui::Button>(root, "Buttons/LeftBtn");
    leftBtnText = engine::ComponentAt<engine::ui::Text>(root, "Buttons/LeftBtn/Text");
    rightBtn = engine::ComponentAt<engine::ui::Button>(root, "Buttons/RightBtn");
    rightBtnText = engine::ComponentAt<engine::ui::Text>(root, "Buttons/RightBtn/Text");
    contentTrans = root.Find("Content");
    // Kept as an object because ShowBtns switches the whole row, with both of its buttons, at
    // once.
    engine::Transform* row = root.Find("Buttons");
    _buttons = row ? &row->gameObject() : nullptr;
}

// Exactly one layout is active afterwards, provided that both parts exist.
void UISmallWin::ShowBtns(bool showTwoBtn) {
    if (_buttons) _buttons->SetActive(showTwoBtn);
    if (largeBtn) largeBtn->gameObject().SetActive(!showTwoBtn);
}

}  // namespace game
