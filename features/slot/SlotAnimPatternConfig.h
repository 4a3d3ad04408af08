#pragma once
// The reels' stop styles for a drawn pattern: the row of its stop letters, else of the
// pattern as written, else of its shape key (distinct letters numbered in order of
// first appearance: ABB is 122). Fast mode, a missing row or a row too short stops
// every reel VeryFast without least time.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/slot/SlotCombinePatternConfig.h"
#include "features/slot/SlotRecords.h"

namespace pb {
class SlotAnimWeightConfig;
}  // namespace pb

namespace game::slot {

struct SlotAnimPatternOutputInfo {
    std::vector<SlotAnimType> AnimTypeList;
    std::int32_t GapTime = 0;  // milliseconds
    std::string ToString() const;
};

struct SlotAnimRow {
    std::string type;  // "1,1,6"
    std::int32_t weight = 0;
    std::int32_t leastTime = 0;
};

class SlotAnimPatternConfig {
public:
    static constexpr const char* LogTag = "SlotAnimPatternConfig";

    template <class Rows>
    void Init(const Rows& rows);
    void Set(const std::string& key, std::vector<SlotAnimRow> anims) { _configDict[key] = std::move(anims); }

    SlotAnimPatternOutputInfo GetResultOutput(const SlotCombinePatternOutputInfo& output,
                                              const ReelContents& reelContentList, bool isFastMode) const;

    // 112 for AAB, 121 for ABA, 111 for BBB.
    static std::string GenericKey(const std::string& finalResult);
    // The key used for the output, or empty when none is configured.
    std::string FindKey(const SlotCombinePatternOutputInfo& output) const;

private:
    std::map<std::string, std::vector<SlotAnimRow>> _configDict;
};

template <class Rows>
void SlotAnimPatternConfig::Init(const Rows& rows) {
    _configDict.clear();
    for (const auto& row : rows) {
        std::vector<SlotAnimRow> anims;
        for (const auto& a : row.anim()) anims.push_back({a.type(), a.weight(), a.leasttime()});
        _configDict[row.result()] = std::move(anims);
    }
}

}  // namespace game::slot
