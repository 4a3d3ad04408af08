#pragma once
// What a player reads on a label, as a line of plain text: a rich text's inline pictures
// as their names in brackets ("[coin] 1K"), the rest of the mark-up (<b>, <color=...>,
// <size=...>, underlined spans, the renderer's <quad .../> placeholders) left out. For the
// terminal's lines and for the checks that read the screen as a player would.

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

namespace game {

// The mark-up as a player reads it.
std::string ReadableMarkup(std::string_view markup);
// The label as a player reads it: a rich text from the mark-up it was given.
std::string ReadableText(const engine::ui::Text& label);
// The name a picture shows as ("MoneyIcon" as "coin").
std::string PictureName(std::string_view assetId);
// The inline pictures of a rich text's mark-up that never came, by asset id: the player
// sees a gap in the line where each stands.
std::vector<std::string> MissingInlinePictures(const engine::ui::Text& label);

}  // namespace game
