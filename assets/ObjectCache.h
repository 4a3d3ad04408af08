#pragma once
// A named table of assets authored on a window part: templates and assets by name, and
// sprites by name. A later entry of the same name replaces an earlier one.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class ObjectCache : public engine::Component {
public:
    // `resource` is a template (engine::GameObject*) or an asset
    // (std::shared_ptr<engine::assets::Asset>); `holder` keeps a template's asset alive.
    struct CacheResource {
        std::string name;
        std::any resource;
        std::shared_ptr<engine::assets::Asset> holder;
    };
    struct CacheSprite {
        std::string name;
        std::shared_ptr<engine::assets::Sprite> sp;
    };

    std::vector<CacheResource> resources;
    std::vector<CacheSprite> sprites;

    // Fills the tables once from the authored arrays.
    void Init();
    bool HasInit() const { return _hasInit; }
    // Empty when absent.
    std::any Get(std::string_view key);
    void Set(const std::string& key, std::any asset);
    void Delete(std::string_view key);
    // Null when absent.
    std::shared_ptr<engine::assets::Sprite> GetSprite(std::string_view key);
    void SetSprite(const std::string& key, std::shared_ptr<engine::assets::Sprite> sprite);
    void DeleteSprite(std::string_view key);

    void Awake() override { Init(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::map<std::string, std::any, std::less<>> _objectDict;
    std::map<std::string, std::shared_ptr<engine::assets::Sprite>, std::less<>> _spriteDict;
    bool _hasInit = false;
};

}  // namespace game
