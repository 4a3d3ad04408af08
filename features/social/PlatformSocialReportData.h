#pragma once
// One share or quiet-message outcome for the data centre ("t_user_shareaction").

#include <optional>
#include <string>

#include "core/ReportDataBase.h"
#include "features/social/PlatformSocialTypes.h"

namespace game {

class PlatformSocialReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_user_shareaction";

    // The report id is taken now from the kind's share row (Share) or quiet row (Quiet).
    PlatformSocialReportData(ShareType type, ReportSocialType socialType, ShareActive activeType);

    ShareType Type;
    int ReportId = 0;
    ReportSocialType _socialType;
    ShareOpenType _openType = ShareOpenType::Default;
    SocialDestination _destination = SocialDestination::None;
    std::optional<PlatformSocialResult> _resultData;
    SocialResult Result = SocialResult::Fail;
    ShareActive ActiveType;

    void SetOpenType(ShareOpenType openType) { _openType = openType; }
    void SetResult(SocialDestination destination, SocialResult result, std::optional<PlatformSocialResult> resultData);

    // uid | guest | island | stars | sex | open type | active | report id | destination |
    // send count | social type | result | recipients (quiet recalls only).
    std::string FormatContent(std::string* builder) override;
};

}  // namespace game
