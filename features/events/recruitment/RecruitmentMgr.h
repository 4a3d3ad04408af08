#pragma once
// Recruitment ("recruitment"): the staff cards of the detail ("action/detail/"), the
// confirm of a new recruit ("recruitment/sure") and the firing of one
// ("recruitment/unActive"), the push "recruitment" that fills a card, the presentation of
// newly recruited cards one after another in the card window (118), the opening of the
// recruitment window (117) or of its guide, and the earnings tip the attack result asks
// for. Registers its record class, jump type 63 and the push while it lives.
//
// Read first: ReceiveRecruit, ShowRecruitCard, ShowRecruit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/recruitment/RecruitData.h"

namespace game {
class GameAssetRequest;
}

namespace game::recruitment {

class ActDataRecruitment;

class RecruitmentTip;

class RecruitmentMgr : public TimedEventMgr<RecruitmentMgr, ActDataRecruitment, activity::ActivityName::Recruitment> {
public:
    static constexpr const char* LogTag = "RecruitmentMgr";
    static constexpr const char* PushKind = "recruitment";
    static constexpr const char* TipAssetPath = "DynamicModules/Recruitment/UIRecruitmentTip";
    static constexpr double CardGapSeconds = 0.1;
    static constexpr int TaskPriority = -20;

    void OnAwake() override;
    void OnDestroyed() override;

    engine::Routine RequestData();
    void ShowRecruit();
    engine::Routine ShowRecruitCard();
    engine::Routine ActiveRecruit(RecruitCardPtr recruitCardData, std::function<void(bool)> activeCallback);
    // The callback hears whether the recruit's card may close: true when the server fired
    // them, and when the reply was lost (the recruits are read back; no second firing).
    engine::Routine FireRecruit(RecruitCardPtr recruitCardData, std::function<void(bool)> fireCallback);
    void ReceiveRecruit(const Json& json);
    // A null document shows nothing.
    engine::Routine ParaseEarnings(std::shared_ptr<const Json> json, float showTime);
    engine::Routine InitializeRecruitTip();
    // "-" for the foreman's cut, "+" for every other role, then the amount with commas.
    static std::string EarningsAmountText(RecruitCardType type, std::int64_t value);
    void ReportFinishGuide();
    void ConstructRecruitFakeData();
    void Destroy();

    std::int32_t ActiveStar() const { return _activeStar; }
    bool IsDataBack() const { return isDataBack; }
    std::int32_t CurShowRecruitCardIndex() const { return _curShowRecruitCardIndex; }
    RecruitmentTip* Tip() const { return _recruitmentTip.get(); }

    RecruitData recruitData;
    RecruitData recruitFakeData;
    bool isDataBack = false;
    bool isGuideFinish = false;

private:
    // After a confirm or a firing whose reply was lost: the recruits as the server holds
    // them, and the open window's slots redrawn from them.
    engine::Routine ReadBack();
    std::int32_t _activeStar = 0;
    std::int32_t _showRecruitCardCount = 0;
    std::int32_t _curShowRecruitCardIndex = 0;
    std::shared_ptr<GameAssetRequest> _recruitmentTipRequest;
    engine::Ref<RecruitmentTip> _recruitmentTip;
};

}  // namespace game::recruitment
