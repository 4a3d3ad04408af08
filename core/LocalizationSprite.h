#pragma once
// An image showing a localised sprite by name from "Sprite.Localized", with no fallback
// to the packed assets: a sprite component with variants (VariantSprite) whose sprite
// comes from the language's own folder only. It names the sprite at its first frame when
// its scene data does.

#include <string>

#include "core/VariantSprite.h"

namespace game {

class LocalizationSprite : public VariantSprite {
public:
    // "Localization/<current language>/": the asset registry's localisation folder.
    std::string GetSpritePath() override;
    std::string GetSubCategory() override;
    // Shows the sprite when localisation has it; with `setNativeSize` the image takes
    // its size.
    void SetSprite(const std::string& name, bool setNativeSize) override;
};

}  // namespace game
