/*
 * Loads map bands by theme number and switches them on and off around the current one.
 * LoadSceneAssetBundles must come first: it reads the theme range and builds the containers that
 * later bands are parented to. InitIslandBundles then requests the missing bands, OnBandLoaded
 * files each arrival in _islandThemeDic and raises its flag in _listCompelte, and LoadProgress
 * polls those flags. LoadNextTheme, ShowTheme and HideTheme reuse filed bands by toggling their
 * objects and load only what has no entry yet.
 */
#include "screens/map/UIMapAerialViewResouceManager.h"

#include <algorithm>
#include <any>
#include <string>

#include "assets/AssetBundleOperation.h"
#include "assets/IslandAsset.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "features/island/scene/IslandLoader.h"
#include "features/map/MapDataManager.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "screens/map/MapPrefabs.h"
#include "screens/map/MapUtil.h"
#include "screens/map/UIMapAerialViewThemeRes.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/CloudManage.h"

namespace game::map {

namespace {

// Null when there is no camera, so callers check the result before touching the cover.
CloudManage* Cover() {
    GameCamera* camera = Global::Camera();
    return camera ? camera->Cloud() : nullptr;
}

}  // namespace

UIMapAerialViewResouceManager::UIMapAerialViewResouceManager()
    : _assetsBundleRequestHolder(std::make_unique<AssetsBundleRequestHolder>()) {}

// The request holder can't be shared, so a copy gets its own and starts with empty band maps. Its
// _partsOwner stays null too, which makes FindParts look up the copy's own children.
UIMapAerialViewResouceManager::UIMapAerialViewResouceManager(const UIMapAerialViewResouceManager& o)
    : engine::Component(o), _assetsBundleRequestHolder(std::make_unique<AssetsBundleRequestHolder>()) {}

// Defined here because the header only forward-declares AssetsBundleRequestHolder, and unique_ptr
// needs the complete type to delete it.
UIMapAerialViewResouceManager::~UIMapAerialViewResouceManager() = default;

// Runs its lookups once per game object. The loading routines call it as well, so they don't
// depend on Awake having run.
void UIMapAerialViewResouceManager::FindParts() {
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    engine::GameObject& root = gameObject();
    _objIslandIconsRoot = engine::ObjectAt(root.transform(), BandRootChild);
    _IslandContainer = engine::ObjectAt(root.transform(), ContainerTemplateChild);
    _wavePrefab = engine::ObjectAt(root.transform(), "Templates/Wave");
    _shipPrefab = engine::ObjectAt(root.transform(), "Templates/Ship");
    _dolphnPrefab = engine::ObjectAt(root.transform(), "Templates/Dolphin");
    if (_IslandContainer) _IslandContainer->SetActive(false);
    if (engine::GameObject* templates = engine::ObjectAt(root.transform(), "Templates")) templates->SetActive(false);
}

void UIMapAerialViewResouceManager::Awake() { FindParts(); }

void UIMapAerialViewResouceManager::OnDestroy() {
    _assetsBundleRequestHolder->Destroy();
    for (auto& [id, band] : _islandThemeDic)
        if (band) engine::Destroy(&band->gameObject());
    _islandThemeDic.clear();
    _dicLoadedThemeReses.clear();
}

engine::Transform* UIMapAerialViewResouceManager::BandContainer(int themeId) const {
    auto it = _IslandContainerDic.find(themeId);
    return it == _IslandContainerDic.end() ? nullptr : it->second.get();
}

bool UIMapAerialViewResouceManager::IsThemeShown(int themeId) const {
    auto it = _islandThemeDic.find(themeId);
    return it != _islandThemeDic.end() && it->second && it->second->gameObject().activeSelf();
}

engine::Routine UIMapAerialViewResouceManager::LoadSceneAssetBundles(bool isNewIsland) {
    FindParts();
    _trans = _objIslandIconsRoot ? dynamic_cast<engine::ui::RectTransform*>(&_objIslandIconsRoot->transform())
                                 : nullptr;
    const int current = MapDataManager::CurrentIslandId();
    const int s = MapUtil::GetSceneNumFromIslandNum(current);
    const int n = MapUtil::GetSceneNumFromIslandNum(current + 1);
    _assetBundleLoadTotal = 1;
    auto data = MapDataManager::Instance();
    _miniTheme = data->MinThemeId();
    _maxTheme = data->MaxThemeId();
    if (_IslandContainer && _objIslandIconsRoot) {
        // Goes down to 1 rather than _miniTheme, matching the lower bound in InitIslandBundles, so
        // a band loaded there finds its container.
        for (int theme = _maxTheme; theme >= 1; --theme) {
            engine::GameObject* container = engine::Instantiate(*_IslandContainer);
            container->set_name("Theme#" + std::to_string(theme));
            container->transform().SetParent(&_objIslandIconsRoot->transform(), false);
            // The template was switched off in FindParts, so its copy has to be switched on.
            container->SetActive(true);
            _IslandContainerDic[theme] = &container->transform();
        }
    }
    _currentShowScene = s;
    // Offset in band heights: theme 3 normally gives 2. If the next island lies in another theme
    // and isNewIsland is set, it gives 2.5, halfway between bands 3 and 4.
    const float b = isNewIsland && n != s ? static_cast<float>(s) - 0.5f : static_cast<float>(s - 1);
    if (_trans) _trans->set_anchoredPosition({0, -MapConstDefine::ThemeDesignHeight * b});
    // Started beside this routine instead of awaited, so LoadProgress can report while the bands
    // are still loading.
    StartRoutine(InitIslandBundles(s, 1, 1));
    co_await LoadProgress();
}

engine::Routine UIMapAerialViewResouceManager::InitIslandBundles(int currentSceneId, int preNum, int nextNum, bool) {
    FindParts();
    // Entry 0 is a placeholder that LoadProgress skips; real flags start at index 1.
    _listCompelte.assign(1, false);
    // The range is clamped at both ends: with _maxTheme 5, one neighbour each side gives 1 to 2
    // for theme 1 and 4 to 5 for theme 5.
    const int from = std::max(1, currentSceneId - preNum);
    const int to = std::min(_maxTheme, currentSceneId + nextNum);
    engine::Ref<UIMapAerialViewResouceManager> self(this);
    for (int i = from; i <= to; ++i) {
        if (_islandThemeDic.count(i)) continue;
        _listCompelte.push_back(false);
        const std::size_t flag = _listCompelte.size() - 1;
        // Holds a Ref rather than a bare this, so a load that ends after the component is gone
        // does nothing. The theme travels as an int in the std::any and must be cast back as
        // exactly that type.
        AssetsBundleRequestHolder::Callback onLoaded = [self, flag](engine::GameObject* instance,
                                                                    const std::any& param) {
            if (!self || !instance) return;
            self->OnBandLoaded(*instance, std::any_cast<int>(param), flag);
        };
        co_await _assetsBundleRequestHolder->Load(SceneAsset(i).MapAerailViewAssetBundleName,
                                                  MapPrefabs::ThemeResAsset, onLoaded, std::any(i));
        _assetBundleLoadTotal += 1;
    }
    MapUtil::ToggleTextVisiblity(true);
    MapUtil::InitIslandColor();
}

void UIMapAerialViewResouceManager::OnBandLoaded(engine::GameObject& instance, int theme, std::size_t flag) {
    instance.SetActive(true);
    auto* band = instance.GetComponent<UIMapAerialViewThemeRes>();
    if (band) {
        _dicLoadedThemeReses[theme] = band;
        band->Initialize(theme);
        band->InitView(_wavePrefab.get(), _shipPrefab.get(), _dolphnPrefab.get());
    }
    _islandThemeDic[theme] = &instance.transform();
    instance.transform().SetParent(BandContainer(theme), false);
    if (band && band->Islands())
        if (auto* group = band->Islands()->GetComponentInChildren<UIMapAerialViewIslandsGroup>(true))
            MapDataManager::Instance()->AddIslandGroup(group);
    // Raised last, so a waiting LoadProgress doesn't continue before the band is parented and its
    // islands registered. The bound check covers a flag list that a newer pass has made shorter.
    if (flag < _listCompelte.size()) _listCompelte[flag] = true;
}

engine::Routine UIMapAerialViewResouceManager::LoadProgress() {
    while (std::any_of(_listCompelte.begin() + (_listCompelte.empty() ? 0 : 1), _listCompelte.end(),
                       [](bool done) { return !done; })) {
        float sum = 0;
        _assetsBundleRequestHolder->LoopItemDo([&sum](AssetBundleOperation& operation) { sum += operation.Progress(); });
        // The total starts at 1 and grows by one after each awaited load, so a progress sum of 1.5
        // over a total of 2 reads 0.75.
        _assetBundleLoadCurrent = sum / _assetBundleLoadTotal;
        if (CloudManage* cover = Cover(); cover && cover->Visible()) cover->set_Progress(_assetBundleLoadCurrent);
        co_await engine::Seconds{ProgressInterval};
    }
    _assetBundleLoadCurrent = 1;
}

engine::Routine UIMapAerialViewResouceManager::DelayShowLoading() {
    co_await engine::Seconds{0.5f};
    if (CloudManage* cover = Cover()) cover->ShowLoading(true);
}

// The target isn't clamped, so the caller must ask only for a theme that exists. _currentShowScene
// changes only once the band is ready.
engine::Routine UIMapAerialViewResouceManager::LoadNextTheme(bool downStatus) {
    const int target = downStatus ? _currentShowScene + 1 : _currentShowScene - 1;
    if (IsThemeLoaded(target)) {
        SetThemeActiveStateSafe(target, true);
    } else {
        auto loading = StartRoutine(DelayShowLoading());
        co_await InitIslandBundles(target, 1, 1);
        co_await LoadProgress();
        // Stopping the delayed routine keeps the loading sign from appearing after a load shorter
        // than half a second; the call below hides it if it did appear.
        loading.Stop();
        if (CloudManage* cover = Cover()) cover->ShowLoading(false);
    }
    _currentShowScene = target;
}

void UIMapAerialViewResouceManager::ShowThemeHander(int preSceneId) {
    if (IsThemeLoaded(preSceneId)) {
        SetThemeActiveStateSafe(preSceneId, true);
    } else {
        // Zero neighbours on both sides loads this one band, without waiting for it.
        StartRoutine(InitIslandBundles(preSceneId, 0, 0));
    }
}

// Prepares the band beyond the one being entered: leaving 3 downwards enters 4 and shows 5, or
// stays at 4 if that is _maxTheme.
void UIMapAerialViewResouceManager::ShowTheme(bool downStatus, int delId) {
    ShowThemeHander(downStatus ? std::min(_maxTheme, delId + 2) : std::max(_miniTheme, delId - 2));
}

// Hides what lies behind the move. With _miniTheme 1, leaving 3 downwards hides 2 and also 1;
// leaving 2 finds k equal to the end band and hides nothing.
void UIMapAerialViewResouceManager::HideTheme(bool downStatus, int delId) {
    const int k = downStatus ? std::max(delId - 1, _miniTheme) : std::min(_maxTheme, delId + 1);
    const int e = downStatus ? _miniTheme : _maxTheme;
    if (!IsThemeLoaded(k) || k == e) return;
    SetThemeActiveStateSafe(k, false);
    if (IsThemeLoaded(e)) SetThemeActiveStateSafe(e, false);
}

// A theme that was never loaded, or whose object is gone, is ignored.
void UIMapAerialViewResouceManager::SetThemeActiveStateSafe(int currentSceneId, bool active) {
    auto it = _islandThemeDic.find(currentSceneId);
    if (it != _islandThemeDic.end() && it->second) it->second->gameObject().SetActive(active);
}

}  // namespace game::map
