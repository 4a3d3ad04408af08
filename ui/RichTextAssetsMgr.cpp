/*
 * Keeps one template per asset key in a map, together with a count of its users. A caller looks a
 * key up with TryGetAsset and, on a miss, registers its own object through AddAsset; both count
 * the caller in, so each needs a matching UnLoadAsset. The underline template sits outside this
 * counting.
 */
#include "ui/RichTextAssetsMgr.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr int UILayer = 5;
}

// Type comes first: id "gold" of type "url" is stored under "url_gold".
std::string RichTextAssetsMgr::Key(std::string_view assetId, std::string_view assetType) {
    std::string key(assetType);
    key += '_';
    key += assetId;
    return key;
}

engine::Transform* RichTextAssetsMgr::CacheTransform() {
    if (!_cacheTran) {
        // Inactive, so the copies kept under it never run.
        engine::GameObject* cache = engine::GameObject::Create("RichTextCache", &transform());
        cache->SetActive(false);
        _cacheTran = &cache->transform();
    }
    return _cacheTran.get();
}

std::pair<bool, engine::GameObject*> RichTextAssetsMgr::TryGetAsset(std::string_view assetId,
                                                                    std::string_view assetType) {
    auto it = _assetDict.find(Key(assetId, assetType));
    // An entry whose object reference is empty counts as a miss and leaves the count untouched.
    if (it == _assetDict.end() || !it->second.assetGo) return {false, nullptr};
    ++it->second.referencedCount;
    return {true, it->second.assetGo.get()};
}

int RichTextAssetsMgr::GetReferenceNum(std::string_view assetId, std::string_view assetType) const {
    auto it = _assetDict.find(Key(assetId, assetType));
    return it == _assetDict.end() ? 0 : it->second.referencedCount;
}

bool RichTextAssetsMgr::AddAsset(std::string_view assetId, std::string_view assetType,
                                 const engine::GameObject& object) {
    std::string key = Key(assetId, assetType);
    if (auto it = _assetDict.find(key); it != _assetDict.end()) {
        ++it->second.referencedCount;
        return false;
    }
    engine::GameObject* copy = engine::Instantiate(object, CacheTransform());
    copy->SetActive(false);
    // The count starts at 1 for the caller that registered it, so no TryGetAsset is needed after a
    // successful add.
    _assetDict.emplace(std::move(key), RichTextAsset{copy, 1});
    return true;
}

void RichTextAssetsMgr::UnLoadAsset(std::string_view assetId, std::string_view assetType) {
    auto it = _assetDict.find(Key(assetId, assetType));
    if (it == _assetDict.end()) return;
    // With two users the first call stops here at 1; the second reaches 0 and goes on to destroy
    // the copy. An unknown key has already returned above.
    if (--it->second.referencedCount > 0) return;
    if (it->second.assetGo) engine::Destroy(it->second.assetGo.get());
    _assetDict.erase(it);
}

engine::GameObject* RichTextAssetsMgr::GetLineAsset() {
    // Built on first request, then the same object is handed out.
    if (!_lineObj) {
        engine::GameObject* line = engine::GameObject::Create("line", CacheTransform());
        line->set_layer(UILayer);
        line->AddComponent<engine::ui::RectTransform>();
        auto* image = line->AddComponent<engine::ui::Image>();
        image->set_raycastTarget(false);
        line->SetActive(false);
        _lineObj = line;
    }
    return _lineObj.get();
}

void RichTextAssetsMgr::OnDestroyed() {
    _assetDict.clear();
    _lineObj = nullptr;
}

}  // namespace game
