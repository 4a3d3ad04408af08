#pragma once
// The coin mine's state and arithmetic. The server keeps the authoritative state; between
// replies the coins are extrapolated from the grade table: every grade adds a daily
// output and sets the storage maximum. Engine thread only.

#include <cstdint>
#include <functional>
#include <map>

#include <nlohmann/json_fwd.hpp>

#include "engine/Routine.h"

namespace pb {
class ShellConfigAry;
}

namespace game {

struct ShellGrade {
    std::uint32_t grade = 0;
    float rate = 0;
    std::uint32_t maxProduct = 0;
    std::uint32_t product = 0;
};

class SavingPotData {
public:
    static constexpr const char* ListPath = "mineShell/list/";
    static constexpr const char* BuyPath = "mineShell/buy/";
    static constexpr const char* MoneyPath = "mineShell/money/";
    static constexpr std::int32_t E_LESS_MONEY = 100018;
    // A level at or above this names the current grade.
    static constexpr int CurrentLevel = 99999;
    static constexpr std::int64_t NoCost = 2147483647;

    int MaxLevel() const { return _maxLevel; }
    int Level() const { return _level; }
    // The coins in the mine now, capped at the storage maximum.
    float Money() const;
    void set_Money(float value) { _money = value; }

    std::int64_t GetOutputPerDay(int level) const;
    std::int64_t GetMaxStorageGold(int level) const;
    std::int64_t GetLevelUpCost() const;
    bool MoneyIsFull() const;
    bool IsCanUpgrade() const;
    bool HasConfig() const { return !_configDict.empty(); }
    bool OnRequesting() const { return _onRequesting; }

    // A "mineShell/list/" or successful "mineShell/buy/" reply.
    void Parse(const nlohmann::ordered_json& json);
    void ParseData(const nlohmann::ordered_json& json);
    void RecordRequestTime();
    // The first table given fills the grades; a later one is ignored.
    void ParseConfig(const pb::ShellConfigAry* configAry);
    void ParseConfig(const std::map<std::uint32_t, ShellGrade>& grades);

    // Posts the level-up unless one is in flight; ends with the reply.
    engine::Routine RequestLevelup();
    // Claims the stored coins in whole hundreds; `callback` runs after a good reply.
    engine::Routine ClaimRequest(std::function<void()> callback);
    // The coins a claim asks for now.
    std::int64_t ClaimAmount() const;

private:
    static double Now();

    int _maxLevel = 0;
    int _level = 0;
    bool _onRequesting = false;
    double _requestTime = 0;
    float _money = 0;
    std::map<std::uint32_t, ShellGrade> _configDict;
};

}  // namespace game
