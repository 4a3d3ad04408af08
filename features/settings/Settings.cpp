/*
 * Keeps the sound, music and vibration preferences in static caches that fill from PlayerPrefs on
 * first read. A setter compares with the cached value, and only a real change is saved and, for
 * audio, passed on to the AudioPlayer. Other code reads the same volumes through the ISettings
 * adapter that Provide registers.
 */
#include "features/settings/Settings.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/ISettings.h"
#include "core/Services.h"
#include "engine/PlayerPrefs.h"
#include "core/ProcessState.h"

namespace game {

namespace {

// -1: the store has not been read yet.
float s_sound = -1, s_music = -1;
int s_soundOff = -1, s_musicOff = -1, s_vibrate = -1;

float ReadFloat(float& cache, const char* key) {
    if (cache < 0) cache = engine::PlayerPrefs::GetFloat(key, Settings::DefaultVolume);
    return cache;
}
int ReadInt(int& cache, const char* key, int defaultValue) {
    // Any non-zero stored value becomes 1, so a stored -1 cannot pass for the unread marker.
    if (cache < 0) cache = engine::PlayerPrefs::GetInt(key, defaultValue) != 0 ? 1 : 0;
    return cache;
}

void ApplySound() {
    // Reads through the getter, so a volume changed while muted is stored but the player still
    // gets 0.
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().ChangeSoundVolume(Settings::sound());
}
void ApplyMusic() {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().ChangeMusicVolume(Settings::music());
}

bool SetVolume(float& cache, const char* key, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Clamping comes first: 1.4 is taken as 1, while -0.5 becomes 0 and is ignored like an exact
    // 0.
    if (value == 0.0f || value == ReadFloat(cache, key)) return false;
    cache = value;
    engine::PlayerPrefs::SetFloat(key, value);
    engine::PlayerPrefs::Save();
    return true;
}

// The default must match the getter's, as this may be the first read: with nothing stored, vibrate
// counts as on, so setting it to true writes nothing.
bool SetSwitch(int& cache, const char* key, int defaultValue, bool value) {
    if ((ReadInt(cache, key, defaultValue) != 0) == value) return false;
    cache = value ? 1 : 0;
    engine::PlayerPrefs::SetInt(key, cache);
    engine::PlayerPrefs::Save();
    return true;
}

class ProvidedSettings final : public ISettings {
public:
    float sound() override { return Settings::sound(); }
    float music() override { return Settings::music(); }
};

}  // namespace

float Settings::sound() { return soundOff() ? 0.0f : ReadFloat(s_sound, SoundKey); }
bool Settings::soundOff() { return ReadInt(s_soundOff, SoundOffKey, 0) != 0; }
float Settings::music() { return musicOff() ? 0.0f : ReadFloat(s_music, MusicKey); }
bool Settings::musicOff() { return ReadInt(s_musicOff, MusicOffKey, 0) != 0; }
bool Settings::vibrate() { return ReadInt(s_vibrate, VibrateKey, 1) != 0; }

void Settings::set_sound(float value) {
    if (SetVolume(s_sound, SoundKey, value)) ApplySound();
}
void Settings::set_music(float value) {
    if (SetVolume(s_music, MusicKey, value)) ApplyMusic();
}
void Settings::set_soundOff(bool value) {
    if (SetSwitch(s_soundOff, SoundOffKey, 0, value)) ApplySound();
}
void Settings::set_musicOff(bool value) {
    if (SetSwitch(s_musicOff, MusicOffKey, 0, value)) ApplyMusic();
}
void Settings::set_vibrate(bool value) { SetSwitch(s_vibrate, VibrateKey, 1, value); }

void Settings::Provide() {
    static ProvidedSettings provided;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Settings::Provide", [] { provided = {}; });
    // An ISettings provided earlier is kept.
    if (!Services::Has<ISettings>()) Services::Provide<ISettings>(provided, &provided);
}

ISLAND_PROCESS_STATE("Settings", &Settings::ResetForTests);

void Settings::ResetForTests() {
    s_sound = s_music = -1;
    s_soundOff = s_musicOff = s_vibrate = -1;
}

}  // namespace game
