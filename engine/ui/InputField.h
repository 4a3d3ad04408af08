#pragma once
// A text field. Setting `text` applies the character limit and reports a change;
// `Type` enters characters as a keyboard would (each accepted one a change); ending
// the edit (`DeactivateInputField`, `Submit`) reports `onEndEdit`. The limit counts
// UTF-16 code units and never cuts a character in two.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    InputField() = default;
    // The validator and listeners belong to the original's objects; a copy has none.
    InputField(const InputField& o);

    const std::string& text() const { return text_; }
    void set_text(std::string_view value) { SetText(value, true); }
    void SetTextWithoutNotify(std::string_view value) { SetText(value, false); }
    // 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType t) { contentType_ = t; }
    LineType lineType() const { return lineType_; }
    void set_lineType(LineType t) { lineType_ = t; }
    bool readOnly() const { return readOnly_; }
    void set_readOnly(bool v) { readOnly_ = v; }
    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* t);
    // Shown while the field is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* g);
    // Called for each typed character; returns it, another, or 0 to refuse it.
    std::function<char32_t(const std::string& text, int index, char32_t c)> onValidateInput;

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Enters characters at the end (focusing the field); refused ones are skipped.
    void Type(std::string_view characters);
    // Removes the last character.
    void Backspace();
    // Ends the edit as the keyboard's done key does.
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void SetText(std::string_view value, bool notify);
    bool Accepts(char32_t c) const;
    void Show();
    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false, focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_, onEndEdit_;
};

// UTF-16 code units in a UTF-8 text, and the longest prefix of at most `limit` units
// that ends on a character boundary.
int Utf16Length(std::string_view utf8);
std::string_view Utf16Prefix(std::string_view utf8, int limit);

}  // namespace engine::ui
