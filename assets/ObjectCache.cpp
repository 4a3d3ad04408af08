/*
 * Serves named assets from two maps that Init copies once from the authored arrays. The get, set
 * and delete calls run Init first, so they work before Awake, and a later Init cannot overwrite a
 * Set or bring back a deleted entry. RemapReferences redirects template pointers after a clone.
 */
#include "assets/ObjectCache.h"

#include "engine/Remap.h"
#include "engine/assets/Asset.h"

namespace game {

void ObjectCache::Init() {
    if (_hasInit) return;
    for (const CacheResource& r : resources) _objectDict.insert_or_assign(r.name, r.resource);
    for (const CacheSprite& s : sprites) _spriteDict.insert_or_assign(s.name, s.sp);
    _hasInit = true;
}

std::any ObjectCache::Get(std::string_view key) {
    Init();
    auto it = _objectDict.find(key);
    return it == _objectDict.end() ? std::any{} : it->second;
}

void ObjectCache::Set(const std::string& key, std::any asset) {
    Init();
    _objectDict.insert_or_assign(key, std::move(asset));
}

void ObjectCache::Delete(std::string_view key) {
    Init();
    // Erasing by the found iterator avoids building a std::string from the key.
    if (auto it = _objectDict.find(key); it != _objectDict.end()) _objectDict.erase(it);
}

std::shared_ptr<engine::assets::Sprite> ObjectCache::GetSprite(std::string_view key) {
    Init();
    auto it = _spriteDict.find(key);
    return it == _spriteDict.end() ? nullptr : it->second;
}

void ObjectCache::SetSprite(const std::string& key, std::shared_ptr<engine::assets::Sprite> sprite) {
    Init();
    _spriteDict.insert_or_assign(key, std::move(sprite));
}

void ObjectCache::DeleteSprite(std::string_view key) {
    Init();
    if (auto it = _spriteDict.find(key); it != _spriteDict.end()) _spriteDict.erase(it);
}

// A template authored inside the cached object's own tree is the copy's.
void ObjectCache::RemapReferences(const engine::CloneMap& map) {
    auto remap = [&map](std::any& resource) {
        // The pointer form of any_cast gives null for another type, so shared assets stay
        // untouched and only GameObject pointers are mapped.
        if (auto* go = std::any_cast<engine::GameObject*>(&resource)) *go = map.Map(*go);
    };
    for (CacheResource& r : resources) remap(r.resource);
    // The table holds its own copies of the array's values, so both need mapping. Before Init it
    // is empty and is later filled from the mapped array.
    for (auto& [key, resource] : _objectDict) remap(resource);
}

}  // namespace game
