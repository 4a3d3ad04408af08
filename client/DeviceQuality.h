#pragma once
// The phone's rating (Low, Medium, High) from its hardware on first use, kept in the
// device preferences; during play a frame-rate measurement corrects it for the next
// launch (after the same rating in three runs in a row) and lowers the frame rate at
// once on slow phones.

#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

class DeviceQuality {
public:
    enum class Level : std::int32_t { Undefine = 0, Low = 1, Medium = 2, High = 3 };

    static constexpr const char* LogTag = "DeviceQuality";
    static constexpr const char* QualityLevelKey = "QualityLevel";
    static constexpr const char* NewQualityLevelKey = "NewQualityLevel";
    static constexpr const char* SetQualityLevelTimesKey = "SetQualityLevelTimes";

    struct Hardware {
        int systemMemoryMB = 0;
        int processorCount = 0;
        int graphicsMemoryMB = 0;
        bool supportsImageEffects = false;
        int screenWidth = 0;
        int screenHeight = 0;
    };

    // The stored rating, else the hardware's (stored at once).
    static Level level();
    static Level Rate(const Hardware& hardware);
    static Hardware CurrentHardware();
    // The rating of an average frame rate.
    static Level LevelOfFrameRate(int averageFps);
    // Keeps a measured rating; the stored one changes after three equal runs in a row.
    static void Stabilise(Level measured);
    // 0 below Medium, else 2 (the engine draws nothing, so the value is only kept).
    static void SetAntiAliasing();
    static int antiAliasing() { return s_antiAliasing; }
    // Wait 10 s, measure 60 s, then rate, stabilise and set the frame rate.
    static engine::Routine RecordFPS();
    // The measured level and the frame rate it sets; the average of rounded-up rates.
    static Level ApplyMeasurement(const std::vector<int>& frameRates);

    // Scales the screen down (or up) until it fits 640 x 960, keeping its aspect ratio.
    static void ReduceResolution();
    // Ends at the end of the frame in which the screen is 640 wide or 960 high, or 0.5 s
    // after the start, whichever comes first.
    static engine::Routine WaitForCompletion();
    static constexpr int ReducedWidth = 640;
    static constexpr int ReducedHeight = 960;
    static constexpr float ResolutionWaitSeconds = 0.5F;

    static void Reset();

private:
    static inline Level mLevel = Level::Undefine;
    static inline int s_antiAliasing = 2;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::DeviceQuality::Level> {
    using L = game::DeviceQuality::Level;
    static constexpr EnumMember<L> members[] = {
        {L::Undefine, "Undefine"}, {L::Low, "Low"}, {L::Medium, "Medium"}, {L::High, "High"}};
};
