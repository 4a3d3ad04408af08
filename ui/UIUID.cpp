/*
 * Writes the user id to a label each time the component is enabled, and copies the label's text
 * when the button is clicked.
 */
#include "ui/UIUID.h"

#include <string>

#include "state/Global.h"
#include "core/Utils.Platform.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

void UIUID::Awake() {
    _uidText = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    _btn = gameObject().GetComponent<engine::ui::Button>();
    if (_btn) _btn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIUID::CopyUid));
}

void UIUID::OnEnable() {
    if (_uidText && Global::userData) _uidText->set_text(std::to_string(Global::userData->uid));
}

// Copies what the label shows instead of reading the user data again.
void UIUID::CopyUid() {
    if (_uidText) Utils::CopyStrToClipboard(_uidText->text());
}

}  // namespace game
