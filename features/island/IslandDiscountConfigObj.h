#pragma once
// The timed build discount of one island. An island's discount row (or its absence) is
// looked up once and kept; the window itself is tested on every price. The kept
// answers are dropped whenever the discount table is set, so each login sees the
// discounts that began since the last one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace pb {
class PlanetDiscountConfigAry;
}  // namespace pb

namespace game::island {

class IslandDiscountConfigObj {
public:
    static constexpr const char* LogTag = "IslandDiscountConfigObj";

    IslandDiscountConfigObj() = default;
    IslandDiscountConfigObj(bool discountIsland, std::int32_t disRate, bool needShowLeftTime, std::int64_t sTime,
                            std::int64_t mTime);

    std::int32_t DiscountRate = 0;  // percent
    std::int64_t StartTimeStamp = 0;
    std::int64_t EndTimeStamp = 0;
    bool ShowLeftTime = false;
    bool IsDiscountIsland = false;

    // Start <= server time <= end, both ends included.
    bool TimeInDiscount() const;
    bool TimeInDiscountAt(std::int64_t serverTime) const;

    // The island's discount at the current server time, looked up once and kept.
    static IslandDiscountConfigObj GetDiscountCfg(int islandId);
    // The first row of the table, in file order and each row's pieces in order, whose
    // window holds `serverTime` and whose piece holds the island. Pieces that are not
    // an id or a range of ids, and rows whose times do not parse, are skipped.
    static IslandDiscountConfigObj Find(const pb::PlanetDiscountConfigAry& table, int islandId,
                                        std::int64_t serverTime);
    // Parses one piece of `planetIds` ("7", "3-5", "3-7-9" covers 3 to 7).
    static bool ParseRange(std::string_view piece, std::int64_t& low, std::int64_t& high);

    // The table the lookups read; setting it (null included) drops the kept answers.
    static void SetTable(std::shared_ptr<const pb::PlanetDiscountConfigAry> table);
    // The server time source (UserData::ServerTime unless replaced; tests).
    static void SetServerTimeSource(std::function<std::int64_t()> source);
    static std::int64_t ServerTime();
};

}  // namespace game::island
