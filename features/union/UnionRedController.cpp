/*
 * Keeps one boolean per dot reason in a small list and turns changes into "UnionRed" events, so
 * views can listen instead of polling. Add stores a flag, mirrors it into the navigation's page
 * and announces it; AddRed does the same and then refreshes the entrance notices; ResetData puts
 * every reason back to hidden. The constructor fills the list before it subscribes to the new-day
 * event.
 */
#include "features/union/UnionRedController.h"

#include <memory>
#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/main/NavigationData.h"
#include "features/main/NavigationMgr.h"
#include "features/union/UnionConfig.h"

namespace game {

namespace {

void RefreshActivityNotice() { EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("family")); }

}  // namespace

UnionRedController::UnionRedController() {
    Fill();
    EventCenter::AddListener(EventNames::NewDays, {this, &UnionRedController::OnNewDaysUpdateData}, _untilReset);
}

void UnionRedController::Fill() {
    _dictNotice = {{UnionRedType::DinnerReward, false}, {UnionRedType::SystemMssage, false},
                   {UnionRedType::ApplyMessage, false}, {UnionRedType::UnionChat, false},
                   {UnionRedType::TaskReward, false},   {UnionRedType::SignReward, false}};
}

// A missing type is appended as false, so the caller can assign straight through the result. The
// reference points into the vector: use it before another append can move the entries.
bool& UnionRedController::Flag(UnionRedType type) {
    for (auto& [t, v] : _dictNotice)
        if (t == type) return v;
    _dictNotice.emplace_back(type, false);
    return _dictNotice.back().second;
}

void UnionRedController::Add(UnionRedType type, bool isShow) {
    Flag(type) = isShow;
    // The union tab's dots read these flags: the navigation's record keeps them in step.
    if (NavigationMgr* nav = NavigationMgr::Instance())
        if (auto page = std::dynamic_pointer_cast<NavigationDataUnion>(nav->GetNavigationDataByName(NavigationName::Union)))
            page->SetUnionRed(static_cast<int>(type), isShow);
    // The announced value can differ from the stored one. With TaskReward set, Add(DinnerReward,
    // false) stores false but announces (DinnerReward, true), because the shared dot must stay
    // lit.
    bool shown = isShow;
    if (type == UnionRedType::DinnerReward || type == UnionRedType::TaskReward)
        shown = GetUnionRedByType(UnionRedType::DinnerReward) || GetUnionRedByType(UnionRedType::TaskReward);
    EventCenter::Invoke(EventNames::UnionRed, UnionRedPair(type, shown));
}

void UnionRedController::AddRed(UnionRedType type, bool isShow) {
    // Add comes first, so the flag and the page are current when the notices refresh.
    Add(type, isShow);
    RefreshActivityNotice();
    if (NavigationMgr* nav = NavigationMgr::Instance()) nav->RefreshNotice(NavigationName::Union);
}

bool UnionRedController::GetUnionRedByType(UnionRedType type) const {
    for (const auto& [t, v] : _dictNotice)
        if (t == type) return v;
    return false;
}

bool UnionRedController::IsRed() const {
    for (const auto& entry : _dictNotice)
        if (entry.second) return true;
    return false;
}

void UnionRedController::ResetData() {
    Fill();
    // Only the constructor adds the new-day listener, so after this a reset controller no longer
    // hears new days.
    _untilReset.Clear();
    for (const auto& [type, shown] : _dictNotice) EventCenter::Invoke(EventNames::UnionRed, UnionRedPair(type, shown));
    RefreshActivityNotice();
}

// Opens the union on a day change once the start countdown has run below 1; it never closes an
// open one.
void UnionRedController::OnNewDaysUpdateData() {
    if (!UnionDefine::IsUnionOpen && UnionDefine::StartTime.RemainTime() < 1) UnionDefine::IsUnionOpen = true;
}

}  // namespace game
