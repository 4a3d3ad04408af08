#pragma once
// Set-up for the rich-text and text-effect tests: an overlay canvas in screen pixels,
// every process-wide state of the interface layer and below reset, every log level on,
// and texts of size 20 without a font (Latin glyphs 10 pixels wide, lines 23 high).

#include <algorithm>
#include <string>
#include <string_view>

#include "core/KTDebug.h"
#include "engine/assets/Asset.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"
#include "ui/tests/UiLayerFixture.h"

namespace game::test {

class TextTest : public UiLayerTest {
protected:
    // A text component of type T in a box at the canvas centre.
    template <class T = engine::ui::Text>
    T* MakeText(engine::Vector2 size, std::string name = "Text") {
        T* text = Rect(name, {0, 0}, size)->gameObject().template AddComponent<T>();
        text->set_fontSize(20);
        return text;
    }

    static std::shared_ptr<engine::assets::Sprite> SpriteOf(int width, int height) {
        auto texture = std::make_shared<engine::assets::Texture2D>("tex", width, height);
        return engine::assets::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
    }

    int Logged(std::string_view text) const {
        return static_cast<int>(std::count_if(logs_.begin(), logs_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

}  // namespace game::test
