#pragma once
// An image showing a localised sprite by name from "Sprite.Localized", with no fallback
// to the packed assets. It names the sprite at its first frame when its scene data
// does. The shared sprite component it specialises (variants of sprites) is not built
// yet; its three overridable operations are kept here.

#include <string>

#include "engine/Component.h"

namespace game {

class LocalizationSprite : public engine::Component {
public:
    // Scene data: the sprite shown at the first frame.
    std::string spriteName;

    void Start() override;

    // "Localization/<current language>/": the asset registry's localisation folder.
    virtual std::string GetSpritePath();
    virtual std::string GetSubCategory();
    // Shows the sprite when localisation has it; with `setNativeSize` the image takes
    // its size.
    virtual void SetSprite(const std::string& name, bool setNativeSize);
};

}  // namespace game
