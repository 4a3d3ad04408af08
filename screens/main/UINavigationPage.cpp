/*
 * Runs the horizontal row of main pages and the tab bar. A page can be chosen by tab, swipe or
 * jump event; the tab group and the scroll snap pass the choice to each other, and SelectFromPager
 * ends the loop by ignoring an index already selected. Scrolling moves the bar's sliding part and
 * decides which page canvases are enabled, while the start and end of a move switch the child
 * masks and IsMoving. OnAwake hooks all this up before Start selects the wheel page. The static
 * operations act on the single instance and do nothing without one.
 */
#include "screens/main/UINavigationPage.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/CurveRecord.h"
#include "assets/GlobalAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/IWheelButton.h"
#include "screens/main/NavigationGroup.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/ISlot.h"
#include "ui/GameCanvas.h"

namespace game {

namespace {

// Null when the object has a plain transform; the caller checks for that.
engine::ui::RectTransform* Rect(engine::GameObject& go) { return dynamic_cast<engine::ui::RectTransform*>(&go.transform()); }

bool InTutorial() { return Global::userData && Global::userData->IsOnNoviceGuide(); }

void PlaySwipe() { AudioPlayer::Play("SwipeScreen.mp3"); }

}  // namespace

// IsMoving is static and outlives any one page, so it has a reset here besides the one in
// OnDestroyed.
ISLAND_PROCESS_STATE("UINavigationPage.IsMoving", [] { game::UINavigationPage::IsMoving = false; });

void UINavigationPage::InitNavigationPage() {
    // One page at a time: a further call while an instance exists changes nothing.
    if (Instance()) return;
    engine::GameObject* go = nullptr;
    engine::Transform* parent = nullptr;
    if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->Content) parent = &canvas->Content->transform();
    if (engine::GameObject* prefab = Global::Assets().NavigationPagePrefab()) {
        go = engine::Instantiate(*prefab, parent);
    } else {
        KTDebug::LogWarning(LogTag, "the global assets hold no navigation page; a bare page is made");
        std::string error;
        // The bare page is built as a template, copied, and the template destroyed, so both
        // branches end with an instantiated copy under the same parent. A failed build logs its
        // error and leaves no page.
        engine::GameObject* bare = engine::assets::PrefabRegistry::BuildTemplate(AssetPath, "UINavigationPage", nullptr, &error);
        if (!bare) {
            KTDebug::LogError(LogTag, "no navigation page: " + error);
            return;
        }
        go = engine::Instantiate(*bare, parent);
        engine::Destroy(bare);
    }
    go->set_name("UINavigationPage");
    go->SetActive(true);
}

void UINavigationPage::OnAwake() {
    if (engine::GameObject* pages = _pageContainerGo.get()) {
        _scrollSnap = pages->GetComponent<engine::ui::HorizontalScrollSnap>();
        _scrollRect = pages->GetComponent<engine::ui::ScrollRect>();
    }
    _pageCanvas = gameObject().GetComponent<engine::ui::Canvas>();
    if (_barArea) _barCanvas = _barArea->gameObject().GetComponent<engine::ui::Canvas>();
    NavigationMgr* mgr = NavigationMgr::Instance();
    if (_barCanvas && mgr) mgr->SetNavigationGroupCanvasLayerOrder(_barCanvas->sortingOrder());
    if (_raycastMask) {
        _raycastButton = _raycastMask->GetComponent<engine::ui::Button>();
        if (_raycastButton)
            _raycastButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UINavigationPage::OnRaycastMaskTap));
    }
    std::vector<engine::Transform*> parents;
    if (_pageContainerGo)
        if (engine::Transform* container = _pageContainerGo->transform().Find("PageContainer"))
            for (int i = 0; i < container->childCount(); ++i)
                if (engine::Transform* parent = container->GetChild(i)->Find("PageParent")) {
                    // The position in this list is the page number that SetChildActive works with.
                    // A parent without a canvas still takes a place, as null, so that the later
                    // pages keep their numbers.
                    _pageCanvasList.push_back(parent->gameObject().GetComponent<engine::ui::Canvas>());
                    parents.push_back(parent);
                }
    if (mgr) {
        mgr->SetPageChildTransList(parents);
        // The manager gets a pointer to a member of this page, so OnDestroyed has to take it back.
        mgr->SetPager(&_pager);
    }
    // Pages 2 and 3 show the 3D scene; the others hold their feature's window.
    Services::Get<IShopPage>().ShowShopPage();
    Services::Get<ICardPage>().ShowCardPage();
    Services::Get<IUnionPage>().ShowUnionPage();
    if (_navigationGroup) _navigationGroup->OnChanged = [this](int index) { OnGroupChanged(index); };
    if (_scrollSnap) {
        _scrollSnap->OnSelectionPageChangedEvent().AddListener([this](int page) { OnPageChanged(page); });
        _scrollSnap->OnSelectionChangeStartEvent().AddListener([this] { OnChangeStart(); });
        _scrollSnap->OnSelectionChangeEndEvent().AddListener([this](int page) { OnChangeEnd(page); });
    }
    if (_scrollbar && _scrollRect) {
        // Once linked, the scrollbar follows the scroll rect, so its value events report the
        // progress across the whole row to the manager.
        _scrollRect->set_horizontalScrollbar(_scrollbar.get());
        _scrollbar->onValueChanged().AddListener(engine::ui::UIEvent<float>::Listener(this, &UINavigationPage::OnScrollbarValue));
    }
    EventCenter::AddListener(EventNames::JumpToAssignedPage, {this, &UINavigationPage::OnJumpToAssignedPage}, this);
    EventCenter::AddListener(EventNames::JumpToDefaultPage, {this, &UINavigationPage::OnJumpToDefaultPage}, this);
    EventCenter::AddListener(EventNames::RefreshSafeArea, {this, &UINavigationPage::SetAdapteInfo}, this);
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->ContentEnabled().OnValueChanged, {this, &UINavigationPage::OnContentValueChanged}, this);
    // Sets the resting state, masks off and IsMoving false, whatever value the static flag had
    // before.
    SetMaskEnabled(false);
    SetAdapteInfo();
}

void UINavigationPage::Start() {
    if (_navgationBar) {
        auto* own = dynamic_cast<engine::ui::RectTransform*>(&transform());
        const float width = own ? own->rect().width : 0;
        // The sliding part takes the width that four normal tabs leave over. If the page were 750
        // wide and NormalTabWidth 130, that would be 750 - 520 - 1.5 = 228.5. Its y position is
        // stored because LateUpdate rewrites the whole anchored position and only means to change
        // x.
        _navgationBar->set_sizeDelta({width - NormalTabWidth * 4 - 1.5f, _navgationBar->sizeDelta().y});
        _barAnchoredPosition = _navgationBar->anchoredPosition();
    }
    // Snap, tab group and manager are all given the wheel page, so they agree from the start.
    // SelectFromPager also plays the swipe sound here if the group had another index.
    if (_scrollSnap) _scrollSnap->StartingScreen = static_cast<int>(NavigationPageIndex::Wheel);
    SelectFromPager(static_cast<int>(NavigationPageIndex::Wheel));
    if (NavigationMgr* mgr = NavigationMgr::Instance()) mgr->SetCurrentPage(static_cast<int>(NavigationPageIndex::Wheel));
}

void UINavigationPage::OnDestroyed() {
    // Clears the pager only if it is still this page's own; one set by another page stays in
    // place.
    if (NavigationMgr* mgr = NavigationMgr::Instance(); mgr && mgr->Pager() == &_pager) mgr->SetPager(nullptr);
    if (_barTween.valid()) _barTween.Kill();
    // A page destroyed in the middle of a move gets no end event, which would leave the flag true.
    IsMoving = false;
}

// Points the references of a copied page at the copy's own parts. Those that OnAwake looks up,
// such as the scroll snap and the canvases, derive from these and need no entry. A new reference
// assigned from outside needs a line here, or the copy would still name the source's part.
void UINavigationPage::RemapReferences(const engine::CloneMap& map) {
    _pageContainerGo = map.Map(_pageContainerGo.get());
    _barArea = map.Map(_barArea.get());
    _navigationGroup = map.Map(_navigationGroup.get());
    _navgationBar = map.Map(_navgationBar.get());
    for (auto& m : _childMasks) m = map.Map(m.get());
    _scrollbar = map.Map(_scrollbar.get());
    _raycastMask = map.Map(_raycastMask.get());
}

void UINavigationPage::SelectFromPager(int page) {
    // Ends the round trip between tabs and pages: selecting a tab moves the snap, and the snap's
    // page event comes back with the same index and stops here, without a second sound.
    if (!_navigationGroup || page == _navigationGroup->SelectedIndex()) return;
    _navigationGroup->set_SelectedIndex(page);
    PlaySwipe();
}

void UINavigationPage::OnGroupChanged(int index) {
    // A negative index leaves the pages where they are.
    if (index >= 0 && _scrollSnap) _scrollSnap->ChangePage(index);
}

void UINavigationPage::OnPageChanged(int page) { SelectFromPager(page); }

void UINavigationPage::OnChangeStart() { SetMaskEnabled(true); }

void UINavigationPage::OnChangeEnd(int) {
    SetMaskEnabled(false);
    NavigationMgr* mgr = NavigationMgr::Instance();
    // Switches off the neighbours that LateUpdate enabled during the move. Without a manager the
    // wheel page counts as the current one.
    SetChildActive({mgr ? mgr->CurrentPage() : static_cast<int>(NavigationPageIndex::Wheel)});
}

void UINavigationPage::OnScrollbarValue(float value) {
    if (NavigationMgr* mgr = NavigationMgr::Instance()) mgr->SetCurrentTotalProgress(value);
}

void UINavigationPage::OnJumpToAssignedPage(const NavigationPageIndex& index) {
    SelectFromPager(static_cast<int>(index));
}

void UINavigationPage::OnJumpToDefaultPage(const std::int32_t& page) {
    // Unlike OnJumpToAssignedPage, this moves the snap directly and leaves the tab to follow
    // through the page event. A value of -1 means no jump.
    if (page != -1 && _scrollSnap) _scrollSnap->ChangePage(page);
}

void UINavigationPage::OnRaycastMaskTap() {
    Services::Get<IWheelButton>().IsCanResponseClickSignal(true);
    GameStateMgr* states = GameStateMgr::Instance();
    // An enabling value that arrives while the slot plays is dropped below and the mask stays up.
    // A tap applies the current value again, so the mask can go once play has stopped. Without a
    // state manager, true is assumed.
    OnContentValueChanged(states ? states->ContentEnabled().Value() : true);
}

void UINavigationPage::OnContentValueChanged(bool value) {
    if (InTutorial()) return;
    // Only enabling is held back during play or auto play; disabling goes through at once. In the
    // novice guide neither is applied.
    if (value && (Services::Get<ISlot>().IsPlaying() || Services::Get<IWheelButton>().IsAutoPlay())) return;
    if (_raycastButton) _raycastButton->set_interactable(true);
    // Mask and dragging are opposites: false puts the mask up and stops horizontal scrolling, true
    // does the reverse.
    if (_raycastMask) _raycastMask->SetActive(!value);
    HandleGestureResponse(value);
}

void UINavigationPage::SetMaskEnabled(bool value) {
    for (auto& mask : _childMasks)
        if (mask) mask->set_enabled(value);
    IsMoving = value;
}

void UINavigationPage::SetChildActive(const std::vector<int>& pages) {
    for (int i = 0; i < static_cast<int>(_pageCanvasList.size()); ++i) {
        engine::ui::Canvas* canvas = _pageCanvasList[static_cast<std::size_t>(i)];
        // The list may hold duplicates or numbers past the end; neither does harm, as the loop
        // runs over the canvases and only looks numbers up.
        const bool on = std::find(pages.begin(), pages.end(), i) != pages.end();
        if (canvas && canvas->enabled() != on) canvas->set_enabled(on);
    }
}

void UINavigationPage::LateUpdate() {
    if (!_scrollRect) return;
    // The pages' position moves only with what marks the canvas above (the content moved,
    // the bounds or the screen changed): until then there is nothing to follow.
    engine::ui::SleepUntilCanvasesChange(*this);
    const engine::Vector2 now = _scrollRect->normalizedPosition();
    if (now == _currentNormalizedPosition) return;
    _currentNormalizedPosition = now;
    // The row has four steps between its first and last page, so a normalized x of 0.5 puts the
    // sliding part at two tab widths.
    if (_navgationBar) _navgationBar->set_anchoredPosition({now.x * NormalTabWidth * 4, _barAnchoredPosition.y});
    // Rounding to three decimals hides tiny offsets: x = 0.5001 gives 2.0004, rounded to 2, so lo
    // and hi are both page 2. At x = 0.6 the value is 2.4 and pages 2 and 3 are in view. Without
    // rounding, a page almost at rest would keep a neighbour enabled.
    const double c = std::nearbyint(static_cast<double>(now.x) * 4 * 1000) / 1000;  // halves to even
    // Dragging past either end gives values below 0 or above 4; the clamp keeps both numbers on
    // existing pages.
    const int lo = std::clamp(static_cast<int>(std::floor(c)), 0, PageCount - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(c)), 0, PageCount - 1);
    if (_scrollSnap && _scrollSnap->MoveStarted()) SetChildActive({_scrollSnap->CurrentPage(), lo, hi});
}

void UINavigationPage::SetAdapteInfo() {
    auto* container = _pageContainerGo ? Rect(*_pageContainerGo) : nullptr;
    // The safe area is measured from the bottom of the screen, so a y above 0 means there is an
    // inset to keep clear of.
    const bool inset = engine::Screen::safeArea().y > 0;
    if (container) container->set_offsetMin({container->offsetMin().x, inset ? SpecialPageBottomDis : NormalPageBottomDis});
    if (_barArea) _barArea->set_offsetMin(inset ? engine::Vector2{0, DistanceFromBottom} : engine::Vector2{0, 0});
    // The bar's resting height, read after the offset is set because ShowNavigationBarWithAni
    // slides from or to it.
    _originOffsetMin = _barArea ? _barArea->offsetMin().y : 0;
}

void UINavigationPage::ShowNavigationBarWithAni(bool isShow) {
    if (!_barArea) return;
    // A slide still running would go on writing the same offset as the new one.
    if (_barTween.valid()) _barTween.Kill();
    // The canvas stays on for the whole slide, even when hiding; OnComplete turns it off once the
    // bar is down.
    if (_barCanvas) _barCanvas->set_enabled(true);
    float d = SpecialPageBottomDis;
    if (Services::Get<INavigation>().IsOnWheelPage()) d += WheelPageBarExtra;
    // With a resting height of 0 and d = 200, showing runs from -200 to 0 and hiding from 0 to
    // -200. An interrupted slide is not picked up where it stood: the new one begins at its full
    // start value.
    const float start = isShow ? _originOffsetMin - d : _originOffsetMin;
    const float end = isShow ? _originOffsetMin : _originOffsetMin - d;
    const engine::anim::AnimationCurve curve = CurveRecord::GetCurve(isShow ? "NavigationUp" : "NavigationDown");
    // The step function keeps this raw pointer, so the tween must not outlive the page;
    // OnDestroyed kills it.
    engine::ui::RectTransform* area = _barArea.get();
    area->set_offsetMin({0, start});
    // Without the curve records the slide is linear.
    const bool hasCurve = curve.length() > 0;
    _barTween = engine::anim::Tweens::Value<float>(0.0f, 1.0f, BarAnimationSeconds, [area, start, end, curve, hasCurve](float t) {
                    area->set_offsetMin({0, start + (hasCurve ? curve.Evaluate(t) : t) * (end - start)});
                })
                    .SetTarget(area)
                    .OnComplete([canvas = engine::Ref<engine::ui::Canvas>(_barCanvas), isShow] {
                        if (canvas) canvas->set_enabled(isShow);
                    });
}

// ---- the static operations ----

void UINavigationPage::ShowNaviationPage(bool isShow, bool needAni) {
    if (!Instance()) return;
    // The page canvas switches at once; needAni affects only the bar.
    if (Instance()->_pageCanvas) Instance()->_pageCanvas->set_enabled(isShow);
    ShowNaviationBar(isShow, needAni);
}

void UINavigationPage::ShowNaviationBar(bool isShow, bool needAni) {
    if (!Instance()) return;
    NavigationMgr* mgr = NavigationMgr::Instance();
    // The manager's force-hide blocks showing only; a request to hide still goes through.
    if (isShow && mgr && mgr->ForceHideNavitationBar()) return;
    if (needAni) {
        Instance()->ShowNavigationBarWithAni(isShow);
    } else if (Instance()->_barCanvas) {
        Instance()->_barCanvas->set_enabled(isShow);
    }
}

void UINavigationPage::HandleGestureResponse(bool responseGesture) {
    if (Instance() && Instance()->_scrollRect) Instance()->_scrollRect->set_horizontal(responseGesture);
}

NavigationButtonBase* UINavigationPage::GetBtn(NavigationPageIndex pageIndex) {
    if (!Instance() || !Instance()->_navigationGroup) return nullptr;
    const auto& buttons = Instance()->_navigationGroup->Buttons();
    // A negative index would become a huge unsigned number, so the single bound check below covers
    // both ends and gives null.
    const auto i = static_cast<std::size_t>(pageIndex);
    return i < buttons.size() ? buttons[i] : nullptr;
}

engine::Transform* UINavigationPage::Pager::TabTransform(NavigationPageIndex pageIndex) {
    NavigationButtonBase* button = GetBtn(pageIndex);
    return button ? &button->transform() : nullptr;
}

void UINavigationPage::SetRaycastMaskDisable() {
    // Lasts until OnContentValueChanged next gets past its early returns, which makes the button
    // interactable again.
    if (Instance() && Instance()->_raycastButton) Instance()->_raycastButton->set_interactable(false);
}


}  // namespace game
