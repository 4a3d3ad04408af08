#pragma once
// The world map: a full-screen layer loaded from its own window asset, not one of the
// window manager's windows. It shows the island chart (dragged and swiped between theme
// bands), the player's progress, friends' heads and a back button, and lets the player
// tap a passed island to view it. It manages its asset, the camera state (Disable while
// open), its back-key entry and its own destruction. One map at a time.
//
// The window asset's parts, by child name: "IslandContainer" (the dragged chart, with
// the band resources on it), "PathManager", "FriendHeads", "UserHead", "ContainerUI",
// "OprRoot" and the progress label "ContainerUI/TopRoot/Progress".

#include <any>
#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"

namespace game {
class GameAssetRequest;
}

namespace game::map {

class UIMapAerialViewTouch;
class UIMapAerialViewPathManager;
class UIMapAerialViewFriendHeadManager;
class UIMapAerialViewUserHead;
class UIMapAerialViewResouceManager;

// The side and top controls and the back button.
class UIMapAerialViewContainerUI : public engine::Component {
public:
    static constexpr float HiddenLeftX = -150;
    static constexpr float HiddenTopY = 220;
    static constexpr float TweenDuration = 0.4f;

    std::function<void()> OnButtonGoBackClickHander;
    void SlideShowOrHide(bool isShow, bool directly);
    engine::ui::RectTransform* leftRoot() const { return _rtLeftRoot.get(); }
    engine::ui::RectTransform* topRoot() const { return _rtTopRoot.get(); }
    engine::ui::Button* goBack() const { return _buttonGoBack.get(); }

    void Awake() override;

private:
    void FindParts();
    void OnGoBack();
    engine::Ref<engine::ui::RectTransform> _rtLeftRoot, _rtTopRoot;
    engine::Ref<engine::ui::Button> _buttonGoBack;
    const engine::GameObject* _partsOwner = nullptr;
};

class UIMapAerialViewNew : public ComponentSingleton<UIMapAerialViewNew> {
public:
    using MapCallback = std::function<void(UIMapAerialViewNew*)>;
    static constexpr const char* LogTag = "UIMapAerialViewNew";
    static constexpr const char* BackName = "UIMapAerialView";
    static constexpr float LoadTimeout = 10;
    static constexpr float HiddenY = 1000000;
    // Its canvas's order: over the HUD (20), under what blocks and holds the popups (35, 40).
    static constexpr int SortingOrder = 30;

    UIMapAerialViewNew();
    UIMapAerialViewNew(const UIMapAerialViewNew& o);
    ~UIMapAerialViewNew() override;

    static bool Initialized() { return s_initialized; }
    static engine::Routine Show(std::function<void()> onGoBack = {}, bool playingFindNewIslandAnimation = false,
                                MapCallback onAssetBundleLoadComplete = {}, MapCallback OnAsseetBundleLoadFailed = {});
    static engine::Routine ShowOnPlayFindNewIsland();
    static engine::Routine GoBackAndDestroy(std::function<void()> onSkyShowing = {});
    // Forgets the shared state (tests).
    static void ResetForTests();

    void SlideShowOrHide(bool isShow, bool directly);
    void OnCheckIslandInfoPanelEnter();
    void OnCheckIslandInfoPanelBack();
    engine::Routine RestoreGotoExternalEnv();
    void OnButtonGoBackClick();
    int CurrentShowScene() const;
    float YPercent() const { return _mShowPercent; }
    void set_YPercent(float v);

    // What tests and the debug driver read.
    UIMapAerialViewTouch& touch() const { return *_touchOperator; }
    UIMapAerialViewResouceManager* resources() const { return _componentResouceManger.get(); }
    UIMapAerialViewFriendHeadManager* friendHeads() const { return _componentFriendHeadManager.get(); }
    UIMapAerialViewPathManager* paths() const { return _componentPathManager.get(); }
    UIMapAerialViewUserHead* userHead() const { return _componentUserHead.get(); }
    UIMapAerialViewContainerUI* containerUI() const { return _componentContainerUI.get(); }
    engine::ui::RectTransform* islandContainer() const { return _islandContainer.get(); }
    engine::ui::Text* progressText() const { return _textProgress.get(); }
    bool islandClickEventEnable() const { return _islandClickEventEnable; }
    bool isSwitchTheme() const { return _isSwitchTheme; }
    bool isLoadTimeout() const { return _isLoadTimeout; }
    bool loadComplete() const { return _loadSceneAssetBundlesComplete; }

    void OnIslandClick(const std::int32_t& payload);
    void OnSwipeComplete(bool downStatus);
    void OnTouchStateChanged(bool isTouching);

    void OnAwake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void FindParts();
    void FitToScreen();
    engine::Routine InitView(bool playingFindNewIslandAnimation, MapCallback onComplete, MapCallback onFailed);
    engine::Routine LoadBands(MapCallback onComplete);
    engine::Routine TimeOutWatch(MapCallback onFailed);
    engine::Routine ShowInner();
    void Initialize();
    engine::Routine SwitchTheme(bool downStatus);
    engine::Routine SwitchWatchdog();
    engine::Routine SpringBack();
    engine::Routine IslandVisit(int islandId);
    engine::Routine DelayedIslandTapsOn(float seconds);
    engine::Routine DelayedTouchOn(float seconds);
    void HideFriendPopups();

    static inline bool s_initialized = false;
    static inline bool s_loading = false;
    static inline std::shared_ptr<GameAssetRequest> s_request;

    const engine::GameObject* _partsOwner = nullptr;
    engine::Ref<engine::ui::RectTransform> _rtOprRoot, _islandContainer;
    engine::Ref<UIMapAerialViewPathManager> _componentPathManager;
    engine::Ref<UIMapAerialViewFriendHeadManager> _componentFriendHeadManager;
    engine::Ref<UIMapAerialViewContainerUI> _componentContainerUI;
    engine::Ref<UIMapAerialViewUserHead> _componentUserHead;
    engine::Ref<UIMapAerialViewResouceManager> _componentResouceManger;
    engine::Ref<engine::ui::Text> _textProgress;
    std::unique_ptr<UIMapAerialViewTouch> _touchOperator;
    SubOwner _touchEvents;  // this map's listeners of the touch's events, made anew at each Initialize
    bool _playFindNewIslandAnimationWhenEnter = false;
    // The opener's call once the map is left.
    std::function<void()> _onGoBack;
    float _mShowPercent = 0;
    float _posDis = 0;
    bool _islandClickEventEnable = false;
    bool _showHayStackAniEnable = true;
    bool _isSwitchTheme = false;
    bool _isLoadTimeout = false;
    bool _loadSceneAssetBundlesComplete = false;
    float _localPosX = 0, _localPosY = 0;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroupRoot;
    engine::Ref<engine::ui::Button> _btnSelf;
    engine::anim::Tween _tween;
    engine::RoutineHandle _loadAssetsBundleCor, _timeOutCoroutine, _switchThemeCor;
};

}  // namespace game::map
