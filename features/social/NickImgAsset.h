#pragma once
// The shared sprites of nameplates: the gender icons, the union-member background tags
// and the head resources (the default head frame "HeadFrame1" and star bar "StarBar1").
// Filled by its asset "Common/TextureAssets/nickImgAssets".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class SpriteCache;

class NickImgAsset : public engine::Component {
public:
    static constexpr const char* AssetPath = "Common/TextureAssets/nickImgAssets";

    std::shared_ptr<engine::assets::Sprite> _maleIconSprite;
    std::shared_ptr<engine::assets::Sprite> _femaleIconSprite;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _bgTag;
    engine::Ref<SpriteCache> _spriteCache;

    void RemapReferences(const engine::CloneMap& map) override;

    // Null when the cache lacks it.
    std::shared_ptr<engine::assets::Sprite> GetHeadResource(const std::string& key) const;
    // The male icon for SexType.Man (0), the female one otherwise.
    std::shared_ptr<engine::assets::Sprite> GetSexIcon(std::int32_t sex) const;
    // The tag at `index`, the last one when out of range.
    std::shared_ptr<engine::assets::Sprite> GetBGTag(int index) const;
};

// GlobalAssets.NickAsset: loaded once, kept by the global assets (no slot of its own: one
// reset of those forgets it); null when the asset is missing.
NickImgAsset* NickAsset();

}  // namespace game
