/*
 * Copies the authored list into a map on first use, so lookups and edits work even before Awake.
 */
#include "assets/SpriteCache.h"

#include "engine/assets/Asset.h"

namespace game {

void SpriteCache::Init() {
    if (_hasInit) return;
    for (const CacheResources& r : resources) _spriteDict.insert_or_assign(r.name, r.resource);
    _hasInit = true;
}

std::shared_ptr<engine::assets::Sprite> SpriteCache::Get(std::string_view key) {
    Init();
    auto it = _spriteDict.find(key);
    return it == _spriteDict.end() ? nullptr : it->second;
}

void SpriteCache::Set(const std::string& key, std::shared_ptr<engine::assets::Sprite> sprite) {
    // The authored entries go in first; loaded later, they would overwrite this sprite.
    Init();
    _spriteDict.insert_or_assign(key, std::move(sprite));
}

void SpriteCache::Delete(std::string_view key) {
    Init();
    if (auto it = _spriteDict.find(key); it != _spriteDict.end()) _spriteDict.erase(it);
}

}  // namespace game
