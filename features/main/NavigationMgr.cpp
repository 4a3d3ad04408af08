/*
 * Keeps the selected and previous page, the scroll progress and one record per page name, and
 * turns changes into events or calls on the registered pager. A jump only stores its scene type
 * and raises an event; the selection itself moves when SetCurrentPage is called, which sends that
 * type on with the new page and then resets it. Gesture and visibility requests go straight to the
 * pager and are dropped while there is none.
 */
#include "features/main/NavigationMgr.h"

#include <cstdint>

#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "state/IGuide.h"

namespace game {

namespace {

bool CameraShows(CameraStatus status) {
    GameCamera* camera = Global::Camera();
    return camera && camera->Status() == status;
}

}  // namespace

// The order matters: GetNavigationDataByIndex uses the position as the page index, so 0 gives Shop
// and 4 gives Union. Reordering the list would hand out the wrong record for an index.
const std::vector<std::string>& NavigationMgr::NavigationNameList() {
    static const std::vector<std::string> names = {NavigationName::Shop, NavigationName::GuardCard,
                                                   NavigationName::Wheel, NavigationName::Build,
                                                   NavigationName::Union};
    return names;
}

// The records are created before the service is provided, so whoever reaches the manager through
// INavigation finds the dictionary filled.
void NavigationMgr::OnAwake() {
    _navigationDataDict.clear();
    for (const std::string& name : NavigationNameList())
        _navigationDataDict[name] = NavigationDataFactory::CreateNavigationData(name);
    Services::Provide<INavigation>(*this, this);
}

// Both conditions are needed: the index can already name this page while the camera has another
// status. Without a camera the answer is false.
bool NavigationMgr::IsOnWheelPage() {
    return _currentPageIndex == static_cast<int>(NavigationPageIndex::Wheel) && CameraShows(CameraStatus::Wheel);
}

bool NavigationMgr::IsOnBuildPage() {
    return _currentPageIndex == static_cast<int>(NavigationPageIndex::Build) && CameraShows(CameraStatus::Build);
}

// The type is stored before the event goes out, because a listener may change the page during the
// call and SetCurrentPage reads the type then. It stays stored until SetCurrentPage resets it.
void NavigationMgr::JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType type) {
    _changeSceneType = type;
    EventCenter::Invoke(EventNames::JumpToAssignedPage, index);
}

void NavigationMgr::ShowNaviationPage(bool isShow, bool needAni) {
    if (_pager) _pager->ShowNaviationPage(isShow, needAni);
}

NavigationDataPtr NavigationMgr::GetNavigationDataByIndex(int index) const {
    const auto& names = NavigationNameList();
    if (index < 0 || index >= static_cast<int>(names.size())) return nullptr;
    return GetNavigationDataByName(names[static_cast<std::size_t>(index)]);
}

NavigationDataPtr NavigationMgr::GetNavigationDataByName(const std::string& name) const {
    auto it = _navigationDataDict.find(name);
    return it == _navigationDataDict.end() ? nullptr : it->second;
}

// Only a record whose ID is already a key is taken; null or an unknown ID is ignored. The
// dictionary therefore keeps the same keys that OnAwake gave it.
void NavigationMgr::SetNavigationData(NavigationDataPtr data) {
    if (data && _navigationDataDict.count(data->ID)) _navigationDataDict[data->ID] = std::move(data);
}

void NavigationMgr::RefreshNotice(const std::string& navigationName) {
    if (NavigationDataPtr data = GetNavigationDataByName(navigationName)) {
        data->RefreshNoticeStatus();
        return;
    }
    KTDebug::LogError(LogTag, "RefreshNotice: no page named " + navigationName);
}

// The fields change before the event, so a listener that asks the manager sees the new state:
// going from page 2 to page 3 leaves 2 as the last page and 3 as the current one. Selecting the
// same page again makes both equal, and the event is still raised.
void NavigationMgr::SetCurrentPage(int page) {
    _lastPageIndex = _currentPageIndex;
    _currentPageIndex = page;
    EventCenter::Invoke(EventNames::OnSelectedPageChange,
                        SelectPageChangeParam{static_cast<NavigationPageIndex>(page), _changeSceneType});
    // Reset after the event, so listeners can still read the jump's type through ChangeSceneType,
    // while a later plain tab change does not inherit it.
    _changeSceneType = SelectPageChangeSceneType::NavigaionTab;
}

void NavigationMgr::SetCurrentTotalProgress(float progress) {
    _currentTotalProgress = progress;
    INavigation::OnProgressValueChanged.Invoke(progress);
}

void NavigationMgr::HandleGestureResponse(bool responseGesture) {
    if (responseGesture && !Services::Get<IGuide>().IsNotNoviceGuideing()) return;
    if (_pager) _pager->HandleGestureResponse(responseGesture);
}

// The index is sent as a 32-bit integer here, whereas JumpToAssignedPage sends the enum value
// itself.
void NavigationMgr::PlayNavigationIconHitAni(NavigationPageIndex index) {
    EventCenter::Invoke(EventNames::PlayNavigationIconHitAni, static_cast<std::int32_t>(index));
}

}  // namespace game
