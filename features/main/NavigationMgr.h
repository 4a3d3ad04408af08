#pragma once
// The model behind the main screen's five pages: which page is shown and which was shown
// before, the pages' scroll progress, and the page records behind the tabs. The bottom
// bar and the pager follow it through the event bus; the rest of the game learns of page
// changes from "OnSelectedPageChange". The spin and build pages show the 3D scene, so
// being "on" them needs the camera to agree with the page.

#include <map>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "features/main/NavigationData.h"
#include "state/INavigation.h"

namespace game {

// The pager's side (UINavigationPage), which registers itself with the manager while it
// lives.
class INavigationPager {
public:
    virtual ~INavigationPager() = default;
    virtual void HandleGestureResponse(bool responseGesture) = 0;
    virtual void ShowNaviationPage(bool isShow, bool needAni) = 0;
    // The bar's tab of that page, or null.
    virtual engine::Transform* TabTransform(NavigationPageIndex /*pageIndex*/) { return nullptr; }
    // Whether the pages are sliding now.
    virtual bool IsMoving() { return false; }
};

class NavigationMgr : public ComponentSingleton<NavigationMgr>, public INavigation {
public:
    static constexpr const char* LogTag = "NavigationMgr";
    // The page index of no page.
    static constexpr int NonePage = -1;

    void OnAwake() override;

    // INavigation
    bool IsOnWheelPage() override;
    bool IsOnBuildPage() override;
    NavigationPageIndex CurrentPageIndex() override { return static_cast<NavigationPageIndex>(_currentPageIndex); }
    float CurrentTotalProgress() override { return _currentTotalProgress; }
    void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType type) override;
    void ShowNaviationPage(bool isShow, bool needAni) override;

    int CurrentPage() const { return _currentPageIndex; }
    int LastPageIndex() const { return _lastPageIndex; }
    SelectPageChangeSceneType ChangeSceneType() const { return _changeSceneType; }
    bool IsOnAssignPageByPageIndex(NavigationPageIndex index) const {
        return static_cast<int>(index) == _currentPageIndex;
    }

    // Null outside 0..4.
    NavigationDataPtr GetNavigationDataByIndex(int index) const;
    // Null for a name that is not a page.
    NavigationDataPtr GetNavigationDataByName(const std::string& name) const;
    // A feature above the bar brings its page's own record (the shop its tab tip); it
    // replaces the plain one of the same ID.
    void SetNavigationData(NavigationDataPtr data);
    void RefreshNotice(const std::string& navigationName);

    // The tab group's page change: raises "OnSelectedPageChange" with the scene type the
    // last jump asked for, then forgets it.
    void SetCurrentPage(int page);
    // The pager's scroll position; announced through INavigation::OnProgressValueChanged.
    void SetCurrentTotalProgress(float progress);

    // Switching swiping off always reaches the pager; switching it on only while a forced
    // guide other than the novice tutorial runs (that guide asked for it to be off).
    void HandleGestureResponse(bool responseGesture);
    // Raises "PlayNavigationIconHitAni" with the page index.
    void PlayNavigationIconHitAni(NavigationPageIndex index);

    const std::vector<engine::Transform*>& PageChildTransList() const { return _pageChildTransList; }
    void SetPageChildTransList(std::vector<engine::Transform*> list) { _pageChildTransList = std::move(list); }
    int NavigationGroupCanvasLayerOrder() const { return _navigationGroupCanvasLayerOrder; }
    void SetNavigationGroupCanvasLayerOrder(int order) { _navigationGroupCanvasLayerOrder = order; }
    bool ForceHideNavitationBar() const { return _forceHideNavitationBar; }
    void SetForceHideNavigationBar(bool isForce) { _forceHideNavitationBar = isForce; }

    // The pager registers itself when it starts and withdraws when it goes; until then
    // gesture and visibility requests are dropped.
    void SetPager(INavigationPager* pager) { _pager = pager; }
    INavigationPager* Pager() const { return _pager; }
    // The bar's tab of that page (a fly target), or null without a pager.
    engine::Transform* TabTransform(NavigationPageIndex pageIndex) const {
        return _pager ? _pager->TabTransform(pageIndex) : nullptr;
    }

    // Whether the pages are sliding now (false without a pager).
    bool IsPageMoving() const { return _pager && _pager->IsMoving(); }

    // The page names in page order.
    static const std::vector<std::string>& NavigationNameList();

private:
    int _currentPageIndex = NavigationConstDefine::DefaultSelectPage;
    int _lastPageIndex = NonePage;
    float _currentTotalProgress = 0;
    std::map<std::string, NavigationDataPtr> _navigationDataDict;
    std::vector<engine::Transform*> _pageChildTransList;
    int _navigationGroupCanvasLayerOrder = 20;
    SelectPageChangeSceneType _changeSceneType = SelectPageChangeSceneType::NavigaionTab;
    bool _forceHideNavitationBar = false;
    INavigationPager* _pager = nullptr;
};

}  // namespace game
