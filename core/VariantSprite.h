#pragma once
// Base of image components whose sprite has localised variants: the current language's
// sprite from the localisation manager when it has one, else the fallback sprite of the
// asset folder GetSpritePath(), loaded at once through the asset facade and released
// there again. Shows spriteName at its first frame; releases on destroy.
//
// The fallback goes through the asset facade service (IAssetFacade); unprovided, only
// localised sprites are found.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class VariantSprite : public engine::Component {
public:
    std::string spriteName;

    engine::ui::Image* image();
    std::shared_ptr<engine::assets::Sprite> LoadI18NSprite(const std::string& name);
    virtual void SetSprite(const std::string& name, bool setNativeSize);
    void UnloadSprite();

    const std::shared_ptr<engine::assets::Sprite>& sprite() const { return _sprite; }
    bool isNeedUnload() const { return _isNeedUnload; }

    void Start() override;
    void OnDestroy() override { UnloadSprite(); }

protected:
    virtual std::string GetSpritePath() = 0;
    virtual std::string GetSubCategory() = 0;

    std::shared_ptr<engine::assets::Sprite> _sprite;
    engine::Ref<engine::ui::Image> _image;
    bool _isNeedUnload = false;
    // The facade path `_sprite` was loaded from, for its release.
    std::string _loadedPath;
};

}  // namespace game
