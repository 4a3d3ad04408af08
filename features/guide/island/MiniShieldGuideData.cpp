#include "features/guide/island/MiniShieldGuideData.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserPrefs.h"
#include "features/guide/GuideMgr.h"

namespace game {

MiniShieldGuideData::MiniShieldGuideData() {
    _guideCount = UserPrefs::GetInt(_userPrefsGuideCountKey, 0);
    EventCenter::AddListener(EventNames::InsetMiniShield, EventCenter::Listener(this, &MiniShieldGuideData::GuideFinish),
                             this);
}

MiniShieldGuideData::~MiniShieldGuideData() { EventCenter::RemoveListenersOf(this); }

bool MiniShieldGuideData::CanGuide() const {
    return _guideCount < _maxGuideCount && !(GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing());
}

void MiniShieldGuideData::GuideFinish(const std::any&) {
    _guideCount = _maxGuideCount;
    UserPrefs::SetInt(_userPrefsGuideCountKey, _guideCount);
    GuideMgr::Instance().ReportGuide(GuideID::MiniShield);
}

}  // namespace game
