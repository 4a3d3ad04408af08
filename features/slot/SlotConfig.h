#pragma once
// The reel tables of the slot machine: the letter map, the three strips, the patterns
// of each result, the stop styles and the fast-mode rows. InitConfigs loads the five
// tables one after another (a table that fails is skipped) and then sets CfgBack; each
// table is also accepted directly (Apply*), as InitConfigs does on arrival.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "features/slot/SlotAnimPatternConfig.h"
#include "features/slot/SlotCombinePatternConfig.h"
#include "features/slot/SlotRecords.h"

namespace pb {
class SlotIconTypesConfigAry;
class SlotIconsConfigAry;
class SlotShowTypeConfigAry;
class SlotAnimWeightConfigAry;
class SlotFastConfigAry;
class SlotFastConfig;
class SlotItem;
}  // namespace pb

namespace game::slot {

class SlotConfig {
public:
    static constexpr const char* LogTag = "SlotConfig";
    static constexpr std::string_view AutoFastType = "autoNum";
    // The icon types a reel may show (Slot.s_supportTypes).
    static constexpr std::string_view SupportTypes[] = {"moneySmall", "moneyBig", "fire", "shield",
                                                        "steal",      "tili",     "score"};

    bool CfgBack() const { return _cfgBack; }
    // Starts InitConfigs on the shared routine host unless the tables are in.
    void SetCfgs();
    engine::Routine InitConfigs();

    // Each leaves the earlier state (logged) when the table is missing or has no rows.
    void ApplyIconTypes(const pb::SlotIconTypesConfigAry* table);
    void ApplyIcons(const pb::SlotIconsConfigAry* table);
    void ApplyShowType(const pb::SlotShowTypeConfigAry* table);
    void ApplyAnimWeight(const pb::SlotAnimWeightConfigAry* table);
    void ApplyFast(std::shared_ptr<const pb::SlotFastConfigAry> table);

    // Null when the table has no row for the reel.
    const std::vector<std::string>* GetIconsList(int column) const;
    const std::vector<std::string>* GetLetterList(int column) const;

    // The first enabled row, by Order, of the result's type, or "autoNum" once
    // `autoTimes` reaches its Open; null when none.
    const pb::SlotFastConfig* TriggerFastMode(const pb::SlotItem& resultItem, int autoTimes) const;
    // The stop pattern for a result; nullopt when the result has no pattern row or no
    // pattern can be shown on the reels.
    std::optional<SlotPlayResultData> GetResultPerform(const pb::SlotItem& resultItem,
                                                       const ReelContents& reelContentList, bool isFastMode) const;

    // "money" with Param 3 gives "money3".
    static std::string ResultKey(const pb::SlotItem& item);
    const SlotCombinePatternConfig* CombinePattern(const std::string& key) const;

private:
    std::map<std::string, std::string> _iconTypesDict;
    std::map<int, std::vector<std::string>> _iconOrderDict;
    std::map<int, std::vector<std::string>> _iconLetterDict;
    std::map<std::string, SlotCombinePatternConfig> _resultCombinePatterConfigDict;
    SlotAnimPatternConfig _resultAnimPatterConfig;
    std::shared_ptr<const pb::SlotFastConfigAry> _fastTable;
    std::vector<const pb::SlotFastConfig*> _slotFastRotateList;
    bool _cfgBack = false;
    bool _loading = false;
};

}  // namespace game::slot
