/*
 * Simulates playback by counting time, with no sound produced. A clip carries a length and a load
 * state; starting a source asks its clip to load, and Update then runs down the delay, waits for
 * the clip and advances the position until the end, where it loops or stops. The listener's volume
 * and pause are shared by all sources, and the pause holds them in place. An idle or paused source
 * sleeps, so whatever sets it going again must wake it.
 */
#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Sleep.h"
#include "engine/Time.h"

namespace engine::audio {

namespace {
float g_volume = 1;
bool g_pause = false;
}  // namespace

// ---- AudioClip ----

AudioClip::AudioClip(std::string name, float length, int frequency, int channels)
    : Asset(assets::AssetKind::AudioClip, std::move(name), 0),
      length_(length > 0 ? length : 0),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1) {
    // Two bytes per sample and channel: one second at 44100 Hz in stereo is 176400 bytes. It is
    // set in the body because samples() needs the length and frequency already stored.
    set_size(static_cast<std::size_t>(samples()) * static_cast<std::size_t>(channels_) * 2);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    float f = frequency > 0 ? float(frequency) : 44100.0f;
    return std::make_shared<AudioClip>(std::move(name), lengthSamples > 0 ? lengthSamples / f : 0, int(f), channels);
}

// Rounds because a float length is inexact: 0.35 s at 44100 Hz comes out just under 15435 and
// would be cut to 15434.
int AudioClip::samples() const { return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_)); }

// No callback ends the loading; the state moves on when someone asks, which is why it is mutable.
// Without an engine it counts as loaded at once.
AudioDataLoadState AudioClip::loadState() const {
    // Loading finishes once a frame has passed since it began.
    if (state_ == AudioDataLoadState::Loading && (!Engine::Current() || Time::unscaledTimeAsDouble() > loadingSince_))
        state_ = AudioDataLoadState::Loaded;
    return state_;
}

bool AudioClip::LoadAudioData() {
    // Asks through loadState() so that a finished background load is settled first; a clip still
    // loading is not started again.
    if (loadState() != AudioDataLoadState::Unloaded) return true;
    if (background_) {
        state_ = AudioDataLoadState::Loading;
        loadingSince_ = Time::unscaledTimeAsDouble();
    } else {
        state_ = AudioDataLoadState::Loaded;
    }
    return true;
}

bool AudioClip::UnloadAudioData() {
    state_ = AudioDataLoadState::Unloaded;
    return true;
}

const assets::AssetType& AudioClip::Type() {
    static const assets::AssetType type{assets::AssetKind::AudioClip, [](const assets::Payload& p) -> std::shared_ptr<assets::Asset> {
        assets::Fields f(p);
        float length = f.Float("length");
        // Written as a negated comparison so that NaN is refused as well.
        if (!(length >= 0) || length > 86400) f.Fail("length must be 0 to 86400 seconds");
        int frequency = f.Int("frequency", 44100), channels = f.Int("channels", 2);
        if (frequency <= 0 || frequency > 384000 || channels <= 0 || channels > 16) f.Fail("frequency or channels out of range");
        auto clip = std::make_shared<AudioClip>(std::string(p.name), length, frequency, channels);
        clip->preload_ = f.Bool("preloadAudioData", true);
        clip->background_ = f.Bool("loadInBackground", false);
        std::string type = f.String("loadType", "DecompressOnLoad");
        if (type == "CompressedInMemory") clip->loadType_ = AudioClipLoadType::CompressedInMemory;
        else if (type == "Streaming") clip->loadType_ = AudioClipLoadType::Streaming;
        else if (type != "DecompressOnLoad") f.Fail("unknown loadType \"" + type + "\"");
        // A preloaded clip is Loaded from the start, even when it is marked to load in background.
        clip->state_ = clip->preload_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded;
        return clip;
    }};
    return type;
}

// ---- AudioListener ----

float AudioListener::volume() { return g_volume; }
void AudioListener::set_volume(float v) { g_volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
bool AudioListener::pause() { return g_pause; }
void AudioListener::set_pause(bool p) { g_pause = p; }
void AudioListener::Reset() {
    g_volume = 1;
    g_pause = false;
}

// ---- AudioSource ----

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (!clip_) return;
    clip_->LoadAudioData();
    playing_ = true;
    paused_ = false;
    // Update puts an idle source to sleep, so without this the new play would not advance.
    Wake(*this);
    time_ = 0;
    delay_ = seconds > 0 ? seconds : 0;
    ++plays_;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float) {
    if (!clip) return;
    clip->LoadAudioData();
    ++oneShots_;
}

void AudioSource::Pause() {
    // Ignored on an idle source, which therefore never carries a pause into a later play.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
    Wake(*this);
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
    delay_ = 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_ || paused_) {
        SleepUntilWoken(*this);  // until played or unpaused
        return;
    }
    CatchUpAtRest(*this);  // a playing source only counts its time
    if (AudioListener::pause() || !clip_) return;
    double dt = Time::deltaTime();
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The part of the frame left after the delay goes to the clip: with 0.01 s to wait and a
        // 0.016 s frame, 0.006 s are played.
        dt = -delay_;
        delay_ = 0;
    }
    // The delay runs on while the clip loads, but the position waits.
    if (clip_->loadState() != AudioDataLoadState::Loaded) return;
    time_ += dt * pitch_;
    const double len = clip_->length();
    // The small tolerance keeps rounding errors in the summed time from stretching the clip by a
    // frame.
    if (time_ + 1e-6 < len) return;
    if (loop_ && len > 0) {
        // Keeps the overshoot so loops stay in time: 0.40 s in a 0.35 s clip becomes 0.05 s. A
        // clip of length 0 stops instead, as fmod by zero gives NaN.
        time_ = std::fmod(time_, len);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

}  // namespace engine::audio
