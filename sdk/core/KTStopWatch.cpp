/*
 * Measures named tasks one after another and renders their shares of the total. Start records the
 * uptime and name; Stop turns them into a duration that feeds the total, the count, the last task
 * and, if enabled, the list. Start and Stop must alternate, or they throw before changing
 * anything. The summaries count finished tasks only, so a running one is left out.
 */
#include "sdk/core/KTStopWatch.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "sdk/core/KTTimeUtils.h"

namespace pivotra {

namespace {

// A share as the invariant culture's percent with two decimals ("12.50 %"): the value
// rounded at four decimals, then the point moved two places, so no rounding error of a
// multiplication by 100 shows; 0/0 shows "NaN".
std::string Percent(double share) {
    if (std::isnan(share)) return "NaN";
    if (std::isinf(share)) return share > 0 ? "Infinity" : "-Infinity";
    std::string digits = fmt::format("{:.4f}", std::fabs(share));  // "d.dddd"
    const std::size_t dot = digits.find('.');
    // For 0.125 the digits are "0.1250": whole becomes "0" + "12" and fraction "50", and with the
    // leading zero stripped the result is "12.50 %".
    std::string whole = digits.substr(0, dot) + digits.substr(dot + 1, 2);
    const std::string fraction = digits.substr(dot + 3, 2);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    // A tiny negative share such as -0.00001 rounds to zero and is shown without a minus sign.
    const bool zero = whole == "0" && fraction == "00";
    return (share < 0 && !zero ? "-" : "") + whole + "." + fraction + " %";
}

// When all tasks took 0 ms this is 0/0, a NaN, which Percent turns into text.
double Share(std::int64_t millis, std::int64_t total) {
    return (static_cast<double>(millis) / 1000.0) / (static_cast<double>(total) / 1000.0);
}

}  // namespace

KTStopWatch& KTStopWatch::Start(std::string taskName) {
    if (isRunning_) throw std::logic_error("Can't start StopWatch: it's already running");
    startTimeMillis_ = KTTimeUtils::GetUptime();
    isRunning_ = true;
    currentTaskName_ = std::move(taskName);
    return *this;
}

KTStopWatch& KTStopWatch::Stop() {
    if (!isRunning_) throw std::logic_error("Can't stop StopWatch: it's not running");
    const std::int64_t duration = KTTimeUtils::GetUptime() - startTimeMillis_;
    totalTimeMillis_ += duration;
    lastTaskInfo_.emplace(currentTaskName_, duration);
    // Tasks finished while the list is off still add to the total, so the listed shares may then
    // sum to less than 100 %.
    if (keepTaskList_) TaskList.push_back(*lastTaskInfo_);
    ++taskCount_;
    isRunning_ = false;
    currentTaskName_.clear();
    return *this;
}

std::int64_t KTStopWatch::GetLastTaskTimeMillis() const {
    if (!lastTaskInfo_) throw std::logic_error("No tasks run: can't get last task interval");
    return lastTaskInfo_->TimeMillis;
}

// The reference points into the stored last task, which the next Stop replaces; copy the name to
// keep it.
const std::string& KTStopWatch::GetLastTaskName() const {
    if (!lastTaskInfo_) throw std::logic_error("No tasks run: can't get last task name");
    return lastTaskInfo_->TaskName;
}

const KTStopWatchTaskInfo& KTStopWatch::GetLastTaskInfo() const {
    if (!lastTaskInfo_) throw std::logic_error("No tasks run: can't get last task info");
    return *lastTaskInfo_;
}

std::vector<KTStopWatchTaskInfo> KTStopWatch::GetTaskInfo() const {
    if (!keepTaskList_) throw std::logic_error("Task info is not being kept!");
    return TaskList;
}

std::string KTStopWatch::ShortSummary() const {
    return "StopWatch '" + Id + "': running time (millis) = " + std::to_string(totalTimeMillis_);
}

std::string KTStopWatch::PrettyPrint() const {
    std::string out = ShortSummary() + "\n";
    if (!keepTaskList_) return out + "No task info kept";
    const std::string dashes(41, '-');
    out += dashes + "\nms     %     Task name\n" + dashes + "\n";
    for (const KTStopWatchTaskInfo& task : TaskList) {
        out += "  " + std::to_string(task.TimeMillis);
        out += "  " + Percent(Share(task.TimeMillis, totalTimeMillis_));
        out += "  " + task.TaskName + "\n";
    }
    return out;
}

std::string KTStopWatch::ToString() const {
    std::string out = ShortSummary();
    if (!keepTaskList_) return out + "; no task info kept";
    // A 250 ms task "load" out of 1000 ms adds "; [load] took 250  = 25.00 %".
    for (const KTStopWatchTaskInfo& task : TaskList)
        out += "; [" + task.TaskName + "] took " + std::to_string(task.TimeMillis) + "  = " +
               Percent(Share(task.TimeMillis, totalTimeMillis_));
    return out;
}

}  // namespace pivotra
