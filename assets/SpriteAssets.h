#pragma once
// An authored array of sprites (head pictures, union flags, danger-area masks).

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine::assets {
class Sprite;
}

namespace game {

class SpriteAssets : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::assets::Sprite>> sprites;
};

}  // namespace game
