/*
 * Drives a share checkbox: whether it is shown, whether it starts selected, and what happens when
 * the player goes on. Init has to come first, because it stores the kind that the other methods
 * look up in the switch table. Share then either hands the request to the manager or reports an
 * in-game cancel and answers the callback itself.
 */
#include "features/social/ShareToggle.h"

#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "features/social/PlatformSocialMgr.h"
#include "state/Global.h"

namespace game {

bool IsSocialShareEnable(ShareType type) {
    auto* mgr = PlatformSocialMgr::Instance();
    // Unlike ShareToggle::IsShow, this also refuses during app verification and does not look at
    // the exposure limit.
    if (Global::IsAppVerify || Global::IsHideShareEntry || !mgr) return false;
    return mgr->GetShareSwitchConfig(type)->IsShareEnable(ShareWay::Either);
}

bool ShareToggle::IsShow() const {
    auto* mgr = PlatformSocialMgr::Instance();
    if (Global::IsHideShareEntry || !mgr || mgr->IsShareExposureLimit(_shareType)) return false;
    return mgr->GetShareSwitchConfig(_shareType)->IsShareEnable(ShareWay::Either);
}

bool ShareToggle::IsDefaultSelected() const {
    auto* mgr = PlatformSocialMgr::Instance();
    return mgr && mgr->GetShareSwitchConfig(_shareType)->IsDefaultSelect();
}

ShareOpenType ShareToggle::GetShareOpenType() const {
    // Depends on the table's preselection, not on what the player clicked: a preselected kind
    // reports Default even if it was switched off and on again.
    return IsDefaultSelected() ? ShareOpenType::Default : ShareOpenType::Initiative;
}

// Visibility is checked anew on each call, so a ticked toggle counts as off once its entry may no
// longer be shown.
bool ShareToggle::IsOn() const { return _selectToggle && _selectToggle->isOn() && IsShow(); }

void ShareToggle::Init(ShareType type) {
    _shareType = type;
    // Only ever switches the toggle on; without preselection it keeps the state it already had.
    if (_selectToggle && IsDefaultSelected()) _selectToggle->set_isOn(true);
    if (_contentRect) _contentRect->SetActive(IsShow());
}

void ShareToggle::SaveToggleStatus() {
    if (auto* mgr = PlatformSocialMgr::Instance()) mgr->RecordShareExposure(_shareType);
}

void ShareToggle::Share(PlatformSocialCallback callback, std::any extraData) {
    SaveToggleStatus();
    auto* mgr = PlatformSocialMgr::Instance();
    if (mgr && IsOn()) {
        mgr->Share(ShareParam(_shareType, GetShareOpenType(), ShareWay::Either, ShareActive::Invite, std::move(callback),
                              std::move(extraData)));
        return;
    }
    if (mgr) mgr->ReportShareCancelInGame(_shareType, GetShareOpenType());
    // Reached with the toggle off or no manager; the callback has not been moved from on this
    // path.
    if (callback) callback(PlatformSocialResult(false, true));
}

void ShareToggle::RemapReferences(const engine::CloneMap& map) {
    // After cloning, the references must point at the copy's own toggle and content instead of the
    // original's.
    Remap(map, _selectToggle);
    Remap(map, _contentRect);
}

}  // namespace game
