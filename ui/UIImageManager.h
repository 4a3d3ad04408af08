#pragma once
// An image that applies a keyed record: "<attr>_display" switches it on or off and
// "<attr>" gives its sprite.

#include <any>
#include <map>
#include <string>

#include "engine/Component.h"

namespace game {

class UIImageManager : public engine::Component {
public:
    using Record = std::map<std::string, std::any, std::less<>>;

    std::string attr;
    bool scale = false;  // keep the image's size; false resizes it to the sprite

    // Booleans under "<attr>_display", sprites (std::shared_ptr<Sprite>) under "<attr>".
    void updateData(const Record& record);
};

}  // namespace game
