/*
 * Times the login steps and turns them into one text record for the data centre. RecordStartTime
 * and RecordFinishTime fill the entries of the step map. ReportLoginStepDatas logs the costs and
 * hands over a LoginReportData with its own copy of the reporter, so later recordings do not
 * change a report already made.
 */
#include "client/LoginReporter.h"

#include <memory>

#include "state/Global.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/KTDebug.h"
#include "core/ReportHelper.h"
#include "engine/Time.h"
#include "sdk/core/EnumExtensions.h"

template <>
struct pivotra::EnumInfo<game::LoginStep> {
    // StepByName searches this table and compares names with their case. Max has no entry, so it
    // is not accepted as a step name.
    static constexpr EnumMember<game::LoginStep> members[] = {
        {game::LoginStep::SceneToLogin, "SceneToLogin"},
        {game::LoginStep::AutoLoad, "AutoLoad"},
        {game::LoginStep::LoginBtnShow, "LoginBtnShow"},
        {game::LoginStep::CheckUpdate, "CheckUpdate"},
        {game::LoginStep::Login, "Login"},
        {game::LoginStep::LoadConfig, "LoadConfig"},
        {game::LoginStep::LoadMain, "LoadMain"},
        {game::LoginStep::LoadIsland, "LoadIsland"},
        {game::LoginStep::CreateModel, "CreateModel"},
        {game::LoginStep::ProgressExtraTime, "ProgressExtraTime"},
        {game::LoginStep::AllLoginTime, "AllLoginTime"},
    };
};

namespace game {

std::optional<LoginStep> LoginReporter::StepByName(std::string_view name) {
    for (const auto& member : pivotra::EnumInfo<LoginStep>::members)
        if (name == member.name) return member.value;
    return std::nullopt;
}

std::int32_t LoginReporter::Now() {
    // 12.3456 seconds become 123456; an int32 holds about 59 hours of these units.
    return static_cast<std::int32_t>(engine::Time::realtimeSinceStartupAsDouble() * 10000);
}

LoginReporter::StepData& LoginReporter::EnsureStepData(LoginStep step) {
    auto [it, added] = _stepDic.try_emplace(step);
    // A fresh entry says SceneToLogin by default, so its real step is written in here.
    if (added) it->second.Step = step;
    return it->second;
}

void LoginReporter::RecordStartTime(LoginStep step) { EnsureStepData(step).StartTime = Now(); }

void LoginReporter::RecordFinishTime(LoginStep step, bool startNextStep) {
    // Needs an earlier RecordStartTime: without one StartTime stays 0 and the cost is the whole
    // time since startup.
    EnsureStepData(step).EndTime = Now();
    // Relies on the enum values following the order of the login: finishing LoadConfig (6) starts
    // LoadMain (7).
    if (startNextStep) RecordStartTime(static_cast<LoginStep>(static_cast<int>(step) + 1));
}

std::int32_t LoginReporter::GetStepCostTime(LoginStep step) const {
    auto it = _stepDic.find(step);
    return it == _stepDic.end() ? 0 : it->second.GetCostTime();
}

std::string LoginReporter::FormatContent() const {
    // The uid is read at formatting time, not kept with the step times, and is 0 without user
    // data. User 42 with only Login recorded, at 1.5 seconds, gives
    // "42|0|0|0|0|15000|0|0|0|0|0|0".
    std::string content = std::to_string(Global::userData ? Global::userData->uid : 0) + "|";
    for (int step = 1; step <= static_cast<int>(LoginStep::ProgressExtraTime); ++step)
        content += std::to_string(GetStepCostTime(static_cast<LoginStep>(step))) + "|";
    content += std::to_string(GetStepCostTime(LoginStep::AllLoginTime));
    return content;
}

void LoginReporter::ReportLoginStepDatas() {
    for (int i = 1; i <= static_cast<int>(LoginStep::AllLoginTime); ++i) {
        const auto step = static_cast<LoginStep>(i);
        KTDebug::LogInfoFormat(LogTag, false, "[LoginStep]step={0},time={1}", pivotra::EnumExtensions::GetName(step),
                               GetStepCostTime(step));
    }
    ReportHelper::ReportToDataCenter(CreateReportData());
}

std::shared_ptr<ReportDataBase> LoginReporter::CreateReportData() const {
    return std::make_shared<LoginReportData>(*this);
}

std::string LoginReportData::FormatContent(std::string* builder) {
    std::string content = _steps.FormatContent();
    if (builder) *builder = content;
    return content;
}

}  // namespace game
