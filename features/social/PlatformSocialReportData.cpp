/*
 * Gathers what is known about one share or quiet message and turns it into a single "|"-separated
 * report row. The constructor fixes the kind and looks up the report id, SetResult adds the
 * outcome, and FormatContent reads both together with the current user and island. A row formatted
 * before SetResult carries the defaults: destination None, result Fail and a send count of 0.
 */
#include "features/social/PlatformSocialReportData.h"

#include <fmt/format.h>

#include "core/IFeatureQueries.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "features/social/PlatformSocialMgr.h"
#include "state/Global.h"

namespace game {

PlatformSocialReportData::PlatformSocialReportData(ShareType type, ReportSocialType socialType,
                                                   ShareActive activeType)
    : ReportDataBase(TableName), Type(type), _socialType(socialType), ActiveType(activeType) {
    // Without a manager, or with a social type of None, ReportId keeps its default of 0.
    if (auto* mgr = PlatformSocialMgr::Instance()) {
        if (socialType == ReportSocialType::Share) ReportId = mgr->GetShareSwitchConfig(type)->ReportId();
        if (socialType == ReportSocialType::Quiet) ReportId = mgr->GetQuietSwitchConfig(type)->ReportId();
    }
}

void PlatformSocialReportData::SetResult(SocialDestination destination, SocialResult result,
                                         std::optional<PlatformSocialResult> resultData) {
    _destination = destination;
    Result = result;
    _resultData = std::move(resultData);
}

std::string PlatformSocialReportData::FormatContent(std::string* builder) {
    std::string local;
    std::string& b = builder ? *builder : local;
    // Clearing first means text already in the caller's builder is replaced, not appended to.
    b.clear();
    const auto user = Global::userData;
    const auto island = Global::islandData;
    // An unknown sex becomes 0 and is therefore written as "M", since only 1 gives "F".
    const int chatSex = Services::Get<IChat>().PlayerSex().value_or(0);
    fmt::format_to(std::back_inserter(b), "{}|{}|{}|{}|{}|", user ? user->uid : 0, Global::IsGuest() ? 1 : 0,
                   island ? island->islandId : 0, user ? user->Star()->Value() : 0, chatSex == 1 ? "F" : "M");
    fmt::format_to(std::back_inserter(b), "{}|{}|{}|{}|{}|{}|{}|", static_cast<int>(_openType),
                   static_cast<int>(ActiveType), ReportId, static_cast<int>(_destination),
                   _resultData ? _resultData->SendCount() : 0, static_cast<int>(_socialType),
                   static_cast<int>(Result));
    std::string ids;
    // Other kinds leave the last column empty, but it still exists because the text before it ends
    // in "|".
    if (_socialType == ReportSocialType::Quiet && (Type == ShareType::recall || Type == ShareType::RecruitmentRecall) &&
        _resultData && _resultData->To && !_resultData->To->empty()) {
        for (const auto& id : *_resultData->To) ids += (ids.empty() ? "" : ",") + id;
    }
    // Recipient ids come from the platform: a "|" in one must not shift the columns.
    b += ReplaceSpecialChars(ids);
    if (builder) return b;
    return local;
}

}  // namespace game
