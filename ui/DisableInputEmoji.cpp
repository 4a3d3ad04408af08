#include "ui/DisableInputEmoji.h"

#include <re2/re2.h>

#include "core/Listen.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"

namespace game {

const re2::RE2& DisableInputEmoji::Pattern() {
    // The two surrogate-pair blocks (lead 0xD83C with trail 0xDF00-0xDFFF, lead 0xD83D
    // with trail 0xDC00-0xDFFF) and the symbol range, as UTF-8 code points.
    static const re2::RE2 s_regex("[\\x{1F300}-\\x{1F3FF}]|[\\x{1F400}-\\x{1F7FF}]|[\\x{2600}-\\x{27FF}]");
    return s_regex;
}

std::string DisableInputEmoji::Strip(const std::string& text) {
    std::string out = text;
    re2::RE2::GlobalReplace(&out, Pattern(), "");
    return out;
}

void DisableInputEmoji::Awake() { _inputField = gameObject().GetComponent<engine::ui::InputField>(); }

void DisableInputEmoji::OnEnable() {
    if (_inputField) Listen(_inputField->onValueChanged(), {this, &DisableInputEmoji::OnValueChanged}, WhileEnabled());
}

void DisableInputEmoji::OnValueChanged(const std::string& value) {
    if (!_inputField) return;
    const std::string stripped = Strip(value);
    if (stripped == value) return;
    // Off while correcting, so the correction does not come back here; back afterwards as
    // the field's last listener, as a fresh enable would add it.
    Services::RemoveAllFor(WhileEnabled());
    _inputField->set_text(stripped);
    OnEnable();
}

}  // namespace game
