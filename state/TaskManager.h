#pragma once
// Runs queued GameTasks one at a time, after each frame's updates: the ready task of
// highest priority (ties to the earliest queued) starts once nothing is on screen that
// must not be covered (a modal popup, an input block, a reward display, a forced
// guide). An action task completes within the call that chose it, so a chain of ready
// action tasks runs within one frame; a routine task holds the queue while it runs.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameTask.h"
#include "core/ComponentSingleton.h"

namespace game {

class TaskManager : public ComponentSingleton<TaskManager> {
public:
    static constexpr const char* LogTag = "TaskManager";

    // Queues the task (once; a queued task keeps its place) and runs the selection when
    // nothing runs. Queuing the running task does nothing.
    void Invoke(const std::shared_ptr<GameTask>& task);
    // Takes a queued task out again; the running task goes on.
    void UnInvoke(const std::shared_ptr<GameTask>& task);
    void UnInvoke(const GameTask* task);
    bool IsTaskInvoke(std::string_view name) const;
    bool IsPause() const;

    const std::shared_ptr<GameTask>& CurrentTask() const { return _currentTask; }
    std::size_t QueuedCount() const { return _taskList.size(); }
    // The queue at a glance for diagnostics: the counts, the running and the queued
    // tasks with their priorities and conditions, and what pauses the queue.
    std::string GetKeyStatusText() const;

    void LateUpdate() override { Execute(); }
    void ClearDataAndStatus() override;

private:
    class RunGuard;

    void Execute();
    engine::Routine Run(std::shared_ptr<GameTask> task);
    void Complete();
    void LogDetail(std::string_view operate, const GameTask* task) const;

    std::vector<std::shared_ptr<GameTask>> _taskList;
    std::shared_ptr<GameTask> _currentTask;
    bool _selecting = false;
};

// Conditions for tasks that wait for the camera.
struct TaskPredicate {
    // The camera is at the build page, the island share's end or the spin page.
    static bool IsAlmostPlayOrIsland();
    static bool CameraAtPlay();
    static bool CameraAtIsland();
};

}  // namespace game
