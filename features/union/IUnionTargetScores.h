#pragma once
// What the union help window reads of the union target activity, which sits above the
// union windows: its score rules in the table's order. Null: no rules yet (the help
// window's score page stays empty until they arrive).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One score rule: its score type (the icon key), behaviour id and points.
struct UnionTargetScoreRow {
    std::string WheelType;
    std::int32_t Id = 0;
    std::int32_t Score = 0;
};

class IUnionTargetScores {
public:
    static constexpr std::string_view ServiceName = "IUnionTargetScores";
    static IUnionTargetScores& Null();
    virtual ~IUnionTargetScores() = default;

    // UnionTargetMgr.ScoreTypeDict.
    virtual std::vector<UnionTargetScoreRow> ScoreTypeDict() = 0;
};

}  // namespace game
