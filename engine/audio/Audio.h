#pragma once
// Silent audio: clips with a length and a load state, sources that "sound" for their
// clip's length in game time, and the listener's global volume and pause. Nothing is
// heard; every value stays inspectable.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/assets/Asset.h"

namespace engine::audio {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };
enum class AudioClipLoadType { DecompressOnLoad, CompressedInMemory, Streaming };

// From the bundle: {"length": 0.35, "frequency": 44100, "channels": 2,
// "preloadAudioData": true, "loadInBackground": false, "loadType": "DecompressOnLoad"}.
// A clip that is not preloaded starts Unloaded; LoadAudioData makes it Loaded at once,
// or, loading in background, Loading until the next frame.
class AudioClip : public assets::Asset {
public:
    AudioClip(std::string name, float length, int frequency = 44100, int channels = 2);
    static const assets::AssetType& Type();
    // A clip made at run time, loaded.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const;
    AudioClipLoadType loadType() const { return loadType_; }
    bool preloadAudioData() const { return preload_; }
    bool loadInBackground() const { return background_; }
    AudioDataLoadState loadState() const;
    bool LoadAudioData();
    bool UnloadAudioData();

private:
    float length_;
    int frequency_, channels_;
    AudioClipLoadType loadType_ = AudioClipLoadType::DecompressOnLoad;
    bool preload_ = true, background_ = false;
    mutable AudioDataLoadState state_ = AudioDataLoadState::Loaded;
    double loadingSince_ = 0;
};

class AudioListener : public Component {
public:
    static float volume();
    static void set_volume(float v);
    // While paused, no source advances.
    static bool pause();
    static void set_pause(bool p);
    static void Reset();
};

// Plays its clip for the clip's length (divided by the pitch) in game time, looping
// or stopping at the end. Deactivating its object stops it; enabling it with
// playOnAwake plays it again.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
    bool loop() const { return loop_; }
    void set_loop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void set_volume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    float pitch() const { return pitch_; }
    void set_pitch(float v) { pitch_ = v; }
    bool mute() const { return mute_; }
    void set_mute(bool v) { mute_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool v) { playOnAwake_ = v; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    void set_time(float t) { time_ = t < 0 ? 0 : t; }

    // Playing, and not paused: also while a delay or the clip's loading runs.
    bool isPlaying() const { return playing_ && !paused_; }
    void Play();
    void PlayDelayed(float seconds);
    // Plays `clip` once beside the main clip; counted, not timed.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    int oneShotCount() const { return oneShots_; }
    // Plays started on this source (Play, PlayDelayed), for tests and the debug console.
    int playCount() const { return plays_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false, mute_ = false, playOnAwake_ = true;
    float volume_ = 1, pitch_ = 1;
    double time_ = 0, delay_ = 0;
    bool playing_ = false, paused_ = false;
    int oneShots_ = 0, plays_ = 0;
};

}  // namespace engine::audio
