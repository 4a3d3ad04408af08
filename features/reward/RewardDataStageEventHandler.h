#pragma once
// Per-property actions at two stages of a reward entry's life (built, shown), and the
// property values set while a reward was on show, waiting to be applied when it ends.
// One action per key and table; a later registration replaces the earlier. A display
// action is held for its owner: Services::RemoveAllFor(owner) takes it back (a later
// registration by another owner stays).

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Owner.h"
#include "core/PlainSingleton.h"
#include "features/reward/RewardDetailData.h"

namespace game {

struct ResumeAction {
    ResumeAction(std::int64_t targetValue, std::function<void(std::int64_t)> action)
        : Action(std::move(action)), TargetValue(targetValue) {}
    std::function<void(std::int64_t)> Action;
    std::int64_t TargetValue = 0;
};

class RewardDataStageEventHandler : public PlainSingleton<RewardDataStageEventHandler, Handout::Reference> {
public:
    static constexpr const char* LogTag = "RewardDataStageEventHandler";
    using RewardAction = std::function<void(const RewardDetailData&)>;

    void RegisterRewardConstructActionDict(const std::string& propertyKey, RewardAction action);
    void OnRewardConstruct(const RewardDetailData& reward);
    void RegisterRewardDisplayActionDict(const std::string& propertyKey, RewardAction action, Owner owner);
    bool HasDisplayAction(const std::string& propertyKey) const { return _onRewardDisplayActionDict.count(propertyKey) > 0; }
    void OnRewardDisplay(const RewardDetailData& reward);
    void RegisterResumePropValueActionDict(const std::string& propertyKey, ResumeAction action);
    // Every waiting value runs once, in key order: each leaves the table before it runs,
    // and one that throws is logged while the rest still run.
    void ResumeCachePropValue();
    bool HasResumeAction(const std::string& propertyKey) const { return _resumePropValueActionDict.count(propertyKey) > 0; }
    // All three tables (at logout).
    void Clear();
    // The display actions `owner` registered (its going, through the owner scope).
    void RemoveDisplayActionsFor(Owner owner);

private:
    struct OwnedAction {
        RewardAction action;
        const void* owner = nullptr;
    };
    std::map<std::string, RewardAction, std::less<>> _onRewardConstructActionDict;
    std::map<std::string, OwnedAction, std::less<>> _onRewardDisplayActionDict;
    std::map<std::string, ResumeAction, std::less<>> _resumePropValueActionDict;
};

}  // namespace game
