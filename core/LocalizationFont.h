#pragma once
// A label's localised decorative font, found by name in "Font.Localized". A component
// that meets localisation not yet initialised at its first frame applies the font at
// every later initialisation (a language switch) until it is destroyed; one that finds
// it initialised applies the font once.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class LocalizationFont : public engine::Component {
public:
    // Scene data: the font's name.
    std::string _fontName;

    void Start() override { ResetFontByI18N(); }
    void OnDestroy() override;

    void ResetFontByI18N();
    // Looks the font up and puts it on the label's text (line spacing unchanged).
    void ResetFont(bool isSuccess);

    const std::shared_ptr<engine::assets::Font>& font() const { return _font; }

private:
    std::shared_ptr<engine::assets::Font> _font;
    bool _listening = false;
};

}  // namespace game
