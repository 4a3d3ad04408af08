/*
 * Rates the phone from its hardware and later from its frame rate, with the device preferences
 * shared between the two. The level() call answers from a cached value, then from the stored
 * rating, and looks at the hardware only when both are missing. RecordFPS gathers frame rates for
 * ApplyMeasurement, which sets the frame rate at once and lets Stabilise decide about the stored
 * rating. A measurement leaves the cached level alone, so a new rating shows only after Reset or
 * in a new process.
 */
#include "client/DeviceQuality.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Config.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "core/ProcessState.h"

namespace game {

DeviceQuality::Hardware DeviceQuality::CurrentHardware() {
    return {engine::SystemInfo::systemMemorySize(), engine::SystemInfo::processorCount(),
            engine::SystemInfo::graphicsMemorySize(), engine::SystemInfo::supportsImageEffects(),
            engine::Screen::width(),                 engine::Screen::height()};
}

// The memory limits come first, so a phone with 1200 MB of system memory cannot be High, however
// strong its graphics. The last step asks more graphics memory of larger screens: 1280 x 720 gives
// r = 1 and needs over 400 MB, while 1920 x 1080 gives r = 2.25, a divisor of 1.3125 and a need of
// over 525 MB.
DeviceQuality::Level DeviceQuality::Rate(const Hardware& hw) {
    if (hw.systemMemoryMB < 800 || hw.processorCount < 4 || hw.graphicsMemoryMB < 300 || !hw.supportsImageEffects)
        return Level::Low;
    if (hw.systemMemoryMB < 1600) return Level::Medium;
    const double r = static_cast<double>(hw.screenWidth) * hw.screenHeight / 1280 / 720;
    return hw.graphicsMemoryMB / ((r - 1) * 0.25 + 1) > 400 ? Level::High : Level::Medium;
}

DeviceQuality::Level DeviceQuality::level() {
    if (mLevel != Level::Undefine) return mLevel;
    mLevel = Level::High;
    if (engine::PlayerPrefs::HasKey(QualityLevelKey)) {
        mLevel = static_cast<Level>(engine::PlayerPrefs::GetInt(QualityLevelKey));
        return mLevel;
    }
    mLevel = Rate(CurrentHardware());
    KTDebug::LogInfo(LogTag, "[DeviceQuality] Level:" + pivotra::EnumExtensions::GetName(mLevel));
    engine::PlayerPrefs::SetInt(QualityLevelKey, static_cast<int>(mLevel));
    engine::PlayerPrefs::SetInt(SetQualityLevelTimesKey, 1);
    return mLevel;
}

void DeviceQuality::SetAntiAliasing() { s_antiAliasing = level() < Level::Medium ? 0 : 2; }

// The limits are shares of the configured target: with a target of 60, an average of 52 is High,
// 40 Medium and 30 Low.
DeviceQuality::Level DeviceQuality::LevelOfFrameRate(int averageFps) {
    const double target = Config::TargetFrameRate;
    if (averageFps >= 0.85 * target) return Level::High;
    if (averageFps >= 0.6 * target) return Level::Medium;
    return Level::Low;
}

// With High stored, a first Low run notes Low as the candidate and counts 1, a second counts 2,
// and a third reaches 3, stores Low and sets the count to 0. A different rating in between becomes
// the candidate and starts again at 1.
void DeviceQuality::Stabilise(Level measured) {
    const int l = static_cast<int>(measured);
    int times = 1;
    if (engine::PlayerPrefs::HasKey(NewQualityLevelKey) && engine::PlayerPrefs::GetInt(NewQualityLevelKey) == l) {
        times = engine::PlayerPrefs::GetInt(SetQualityLevelTimesKey) + 1;
        if (engine::PlayerPrefs::GetInt(QualityLevelKey) != l && times > 2) {
            engine::PlayerPrefs::SetInt(QualityLevelKey, l);
            times = 0;
        }
    } else {
        engine::PlayerPrefs::SetInt(NewQualityLevelKey, l);
    }
    engine::PlayerPrefs::SetInt(SetQualityLevelTimesKey, times);
}

DeviceQuality::Level DeviceQuality::ApplyMeasurement(const std::vector<int>& frameRates) {
    const int count = static_cast<int>(frameRates.size());
    const int average = count == 0 ? 0 : std::accumulate(frameRates.begin(), frameRates.end(), 0) / count;
    const int maximum = count == 0 ? 0 : *std::max_element(frameRates.begin(), frameRates.end());
    const Level measured = LevelOfFrameRate(average);
    if (KTDebug::CanLogDebug())
        KTDebug::LogDebug(LogTag, StringUtils::Format("Next Login QualityLevel: {0}\n MaxFrame: {1}\n AverageFrame: {2}",
                                                      pivotra::EnumExtensions::GetName(measured), maximum, average));
    Stabilise(measured);
    engine::Application::set_targetFrameRate(measured == Level::Low ? Config::LowDeviceFrameRate
                                                                    : Config::TargetFrameRate);
    return measured;
}

engine::Routine DeviceQuality::RecordFPS() {
    co_await engine::Seconds{10};
    const double start = engine::Time::timeAsDouble();
    std::vector<int> rates;
    while (engine::Time::timeAsDouble() - start < 60) {
        const float dt = engine::Time::unscaledDeltaTime();
        // A frame without duration is skipped, as it would divide by zero. The small subtraction
        // keeps a quotient such as 60.0000005 at 60 instead of 61.
        if (dt > 0) rates.push_back(static_cast<int>(std::ceil(1.0 / dt - 1e-6)));
        co_await engine::NextFrame{};
    }
    ApplyMeasurement(rates);
}

void DeviceQuality::ReduceResolution() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The smaller ratio brings one side exactly to its target and leaves the other at or above it:
    // 1080 x 1920 gives 1.6875 and 2, so the screen becomes 640 x 1138.
    const float scale = std::min(static_cast<float>(width) / ReducedWidth, static_cast<float>(height) / ReducedHeight);
    // A screen that reports no size has nothing to scale.
    if (!(scale > 0)) return;
    engine::Screen::SetResolution(static_cast<int>(std::lround(width / scale)), static_cast<int>(std::lround(height / scale)),
                                  true);
}

engine::Routine DeviceQuality::WaitForCompletion() {
    const double start = engine::Time::timeAsDouble();
    // One matching side is enough to stop, because ReduceResolution brings just one side to its
    // target in general.
    while (engine::Screen::width() != ReducedWidth && engine::Screen::height() != ReducedHeight &&
           engine::Time::timeAsDouble() - start < ResolutionWaitSeconds)
        co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
}

ISLAND_PROCESS_STATE("DeviceQuality", &DeviceQuality::Reset);

void DeviceQuality::Reset() {
    mLevel = Level::Undefine;
    s_antiAliasing = 2;
}

}  // namespace game
