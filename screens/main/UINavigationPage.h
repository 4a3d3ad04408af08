#pragma once
// The main screen's page container: five full-screen pages side by side in a pager that
// rests on whole pages, and the bottom bar in a canvas of its own. Swipes become page
// selections of the bar, selections become scrolls; only the canvases of the pages in
// view draw; a highlight slides under the tabs with the scroll; the bar slides in and
// out; swipes and taps on the pages stop while the content takes no input. One exists;
// the static operations act on it and do nothing without it.

#include <any>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "features/main/NavigationMgr.h"
#include "state/INavigation.h"

namespace game {

class NavigationGroup;
class NavigationButtonBase;

class UINavigationPage : public ComponentSingleton<UINavigationPage> {
public:
    static constexpr const char* LogTag = "UINavigationPage";
    // The page asset of the global assets (the launch cache's "NavigationPage").
    static constexpr const char* AssetPath = "Common/UINavigationPage";
    static constexpr int PageCount = 5;
    static constexpr float NormalTabWidth = 108;
    static constexpr float SpecialPageBottomDis = 136;
    static constexpr float WheelPageBarExtra = 148;
    static constexpr float NormalPageBottomDis = 106;
    static constexpr float DistanceFromBottom = -30;
    static constexpr float BarAnimationSeconds = 0.3f;

    // The asset's parts.
    engine::Ref<engine::GameObject> _pageContainerGo;
    engine::Ref<engine::ui::RectTransform> _barArea;
    engine::Ref<NavigationGroup> _navigationGroup;
    engine::Ref<engine::ui::RectTransform> _navgationBar;
    std::vector<engine::Ref<engine::ui::Image>> _childMasks;
    engine::Ref<engine::ui::Scrollbar> _scrollbar;
    engine::Ref<engine::GameObject> _raycastMask;

    // Makes the page from the global assets' page (a bare page from the asset's builder
    // without data when they hold none) under the main canvas's content.
    static void InitNavigationPage();
    static void ShowNaviationPage(bool isShow, bool needAni);
    static void ShowNaviationBar(bool isShow, bool needAni);
    static void HandleGestureResponse(bool responseGesture);
    static NavigationButtonBase* GetBtn(NavigationPageIndex pageIndex);
    static void SetRaycastMaskDisable();
    static inline bool IsMoving = false;

    void OnAwake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

    engine::ui::HorizontalScrollSnap* ScrollSnap() const { return _scrollSnap; }
    engine::ui::ScrollRect* Scroll() const { return _scrollRect; }
    engine::ui::Canvas* BarCanvas() const { return _barCanvas; }
    engine::ui::Canvas* PageCanvas() const { return _pageCanvas; }
    const std::vector<engine::ui::Canvas*>& PageCanvasList() const { return _pageCanvasList; }
    float OriginOffsetMin() const { return _originOffsetMin; }
    // The content-input rule.
    void OnContentValueChanged(bool value);
    void ShowNavigationBarWithAni(bool isShow);

private:
    void OnGroupChanged(int index);
    void OnPageChanged(int page);
    void OnChangeStart();
    void OnChangeEnd(int page);
    void OnScrollbarValue(float value);
    void OnJumpToAssignedPage(const NavigationPageIndex& index);
    void OnJumpToDefaultPage(const std::int32_t& page);
    void OnRaycastMaskTap();
    void SetMaskEnabled(bool value);
    void SetChildActive(const std::vector<int>& pages);
    void SetAdapteInfo();
    void SelectFromPager(int page);

    // What the navigation model reaches of the page while it lives.
    struct Pager final : INavigationPager {
        void HandleGestureResponse(bool on) override { UINavigationPage::HandleGestureResponse(on); }
        void ShowNaviationPage(bool isShow, bool needAni) override { UINavigationPage::ShowNaviationPage(isShow, needAni); }
        engine::Transform* TabTransform(NavigationPageIndex pageIndex) override;
        bool IsMoving() override { return UINavigationPage::IsMoving; }
    } _pager;
    engine::ui::HorizontalScrollSnap* _scrollSnap = nullptr;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    engine::ui::Canvas* _barCanvas = nullptr;
    engine::ui::Canvas* _pageCanvas = nullptr;
    engine::ui::Button* _raycastButton = nullptr;
    std::vector<engine::ui::Canvas*> _pageCanvasList;
    engine::Vector2 _barAnchoredPosition{};
    engine::Vector2 _currentNormalizedPosition{-1, -1};
    float _originOffsetMin = 0;
    engine::anim::Tween _barTween;
};


}  // namespace game
