#pragma once
// The score rules every scored event shares: one rule per table row (`ScoreItem`), the
// rules of one group (`WheelEventScoreItemConfig`), and an event's rules by group in the
// order the groups were first met (`ScoreConfigDict`), which the lookups and the rules
// windows rely on. A gain is the rule's score times the bet multiple in force.
//
// Read first: BuildScoreConfig, ScoreConfigDict::GetScore.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "enum.pb.h"

namespace pb {
class BaseEventScoreConfig;
class WheelEventScoreConfig;
}  // namespace pb

namespace game::activity {

using BehaviorType = pb::BehaviorType;

class ScoreItem {
public:
    explicit ScoreItem(const pb::BaseEventScoreConfig& config);

    BehaviorType Id() const { return _id; }
    // The name the behaviour is raised under; empty for a type without one.
    const std::string& EventType() const { return _eventType; }
    std::int32_t Score() const { return _score; }
    const std::string& WheelType() const { return _wheelType; }

    // Behaviour type to raised name; Init has none.
    static const std::map<std::int32_t, std::string>& IdMapTypeDict();
    // "WheelEvent.Description.Score." and the id in decimal.
    std::string DescriptionKey() const;

private:
    BehaviorType _id;
    std::string _eventType;
    std::int32_t _score;
    std::string _wheelType;
};

class WheelEventScoreItemConfig {
public:
    explicit WheelEventScoreItemConfig(const pb::BaseEventScoreConfig& config);
    explicit WheelEventScoreItemConfig(const pb::WheelEventScoreConfig& config);

    // Appends the row only when it is of this group (exact comparison).
    void AddConfig(const pb::BaseEventScoreConfig& config);
    void AddConfig(const pb::WheelEventScoreConfig& config);

    const std::string& WheelType() const { return _wheelType; }
    std::vector<ScoreItem> itemList;

private:
    std::string _wheelType;
};

// Groups by name, enumerated in the order they were first met.
class ScoreConfigDict {
public:
    void Clear() { _groups.clear(); }
    bool Empty() const { return _groups.empty(); }
    std::size_t Size() const { return _groups.size(); }
    // Into the row's group, made when first met.
    void Add(const pb::BaseEventScoreConfig& row);
    const WheelEventScoreItemConfig* Find(std::string_view group) const;
    const std::vector<WheelEventScoreItemConfig>& Groups() const { return _groups; }

    // The score of the first rule raised under `eventType`, groups in order; 0 for none.
    std::int32_t GetScore(std::string_view eventType) const;
    // Any rule of any group has this behaviour type.
    bool HasId(BehaviorType id) const;

private:
    std::vector<WheelEventScoreItemConfig> _groups;
};

// The gain of a heard behaviour: score × bet multiple; nothing below a score of 1.
std::int32_t ScoreGain(std::int32_t score, std::int32_t betMultiple);

}  // namespace game::activity
