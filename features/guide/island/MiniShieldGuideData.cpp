/*
 * Keeps the mini-shield guide's count in the player's preferences and closes it when the placement
 * event arrives. CanGuide reads that count afresh, so GuideFinish needs no other state.
 */
#include "features/guide/island/MiniShieldGuideData.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "core/UserPrefs.h"
#include "features/guide/GuideMgr.h"

namespace game {

MiniShieldGuideData::MiniShieldGuideData() {
    Subscribe();
    Listen(EventCenter::Cleared(), {this, &MiniShieldGuideData::Subscribe}, this);
}

void MiniShieldGuideData::Subscribe() {
    EventCenter::AddListener(EventNames::InsetMiniShield, {this, &MiniShieldGuideData::GuideFinish}, this);
}

std::int32_t MiniShieldGuideData::GuideCount() const { return UserPrefs::GetInt(_userPrefsGuideCountKey, 0); }

bool MiniShieldGuideData::CanGuide() const {
    return GuideCount() < _maxGuideCount && !(GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing());
}

void MiniShieldGuideData::GuideFinish() {
    // Writes the maximum instead of adding one: a single placement takes 0 to 2.
    UserPrefs::SetInt(_userPrefsGuideCountKey, _maxGuideCount);
    GuideMgr::Instance().ReportGuide(GuideID::MiniShield);
}

}  // namespace game
