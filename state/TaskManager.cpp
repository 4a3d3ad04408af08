#include "state/TaskManager.h"

#include <algorithm>
#include <exception>

#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "state/IPopupState.h"
#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "core/Utils.Text.h"
#include "core/Yielders.h"
#include "sdk/core/KTLogger.h"
#include "engine/Sleep.h"

namespace game {

namespace {

std::string StackOf(const std::exception& e) {
    if (const auto* traced = dynamic_cast<const pivotra::IHasStackTrace*>(&e)) return std::string(traced->StackTrace());
    return {};
}

// A condition that throws counts as not met; the queue goes on with the others.
bool MeetsCondition(const GameTask& task) {
    try {
        return task.IsMeetCondition();
    } catch (const std::exception& e) {
        KTDebug::LogError(TaskManager::LogTag, "condition of task " + task.DisplayName() + " failed: " + e.what());
        return false;
    }
}

// A task of that priority, its creator named for the logs; what it runs is the caller's.
std::shared_ptr<GameTask> NewTask(int priority, SourceLocation caller) {
    auto task = std::make_shared<GameTask>();
    task->StackInfo = Utils::GetCallMethodName(caller);
    task->Priority = priority;
    return task;
}

}  // namespace

// ---- GameTask ----

std::shared_ptr<GameTask> GameTask::Create(std::function<void()> action, Condition condition, int priority,
                                           SourceLocation caller) {
    if (!action) return nullptr;
    auto task = NewTask(priority, caller);
    task->Action = std::move(action);
    task->_executionCondition = std::move(condition);
    return task;
}

std::shared_ptr<GameTask> GameTask::Create(engine::Routine routine, Condition condition, int priority,
                                           SourceLocation caller) {
    if (!routine.valid()) return nullptr;
    auto task = NewTask(priority, caller);
    task->ActionIEnum = std::move(routine);
    task->_executionCondition = std::move(condition);
    return task;
}

void GameTask::Invoke() {
    TaskManager* manager = TaskManager::Instance();
    if (!manager) {
        KTDebug::LogError(TaskManager::LogTag, "no TaskManager to run task " + DisplayName());
        return;
    }
    manager->Invoke(shared_from_this());
}

// ---- TaskManager ----

// Clears the running task when its routine ends in any way, the manager's object going
// inactive included, so the queue never waits for a routine that no longer runs.
class TaskManager::RunGuard {
public:
    RunGuard(TaskManager& manager, const GameTask* task) : manager_(&manager), task_(task) {}
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    ~RunGuard() {
        if (manager_ && manager_->_currentTask.get() == task_) {
            manager_->_currentTask.reset();
            engine::Wake(*manager_);
        }
    }
    void Dismiss() { manager_ = nullptr; }

private:
    TaskManager* manager_;
    const GameTask* task_;
};

void TaskManager::ClearDataAndStatus() {
    _taskList.clear();
    _currentTask.reset();
}

void TaskManager::Invoke(const std::shared_ptr<GameTask>& task) {
    if (!task || task == _currentTask) return;
    if (std::find(_taskList.begin(), _taskList.end(), task) == _taskList.end()) _taskList.push_back(task);
    LogDetail("add", task.get());
    engine::Wake(*this);
    if (!_currentTask) Execute();
}

void TaskManager::UnInvoke(const std::shared_ptr<GameTask>& task) { UnInvoke(task.get()); }

void TaskManager::UnInvoke(const GameTask* task) {
    if (!task) return;
    auto it = std::find_if(_taskList.begin(), _taskList.end(), [task](const auto& t) { return t.get() == task; });
    if (it != _taskList.end()) _taskList.erase(it);
}

bool TaskManager::IsTaskInvoke(std::string_view name) const {
    if (_currentTask && _currentTask->TaskName == name) return true;
    return std::any_of(_taskList.begin(), _taskList.end(), [name](const auto& t) { return t->TaskName == name; });
}

bool TaskManager::IsPause() const {
    if (Services::Get<IPopupState>().IsPopupActive()) return true;
    // Without the states there is no player input to wait for.
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states || !states->InputEnabled()) return true;
    if (Services::Get<IRewardDisplay>().IsDisplayingReward()) return true;
    return Services::Get<IGuide>().IsNotNoviceGuideing();
}

void TaskManager::Execute() {
    // The conditions only look for a change the frames that run or the clocks bring.
    engine::CatchUpAtRest(*this);
    // The conditions are looked at every frame (LateUpdate) while a task waits for them;
    // with none queued, or one running, the manager sleeps until a task is queued or the
    // running one ends (each wakes it).
    struct SleepWhenIdle {
        TaskManager& manager;
        ~SleepWhenIdle() {
            if (manager._taskList.empty() || manager._currentTask) engine::SleepUntilWoken(manager);
        }
    } sleepWhenIdle{*this};
    // A condition may queue a task, which selects again; the outer walk decides.
    if (_selecting || _taskList.empty() || _currentTask || IsPause()) return;
    _selecting = true;
    std::shared_ptr<GameTask> chosen;
    const auto snapshot = _taskList;
    for (const auto& task : snapshot) {
        if (chosen && task->Priority <= chosen->Priority) continue;
        if (MeetsCondition(*task)) chosen = task;
    }
    _selecting = false;
    if (!chosen) return;
    // A condition may have taken the chosen task out again.
    auto it = std::find(_taskList.begin(), _taskList.end(), chosen);
    if (it == _taskList.end()) return;
    _taskList.erase(it);
    _currentTask = chosen;
    LogDetail("execute", chosen.get());
    StartRoutine(Run(std::move(chosen)));
}

engine::Routine TaskManager::Run(std::shared_ptr<GameTask> task) {
    RunGuard guard(*this, task.get());
    if (task->Action) {
        try {
            task->Action();
        } catch (const std::exception& e) {
            KTDebug::LogError(LogTag, StringUtils::Format("Exception, Message: {0}; Stack: {1}", e.what(), StackOf(e)));
        } catch (...) {
            KTDebug::LogError(LogTag, "Exception, Message: unknown exception; Stack: ");
        }
    } else {
        co_await Yielders::SafeExecute(std::move(task->ActionIEnum), LogTag);
    }
    guard.Dismiss();
    LogDetail("complete", task.get());
    Complete();
}

void TaskManager::Complete() {
    _currentTask.reset();
    engine::Wake(*this);
    Execute();
}

std::string TaskManager::GetKeyStatusText() const {
    std::string text = StringUtils::Format("total tasks count:{0}\n", _taskList.size());
    if (_currentTask)
        text += StringUtils::Format("current task:{0}, priority={1}, predicate={2}\n", _currentTask->DisplayName(),
                                    _currentTask->Priority, MeetsCondition(*_currentTask));
    else
        text += "current task:null\n";
    int number = 0;
    for (const auto& queued : _taskList)
        text += StringUtils::Format("task#{0}:{1}, priority={2}, predicate={3}\n", ++number, queued->DisplayName(),
                                    queued->Priority, MeetsCondition(*queued));
    text += StringUtils::Format(
        "TaskManager.IsPause = {0}\nPopupActive = {1}\nIsDisplayingReward = {2}\nIsNotNoviceGuideing = {3}\n",
        IsPause(), Services::Get<IPopupState>().IsPopupActive(), Services::Get<IRewardDisplay>().IsDisplayingReward(),
        Services::Get<IGuide>().IsNotNoviceGuideing());
    return text;
}

void TaskManager::LogDetail(std::string_view operate, const GameTask* task) const {
    if (!KTDebug::Enabled || !KTDebug::CanLogInfo()) return;
    KTDebug::LogInfo(LogTag, StringUtils::Format("operate={0}, task:{1}\n", operate, task ? task->DisplayName() : "null") +
                                 GetKeyStatusText());
}

// ---- TaskPredicate ----

bool TaskPredicate::IsAlmostPlayOrIsland() {
    GameCamera* camera = Global::Camera();
    if (!camera) return false;
    const CameraStatus s = camera->Status();
    return s == CameraStatus::Build || s == CameraStatus::FinishIslandShare || s == CameraStatus::Wheel;
}

bool TaskPredicate::CameraAtPlay() { return Global::Camera() && Services::Get<INavigation>().IsOnWheelPage(); }

bool TaskPredicate::CameraAtIsland() { return Global::Camera() && Services::Get<INavigation>().IsOnBuildPage(); }

}  // namespace game
