#pragma once
// Times a sequence of named tasks on the uptime clock. Meant for one thread at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pivotra {

class KTStopWatchTaskInfo {
public:
    KTStopWatchTaskInfo(std::string taskName, std::int64_t timeMillis)
        : TaskName(std::move(taskName)), TimeMillis(timeMillis) {}
    const std::string& GetTaskName() const { return TaskName; }
    std::int64_t GetTimeMillis() const { return TimeMillis; }
    double GetTimeSeconds() const { return static_cast<double>(TimeMillis) / 1000.0; }

    std::string TaskName;
    std::int64_t TimeMillis;
};

// Misuse (stopping an idle watch, asking for a task before any) throws
// std::logic_error with the watch's message; a failed call changes nothing.
class KTStopWatch {
public:
    KTStopWatch() = default;
    explicit KTStopWatch(std::string id) : Id(std::move(id)) {}

    void SetKeepTaskList(bool keepTaskList) { keepTaskList_ = keepTaskList; }
    KTStopWatch& Start(std::string taskName = "");
    KTStopWatch& Stop();

    std::int64_t GetLastTaskTimeMillis() const;
    const std::string& GetLastTaskName() const;
    const KTStopWatchTaskInfo& GetLastTaskInfo() const;
    std::int64_t GetTotalTimeMillis() const { return totalTimeMillis_; }
    double GetTotalTimeSeconds() const { return static_cast<double>(totalTimeMillis_) / 1000.0; }
    // Every finished task, kept or not.
    int GetTaskCount() const { return taskCount_; }
    std::vector<KTStopWatchTaskInfo> GetTaskInfo() const;

    bool isRunning() const { return isRunning_; }

    std::string ShortSummary() const;
    std::string PrettyPrint() const;
    std::string ToString() const;

    std::string Id;
    std::vector<KTStopWatchTaskInfo> TaskList;

private:
    bool keepTaskList_ = true;
    std::int64_t startTimeMillis_ = 0;
    std::string currentTaskName_;
    std::optional<KTStopWatchTaskInfo> lastTaskInfo_;
    int taskCount_ = 0;
    std::int64_t totalTimeMillis_ = 0;
    bool isRunning_ = false;
};

}  // namespace pivotra
