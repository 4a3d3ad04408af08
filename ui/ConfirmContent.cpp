/*
 * Strips the money marks from a message, sets names into its numbered placeholders and writes the
 * result to the Text on the same object. The raw content and names are kept, so the accessors
 * return them unfiltered.
 */
#include "ui/ConfirmContent.h"

#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

std::string ConfirmContent::GetNamePlaceholderText(int index) {
    return StringUtils::Format(NamePlaceholderText, index);
}

std::string ConfirmContent::ShownText(std::string_view content, const std::vector<std::string>& nameList) {
    std::string out;
    out.reserve(content.size());
    for (char c : content)
        if (c != '[' && c != ']' && c != '$') out.push_back(c);
    for (std::size_t i = 0; i < nameList.size(); ++i) {
        // ShownText("[$5] to <PlaceholderText_0>", {"Ann"}) gives "5 to Ann". The search goes on
        // behind the inserted name, so a name holding its own placeholder cannot loop forever.
        const std::string placeholder = GetNamePlaceholderText(static_cast<int>(i));
        // Names are set in after the marks are gone, so a name keeps its own brackets.
        for (std::size_t at = out.find(placeholder); at != std::string::npos;
             at = out.find(placeholder, at + nameList[i].size()))
            out.replace(at, placeholder.size(), nameList[i]);
    }
    return out;
}

void ConfirmContent::Awake() { _text = gameObject().GetComponent<engine::ui::Text>(); }

void ConfirmContent::SetContent(const std::string& content, const std::vector<std::string>& nameList) {
    _content = content;
    _nameList = nameList;
    // SetContent may run before Awake has found the text.
    if (!_text) _text = gameObject().GetComponent<engine::ui::Text>();
    if (_text) _text->set_text(ShownText(_content, _nameList));
}

}  // namespace game
