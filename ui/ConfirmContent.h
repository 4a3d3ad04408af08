#pragma once
// The shared result text: the result panel and the notice banner write their text
// through it, so the money marks are dropped and the other player's name is set in
// where the text holds its placeholder. Sits on the object of the text it writes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class ConfirmContent : public engine::Component {
public:
    static constexpr const char* NamePlaceholderText = "<PlaceholderText_{0}>";

    // "<PlaceholderText_i>".
    static std::string GetNamePlaceholderText(int index);
    // What a person reads: `content` without its "[", "]" and "$" marks, name i of the
    // list in place of placeholder i.
    static std::string ShownText(std::string_view content, const std::vector<std::string>& nameList);

    void SetContent(const std::string& content, const std::vector<std::string>& nameList = {});

    const std::string& content() const { return _content; }
    const std::vector<std::string>& nameList() const { return _nameList; }

    void Awake() override;

private:
    engine::Ref<engine::ui::Text> _text;
    std::string _content;
    std::vector<std::string> _nameList;
};

}  // namespace game
