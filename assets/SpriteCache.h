#pragma once
// A per-asset table of named sprites, authored on the asset. A later entry of the same
// name wins.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class SpriteCache : public engine::Component {
public:
    struct CacheResources {
        std::string name;
        std::shared_ptr<engine::assets::Sprite> resource;
    };
    std::vector<CacheResources> resources;

    // Null when absent.
    std::shared_ptr<engine::assets::Sprite> Get(std::string_view key);
    void Set(const std::string& key, std::shared_ptr<engine::assets::Sprite> sprite);
    void Delete(std::string_view key);

    void Awake() override { Init(); }

private:
    void Init();
    std::map<std::string, std::shared_ptr<engine::assets::Sprite>, std::less<>> _spriteDict;
    bool _hasInit = false;
};

}  // namespace game
