#pragma once
// Every sound and piece of music, played by clip file name ("UIClick.mp3") from the
// packed bundle "lz4_audios", which the player opens itself (the bundle layer does not
// count it). Each play gets an id, from 1 up and never reused, for stopping, pausing and
// resuming. Finished plays are collected once a second and their sources pooled (at most
// SourcePoolSize idle); once more than MaxCacheAudioNum stopped clips are cached, the one
// stopped earliest is unloaded, one per second. The five preload clips stay loaded.
// Volumes follow the player's settings. One kept-alive instance ("AudioPlayer"), made on
// first use. Engine thread only; nothing throws.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

enum class AudioType : std::int32_t { Sound = 0, Music = 1 };

// One play's parameters; `duration` and `canOverlay` are carried, not used.
struct AudioParms {
    AudioParms() = default;
    explicit AudioParms(std::string name) : name(std::move(name)) {}
    AudioParms& Type(AudioType t) {
        type = t;
        return *this;
    }
    AudioParms& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AudioParms& Delay(float seconds) {
        delay = seconds;
        return *this;
    }
    AudioParms& Loop() {
        loop = true;
        return *this;
    }

    std::string name;
    AudioType type = AudioType::Sound;
    float duration = 0;
    float delay = 0;
    bool loop = false;
    bool canOverlay = true;
};

struct PlayingAudio {
    static inline int increment = 0;
    int Id = 0;
    std::string Name;
    bool IsPause = false;
    // Empty until the clip really plays.
    engine::Ref<engine::audio::AudioSource> Source;
    AudioType Type = AudioType::Sound;
    std::function<void(bool)> FinishCallBack;
};

class AudioPlayer : public ComponentSingleton<AudioPlayer, Made::OnFirstUse, Second::Leaves> {
public:
    static constexpr const char* AudioAssetBundleName = "lz4_audios";
    static constexpr float MusicVolumeRate = 1.0f;
    static constexpr int SourcePoolSize = 8;
    static constexpr float MusicGuideVolumeRate = 0.3f;
    static constexpr int MaxCacheAudioNum = 20;
    static constexpr std::size_t PlayLogSize = 64;
    static constexpr const char* LogTag = "AudioPlayer";
    static constexpr const char* BackgroundMusicName = "BackgroundMusic.ogg";
    static constexpr const char* ObjectName = "AudioPlayer";

    // Once, as a sound, without a callback.
    static int Play(const std::string& name);
    // 0 for an empty name.
    int Play(const AudioParms& parms, std::function<void(bool)> callBack = {});
    int PlayByName(const std::string& name) { return Play(name); }
    int PlayGuide(const std::string& name, std::function<void(bool)> callBack, float delay);
    // Plays unless the play this call started last for the name is still on.
    void PlayWithoutCover(const std::string& name);
    // The music down to MusicGuideVolumeRate while the clip plays.
    void PlayObvious(const std::string& name);

    // Calls the play's callback with true, also when cut short.
    void Stop(int id);
    bool Pause(int id);
    bool UnPause(int id);
    bool IsPlaying(int id) const;
    // Every play but the main music.
    void StopAll();

    void Preload();
    void PreLoadAudio(const std::string& name);
    engine::Routine LoadAudio(std::string name);
    bool IsLoaded(const std::string& name) const { return _loadedClipDict.count(name) != 0; }
    bool IsAudioABLoaded() const { return _audioAssetBundle != nullptr; }
    void Unload(const std::string& name);
    // Every clip outside the preload list.
    void UnloadAll();
    float GetAudioClipDuration(const std::string& name) const;

    void ChangeSoundVolume(float volume) { ChangeAudioVolume(volume, AudioType::Sound); }
    void ChangeMusicVolume(float volume) { ChangeAudioVolume(volume, AudioType::Music); }
    void ChangeAudioVolume(float volume, AudioType type);
    float GetMusicVolume() const;
    void DownMusic(float factor);
    void UpMusic();

    // For tests and the debug console: the plays on, the clips stopped, the idle
    // sources, and the names of the latest plays asked for (at most PlayLogSize, oldest
    // first; PlayingAudio::increment counts them all).
    const std::map<int, PlayingAudio>& PlayingAudios() const { return _playingAudioDict; }
    const std::deque<std::string>& PlayLog() const { return _playLog; }
    const std::map<std::string, float>& StoppedAudios() const { return _stopAudioDict; }
    std::size_t PooledSources() const { return _audioSourcePool.size(); }

    void OnAwake() override;
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Routine PlayRoutine(int id, AudioParms parms);
    engine::Routine CollectLoop();
    bool IsPreload(const std::string& name) const;
    engine::audio::AudioSource* TakeSource();
    void ReturnSource(engine::audio::AudioSource* source);
    void FadeMusicTo(float volume);

    const std::vector<std::string> _preloadList{"UIClick.mp3", "UIClickOn.mp3", "PanelShow.mp3", "PanelHide.mp3",
                                                BackgroundMusicName};
    const float _checkInterval = 1.0f;
    std::map<int, PlayingAudio> _playingAudioDict;
    std::map<std::string, std::shared_ptr<engine::audio::AudioClip>> _loadedClipDict;
    std::map<std::string, float> _stopAudioDict;
    std::vector<engine::Ref<engine::audio::AudioSource>> _audioSourcePool;
    std::shared_ptr<engine::assets::AssetBundle> _audioAssetBundle;
    std::map<std::string, int> _dictAudioId;
    std::deque<std::string> _playLog;
};

}  // namespace game
