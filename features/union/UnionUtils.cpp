/*
 * Turns the union's enumerations, server strings and numbers into what its windows show, and back
 * again. The calls keep no state, except that the join-rule lookups read a map which the
 * constructor fills once and nothing here changes afterwards. Input that matches nothing does not
 * fail: it gets a fallback such as index 0, an empty string or the last text of a switch, so
 * callers cannot tell it from a real match by an error.
 */
#include "features/union/UnionUtils.h"

#include "features/social/NickImgAsset.h"

#include <charconv>
#include <ctime>

#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionText.h"

namespace game {

namespace {

// The result has three values and equal inputs give 0, so a sort that wants a yes/no predicate
// must test for a result below 0.
template <class T>
int Desc(T a, T b) {
    return a > b ? -1 : (a < b ? 1 : 0);
}

}  // namespace

// These numbers are positions in the list of choices, not the server's values: AnyOne is 2 on the
// wire but stands at index 0. Both lookups below read this one map, so they stay inverse as long
// as each index occurs once.
void UnionUtils::SetApproveTypeList() {
    _approveTypeList = {{UnionApproveType::AnyOne, 0}, {UnionApproveType::NeedApprove, 1}, {UnionApproveType::NotAllow, 2}};
}

int UnionUtils::GetArrpoveTypeIndex(UnionApproveType type) const {
    auto it = _approveTypeList.find(type);
    // An unlisted type falls back to 0, the same index as AnyOne.
    return it == _approveTypeList.end() ? 0 : it->second;
}

UnionApproveType UnionUtils::GetArrpoveType(int index) const {
    for (const auto& [type, i] : _approveTypeList)
        if (i == index) return type;
    return UnionDefine::UnionDefaultApprove;
}

std::string UnionUtils::GetUnionApproveTypeDesc(UnionApproveType type) {
    switch (type) {
        case UnionApproveType::NeedApprove: return UnionText("union.ApproveType.NeedApprove");
        case UnionApproveType::AnyOne: return UnionText("union.ApproveType.AnyOne");
        default: return UnionText("union.ApproveType.NotAllow");
    }
}

// Positions count from 1 and pictures from 0, so Chief (1) takes picture 0 and Member (4) picture
// 3.
std::shared_ptr<engine::assets::Sprite> UnionUtils::GetUnionMemberTypeBG(UnionMemberType type) {
    const NickImgAsset* nick = NickAsset();
    return nick ? nick->GetBGTag(static_cast<int>(type) - 1) : nullptr;
}

std::string UnionUtils::GetUnionMemberTypeDesc(UnionMemberType type) {
    switch (type) {
        case UnionMemberType::Chief: return UnionText("union.MemberType.Chief");
        case UnionMemberType::Deputy: return UnionText("union.MemberType.Deputy");
        case UnionMemberType::Elder: return UnionText("union.MemberType.Elder");
        // None and Default read as an ordinary member too.
        default: return UnionText("union.MemberType.Member");
    }
}

std::int32_t UnionUtils::GetUnionNeedStarDesc(int index) {
    const auto& stars = UnionDefine::UnionStarConfig;
    // An index outside the table gives the largest 32-bit value rather than 0, so it never reads
    // as a low requirement.
    return index >= 0 && index < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(index)] : 2147483647;
}

int UnionUtils::GetMaxUnionNeedStarIndex() { return static_cast<int>(UnionDefine::UnionStarConfig.size()) - 1; }

// Only an exact match counts. A number between two table entries is not rounded to either and
// gives index 0.
int UnionUtils::GetUnionNeedStarIndex(std::int32_t star) {
    const auto& stars = UnionDefine::UnionStarConfig;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i] == star) return static_cast<int>(i);
    return 0;
}

std::int32_t UnionUtils::GetStartTimeDay() { return std::max(0, UnionDefine::StartTime.RemainTimeDay()); }

std::chrono::system_clock::time_point UnionUtils::StampToDateTime(const std::string& timeStamp) {
    std::int64_t seconds = 0;
    // Parsing stops at the first character that is no digit, so "120x" gives 120. Text without
    // leading digits, or a number too large for 64 bits, leaves the 0 set above.
    if (!timeStamp.empty()) std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), seconds);
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

// A negative time counts as 0 and is therefore below a day; 86399 passes and 86400 does not.
bool UnionUtils::IsLessThanOneDay(std::int64_t time) { return std::max<std::int64_t>(time, 0) < 86400; }

std::string UnionUtils::LocalNowText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Room for 31 characters and the terminator, which the text written by the format must fit.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

std::string UnionUtils::GetDonationPropertyName(const std::string& type) {
    if (type == "piece" || type == "baby" || type == "fruit" || type == "minePiece") return type;
    if (type == "guardCard") return "guard";
    return {};
}

// The inverse of GetMaterailDesc for the three named materials; an unknown name becomes None,
// which that method turns into an empty string.
UnionMaterailType UnionUtils::GetMaterailType(const std::string& material) {
    if (material == "aftEnergy") return UnionMaterailType::AftEnergy;
    if (material == "goodMood") return UnionMaterailType::GoodMood;
    if (material == "seasoning") return UnionMaterailType::Seasoning;
    return UnionMaterailType::None;
}

std::string UnionUtils::GetMaterailDesc(UnionMaterailType type) {
    switch (type) {
        case UnionMaterailType::AftEnergy: return "aftEnergy";
        case UnionMaterailType::GoodMood: return "goodMood";
        case UnionMaterailType::Seasoning: return "seasoning";
        default: return {};
    }
}

int UnionUtils::SortDay(const UnionMemberData& a, const UnionMemberData& b) { return Desc(a.ContributeDay, b.ContributeDay); }
int UnionUtils::SortWeek(const UnionMemberData& a, const UnionMemberData& b) {
    return Desc(a.ContributeWeeky, b.ContributeWeeky);
}
int UnionUtils::SortStar(const UnionMemberData& a, const UnionMemberData& b) {
    return Desc(a.BaseData.StarNum, b.BaseData.StarNum);
}
int UnionUtils::SortUnionStar(const UnionInfoData& a, const UnionInfoData& b) { return Desc(a.TotalStars, b.TotalStars); }
int UnionUtils::SortUnionContri(const UnionInfoData& a, const UnionInfoData& b) {
    return Desc(a.Contribution, b.Contribution);
}

std::string UnionUtils::WeekOfYear(int year, int dayOfWeekOfJanuaryFirst, int dayOfYear) {
    // ceiling((d + n - 7) / 7) + 1, with the ceiling of a negative quotient towards zero.
    const int x = dayOfWeekOfJanuaryFirst + dayOfYear - 7;
    // Adding 6 before dividing rounds a positive x up. With first weekday 4, day 1 gives x = -2,
    // ceiling 0 and week 1; day 365 gives x = 362, ceiling 52 and week 53.
    const int ceiling = x > 0 ? (x + 6) / 7 : -((-x) / 7);
    return std::to_string(year) + "/" + std::to_string(ceiling + 1);
}

// Minutes and seconds are dropped before the comparison, so the tip starts just under 25 hours
// ahead: 89999 seconds count as 24 hours and pass, 90000 count as 25 and do not. A season already
// over passes as well.
bool UnionUtils::IsSeasonTipDue(std::int64_t remainSeconds) {
    const std::int64_t s = std::max<std::int64_t>(remainSeconds, 0);
    const std::int64_t days = s / 86400;
    const std::int64_t hours = (s % 86400) / 3600;
    return days * 24 + hours <= 24;
}

}  // namespace game
