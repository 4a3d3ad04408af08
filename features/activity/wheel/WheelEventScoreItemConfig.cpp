/*
 * Turns score table rows into rules, collects them by group and answers lookups by raised name or
 * behaviour id. ScoreConfigDict::Add places each row, and GetScore and HasId scan the groups in
 * stored order. ScoreGain then applies the bet multiple to a score found this way.
 */
#include "features/activity/wheel/WheelEventScoreItemConfig.h"

#include "table.pb.h"

namespace game::activity {

const std::map<std::int32_t, std::string>& ScoreItem::IdMapTypeDict() {
    static const std::map<std::int32_t, std::string> s_idMapTypeDict = {
        {pb::BehaviorTypeFireSimple, "SimpleFire"},   {pb::BehaviorTypeStealSimple, "StealSimple"},
        {pb::BehaviorTypeScore, "SlotScore"},         {pb::BehaviorTypeTili, "SlotTili"},
        {pb::BehaviorTypeFireDestroy, "FireDestroy"}, {pb::BehaviorTypeFireShield, "FireDefend"},
        {pb::BehaviorTypeStealFailed, "StealNormal"}, {pb::BehaviorTypeStealCashKing, "StealCashKing"},
    };
    return s_idMapTypeDict;
}

ScoreItem::ScoreItem(const pb::BaseEventScoreConfig& config)
    // Ids outside the enum are kept as they are: they never match a name, yet count as online.
    : _id(static_cast<BehaviorType>(config.id())), _score(config.score()), _wheelType(config.group()) {
    const auto& names = IdMapTypeDict();
    // An id missing from the map leaves the name empty; GetScore cannot find such a rule, but
    // HasId can.
    if (auto found = names.find(config.id()); found != names.end()) _eventType = found->second;
}

std::string ScoreItem::DescriptionKey() const {
    return "WheelEvent.Description.Score." + std::to_string(static_cast<std::int32_t>(_id));
}

WheelEventScoreItemConfig::WheelEventScoreItemConfig(const pb::BaseEventScoreConfig& config)
    : _wheelType(config.group()) {
    itemList.emplace_back(config);
}

WheelEventScoreItemConfig::WheelEventScoreItemConfig(const pb::WheelEventScoreConfig& config)
    : WheelEventScoreItemConfig(config.base()) {}

void WheelEventScoreItemConfig::AddConfig(const pb::BaseEventScoreConfig& config) {
    // A row of another group is dropped without notice, so ScoreConfigDict::Add picks the group
    // first.
    if (config.group() != _wheelType) return;
    itemList.emplace_back(config);
}

void WheelEventScoreItemConfig::AddConfig(const pb::WheelEventScoreConfig& config) { AddConfig(config.base()); }

void ScoreConfigDict::Add(const pb::BaseEventScoreConfig& row) {
    for (WheelEventScoreItemConfig& group : _groups)
        if (group.WheelType() == row.group()) {
            group.AddConfig(row);
            return;
        }
    // The new group's constructor already stores the row, so it must not be added again. Rows of
    // groups A, B, A give A with two rules, then B with one.
    _groups.emplace_back(row);
}

const WheelEventScoreItemConfig* ScoreConfigDict::Find(std::string_view group) const {
    // The pointer leads into the _groups vector, so a later Add or Clear can invalidate it.
    for (const WheelEventScoreItemConfig& config : _groups)
        if (config.WheelType() == group) return &config;
    return nullptr;
}

std::int32_t ScoreConfigDict::GetScore(std::string_view eventType) const {
    // Rules without a name must not answer an empty one.
    if (eventType.empty()) return 0;
    // When several rules share a name, the first one met decides and scores are not summed.
    for (const WheelEventScoreItemConfig& group : _groups)
        for (const ScoreItem& item : group.itemList)
            if (item.EventType() == eventType) return item.Score();
    return 0;
}

bool ScoreConfigDict::HasId(BehaviorType id) const {
    for (const WheelEventScoreItemConfig& group : _groups)
        for (const ScoreItem& item : group.itemList)
            if (item.Id() == id) return true;
    return false;
}

// A score of 2 at multiple 5 gives 10, while 0 or -2 gives 0. The product must fit in 32 bits.
std::int32_t ScoreGain(std::int32_t score, std::int32_t betMultiple) { return score < 1 ? 0 : score * betMultiple; }

}  // namespace game::activity
