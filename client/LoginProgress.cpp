/*
 * Turns the steps of a login into one bar fraction, and holds back logins after repeated failures.
 * A step call finds the Detail of its status, advances it and then calls the refresh callback,
 * after which CurProgress gives the new sum. Independently, LoginOverloadProtector keeps the
 * failure count and the last failure time in PlayerPrefs with a cached copy; NotifyLoginFail
 * writes both, GetProtectDuration derives the wait from them and WaitForProtection counts it down
 * on screen.
 */
#include "client/LoginProgress.h"

#include <algorithm>
#include <cmath>

#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace game {

namespace {
constexpr const char* kTag = "LoginMgr";

bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-6f; }
}  // namespace

// ---- Step ----

std::string LoginProgress::Step::Move(std::string_view stepName) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    std::string text = StringUtils::Format("to {0}", std::string(stepName));
    if (!CurrentName.empty())
        text = StringUtils::Format("{0}, last step({1}) timecost {2}s", text, CurrentName, now - _lastMoveTimestamp);
    _lastMoveTimestamp = now;
    CurrentName = std::string(stepName);
    // The index starts at -1, so the first move gives 0: it counts the steps already finished, not
    // the one under way. With Count 2 the moves give 0/2, then 1/2.
    ++CurrentIndex;
    return text;
}

// ---- Detail ----

float LoginProgress::Detail::CurrentProgress() const {
    // Before the first move a / b is negative and the clamp makes it 0. A positive SpecifyProgress
    // takes the place of the sub-steps; either one fills only the current main step's 1/Count
    // share. With Count 2 at index 1 and 4 sub-steps at index 2, the result is 1/2 + (2/4)/2 =
    // 0.75.
    const float a = static_cast<float>(_mainStep.CurrentIndex);
    const float b = static_cast<float>(_mainStep.Count);
    float progress = a / b;
    if (SpecifyProgress > 0)
        progress += SpecifyProgress / b;
    else if (_subStep && _subStep->Count >= 2)
        progress += (static_cast<float>(_subStep->CurrentIndex) / static_cast<float>(_subStep->Count)) / b;
    return std::clamp(progress, 0.0f, 1.0f);
}

namespace {
// Moves the step as well as returning its log line; an absent step gives no text.
std::string SetStepDone(std::optional<LoginProgress::Step>& step, std::string_view key) {
    if (!step) return {};
    return StringUtils::Format("\n{0} {1}", std::string(key), step->Move("Done"));
}
}  // namespace

void LoginProgress::Detail::MoveStep(std::string_view stepName, int subStepCount) {
    // Taken before emplace discards the old sub-step, or its time cost would be missing from the
    // log.
    const std::string subText = SetStepDone(_subStep, "subStep");
    const std::string mainText = _mainStep.Move(stepName);
    _subStep.emplace(subStepCount);
    SpecifyProgress = 0;
    KTDebug::LogInfoFormat(kTag, false, "MoveStep({0}, progress:{1}) {2}", Status, CurrentProgress(),
                           mainText + subText);
}

void LoginProgress::Detail::MoveSubStep(std::string_view subStepName) {
    if (!_subStep) _subStep.emplace(MinStepCount);
    const std::string text = _subStep->Move(subStepName);
    KTDebug::LogInfoFormat(kTag, false, "MoveSubStep({0}-{1}, progress:{2}) {3}", Status, _mainStep.CurrentName,
                           CurrentProgress(), text);
}

void LoginProgress::Detail::MarkDone() {
    std::string text = SetStepDone(_subStep, "subStep");
    // SetStepDone takes an optional, so the main step goes through a copy and back. This extra
    // move completes the count only if every main step was begun: with Count 2, two moves leave
    // index 1 and this one makes it 2/2.
    std::optional<Step> main = _mainStep;
    text += SetStepDone(main, "mainStep");
    _mainStep = *main;
    KTDebug::LogInfoFormat(kTag, false, "MarkDone({0}) {1}", Status, text);
}

// ---- LoginProgress ----

LoginProgress::LoginProgress(Refresh refresh) : _refresh(std::move(refresh)) {
    // LoginServer .. Done, with their shares of the bar.
    _detailDict.emplace(3, Detail(3, 0.2f, 1));
    // The arguments are status, weight and number of main steps. The six weights add up to 1 (0.2
    // + 0.1 + 0.3 + 0.15 + 0.15 + 0.1), so a new status has to take its share from the others.
    _detailDict.emplace(4, Detail(4, 0.1f, 2));
    _detailDict.emplace(5, Detail(5, 0.3f, 2));
    _detailDict.emplace(6, Detail(6, 0.15f, 1));
    _detailDict.emplace(7, Detail(7, 0.15f, 2));
    _detailDict.emplace(8, Detail(8, 0.1f, 1));
}

LoginProgress::Detail* LoginProgress::Find(int status) {
    auto it = _detailDict.find(status);
    return it == _detailDict.end() ? nullptr : &it->second;
}

const LoginProgress::Detail* LoginProgress::GetDetail(int status) const {
    auto it = _detailDict.find(status);
    return it == _detailDict.end() ? nullptr : &it->second;
}

float LoginProgress::CurProgress() const {
    float sum = 0;
    for (const auto& [status, detail] : _detailDict) sum += detail.CurrentProgress() * detail.Weight;
    return std::clamp(sum, 0.0f, 1.0f);
}

void LoginProgress::ChangeStatus(int status) {
    // An unknown status leaves the previous one in place and causes no refresh.
    if (!Find(status)) return;
    _currentStatus = status;
    RefreshWindow();
}

void LoginProgress::MoveStep(int status, std::string_view stepName, int subStepCount) {
    if (Detail* detail = Find(status)) {
        detail->MoveStep(stepName, subStepCount);
        RefreshWindow();
    }
}

void LoginProgress::MoveSubStep(int status, std::string_view stepName) {
    if (Detail* detail = Find(status)) {
        detail->MoveSubStep(stepName);
        RefreshWindow();
    }
}

void LoginProgress::MarkStepDone(int status) {
    if (Detail* detail = Find(status)) {
        detail->MarkDone();
        RefreshWindow();
    }
}

void LoginProgress::SetStepSpecifyProgress(int status, float progress) {
    Detail* detail = Find(status);
    if (!detail || Approximately(progress, detail->SpecifyProgress)) return;
    detail->SetSpecifyProgress(progress);
    RefreshWindow();
}

std::string LoginProgress::GetStepDetailContent() const {
    const Detail* detail = GetDetail(_currentStatus);
    if (!detail || Approximately(detail->CurrentProgress(), 0)) return {};
    // Rounded down, so a detail at 0.999 still shows 99%.
    return StringUtils::Format("({0}%)", static_cast<int>(std::floor(detail->CurrentProgress() * 100)));
}

// ---- LoginOverloadProtector ----

long long LoginOverloadProtector::NowTicks() { return engine::Clock::Current().LocalNowMicros() * 10; }

int LoginOverloadProtector::LoginFailTimes() {
    // -1 means not yet read from PlayerPrefs. The setter compares through this getter, so an
    // unchanged value costs no write.
    if (_loginFailTimes == -1) _loginFailTimes = engine::PlayerPrefs::GetInt(LoginFailTimesKey, 0);
    return _loginFailTimes;
}

void LoginOverloadProtector::set_LoginFailTimes(int value) {
    if (LoginFailTimes() == value) return;
    _loginFailTimes = value;
    engine::PlayerPrefs::SetInt(LoginFailTimesKey, value);
}

long long LoginOverloadProtector::LastLoginTicks() {
    if (_lastLoginTicks == -1) {
        const std::string text = engine::PlayerPrefs::GetString(LastLoginTicksKey, "0");
        try {
            std::size_t used = 0;
            _lastLoginTicks = std::stoll(text, &used);
            // Digits followed by anything else count as unreadable: "12x" parses as 12 with only 2
            // of 3 characters used, and becomes 0, as does text that stoll rejects.
            if (used != text.size()) _lastLoginTicks = 0;
        } catch (const std::exception&) {
            _lastLoginTicks = 0;
        }
    }
    return _lastLoginTicks;
}

void LoginOverloadProtector::set_LastLoginTicks(long long value) {
    if (LastLoginTicks() == value) return;
    _lastLoginTicks = value;
    engine::PlayerPrefs::SetString(LastLoginTicksKey, std::to_string(value));
}

void LoginOverloadProtector::NotifyLoginFail() {
    set_LastLoginTicks(NowTicks());
    set_LoginFailTimes(LoginFailTimes() + 1);
}

long LoginOverloadProtector::GetProtectDuration() {
    const int times = LoginFailTimes();
    long base = 0;
    // The third failure asks for 10 seconds, the sixth and ninth for 30, the fourth and fifth for
    // none. Four seconds after the third failure the result is 10 - 4 = 6; once the time is over
    // it falls to 0 and below.
    if (times == LoginFailTimesToEnableProtect)
        base = FirstOverloadProtectTime;
    else if (times > LoginFailTimesToEnableProtect && times % LoginFailTimesToEnableProtect == 0)
        base = SecondOverloadProtectTime;
    else
        return 0;
    return base - static_cast<long>((NowTicks() - LastLoginTicks()) / 10'000'000);
}

bool LoginOverloadProtector::IsNeedToProtectLogin() {
    return !engine::Application::isEditor() && GetProtectDuration() > 0;
}

engine::Routine LoginOverloadProtector::WaitForProtection() {
    long d = GetProtectDuration();
    if (d < 1) co_return;
    TopTip* tip = TopTip::ShowForever(Language::GetText(ForbidLoginKey, d));
    engine::Ref<TopTip> tipRef = tip;
    for (;;) {
        if (d < 1) {
            if (tipRef) tipRef->Hide();
            co_return;
        }
        if (tipRef) tipRef->UpdateMessage(Language::GetText(ForbidLoginKey, d));
        // Each step is slightly longer than a second, so d = 10 ends after about 10.1 seconds. If
        // the tip disappears meanwhile, the countdown runs on without it.
        co_await engine::Seconds{1.01};
        --d;
    }
}

}  // namespace game
