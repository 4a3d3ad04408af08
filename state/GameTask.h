#pragma once
// Something a feature wants shown at a fitting moment (a reward, a prompt, an offer, a
// guide): an action or a routine with a priority and an optional condition, queued on
// the TaskManager instead of opening at once.

#include <functional>
#include <memory>
#include <string>

#include "core/SourceLocation.h"
#include "engine/Routine.h"

namespace game {

// Priorities of the callers; larger runs first.
struct TaskPriority {
    static constexpr int GameStart = 100;
    static constexpr int GainPet = 32;
    static constexpr int FucUnlockChangeIcon = 30;
    static constexpr int BeyondFriend = 28;
    static constexpr int WheelResultWheelEvent = 27;
    static constexpr int PlanetUpgrade = 26;
    static constexpr int WheelResultCollectAnim = 26;
    static constexpr int GetPushReward = 25;
    static constexpr int UnionTargetScore = 25;
    static constexpr int Rating = 24;
    static constexpr int Notification = 23;
    static constexpr int Default = 0;
    static constexpr int UnionSeasonReward = 0;
    static constexpr int UnionLevelUp = -1;
    static constexpr int UnionChiefChange = -2;
    static constexpr int UnionDonation = -3;
    static constexpr int FucUnlock = -11;
    static constexpr int AchievementGiftBag = -12;
    static constexpr int Guide = -20;
    static constexpr int EarningOnlineNovice = -21;
    static constexpr int JoinSmashEggs = -100;
    static constexpr int WheelNoEngryPopup = -999;
    static constexpr int BetChangeAni = -1000;
};

// Names of tasks that callers look up.
struct GameTaskNames {
    static constexpr const char* Notification = "Notification";
    static constexpr const char* BeyondFriend = "BeyondFriend";
    // Prefix; a scene-subsidy offer is named by it and its scene type.
    static constexpr const char* SubsidySceneTriggle = "SubsidyScene_";
};

class GameTask : public std::enable_shared_from_this<GameTask> {
public:
    using Condition = std::function<bool()>;

    // A new task, or null without an action (routine). The creator's name is recorded
    // for the logs.
    static std::shared_ptr<GameTask> Create(std::function<void()> action, Condition condition = {},
                                            int priority = TaskPriority::Default,
                                            SourceLocation caller = SourceLocation::current());
    static std::shared_ptr<GameTask> Create(engine::Routine routine, Condition condition = {},
                                            int priority = TaskPriority::Default,
                                            SourceLocation caller = SourceLocation::current());

    GameTask* SetTaskName(std::string name) {
        TaskName = std::move(name);
        return this;
    }
    // Queues the task on the TaskManager (tasks are made by Create, so shared).
    void Invoke();
    // The condition's answer; true without one.
    bool IsMeetCondition() const { return !_executionCondition || _executionCondition(); }
    // The name for logs: the task name when set, else the creator's.
    const std::string& DisplayName() const { return TaskName.empty() ? StackInfo : TaskName; }

    std::string StackInfo;
    std::string TaskName;
    int Priority = TaskPriority::Default;
    std::function<void()> Action;
    // Consumed by its run: a task queued again after its routine ran ends at once.
    engine::Routine ActionIEnum;

private:
    Condition _executionCondition;
};

}  // namespace game
