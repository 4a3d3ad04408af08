#pragma once
// Text from outside (players' names in pushes and replies) put into a text that reads
// mark-up: every '<' is followed by a zero-width space, so nothing the text holds can
// open a tag (<b>, <color=...>, <quad .../>) and a '<' shows as itself.

#include <string>
#include <string_view>

namespace game::MarkupText {

std::string Escape(std::string_view outside);

}  // namespace game::MarkupText
