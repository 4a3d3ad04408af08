/*
 * Looks up nameplate sprites, answering from the asset's own fields or, for head resources, by key
 * from its sprite cache.
 */
#include "features/social/NickImgAsset.h"

#include "assets/GlobalAssets.h"
#include "assets/SpriteCache.h"
#include "engine/Remap.h"
#include "state/Global.h"

namespace game {

NickImgAsset* NickAsset() { return Global::Assets().LoadComponent<NickImgAsset>(NickImgAsset::AssetPath); }

std::shared_ptr<engine::assets::Sprite> NickImgAsset::GetHeadResource(const std::string& key) const {
    return _spriteCache ? _spriteCache->Get(key) : nullptr;
}

std::shared_ptr<engine::assets::Sprite> NickImgAsset::GetSexIcon(std::int32_t sex) const {
    return sex == 0 ? _maleIconSprite : _femaleIconSprite;
}

// With three tags, index 1 gives the second, while 5 and -1 both give the third. The empty check
// must come first, since back() on an empty vector is undefined.
std::shared_ptr<engine::assets::Sprite> NickImgAsset::GetBGTag(int index) const {
    if (_bgTag.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= _bgTag.size()) return _bgTag.back();
    return _bgTag[static_cast<std::size_t>(index)];
}

void NickImgAsset::RemapReferences(const engine::CloneMap& map) { engine::Remap(map, _spriteCache); }

}  // namespace game
