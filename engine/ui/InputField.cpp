/*
 * Keeps an input field's text as UTF-8 while lengths and limits count UTF-16 units. Typed
 * characters pass the validation callback, the content type and the limit one at a time, then go
 * through SetText, which stores the text, refreshes the display with Show and raises the change
 * event. Backspace and the limit's setter use SetText as well. Focus is a flag raised by a click
 * or by typing; dropping it reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

void Append(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 becomes the bytes C3 A9: the top bits go into the lead byte and the low six into
        // the next.
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code points of a UTF-8 text (a stray byte stands for itself).
template <class Fn>
void EachCodePoint(std::string_view s, Fn fn) {
    for (std::size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i]);
        // A sequence cut off by the end of the text is shortened to the bytes that are left, so
        // the loop below does not read past them.
        std::size_t n = std::min(SequenceLength(lead), s.size() - i);
        // The mask strips the length marker from the lead byte: for three bytes it is 0x0F, which
        // keeps four bits.
        char32_t c = n == 1 ? lead : lead & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        fn(c, s.substr(i, n));
        i += n;
    }
}
}  // namespace

int Utf16Length(std::string_view s) {
    int n = 0;
    EachCodePoint(s, [&n](char32_t c, std::string_view) { n += c > 0xFFFF ? 2 : 1; });
    return n;
}

// The result is a view into `s`, so it is valid only as long as that text is.
std::string_view Utf16Prefix(std::string_view s, int limit) {
    int units = 0;
    std::size_t bytes = 0;
    bool full = false;
    EachCodePoint(s, [&](char32_t c, std::string_view seq) {
        // Once one character has not fitted, shorter ones after it are dropped too, or the result
        // would not be a prefix.
        if (full) return;
        int u = c > 0xFFFF ? 2 : 1;
        // A character of two units is taken whole or not at all: with a limit of 3, two of them
        // leave only the first.
        if (units + u > limit) {
            full = true;
            return;
        }
        units += u;
        bytes += seq.size();
    });
    return s.substr(0, bytes);
}

InputField::InputField(const InputField& o)
    : Selectable(o),
      text_(o.text_),
      characterLimit_(o.characterLimit_),
      contentType_(o.contentType_),
      lineType_(o.lineType_),
      readOnly_(o.readOnly_),
      textComponent_(o.textComponent_),
      placeholder_(o.placeholder_) {}

void InputField::set_characterLimit(int n) {
    // Zero stands for no limit. The present text is then cut to the new limit, with a change event
    // if it became shorter.
    characterLimit_ = n < 0 ? 0 : n;
    SetText(text_, true);
}

void InputField::set_textComponent(Text* t) {
    textComponent_ = t;
    Show();
}

void InputField::set_placeholder(Graphic* g) {
    placeholder_ = g;
    Show();
}

void InputField::SetText(std::string_view value, bool notify) {
    std::string_view limited = characterLimit_ > 0 ? Utf16Prefix(value, characterLimit_) : value;
    // An unchanged text raises no event, but the display is still refreshed.
    if (limited == text_) {
        Show();
        return;
    }
    // A separate string is built first, because `limited` may point into text_ itself, as it does
    // from Backspace.
    text_ = std::string(limited);
    Show();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent_.get()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->set_text(std::string(static_cast<std::size_t>(Utf16Length(text_)), '*'));
        else
            t->set_text(text_);
    }
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

bool InputField::Accepts(char32_t c) const {
    switch (contentType_) {
        // text_ holds what was accepted so far, so a minus passes only as the first character.
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            // One point at most: typing 1.2.3 leaves 1.23.
            return (c >= '0' && c <= '9') || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::Pin: return c >= '0' && c <= '9';
        case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        default: return c != '\n' || lineType_ == LineType::MultiLineNewline;
    }
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Lowered before the event, so a listener that deactivates the field again does not raise it
    // twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::Type(std::string_view characters) {
    if (readOnly_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Each accepted character raises its own change event: typing 12a3 into an empty integer field
    // raises three and leaves 123.
    EachCodePoint(characters, [this](char32_t c, std::string_view) {
        // The callback may swap the character or drop it by returning 0. What it returns must
        // still pass Accepts.
        if (onValidateInput) c = onValidateInput(text_, Utf16Length(text_), c);
        if (c == 0 || !Accepts(c)) return;
        const int units = c > 0xFFFF ? 2 : 1;
        // Drops this character alone; a later one of a single unit may still fit.
        if (characterLimit_ > 0 && Utf16Length(text_) + units > characterLimit_) return;
        std::string next = text_;
        Append(next, c);
        SetText(next, true);
    });
}

void InputField::Backspace() {
    if (readOnly_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes: from 61 C3
    // A9 only 61 remains.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    SetText(std::string_view(text_).substr(0, cut), true);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends the edit, so its end event is raised here too.
    DeactivateInputField();
}

// The copy constructor leaves both references on the original's objects; here they are replaced by
// what the clone map gives for them.
void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent_ = map.Map(textComponent_.get());
    placeholder_ = map.Map(placeholder_.get());
}

}  // namespace engine::ui
