/*
 * Turns a tab's counts and flags into what the bar shows, and tells the bar of changes through
 * EventCenter. The events carry only the tab's ID, so the record must already hold its new state
 * when a refresh is called.
 */
#include "features/main/NavigationData.h"


#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "features/main/NavigationMgr.h"
#include "state/Global.h"

namespace game {

// Red goes before green when both are set.
NoticeType NavigationData::CurrentNoticeType() const {
    if (IsShowRedNotice()) return NoticeType::RedDot;
    if (IsShowGreenNotice()) return NoticeType::GreenDot;
    return NoticeType::None;
}

bool NavigationData::IsBubble() const {
    NavigationMgr* mgr = NavigationMgr::Instance();
    return mgr && mgr->IsOnWheelPage() && IsShowBubble();
}

bool NavigationData::IsUnlock() const {
    if (!LockOnNoviceGuide()) return true;
    // Without user data a lockable tab counts as unlocked.
    const auto user = Global::userData;
    return !(user && user->IsOnNoviceGuide());
}

void NavigationData::RefreshNoticeStatus() {
    OnRefreshStatus();
    EventCenter::Invoke(EventNames::RefreshNavigationNoticeStatus, ID);
}

void NavigationData::RefreshSpecialStatus() {
    EventCenter::Invoke(EventNames::RefreshNavigationSpecialStatus, ID);
}

void NavigationData::ShowBubble(const std::string& tipsWords) {
    if (tipsWords.empty()) return;
    TipsWords = tipsWords;
    EventCenter::Invoke(EventNames::ShowNavigationBubble, ID);
}

// Sets no flag itself: the red dot follows from SetCardNums, which has to be called first.
void NavigationDataGuardCard::TriggerRedNotice() {
    RefreshNoticeStatus();
    RefreshSpecialStatus();
}

void NavigationDataGuardCard::TriggerGreenNotice() {
    _isShowGreenNotice = true;
    RefreshNoticeStatus();
}

void NavigationDataGuardCard::ClearNotice() {
    _isShowGreenNotice = false;
    RefreshNoticeStatus();
}

// Announces nothing; the dot changes on screen only after RefreshNoticeStatus.
void NavigationDataUnion::SetUnionRed(int type, bool isRed) {
    if (isRed)
        _redFlags.insert(type);
    else
        _redFlags.erase(type);
}

NavigationDataPtr NavigationDataFactory::CreateNavigationData(const std::string& name) {
    NavigationDataPtr data;
    if (name == NavigationName::Build)
        data = std::make_shared<NavigationBuildData>();
    else if (name == NavigationName::GuardCard)
        data = std::make_shared<NavigationDataGuardCard>();
    else if (name == NavigationName::Union)
        data = std::make_shared<NavigationDataUnion>();
    else
        data = std::make_shared<NavigationData>();
    // Set for unknown names too, as the events identify a tab by it.
    data->ID = name;
    return data;
}

}  // namespace game
