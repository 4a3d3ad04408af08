/*
 * Parses a glyph description in XML and hands the resulting table to a font when the component
 * wakes. Each glyph's pixel rectangle becomes texture coordinates from 0 to 1, plus whole-number
 * bounds relative to the pen. The font is touched only after the whole description has been read,
 * so a failure leaves its old table in place.
 */
#include "assets/CustomFontImportor.h"

#include <climits>
#include <cstdint>

#include <pugixml.hpp>

#include "core/KTDebug.h"

namespace game {

bool CustomFontImportor::ReadCharacters(std::string_view xml, std::vector<engine::assets::CharacterInfo>& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    const pugi::xml_node fontNode = doc.child("font");
    const pugi::xml_node common = fontNode.child("common");
    const float w = common.attribute("scaleW").as_float();
    const float h = common.attribute("scaleH").as_float();
    // A texture without a size cannot place any glyph.
    if (w <= 0 || h <= 0) return false;
    // Glyphs collect in a local table, so a bad one halfway through leaves the caller's list as it
    // was.
    std::vector<engine::assets::CharacterInfo> table;
    for (const pugi::xml_node glyph : fontNode.child("chars").children()) {
        // Skips comments, text and elements without attributes. On a real glyph, a missing
        // attribute reads as 0.
        if (glyph.type() != pugi::node_element || !glyph.first_attribute()) continue;
        const int x = glyph.attribute("x").as_int();
        const int y = glyph.attribute("y").as_int();
        const int width = glyph.attribute("width").as_int();
        const int height = glyph.attribute("height").as_int();
        const int xoffset = glyph.attribute("xoffset").as_int();
        const int yoffset = glyph.attribute("yoffset").as_int();
        // The bounds below must fit the record's whole numbers; no real glyph comes near.
        const auto fits = [](std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; };
        // Checked in 64 bits before the int sums below, which could otherwise overflow; negating
        // the smallest int would overflow as well.
        if (!fits(std::int64_t{xoffset} + width) || !fits(-std::int64_t{yoffset} - height) || !fits(-std::int64_t{yoffset}))
            return false;
        // The description counts y from the top, the font from the bottom.
        const float left = x / w, bottom = (h - y - height) / h;
        // On a 256 x 128 texture, a glyph at x 64, y 32, sized 32 x 16, gets left 0.25, bottom
        // (128 - 32 - 16) / 128 = 0.625, right 0.375 and top 0.75.
        const float right = left + width / w, top = bottom + height / h;
        engine::assets::CharacterInfo info;
        info.index = glyph.attribute("id").as_int();
        info.uvBottomLeft = {left, bottom};
        info.uvBottomRight = {right, bottom};
        info.uvTopLeft = {left, top};
        info.uvTopRight = {right, top};
        info.minX = xoffset;
        info.maxX = xoffset + width;
        // Offsets count downwards in the description and upwards here, hence the signs: yoffset 4
        // with height 16 gives minY -20 and maxY -4.
        info.minY = -yoffset - height;
        info.maxY = -yoffset;
        info.advance = glyph.attribute("xadvance").as_int();
        info.glyphWidth = width;
        info.glyphHeight = height;
        table.push_back(info);
    }
    out = std::move(table);
    return true;
}

void CustomFontImportor::Awake() {
    if (!font || !textAsset) {
        KTDebug::LogError(Tag, "请设置font和textAsset.");
        return;
    }
    std::vector<engine::assets::CharacterInfo> table;
    if (!ReadCharacters(textAsset->text(), table)) {
        KTDebug::LogError(Tag, "Unreadable glyph description: " + textAsset->name());
        return;
    }
    font->set_characterInfo(std::move(table));
    KTDebug::LogInfo(Tag, "生成成功.");
}

}  // namespace game
