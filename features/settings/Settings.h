#pragma once
// The player's device-wide audio preferences (volumes and their mute switches) and the
// vibration switch, read from the device store on first use and cached. A volume reads
// 0 while its mute switch is on; a volume set to exactly 0 is ignored (muting is the
// switch's job), so unmuting finds the last audible volume again.

namespace game {

class Settings {
public:
    static constexpr float DefaultVolume = 0.8f;
    static constexpr const char* SoundKey = "sound";
    static constexpr const char* SoundOffKey = "soundOff";
    static constexpr const char* MusicKey = "music";
    static constexpr const char* MusicOffKey = "musicOff";
    static constexpr const char* VibrateKey = "vibrate";

    static float sound();
    static void set_sound(float value);
    static bool soundOff();
    static void set_soundOff(bool value);
    static float music();
    static void set_music(float value);
    static bool musicOff();
    static void set_musicOff(bool value);
    static bool vibrate();
    static void set_vibrate(bool value);

    // Hands the volumes to the audio players (ISettings).
    static void Provide();
    // Forgets the cached values, so the next read goes to the store (tests).
    static void ResetForTests();
};

}  // namespace game
