#pragma once
// The shared templates of RichText's inline objects, counted by reference: many texts
// with the same icon share one copy. A key is assetType + "_" + assetId.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

struct RichTextAsset {
    engine::Ref<engine::GameObject> assetGo;
    int referencedCount = 0;
};

class RichTextAssetsMgr : public ComponentSingleton<RichTextAssetsMgr> {
public:
    // One more reference and the template, when the key is held.
    std::pair<bool, engine::GameObject*> TryGetAsset(std::string_view assetId, std::string_view assetType);
    int GetReferenceNum(std::string_view assetId, std::string_view assetType) const;
    // A new key keeps a private inactive copy of `object` (count 1) and gives true; a
    // held key only gains a reference.
    bool AddAsset(std::string_view assetId, std::string_view assetType, const engine::GameObject& object);
    // One reference less; the last one destroys the copy.
    void UnLoadAsset(std::string_view assetId, std::string_view assetType);
    // The template of an underline image: untextured, not a click target, inactive.
    engine::GameObject* GetLineAsset();

    void OnDestroyed() override;

private:
    static std::string Key(std::string_view assetId, std::string_view assetType);
    engine::Transform* CacheTransform();

    engine::Ref<engine::GameObject> _lineObj;
    std::map<std::string, RichTextAsset, std::less<>> _assetDict;
    std::vector<std::shared_ptr<engine::assets::Asset>> _resources;
    engine::Ref<engine::Transform> _cacheTran;
};

}  // namespace game
