#pragma once
// Small conversions the union feature shares: texts of positions and join rules, the
// stars-to-join choices, list orders, time conversions, donation property names and the
// texts of union system messages.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "features/union/UnionTypes.h"

namespace game {

class UnionInfoData;
class UnionMemberData;

enum class UnionMaterailType : std::int32_t { None = 0, AftEnergy = 1, GoodMood = 2, Seasoning = 3 };

class UnionUtils {
public:
    UnionUtils() { SetApproveTypeList(); }

    int GetArrpoveTypeIndex(UnionApproveType type) const;
    UnionApproveType GetArrpoveType(int index) const;
    int GetApproveTypeListCount() const { return static_cast<int>(_approveTypeList.size()); }

    static std::string GetUnionApproveTypeDesc(UnionApproveType type);
    static std::string GetUnionMemberTypeDesc(UnionMemberType type);
    // The name-plate tag of a position (picture type - 1 of the nick asset); null without the asset.
    static std::shared_ptr<engine::assets::Sprite> GetUnionMemberTypeBG(UnionMemberType type);
    static std::int32_t GetUnionNeedStarDesc(int index);
    static int GetMaxUnionNeedStarIndex();
    static int GetUnionNeedStarIndex(std::int32_t star);
    static std::int32_t GetStartTimeDay();
    // Unix seconds as decimal text, as a local time point; empty text gives the epoch.
    static std::chrono::system_clock::time_point StampToDateTime(const std::string& timeStamp);
    static bool IsLessThanOneDay(std::int64_t time);
    // The device's local time now, as std::strftime writes it with `format`.
    static std::string LocalNowText(const char* format);
    static std::string GetDonationPropertyName(const std::string& type);
    static UnionMaterailType GetMaterailType(const std::string& material);
    static std::string GetMaterailDesc(UnionMaterailType type);

    // Descending orders: -1 when the first goes first.
    static int SortDay(const UnionMemberData& a, const UnionMemberData& b);
    static int SortWeek(const UnionMemberData& a, const UnionMemberData& b);
    static int SortStar(const UnionMemberData& a, const UnionMemberData& b);
    static int SortUnionStar(const UnionInfoData& a, const UnionInfoData& b);
    static int SortUnionContri(const UnionInfoData& a, const UnionInfoData& b);

    // The year and the week of the year ("2026/52") for a local date.
    static std::string WeekOfYear(int year, int dayOfWeekOfJanuaryFirst, int dayOfYear);
    // The season-ending tip is due: at most 24 whole hours (days * 24 + hours) remain.
    static bool IsSeasonTipDue(std::int64_t remainSeconds);

private:
    void SetApproveTypeList();
    std::map<UnionApproveType, int> _approveTypeList;
};

}  // namespace game
