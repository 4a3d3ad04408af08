#pragma once
// The theme bands of the world map's chart: one band container per theme under the band
// root (the highest theme first), the bands loaded around the one on screen (one after
// the other within a pass), shown and hidden as the player switches band, and the load
// progress. Bands once loaded stay until the map goes; destroying this component
// releases every band bundle as often as it was referenced.
//
// Parts by child name: the band root "IslandIconsRoot", the container template
// "BandContainerTemplate" and the decoration templates "Templates/Wave",
// "Templates/Ship" and "Templates/Dolphin".

#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class AssetsBundleRequestHolder;
}

namespace game::map {

class UIMapAerialViewThemeRes;

class UIMapAerialViewResouceManager : public engine::Component {
public:
    static constexpr const char* BandRootChild = "IslandIconsRoot";
    static constexpr const char* ContainerTemplateChild = "BandContainerTemplate";
    static constexpr float ProgressInterval = 0.3f;

    UIMapAerialViewResouceManager();
    UIMapAerialViewResouceManager(const UIMapAerialViewResouceManager& o);
    ~UIMapAerialViewResouceManager() override;

    engine::Routine LoadSceneAssetBundles(bool isNewIsland);
    engine::Routine LoadNextTheme(bool downStatus);
    void ShowTheme(bool downStatus, int delId);
    void HideTheme(bool downStatus, int delId);
    void ThemeShowHideHander(bool downStatus, int delId) {
        ShowTheme(downStatus, delId);
        HideTheme(downStatus, delId);
    }
    void ShowThemeHander(int preSceneId);
    void SetThemeActiveStateSafe(int currentSceneId, bool active);
    engine::Routine InitIslandBundles(int currentSceneId, int preNum, int nextNum, bool isTriggerPolot = false);
    engine::Routine LoadProgress();
    static engine::Routine DelayShowLoading();

    const std::map<int, engine::Ref<engine::Transform>>& IslandThemeDic() const { return _islandThemeDic; }
    int CurrentShowScene() const { return _currentShowScene; }
    float loadProgress() const { return _assetBundleLoadCurrent; }
    engine::ui::RectTransform* bandRoot() const { return _trans.get(); }
    engine::Transform* BandContainer(int themeId) const;
    bool IsThemeLoaded(int themeId) const { return _islandThemeDic.count(themeId) > 0; }
    bool IsThemeShown(int themeId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
    void OnBandLoaded(engine::GameObject& instance, int theme, std::size_t flag);
    engine::Ref<engine::GameObject> _objIslandIconsRoot, _IslandContainer, _wavePrefab, _shipPrefab, _dolphnPrefab;
    const engine::GameObject* _partsOwner = nullptr;
    std::unique_ptr<AssetsBundleRequestHolder> _assetsBundleRequestHolder;
    std::vector<bool> _listCompelte;
    std::map<int, engine::Ref<engine::Transform>> _IslandContainerDic;
    std::map<int, engine::Ref<engine::Transform>> _islandThemeDic;
    std::map<int, engine::Ref<UIMapAerialViewThemeRes>> _dicLoadedThemeReses;
    engine::Ref<engine::ui::RectTransform> _trans;
    float _assetBundleLoadCurrent = 0;
    float _assetBundleLoadTotal = 3.402823466e+38f;
    int _currentShowScene = 0;
    int _miniTheme = 0, _maxTheme = 0;
};

}  // namespace game::map
