#pragma once
// Login timings: when each of eleven login steps starts and ends (game-clock time in
// units of 0.1 ms), logged and sent as one record once the player enters play.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/PlainSingleton.h"
#include "core/ReportDataBase.h"

namespace game {

enum class LoginStep : std::int32_t {
    SceneToLogin = 1,
    AutoLoad = 2,
    LoginBtnShow = 3,
    CheckUpdate = 4,
    Login = 5,
    LoadConfig = 6,
    LoadMain = 7,
    LoadIsland = 8,
    CreateModel = 9,
    ProgressExtraTime = 10,
    AllLoginTime = 11,
    Max = 12,
};

class LoginReporter : public PlainSingleton<LoginReporter, Handout::Reference> {
public:
    static constexpr const char* LogTag = "LoginReporter";
    static constexpr const char* TableName = "t_login_timecost";

    struct StepData {
        LoginStep Step = LoginStep::SceneToLogin;
        std::int32_t StartTime = 0;
        std::int32_t EndTime = 0;
        std::int32_t GetCostTime() const { return EndTime > StartTime ? EndTime - StartTime : 0; }
    };

    // The step named as the enum member ("Login", "LoadConfig"); none for other names.
    static std::optional<LoginStep> StepByName(std::string_view name);

    void RecordStartTime(LoginStep step);
    void RecordFinishTime(LoginStep step, bool startNextStep = false);
    StepData& EnsureStepData(LoginStep step);
    // The cost of a step, 0 without an entry.
    std::int32_t GetStepCostTime(LoginStep step) const;
    // "uid|c1|...|c10|c11": the record's content.
    std::string FormatContent() const;
    // The data-centre record of the current step times.
    std::shared_ptr<ReportDataBase> CreateReportData() const;
    // Logs every step's cost and hands the record to the data-centre reporter.
    void ReportLoginStepDatas();

private:
    static std::int32_t Now();
    std::map<LoginStep, StepData> _stepDic;
};

// The record of the table "t_login_timecost". It keeps the step times it was made with,
// since it is formatted only when the report is sent.
class LoginReportData : public ReportDataBase {
public:
    explicit LoginReportData(LoginReporter steps) : ReportDataBase(LoginReporter::TableName), _steps(std::move(steps)) {}
    std::int32_t GetStepCostTime(LoginStep step) const { return _steps.GetStepCostTime(step); }
    std::string FormatContent(std::string* builder) override;

private:
    LoginReporter _steps;
};

}  // namespace game
