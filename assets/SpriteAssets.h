#pragma once
// Authored arrays of sprites: head pictures, union flags, danger-area masks; the pet and
// prop icons of notices.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class SpriteAssets : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::assets::Sprite>> sprites;
};

// The pet icons (pet ids from 1) and prop icons (types from 100) of "Common/TextureAssets/PetIcon".
class PetAndPropSpriteAssets : public engine::Component {
public:
    static constexpr const char* AssetPath = "Common/TextureAssets/PetIcon";

    std::vector<std::shared_ptr<engine::assets::Sprite>> petIconSprites;
    std::vector<std::shared_ptr<engine::assets::Sprite>> propIconSprites;

    // The icon of a notice kind: types above 99 are props (type mod 100), others pets
    // (type - 1); an index outside its set is clamped into it. Null for an empty set.
    std::shared_ptr<engine::assets::Sprite> GetSprite(int type) const {
        const bool prop = type > 99;
        const auto& set = prop ? propIconSprites : petIconSprites;
        if (set.empty()) return nullptr;
        long index = prop ? type % 100 : static_cast<long>(type) - 1;
        if (index < 0) index = 0;
        if (index >= static_cast<long>(set.size())) index = static_cast<long>(set.size()) - 1;
        return set[static_cast<std::size_t>(index)];
    }
};

}  // namespace game
