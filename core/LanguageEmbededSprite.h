#pragma once
// An image that shows one of several sprites by the current language, at its first
// frame: the sprite listed beside the current language's name, else the first sprite.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class LanguageEmbededSprite : public engine::Component {
public:
    // Scene data: language names and their sprites, side by side.
    bool _setNativeSize = false;
    std::vector<std::string> _listTextMap;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _listSpriteMap;

    void Start() override;
};

}  // namespace game
