#pragma once
// Frame time of the running engine. Game time is scaled by timeScale; unscaled and
// real times are not. All read the engine's clock source.

namespace engine {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeSinceLevelLoad();
    // Seconds of the clock source since the engine started (real, or virtual in tests).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static float timeScale();
    static void set_timeScale(float scale);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float step);
    // Longest frame the game time takes in one step (a stall is not replayed at once).
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float seconds);
};

}  // namespace engine
