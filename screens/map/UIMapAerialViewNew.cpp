/*
 * Runs the world map window from loading its asset to destroying it. Show creates or reuses the
 * single instance, InitView loads data and bands against a time limit, and ShowInner brings up the
 * controls and heads. An opening for the new-island passage stops after loading and waits for
 * ShowOnPlayFindNewIsland. Taps and swipes are held back by several flags that timed routines turn
 * on again, so a change to one delay affects the others. The loaded asset is kept in static state
 * and unloaded when the map closes.
 */
#include "screens/map/UIMapAerialViewNew.h"

#include <algorithm>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/map/IMapInterstitial.h"
#include "features/map/MapDataManager.h"
#include "screens/map/MapUtil.h"
#include "screens/map/UIMapAerialViewFindNewIsland.h"
#include "screens/map/UIMapAerialViewFriendHead.h"
#include "screens/map/UIMapAerialViewResouceManager.h"
#include "screens/map/UIMapAerialViewThemeRes.h"
#include "screens/map/UIMapAerialViewTouch.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"
#include "ui/CloudManage.h"
#include "ui/Popup.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::map {

namespace {

// The name may be a path with slashes; a missing object or component gives null, and the callers
// go on without that part.
template <class T>
T* PartOf(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* go = engine::ObjectAt(root.transform(), name);
    return go ? go->GetComponent<T>() : nullptr;
}

// Waits for the camera to reach the status; nothing without a camera rig.
engine::Routine PlayCamera(CameraStatus status) {
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(status);
}

// Null without a camera rig, so each caller tests the result before using the cover.
CloudManage* Cover() {
    GameCamera* camera = Global::Camera();
    return camera ? camera->Cloud() : nullptr;
}

engine::anim::Tween SlideTo(engine::ui::RectTransform& rect, engine::Vector2 to) {
    // The tween can outlive the rectangle, so both lambdas hold a Ref and test it on each step.
    engine::Ref<engine::ui::RectTransform> ref(&rect);
    return engine::anim::Tweens::To<engine::Vector2>([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                                     [ref](engine::Vector2 v) {
                                                         if (ref) ref->set_anchoredPosition(v);
                                                     },
                                                     to, Config::MainUITweenDuration)
        .SetEase(engine::anim::Ease::OutQuad)
        .SetTarget(static_cast<const engine::Transform*>(&rect));
}

}  // namespace

// ---- the controls ----

void UIMapAerialViewContainerUI::FindParts() {
    // Keeps the lookup and the listener to one time per object, although both Awake and
    // SlideShowOrHide call this.
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    _rtLeftRoot = widgets::RectOf(engine::ObjectAt(transform(), "LeftRoot"));
    _rtTopRoot = widgets::RectOf(engine::ObjectAt(transform(), "TopRoot"));
    _buttonGoBack = PartOf<engine::ui::Button>(gameObject(), "LeftRoot/GoBack");
    if (_buttonGoBack) _buttonGoBack->onClick().AddListener({this, &UIMapAerialViewContainerUI::OnGoBack});
}

void UIMapAerialViewContainerUI::Awake() { FindParts(); }

void UIMapAerialViewContainerUI::OnGoBack() {
    if (OnButtonGoBackClickHander) OnButtonGoBackClickHander();
}

void UIMapAerialViewContainerUI::SlideShowOrHide(bool isShow, bool directly) {
    FindParts();
    // Shown means offset zero for both groups. Hidden moves the left group along x only and the
    // top group along y only.
    const std::pair<engine::ui::RectTransform*, engine::Vector2> groups[] = {
        {_rtLeftRoot.get(), isShow ? engine::Vector2{0, 0} : engine::Vector2{HiddenLeftX, 0}},
        {_rtTopRoot.get(), isShow ? engine::Vector2{0, 0} : engine::Vector2{0, HiddenTopY}}};
    for (auto [rect, to] : groups) {
        if (!rect) continue;
        if (directly) {
            rect->set_anchoredPosition(to);
            continue;
        }
        // Stops a slide still under way, which would otherwise pull the same rectangle towards its
        // old goal. The cast yields the same pointer that SlideTo sets as target, and Kill finds
        // the tween by it.
        engine::anim::Tweens::Kill(static_cast<const engine::Transform*>(rect));
        SlideTo(*rect, to);
    }
}

// ---- the map ----

UIMapAerialViewNew::UIMapAerialViewNew() : _touchOperator(std::make_unique<UIMapAerialViewTouch>()) {}
// A unique_ptr cannot be copied, so a copied map gets a touch operator of its own and shares no
// touch state with its source.
UIMapAerialViewNew::UIMapAerialViewNew(const UIMapAerialViewNew& o)
    : ComponentSingleton(o), _touchOperator(std::make_unique<UIMapAerialViewTouch>()) {}
UIMapAerialViewNew::~UIMapAerialViewNew() = default;

// Clears the static state that outlives a map: the instance slot, both loading flags and the
// loaded asset. Unload comes before reset, since afterwards there is no request left to call.
void UIMapAerialViewNew::ResetForTests() {
    if (UIMapAerialViewNew* map = Existing()) map->LeaveSlot();
    s_initialized = false;
    s_loading = false;
    if (s_request) s_request->Unload();
    s_request.reset();
}

void UIMapAerialViewNew::FindParts() {
    if (_partsOwner == &gameObject()) return;
    _partsOwner = &gameObject();
    engine::GameObject& root = gameObject();
    _rtOprRoot = widgets::RectOf(engine::ObjectAt(root.transform(), "OprRoot"));
    _islandContainer = widgets::RectOf(engine::ObjectAt(root.transform(), "IslandContainer"));
    // The band loader sits on the same object as the container that swipes move.
    _componentResouceManger = PartOf<UIMapAerialViewResouceManager>(root, "IslandContainer");
    _componentPathManager = PartOf<UIMapAerialViewPathManager>(root, "PathManager");
    _componentFriendHeadManager = PartOf<UIMapAerialViewFriendHeadManager>(root, "IslandContainer/FriendHeads");
    _componentUserHead = PartOf<UIMapAerialViewUserHead>(root, "IslandContainer/UserHead");
    _componentContainerUI = PartOf<UIMapAerialViewContainerUI>(root, "ContainerUI");
    _textProgress = PartOf<engine::ui::Text>(root, "ContainerUI/TopRoot/Progress");
    _canvasGroupRoot = root.GetComponent<engine::ui::CanvasGroup>();
    _btnSelf = root.GetComponent<engine::ui::Button>();
}

// The layer's canvas lies in the world in screen units from its corner: its design
// screen is scaled to fit within the screen, and its rectangle grows to cover the rest,
// so that nothing under the map takes a tap beside it.
void UIMapAerialViewNew::FitToScreen() {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!rect) return;
    const engine::Vector2 design = rect->sizeDelta();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A zero size on either side would make the scale zero or divide by zero, so the layer is then
    // left as it is.
    if (design.x <= 0 || design.y <= 0 || width <= 0 || height <= 0) return;
    // A 1000 x 500 design on a 1500 x 1000 screen gives min(1.5, 2) = 1.5. The rectangle becomes
    // 1000 x about 667, which at that scale covers the full 1500 x 1000.
    const float scale = std::min(width / design.x, height / design.y);
    transform().set_localScale({scale, scale, 1});
    rect->set_sizeDelta({width / scale, height / scale});
}

void UIMapAerialViewNew::OnAwake() {
    FindParts();
    FitToScreen();
    engine::GestureRecognizer::Ensure();
    // A tap on the map's own background closes an open friend pop-up.
    if (_btnSelf) _btnSelf->onClick().AddListener({this, &UIMapAerialViewNew::HideFriendPopups});
    EventCenter::AddListener(EventNames::MapIslandClick,
                             {this, &UIMapAerialViewNew::OnIslandClick}, this);
    if (_componentContainerUI)
        _componentContainerUI->OnButtonGoBackClickHander = [this] { OnButtonGoBackClick(); };
}

void UIMapAerialViewNew::OnDestroyed() {
    _touchOperator->Destroy();
    if (_tween.valid()) _tween.Kill();
}

void UIMapAerialViewNew::Update() {
    // The touch operator is polled only while enabled, so turning TouchEnable off stops dragging
    // and swiping altogether.
    if (_touchOperator->TouchEnable()) _touchOperator->DoOnUpdate();
}

void UIMapAerialViewNew::HideFriendPopups() {
    if (_componentFriendHeadManager) _componentFriendHeadManager->HideTempPopupUis();
}

// Gives 0 when there is no band loader.
int UIMapAerialViewNew::CurrentShowScene() const {
    return _componentResouceManger ? _componentResouceManger->CurrentShowScene() : 0;
}

void UIMapAerialViewNew::SlideShowOrHide(bool isShow, bool directly) {
    if (_componentContainerUI) _componentContainerUI->SlideShowOrHide(isShow, directly);
}

// ---- opening ----

engine::Routine UIMapAerialViewNew::Show(std::function<void()> onGoBack, bool playingFindNewIslandAnimation,
                                         MapCallback onAssetBundleLoadComplete, MapCallback OnAsseetBundleLoadFailed) {
    // The static local makes this registration run once per process, at the first opening.
    [[maybe_unused]] static const bool joined = ProcessState::Join("UIMapAerialViewNew.statics", [] {
        s_initialized = false;
        s_loading = false;
        s_request.reset();
    });
    if (!playingFindNewIslandAnimation) co_await PlayCamera(CameraStatus::Disable);
    while (s_loading) co_await engine::NextFrame{};
    // A call that waited for another one's load finds the instance here and skips the loading. It
    // then runs InitView again with its own callbacks.
    if (!Instance() && !s_initialized) {
        s_loading = true;
        std::shared_ptr<GameAssetRequest> request;
        engine::GameObject* instance = nullptr;
        // Capturing locals by reference works because they live in this coroutine's frame, which
        // stays suspended until the awaited load has ended.
        MapUtil::LoadCallback keep = [&request, &instance](std::shared_ptr<GameAssetRequest> r, engine::GameObject* go) {
            request = std::move(r);
            instance = go;
        };
        co_await MapUtil::LoadGameAssets(MapConstDefine::MapAerialViewNewUIPath, keep);
        s_loading = false;
        auto* map = instance ? instance->GetComponent<UIMapAerialViewNew>() : nullptr;
        if (!map) {
            // The opening ends here; the next one tries the asset again.
            KTDebug::LogError(LogTag, "the map's window asset did not load");
            if (instance) engine::Destroy(instance);
            if (request) request->Unload();
            if (!playingFindNewIslandAnimation) co_await PlayCamera(CameraStatus::Main);
            if (onGoBack) onGoBack();
            co_return;
        }
        s_initialized = true;
        s_request = std::move(request);
        Register(map);
        // For the passage the map is parked out of view while it loads; ShowOnPlayFindNewIsland
        // moves it back to zero.
        if (playingFindNewIslandAnimation) map->transform().set_localPosition({0, HiddenY, 0});
    }
    // The player can go back and destroy the map during the wait below, so it is held by a Ref and
    // tested again before the flag is set.
    engine::Ref<UIMapAerialViewNew> map(Instance());
    if (!map) co_return;
    map->_onGoBack = std::move(onGoBack);
    auto handle = map->StartRoutine(
        map->InitView(playingFindNewIslandAnimation, std::move(onAssetBundleLoadComplete), std::move(OnAsseetBundleLoadFailed)));
    // Input is blocked for the length of an ordinary opening. The passage loads with input left
    // on.
    if (!playingFindNewIslandAnimation) GameStateUtils::DisableInputUntil(handle);
    co_await handle;
    if (map) map->_islandClickEventEnable = true;
}

engine::Routine UIMapAerialViewNew::InitView(bool playingFindNewIslandAnimation, MapCallback onComplete,
                                             MapCallback onFailed) {
    // A reused map still carries the results of its last opening, and a stale true would end the
    // waiting loop below at once.
    _isLoadTimeout = false;
    _loadSceneAssetBundlesComplete = false;
    co_await engine::Seconds{0.5f};
    // Kept for the map's whole life: ShowInner, TimeOutWatch, Initialize and GoBackAndDestroy all
    // choose their path by it.
    _playFindNewIslandAnimationWhenEnter = playingFindNewIslandAnimation;
    auto data = MapDataManager::Instance();
    data->Initialize();
    // The bands are loaded only after the server's data has come, and the time limit does not
    // cover this request.
    co_await data->RequestServerMapData();
    // Loading and time limit race each other. Whichever ends first stops the other and sets its
    // flag, and the loop below waits for either flag.
    _loadAssetsBundleCor = StartRoutine(LoadBands(std::move(onComplete)));
    _timeOutCoroutine = StartRoutine(TimeOutWatch(std::move(onFailed)));
    auto indicator = CoroutineProxy::Start(UIMapAerialViewResouceManager::DelayShowLoading());
    while (!_loadSceneAssetBundlesComplete && !_isLoadTimeout) co_await engine::NextFrame{};
    CoroutineProxy::Stop(indicator);
    if (CloudManage* cover = Cover()) cover->ShowLoading(false);
    // After a timeout there is nothing to show, and TimeOutWatch has already started the way back.
    // In the passage the caller triggers ShowInner later.
    if (_playFindNewIslandAnimationWhenEnter || _isLoadTimeout) co_return;
    // Not awaited, so the controls come in while the camera is still moving.
    StartRoutine(ShowInner());
    co_await PlayCamera(CameraStatus::Disable);
}

engine::Routine UIMapAerialViewNew::LoadBands(MapCallback onComplete) {
    if (_componentResouceManger) co_await _componentResouceManger->LoadSceneAssetBundles(_playFindNewIslandAnimationWhenEnter);
    // Stopped before the callback runs, so a slow callback cannot let the time limit strike after
    // a successful load.
    _timeOutCoroutine.Stop();
    _loadSceneAssetBundlesComplete = true;
    if (onComplete) onComplete(this);
}

engine::Routine UIMapAerialViewNew::TimeOutWatch(MapCallback onFailed) {
    co_await engine::Seconds{LoadTimeout};
    // Also covers a load that ended before this routine's handle was stored, when LoadBands had
    // nothing to stop.
    if (_loadSceneAssetBundlesComplete) co_return;
    _loadAssetsBundleCor.Stop();
    _isLoadTimeout = true;
    if (onFailed) onFailed(this);
    // In the passage the map does not close itself; only onFailed tells the caller.
    if (!_playFindNewIslandAnimationWhenEnter) OnButtonGoBackClick();
}

engine::Routine UIMapAerialViewNew::ShowInner() {
    Initialize();
    // The passage ends here, with no Android back entry, no sliding controls and no friend heads.
    if (_playFindNewIslandAnimationWhenEnter) {
        if (auto* passage = gameObject().GetComponentInChildren<UIMapAerialViewFindNewIsland>(true))
            co_await passage->PlayFindNewIslandInCoroutine(_rtOprRoot.get());
        co_return;
    }
    // The entry may outlive the map, so it holds a Ref. OnButtonGoBackClick pops it again by the
    // same name.
    MapUtil::PushAndroidBackInfo(BackName, [self = engine::Ref<UIMapAerialViewNew>(this)] {
        if (self) self->OnButtonGoBackClick();
    });
    // The controls slide in after 0.5 s and the friend heads are made 0.5 s after that.
    co_await engine::Seconds{0.5f};
    SlideShowOrHide(true, false);
    co_await engine::Seconds{0.5f};
    if (_componentFriendHeadManager) _componentFriendHeadManager->InitFriendHead();
}

engine::Routine UIMapAerialViewNew::ShowOnPlayFindNewIsland() {
    engine::Ref<UIMapAerialViewNew> map(Instance());
    if (!map) co_return;
    map->transform().set_localPosition({0, 0, 0});
    co_await map->StartRoutine(map->ShowInner());
}

void UIMapAerialViewNew::Initialize() {
    if (_islandContainer) {
        const engine::Vector2 size = _islandContainer->rect().size();
        // The touch area is given twice the container's height.
        _touchOperator->Initialize(_islandContainer.get(), {size.x, 2 * size.y});
    }
    // Initialize runs again when an open map is shown once more. Without clearing, each swipe
    // would then be handled twice.
    _touchEvents.Clear();
    Listen(_touchOperator->OnTouchStateChanged, {this, &UIMapAerialViewNew::OnTouchStateChanged}, _touchEvents);
    Listen(_touchOperator->OnSwipeComplete, {this, &UIMapAerialViewNew::OnSwipeComplete}, _touchEvents);
    MapUtil::InitIslandColor();
    // With the player on island 12 of 40 this reads 12/40, with only the 12 coloured.
    MapUtil::SetTextSafe(_textProgress.get(),
                         StringUtils::Format("<color=#FFF115>{0}</color>/{1}", MapDataManager::CurrentIslandId(),
                                             MapDataManager::MaxIslandId()));
    // Paths are built from the loaded bands, so this has to come after LoadSceneAssetBundles.
    if (_componentPathManager && _componentResouceManger)
        _componentPathManager->GenerateAllIslandPath(_componentResouceManger->IslandThemeDic());
    if (!_playFindNewIslandAnimationWhenEnter && _componentUserHead) _componentUserHead->CheckUserHeadAndMoveToCenter();
}

// ---- taps ----

void UIMapAerialViewNew::OnIslandClick(const std::int32_t& id) {
    // During the spring to a band a tap does nothing at all. With only the click flag off, it
    // still closes friend pop-ups.
    if (_isSwitchTheme) return;
    HideFriendPopups();
    if (!_islandClickEventEnable) return;
    _touchOperator->set_TouchEnable(false);
    const int current = MapDataManager::CurrentIslandId();
    // With the player on island 12, a tap on 12 says it is being built, 13 says it is locked, and
    // 11 opens a visit.
    if (id == current) {
        TopTip::ShowTopTip(Language::GetText("MapAerialView.Tips.IslandBuilding"), 2.0f);
    } else if (id > current) {
        TopTip::ShowTopTip(Language::GetText("MapAerialView.Tips.IslandLocking"), 2.0f);
    } else if (_showHayStackAniEnable) {
        CoroutineProxy::Start(IslandVisit(id));
        _islandClickEventEnable = false;
        // A second latch is needed because OnTouchStateChanged turns the click flag on again 0.5 s
        // after a touch ends. This one stays off for the full 3 s, or until the island window
        // closes.
        _showHayStackAniEnable = false;
        StartRoutine(DelayedIslandTapsOn(3));
    }
    // Every tap that gets this far, even one that only shows a tip, holds dragging back for 2 s.
    StartRoutine(DelayedTouchOn(2));
}

engine::Routine UIMapAerialViewNew::DelayedIslandTapsOn(float seconds) {
    co_await engine::Seconds{seconds};
    _islandClickEventEnable = true;
    _showHayStackAniEnable = true;
}

engine::Routine UIMapAerialViewNew::DelayedTouchOn(float seconds) {
    co_await engine::Seconds{seconds};
    _touchOperator->set_TouchEnable(true);
}

// Hides the change of window behind the clouds: cover, open the window, slide the controls out,
// wait 0.5 s, uncover. It is started on CoroutineProxy because the map's own object is switched
// off on the way.
engine::Routine UIMapAerialViewNew::IslandVisit(int islandId) {
    AudioPlayer::Play("IslandButtonShow.mp3");
    if (CloudManage* cover = Cover()) co_await cover->Show(0);
    engine::Ref<UIMapAerialViewNew> self(this);
    CheckIslandInfo info(islandId);
    // The window calls these back later, when the map may be gone, so they hold a Ref instead of
    // this.
    info.CheckJumpInfo.showIslandAction = [self] {
        if (self) self->OnCheckIslandInfoPanelEnter();
    };
    info.CheckJumpInfo.closeIslandAction = [self] {
        if (self) self->OnCheckIslandInfoPanelBack();
    };
    if (UIManager* manager = UIManager::Instance())
        CoroutineProxy::Start(manager->OpenWin(WindowIds::UICheckIsland, {}, std::move(info)));
    if (self) self->SlideShowOrHide(false, false);
    co_await engine::Seconds{0.5f};
    if (CloudManage* cover = Cover()) cover->Hide();
}

void UIMapAerialViewNew::OnCheckIslandInfoPanelEnter() {
    _touchOperator->set_TouchEnable(false);
    engine::Ref<UIMapAerialViewNew> self(this);
    engine::Ref<engine::ui::CanvasGroup> group = _canvasGroupRoot;
    if (group) {
        // Fades from the present alpha rather than from 1, so a fade begun half-way does not jump.
        // The object is switched off only once the fade is complete.
        engine::anim::Tweens::Value<float>(group->alpha(), 0, 0.5f, [group](float v) {
            if (group) group->set_alpha(v);
        }).OnComplete([self] {
            if (self) self->gameObject().SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
    SlideShowOrHide(false, false);
}

void UIMapAerialViewNew::OnCheckIslandInfoPanelBack() {
    CoroutineProxy::Start(RestoreGotoExternalEnv());
    // The controls are put in place without a slide, as the whole map fades in around them.
    SlideShowOrHide(true, true);
}

// Runs on CoroutineProxy, since the map's object may still be inactive when the window closes.
engine::Routine UIMapAerialViewNew::RestoreGotoExternalEnv() {
    engine::Ref<UIMapAerialViewNew> self(this);
    co_await PlayCamera(CameraStatus::Disable);
    if (!self) co_return;
    self->gameObject().SetActive(true);
    engine::Ref<engine::ui::CanvasGroup> group = self->_canvasGroupRoot;
    if (group) {
        // Set to zero right after activation, so the map is not seen at its old alpha before the
        // fade starts.
        group->set_alpha(0);
        auto fade = engine::anim::Tweens::Value<float>(0, 1, 0.5f, [group](float v) {
            if (group) group->set_alpha(v);
        });
        co_await engine::Seconds{0.5f};
    }
    if (!self) co_return;
    // Turned on only after the fade, so a half-visible map takes no swipe. All three flags are set
    // here because the visit turned them all off.
    self->_touchOperator->set_TouchEnable(true);
    self->_islandClickEventEnable = true;
    self->_showHayStackAniEnable = true;
}

// ---- back ----

void UIMapAerialViewNew::OnButtonGoBackClick() {
    _touchOperator->set_TouchEnable(false);
    MapUtil::PopAndroidBackInfo(BackName);
    // Started on CoroutineProxy because the routine destroys the map midway and still has the
    // asset to unload after that.
    CoroutineProxy::Start(GoBackAndDestroy());
}

// Works through Instance() at each step, since the map can vanish while the camera moves. Without
// a map it still unloads the asset.
engine::Routine UIMapAerialViewNew::GoBackAndDestroy(std::function<void()> onSkyShowing) {
    if (Instance()) Instance()->SlideShowOrHide(false, false);
    co_await PlayCamera(CameraStatus::Main);
    if (onSkyShowing) onSkyShowing();
    bool passage = false;
    if (UIMapAerialViewNew* map = Instance()) {
        // Read before the map is destroyed, because the choice about the interstitial comes after
        // it.
        passage = map->_playFindNewIslandAnimationWhenEnter;
        // Taken out of the map first, so the callback survives the map and cannot run twice. When
        // it runs, the slot is empty and s_initialized is false, so it finds no open map.
        std::function<void()> back = std::exchange(map->_onGoBack, {});
        engine::Destroy(&map->gameObject());
        map->LeaveSlot();
        s_initialized = false;
        if (back) back();
    }
    if (s_request) s_request->Unload();
    s_request.reset();
    // Closing after the passage shows no interstitial.
    if (!passage) Services::Get<IMapInterstitial>().ShowInterstitial(IMapInterstitial::Placement);
}

// ---- swipes ----

void UIMapAerialViewNew::OnTouchStateChanged(bool isTouching) {
    // Island taps go off as soon as a touch begins and come back 0.5 s after it ends, so letting
    // go of a drag over an island does not open it.
    if (isTouching) {
        _islandClickEventEnable = false;
        HideFriendPopups();
        return;
    }
    StartRoutine([](engine::Ref<UIMapAerialViewNew> self) -> engine::Routine {
        co_await engine::Seconds{0.5f};
        if (self) self->_islandClickEventEnable = true;
    }(this));
}

void UIMapAerialViewNew::OnSwipeComplete(bool downStatus) {
    _touchOperator->set_TouchEnable(false);
    _islandClickEventEnable = false;
    auto data = MapDataManager::Instance();
    const int shown = CurrentShowScene();
    // Swiping with downStatus true leads towards the highest theme id, with false towards the
    // lowest. At either end the map only springs back, and just the highest end shows a tip.
    const bool atLowest = shown == data->MinThemeId() && !downStatus;
    const bool atHighest = shown == data->MaxThemeId() && downStatus;
    if (atLowest || atHighest) {
        if (atHighest) TopTip::ShowTopTip(Language::GetText("MapAerialView.Tips.IsMaxIslandTheme"), 2.0f);
        StartRoutine(SpringBack());
        return;
    }
    // The handle is kept so that SwitchWatchdog can stop a switch whose loading hangs.
    _switchThemeCor = StartRoutine(SwitchTheme(downStatus));
}

engine::Routine UIMapAerialViewNew::SwitchWatchdog() {
    co_await engine::Seconds{LoadTimeout};
    _touchOperator->set_TouchEnable(true);
    _switchThemeCor.Stop();
}

engine::Routine UIMapAerialViewNew::SwitchTheme(bool downStatus) {
    // Read before the load, as ThemeShowHideHander needs the band being left, not the new one.
    const int from = CurrentShowScene();
    // Reuses the handle from opening to hold the watchdog. It has to be stopped as soon as the
    // load returns, or it would later stop the switch itself.
    _loadAssetsBundleCor = StartRoutine(SwitchWatchdog());
    if (_componentResouceManger) co_await _componentResouceManger->LoadNextTheme(downStatus);
    _loadAssetsBundleCor.Stop();
    // The loaded bands have changed, so the sea paths are generated anew.
    if (_componentPathManager && _componentResouceManger)
        _componentPathManager->GenerateAllIslandPath(_componentResouceManger->IslandThemeDic());
    // The heads are made after 1 s, by which time the 0.8 s spring started below has settled.
    StartRoutine([](engine::Ref<UIMapAerialViewNew> self) -> engine::Routine {
        co_await engine::Seconds{1};
        if (self && self->_componentFriendHeadManager) self->_componentFriendHeadManager->InitFriendHead();
    }(this));
    _touchOperator->set_TouchEnable(true);
    _islandClickEventEnable = true;
    if (_componentResouceManger) _componentResouceManger->ThemeShowHideHander(downStatus, from);
    co_await SpringBack();
}

// Moves the container from where the finger left it to the resting place of the current band, with
// touches and island taps off for 0.8 s.
engine::Routine UIMapAerialViewNew::SpringBack() {
    _touchOperator->set_TouchEnable(false);
    _isSwitchTheme = true;
    // A spring still running would write the same position on each step, so it is ended before the
    // start is read.
    if (_tween.valid()) _tween.Kill();
    const int s = CurrentShowScene();
    const engine::Vector2 at = _islandContainer ? _islandContainer->anchoredPosition() : engine::Vector2{};
    _localPosX = at.x;
    _localPosY = at.y;
    // Band s rests at y = H - H * s, with H the design height: band 1 at 0, band 3 at -2H. If band
    // 3 was let go at -1.9H, the distance left is -0.1H.
    _posDis = MapConstDefine::ThemeDesignHeight - MapConstDefine::ThemeDesignHeight * static_cast<float>(s) - at.y;
    set_YPercent(0);
    engine::Ref<UIMapAerialViewNew> self(this);
    _tween = engine::anim::Tweens::Value<float>(0, 1, 0.8f, [self](float v) {
        if (self) self->set_YPercent(v);
    });
    co_await engine::Seconds{0.8f};
    // Sets the end state outright, in case the tween's last step has not run by the time the wait
    // is over.
    set_YPercent(1);
    _touchOperator->set_TouchEnable(true);
    _isSwitchTheme = false;
}

// Places the container at start + eased * distance. With no curve keys, v = 0.5, start -190 and
// distance -10 give -195. A curve that rises above 1 carries the map past its goal and back.
void UIMapAerialViewNew::set_YPercent(float v) {
    _mShowPercent = v;
    const auto curve = CurveRecord::GetPopupCurve(static_cast<std::int32_t>(PopupType::Scale));
    const float eased = curve.length() > 0 ? curve.Evaluate(v) : v;
    if (_islandContainer) _islandContainer->set_anchoredPosition({_localPosX, _localPosY + eased * _posDis});
}

}  // namespace game::map
