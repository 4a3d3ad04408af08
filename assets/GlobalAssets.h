#pragma once
// The registry of assets many features share, reached through Global::Assets(); one
// per process, living as long as it. It runs the start-up preload (the manifest, four
// bundles in order, the safe area, and the launch cache "Common/AssetLoadOnLaunchCache"
// whose object cache fills the named properties), keeps templates and components loaded
// once by path, and object pools by path. A second PreloadOnStartup while one runs waits
// for it; once preloaded, later calls end at once. Engine thread only.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/Global.h"
#include "assets/SpriteAssets.h"
#include "assets/CurveRecord.h"
#include "assets/ObjectCache.h"
#include "assets/SpriteCache.h"
#include "core/ObjectPool.h"
#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

class GlobalAssets {
public:
    static constexpr const char* LogTag = "GlobalAssets";
    static constexpr const char* LaunchCachePath = "Common/AssetLoadOnLaunchCache";
    // The built-in head pictures and the union flags, held by the launch cache.
    static constexpr const char* HeadSpritesPath = "Common/TextureAssets/HeadSprites";
    static constexpr const char* UnionFlagSpritesPath = "Common/TextureAssets/UnionFlagSprites";

    GlobalAssets();
    GlobalAssets(const GlobalAssets&) = delete;
    GlobalAssets& operator=(const GlobalAssets&) = delete;

    engine::Routine PreloadOnStartup();
    engine::Routine PreLoadAssets();
    // Requests the template through the asset facade and hands it over (null when
    // missing); the reference is kept for the process's life.
    engine::Routine LoadAssetAsync(std::string assetPath, std::function<void(engine::GameObject*)> onFinish);

    // The kept-alive "GlobalAssets" of the instances LoadComponent makes.
    engine::Transform& Container();
    // Loaded once (synchronously) and cached, also when it gave nothing.
    engine::GameObject* LoadPrefab(const std::string& path);
    template <class T>
    T* LoadComponent(const std::string& path) {
        auto it = _loadedComponentDict.find(path);
        if (it == _loadedComponentDict.end() || !dynamic_cast<T*>(it->second.get())) {
            engine::Component* found = nullptr;
            if (engine::GameObject* instance = InstantiateUnderContainer(path)) found = instance->GetComponent<T>();
            it = _loadedComponentDict.insert_or_assign(path, engine::Ref<engine::Component>(found)).first;
        }
        return dynamic_cast<T*>(it->second.get());
    }
    ObjectPool& GetObjectPool(const std::string& path, int poolSize);
    // Always the "UIGrey" material, whatever the graphic.
    std::shared_ptr<engine::assets::Material> GetImageGreyMaterial(const engine::ui::Graphic* graphic) const;

    // Filled by the preload.
    engine::GameObject* GlobalCanvasPrefab() const { return GlobalCanvasPrefab_.get(); }
    engine::GameObject* BlackMaskPrefab() const { return BlackMaskPrefab_.get(); }
    engine::GameObject* LoadingPrefab() const { return LoadingPrefab_.get(); }
    void SetLoadingPrefabForTests(engine::GameObject* prefab) { LoadingPrefab_ = prefab; }
    engine::GameObject* UIMainPrefab() const { return UIMainPrefab_.get(); }
    engine::GameObject* UIBuildPrefab() const { return UIBuildPrefab_.get(); }
    engine::GameObject* NavigationPagePrefab() const { return NavigationPagePrefab_.get(); }
    engine::GameObject* SlotPrefab() const { return SlotPrefab_.get(); }
    CurveRecord* Curves() const { return Curves_.get(); }
    // For tests that need a curve record without running the preload.
    void SetCurvesForTests(CurveRecord* curves) { Curves_ = curves; }
    SpriteCache* RewardAssets() const { return RewardAssets_.get(); }
    void SetRewardAssetsForTests(SpriteCache* sprites) { RewardAssets_ = sprites; }
    ObjectCache* UserCardAsset() const { return UserCardAsset_.get(); }
    const std::vector<std::shared_ptr<engine::assets::Sprite>>& HeadSprites() const { return HeadSprites_; }
    const std::vector<std::shared_ptr<engine::assets::Sprite>>& UnionFlagSprites() const { return UnionFlagSprites_; }
    const std::shared_ptr<engine::assets::Material>& HeadMaterial() const { return HeadMaterial_; }
    bool IsPreloaded() const { return _isPreloaded; }
    bool IsPreLoading() const { return _isPreLoading; }
    const std::array<std::string, 4>& PreloadABList() const { return _preloadABList; }

    // Load-once accessors.
    engine::GameObject* ShiledPrefab() { return LoadPrefab("Sync/Sync_Shield/Shield"); }
    engine::GameObject* BuildingDestoryPrefab() { return LoadPrefab("Sync/Sync_Island/BuildingDestory"); }
    engine::GameObject* SplashPrefab() { return LoadPrefab("Sync/Sync_Island/Splash"); }
    engine::GameObject* IslandLoadingPrefab() { return LoadPrefab("Common/IslandLoading"); }
    engine::GameObject* ImageLoadingPrefab() { return LoadPrefab("Common/ImageLoading"); }
    engine::GameObject* DropMoneyPrefab() { return LoadPrefab("Common/DropMoney"); }
    SpriteAssets* DangerAreaMaskSpriteAsset() {
        return LoadComponent<SpriteAssets>("Common/TextureAssets/DangerAreaMaskAssets");
    }
    PetAndPropSpriteAssets* PetPropIconAsset() {
        return LoadComponent<PetAndPropSpriteAssets>(PetAndPropSpriteAssets::AssetPath);
    }
    SpriteCache* WheelCollectionAnimIconCache() {
        return LoadComponent<SpriteCache>("Common/TextureAssets/WheelCollectionAnimIcons");
    }
    SpriteCache* WheelEventIconSpriteAsset() { return LoadComponent<SpriteCache>("Common/TextureAssets/EventsScoreIcon"); }
    ObjectPool& DefendBombPool() { return GetObjectPool("Sync/Sync_Island/DefendBomb", 1); }
    ObjectPool& BuildingDamagePool() { return GetObjectPool("Sync/Sync_Island/BuildingDamage", 5); }
    ObjectPool& PropImageItemPool() { return GetObjectPool("Common/SimplePropImageItem", 3); }

private:
    void FillFromLaunchCache(engine::GameObject* launchCache);
    engine::GameObject* InstantiateUnderContainer(const std::string& path);

    std::shared_ptr<engine::assets::Material> _uiGreyMaterial;
    std::shared_ptr<engine::assets::Material> _uiGreyWithAlphaMaterial;
    engine::Ref<engine::GameObject> GlobalCanvasPrefab_, BlackMaskPrefab_, LoadingPrefab_, UIMainPrefab_, UIBuildPrefab_,
        NavigationPagePrefab_, SlotPrefab_;
    engine::Ref<CurveRecord> Curves_;
    engine::Ref<SpriteCache> RewardAssets_;
    engine::Ref<ObjectCache> UserCardAsset_;
    std::vector<std::shared_ptr<engine::assets::Sprite>> HeadSprites_, UnionFlagSprites_;
    std::shared_ptr<engine::assets::Material> HeadMaterial_;
    bool _isPreLoading = false;
    bool _isPreloaded = false;
    std::array<std::string, 4> _preloadABList;
    engine::Ref<engine::Transform> _container;
    std::map<std::string, engine::Ref<engine::GameObject>> _loadedPrefabDict;
    std::map<std::string, engine::Ref<engine::Component>> _loadedComponentDict;
    std::map<std::string, std::unique_ptr<ObjectPool>> _objectPoolDict;
};

}  // namespace game
