#pragma once
// CustomFontImportor fills a font's character table, when its object is created, from
// a bitmap font's glyph description (the BMFont XML form: "common" gives the texture
// size, "chars" one element per glyph). FontTextureRebuilt has no behaviour of its own.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Asset.h"

namespace game {

class CustomFontImportor : public engine::Component {
public:
    static constexpr const char* Tag = "CustomFontImportor";

    std::shared_ptr<engine::assets::Font> font;
    std::shared_ptr<engine::assets::TextAsset> textAsset;

    // The character records of a description; false, and `out` untouched, when it is not
    // a readable one (a glyph whose bounds do not fit a whole number included).
    static bool ReadCharacters(std::string_view xml, std::vector<engine::assets::CharacterInfo>& out);

    void Awake() override;
};

class FontTextureRebuilt : public engine::Component {};

}  // namespace game
