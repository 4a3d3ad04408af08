#pragma once
// The login's progress bar as one fraction: each loading status has a weight and a
// count of main steps, each main step may have sub-steps or an externally measured
// fraction. A fresh LoginProgress per login; every change asks the login window to
// refresh through the callback.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace game {

class LoginProgress {
public:
    using Refresh = std::function<void()>;

    struct Step {
        explicit Step(int count) : Count(count < 1 ? 1 : count) {}
        int Count;
        int CurrentIndex = -1;
        std::string CurrentName;
        double _lastMoveTimestamp = 0;
        // The log text of the move.
        std::string Move(std::string_view stepName);
    };

    struct Detail {
        static constexpr int MinStepCount = 1;
        static constexpr int DefaultStepIndex = -1;

        Detail(int status, float weight, int mainSteps) : Status(status), Weight(weight), _mainStep(mainSteps) {}
        int Status;
        float Weight;
        Step _mainStep;
        std::optional<Step> _subStep;
        float SpecifyProgress = 0;

        float CurrentProgress() const;
        void MoveStep(std::string_view stepName, int subStepCount);
        void MoveSubStep(std::string_view subStepName);
        void MarkDone();
        void SetSpecifyProgress(float extraProgress) { SpecifyProgress = extraProgress; }
    };

    explicit LoginProgress(Refresh refresh = {});

    float CurProgress() const;
    void ChangeStatus(int status);
    void MoveStep(int status, std::string_view stepName, int subStepCount);
    void MoveSubStep(int status, std::string_view stepName);
    void MarkStepDone(int status);
    void SetStepSpecifyProgress(int status, float progress);
    // "(NN%)" of the current status's detail, or "" when it has none or is at 0.
    std::string GetStepDetailContent() const;
    const Detail* GetDetail(int status) const;

private:
    Detail* Find(int status);
    void RefreshWindow() const {
        if (_refresh) _refresh();
    }

    int _currentStatus = 0;
    std::map<int, Detail> _detailDict;
    Refresh _refresh;
};

// Counts failed server logins across app starts and makes the player wait after the
// third, sixth, ninth ... failure in a row.
class LoginOverloadProtector {
public:
    static constexpr int LoginFailTimesToEnableProtect = 3;
    static constexpr long FirstOverloadProtectTime = 10;
    static constexpr long SecondOverloadProtectTime = 30;
    static constexpr const char* LastLoginTicksKey = "LastLoginTicks";
    static constexpr const char* LoginFailTimesKey = "LoginFailTimes";
    static constexpr const char* ForbidLoginKey = "Login.forbidLogin";

    int LoginFailTimes();
    void set_LoginFailTimes(int value);
    long long LastLoginTicks();
    void set_LastLoginTicks(long long value);
    void NotifyLoginFail();
    // Seconds still to wait; 0 or less: none.
    long GetProtectDuration();
    // Never inside the engine's editor.
    bool IsNeedToProtectLogin();
    // The countdown tip, one second a step.
    engine::Routine WaitForProtection();

    // The local clock in 100 ns ticks.
    static long long NowTicks();

private:
    long long _lastLoginTicks = -1;
    int _loginFailTimes = -1;
};

}  // namespace game
