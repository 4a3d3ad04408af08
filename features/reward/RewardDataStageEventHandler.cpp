/*
 * Runs one registered action per property key when a reward entry is built or shown, and holds
 * property values back until they are resumed. RewardDetailData's constructors with values lead to
 * the construct table, RewardCollectEffect to the display table, and ResumeCachePropValue empties
 * the third. An action must be registered before its event comes, since an event without one is
 * not kept for later.
 */
#include "features/reward/RewardDataStageEventHandler.h"

#include <exception>
#include <vector>

#include "core/KTDebug.h"
#include "core/Services.h"

namespace game {

void RewardDataStageEventHandler::RegisterRewardConstructActionDict(const std::string& propertyKey, RewardAction action) {
    KTDebug::LogInfo(LogTag, "RegisterRewardConstructActionDict : " + propertyKey);
    _onRewardConstructActionDict[propertyKey] = std::move(action);
}

void RewardDataStageEventHandler::OnRewardConstruct(const RewardDetailData& reward) {
    auto it = _onRewardConstructActionDict.find(reward.PropertyKey());
    // An empty function counts as no action.
    if (it == _onRewardConstructActionDict.end() || !it->second) return;
    KTDebug::LogInfo(LogTag, "OnRewardConstruct : " + reward.ToString());
    // A copy: the action may register again.
    RewardAction action = it->second;
    action(reward);
}

void RewardDataStageEventHandler::RegisterRewardDisplayActionDict(const std::string& propertyKey, RewardAction action,
                                                                  Owner owner) {
    // Joins the owners' life cycle on first use: RemoveAllFor(owner) takes its actions.
    [[maybe_unused]] static const bool scoped = [] {
        Services::AddOwnerScope("RewardDataStageEventHandler display", [](Owner gone) {
            // The check lets an owner go without touching a handler that does not exist.
            if (HasInstance()) Instance().RemoveDisplayActionsFor(gone);
        });
        return true;
    }();
    // Without an owner the action could not be taken back by the owner scope, so it is refused and
    // any earlier one stays.
    if (!owner) {
        KTDebug::LogError(LogTag, "RegisterRewardDisplayActionDict : " + propertyKey + " needs an owner");
        return;
    }
    KTDebug::LogInfo(LogTag, "RegisterRewardDisplayActionDict : " + propertyKey);
    // The owner is kept as a bare address, used only for comparing, and does not extend its life.
    _onRewardDisplayActionDict[propertyKey] = OwnedAction{std::move(action), owner.get()};
}

void RewardDataStageEventHandler::RemoveDisplayActionsFor(Owner owner) {
    std::erase_if(_onRewardDisplayActionDict, [&](const auto& entry) { return entry.second.owner == owner.get(); });
}

void RewardDataStageEventHandler::OnRewardDisplay(const RewardDetailData& reward) {
    auto it = _onRewardDisplayActionDict.find(reward.PropertyKey());
    const bool contain = it != _onRewardDisplayActionDict.end() && it->second.action;
    KTDebug::LogInfo(LogTag, "OnRewardDisplay " + reward.ToString() + ", contain : " + (contain ? "True" : "False"));
    if (!contain) return;
    // A copy: the action may register again, or its owner go.
    RewardAction action = it->second.action;
    action(reward);
}

void RewardDataStageEventHandler::RegisterResumePropValueActionDict(const std::string& propertyKey, ResumeAction action) {
    KTDebug::LogInfo(LogTag, "RegisterResumePropValueActionDict for " + propertyKey +
                                 " value = " + std::to_string(action.TargetValue));
    // ResumeAction has no default constructor, which operator[] would need. Only the last value
    // waits: 100 then 150 for one key resumes with 150.
    _resumePropValueActionDict.insert_or_assign(propertyKey, std::move(action));
}

void RewardDataStageEventHandler::ResumeCachePropValue() {
    // Taken out first: an action that sets a value again, or throws, cannot run twice.
    auto waiting = std::move(_resumePropValueActionDict);
    // A moved-from map is valid but its content is unspecified, hence the explicit clear.
    _resumePropValueActionDict.clear();
    for (auto& [key, resume] : waiting) {
        if (!resume.Action) continue;
        try {
            resume.Action(resume.TargetValue);
        } catch (const std::exception& e) {
            KTDebug::LogException(LogTag, e);
        }
    }
}

// Values still waiting are dropped without being applied.
void RewardDataStageEventHandler::Clear() {
    _onRewardConstructActionDict.clear();
    _onRewardDisplayActionDict.clear();
    _resumePropValueActionDict.clear();
}

}  // namespace game
