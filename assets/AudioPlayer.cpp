/*
 * Plays named clips from one audio bundle and keeps track of each play by its id. Play enters the
 * play in a table and returns at once, while a routine loads the clip, waits out the delay and
 * only then takes a source from the pool. Every play ends in Stop, whether by a caller, by the
 * collection loop once its source falls silent, or by a failed load. Stop returns the source,
 * stamps clips that nobody plays any more and runs the finish callback. The collection loop uses
 * those stamps to unload the clip that has been idle longest.
 */
#include "assets/AudioPlayer.h"

#include "assets/ISettings.h"
#include "core/Services.h"

#include <algorithm>
#include <filesystem>

#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/Audio.h"
#include "core/ProcessState.h"

// Play ids restart with the process.
ISLAND_PROCESS_STATE("PlayingAudio", [] { game::PlayingAudio::increment = 0; });

namespace game {

namespace {
using engine::audio::AudioClip;
using engine::audio::AudioDataLoadState;
using engine::audio::AudioSource;

constexpr float kFadeSeconds = 0.2f;

float VolumeOf(AudioType type) { return type == AudioType::Music ? Services::Get<ISettings>().music() : Services::Get<ISettings>().sound(); }

// Pauses or resumes the play of `id`; false when there is none or its source is gone.
template <class Dict>
bool SetPaused(Dict& plays, int id, bool paused) {
    // Ids start at 1; 0 is what Play returns when it starts nothing.
    if (id <= 0) return false;
    auto it = plays.find(id);
    if (it == plays.end() || !it->second.Source) return false;
    if (paused)
        it->second.Source->Pause();
    else
        it->second.Source->UnPause();
    // The collection loop reads this flag: a paused source is not playing either and would
    // otherwise be stopped as ended.
    it->second.IsPause = paused;
    return true;
}
}  // namespace

void AudioPlayer::OnAwake() {
    engine::DontDestroyOnLoad(&gameObject());
    const std::string path = AssetBundleManager::GetLocalAssetBundlePath(AudioAssetBundleName);
    std::error_code ec;
    // In the editor a missing bundle file is passed over without an error. The bundle then stays
    // null, no clip loads, and each play is stopped by its routine.
    if (engine::Application::isEditor() && !std::filesystem::exists(path, ec)) return;
    std::string error;
    _audioAssetBundle = engine::assets::AssetBundle::LoadFromFile(path, &error);
    if (!_audioAssetBundle) KTDebug::LogError(LogTag, "load audio assetbundle failed, path=" + path);
}

void AudioPlayer::Start() {
    // The collection only stops sources that have ended.
    engine::CatchUpAtRest(*this);
    // Only the instance in place collects; a duplicate component starts no loop.
    if (Existing() == this) StartRoutine(CollectLoop());
}

void AudioPlayer::OnDestroyed() {
    // Unloading with true takes the loaded clips along with the bundle, so the clip table is
    // emptied right after.
    if (_audioAssetBundle) _audioAssetBundle->Unload(true);
    _audioAssetBundle.reset();
    _loadedClipDict.clear();
}

int AudioPlayer::Play(const std::string& name) { return Instance().Play(AudioParms(name)); }

// The id is valid before anything sounds, so a caller can stop a play that is still loading. An
// empty name gives 0, and its callback is not kept.
int AudioPlayer::Play(const AudioParms& parms, std::function<void(bool)> callBack) {
    if (parms.name.empty()) return 0;
    PlayingAudio play;
    play.Id = ++PlayingAudio::increment;
    play.Name = parms.name;
    play.Type = parms.type;
    play.FinishCallBack = std::move(callBack);
    const int id = play.Id;
    _playingAudioDict.emplace(id, std::move(play));
    // The clip is in use again, so its idle stamp goes; otherwise the collection could unload it
    // under this play.
    _stopAudioDict.erase(parms.name);
    if (_playLog.size() == PlayLogSize) _playLog.pop_front();
    _playLog.push_back(parms.name);
    StartRoutine(PlayRoutine(id, parms));
    return id;
}

int AudioPlayer::PlayGuide(const std::string& name, std::function<void(bool)> callBack, float delay) {
    return Play(AudioParms(name).Delay(delay), std::move(callBack));
}

// Each wait gives others a chance to stop the play, so the table is searched again afterwards; a
// missing id means it was stopped and the routine just ends.
engine::Routine AudioPlayer::PlayRoutine(int id, AudioParms parms) {
    if (!IsLoaded(parms.name)) co_await LoadAudio(parms.name);
    auto clipIt = _loadedClipDict.find(parms.name);
    if (clipIt == _loadedClipDict.end()) {
        // The clip could not be loaded. Going through Stop removes the entry and still runs the
        // finish callback.
        Stop(id);
        co_return;
    }
    // A shared hold of its own: the clip table may drop the clip during the waits below.
    const std::shared_ptr<AudioClip> clip = clipIt->second;
    if (parms.delay > 0) co_await engine::Seconds{parms.delay};
    if (!_playingAudioDict.count(id)) co_return;
    const float volume = VolumeOf(parms.type);
    // A clip can be in the table without its sample data, or have lost it to Unload during the
    // delay.
    if (clip->loadState() == AudioDataLoadState::Unloaded) clip->LoadAudioData();
    while (clip->loadState() == AudioDataLoadState::Loading) co_await engine::NextFrame{};
    // Stopped while the clip's data loaded: it must not take a source.
    auto play = _playingAudioDict.find(id);
    if (play == _playingAudioDict.end()) co_return;
    AudioSource* source = TakeSource();
    source->set_clip(clip);
    source->set_loop(parms.loop);
    source->set_volume(volume);
    source->set_enabled(true);
    source->Play();
    // Until this is set the play counts as waiting: IsPlaying is false, Pause is refused and the
    // collection passes over it.
    play->second.Source = source;
}

engine::Routine AudioPlayer::LoadAudio(std::string name) {
    if (!_audioAssetBundle || IsLoaded(name)) co_return;
    auto request = _audioAssetBundle->LoadAssetAsync(name, AudioClip::Type());
    co_await request;
    // On failure the table stays unchanged, which is how PlayRoutine notices.
    if (auto clip = engine::assets::AssetCast<AudioClip>(request->asset())) _loadedClipDict[name] = std::move(clip);
}

AudioSource* AudioPlayer::TakeSource() {
    // Pooled sources may have been destroyed meanwhile; those are discarded until a live one turns
    // up.
    while (!_audioSourcePool.empty()) {
        engine::Ref<AudioSource> source = _audioSourcePool.back();
        _audioSourcePool.pop_back();
        if (source) return source.get();
    }
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->set_playOnAwake(false);
    source->set_enabled(false);
    return source;
}

void AudioPlayer::ReturnSource(AudioSource* source) {
    if (!source) return;
    if (static_cast<int>(_audioSourcePool.size()) >= SourcePoolSize) {
        engine::Destroy(source);
        return;
    }
    // A fade from FadeMusicTo may still be running; left alone, it would go on changing the volume
    // for the next play that takes this source.
    engine::anim::Tweens::Kill(source);
    source->Stop();
    source->set_enabled(false);
    source->set_clip(nullptr);
    _audioSourcePool.emplace_back(source);
}

bool AudioPlayer::IsPreload(const std::string& name) const {
    return std::find(_preloadList.begin(), _preloadList.end(), name) != _preloadList.end();
}

void AudioPlayer::Stop(int id) {
    if (id < 1) return;
    auto it = _playingAudioDict.find(id);
    if (it == _playingAudioDict.end()) return;
    // Out of the table first: the callback may play or stop again.
    PlayingAudio play = std::move(it->second);
    _playingAudioDict.erase(it);
    ReturnSource(play.Source.get());
    const bool anotherPlay = std::any_of(_playingAudioDict.begin(), _playingAudioDict.end(),
                                         [&](const auto& entry) { return entry.second.Name == play.Name; });
    // Stamps the clip as idle from now. With two plays of one clip, stopping the first leaves no
    // stamp and stopping the second sets it. Preloaded clips are never stamped, so the collection
    // keeps them.
    if (!IsPreload(play.Name) && IsLoaded(play.Name) && !anotherPlay) _stopAudioDict[play.Name] = engine::Time::time();
    if (play.FinishCallBack) play.FinishCallBack(true);
}

bool AudioPlayer::Pause(int id) { return SetPaused(_playingAudioDict, id, true); }

bool AudioPlayer::UnPause(int id) { return SetPaused(_playingAudioDict, id, false); }

bool AudioPlayer::IsPlaying(int id) const {
    auto it = _playingAudioDict.find(id);
    return it != _playingAudioDict.end() && it->second.Source && it->second.Source->isPlaying();
}

void AudioPlayer::StopAll() {
    // Ids are gathered first because Stop erases from the table being walked. Plays started by a
    // finish callback are not in the list and go on.
    std::vector<int> ids;
    for (const auto& [id, play] : _playingAudioDict)
        if (play.Name != BackgroundMusicName) ids.push_back(id);
    for (int id : ids) Stop(id);
}

engine::Routine AudioPlayer::CollectLoop() {
    for (;;) {
        co_await engine::Seconds{_checkInterval};
        std::vector<int> ended;
        for (const auto& [id, play] : _playingAudioDict) {
            const AudioSource* source = play.Source.get();
            // Paused, looping and still waiting plays are left out; the rest have run to their
            // end.
            if (!play.IsPause && source && !source->isPlaying() && !source->loop()) ended.push_back(id);
        }
        for (int id : ended) Stop(id);
        // At most one clip goes per pass, so three clips over the limit take three passes. The
        // strict comparison with now spares clips stamped at this very time, such as those just
        // stopped above.
        if (static_cast<int>(_stopAudioDict.size()) > MaxCacheAudioNum) {
            const float now = engine::Time::time();
            auto oldest = _stopAudioDict.end();
            for (auto it = _stopAudioDict.begin(); it != _stopAudioDict.end(); ++it)
                if (it->second < now && (oldest == _stopAudioDict.end() || it->second < oldest->second)) oldest = it;
            if (oldest != _stopAudioDict.end()) {
                const std::string name = oldest->first;
                Unload(name);
                _stopAudioDict.erase(name);
            }
        }
    }
}

void AudioPlayer::Preload() {
    for (const std::string& name : _preloadList) PreLoadAudio(name);
}

// Loads within the call, where LoadAudio waits across frames, so the clip is ready when this
// returns.
void AudioPlayer::PreLoadAudio(const std::string& name) {
    if (IsLoaded(name) || !_audioAssetBundle) return;
    auto clip = _audioAssetBundle->LoadAsset<AudioClip>(name);
    if (!clip) {
        KTDebug::LogError(LogTag, "load audio from assetbundle failed, name=" + name);
        return;
    }
    _loadedClipDict[name] = std::move(clip);
}

void AudioPlayer::Unload(const std::string& name) {
    auto it = _loadedClipDict.find(name);
    if (it == _loadedClipDict.end()) return;
    it->second->UnloadAudioData();
    _loadedClipDict.erase(it);
}

void AudioPlayer::UnloadAll() {
    _stopAudioDict.clear();
    // Names are gathered first, as Unload erases from the table being walked. Preloaded clips
    // stay.
    std::vector<std::string> names;
    for (const auto& [name, clip] : _loadedClipDict)
        if (!IsPreload(name)) names.push_back(name);
    for (const std::string& name : names) Unload(name);
}

// Gives 0 for a clip that is not loaded, which includes one whose first play is still loading.
float AudioPlayer::GetAudioClipDuration(const std::string& name) const {
    auto it = _loadedClipDict.find(name);
    return it == _loadedClipDict.end() ? 0.0f : it->second->length();
}

void AudioPlayer::ChangeAudioVolume(float volume, AudioType type) {
    // Plays without a source are skipped; they read the volume from the settings in their own
    // routine.
    for (auto& [id, play] : _playingAudioDict)
        if (play.Type == type && play.Source) play.Source->set_volume(volume);
}

float AudioPlayer::GetMusicVolume() const {
    // With several music plays the last one visited decides; with none sounding the result is 0.
    float volume = 0;
    for (const auto& [id, play] : _playingAudioDict)
        if (play.Type == AudioType::Music && play.Source) volume = play.Source->volume();
    return volume;
}

void AudioPlayer::FadeMusicTo(float volume) {
    for (auto& [id, play] : _playingAudioDict) {
        if (play.Type != AudioType::Music || !play.Source) continue;
        AudioSource* source = play.Source.get();
        // An earlier fade on this source is ended first, or both would write its volume. Setting
        // the source as target is what lets this call and ReturnSource find the fade.
        engine::anim::Tweens::Kill(source);
        engine::anim::Tweens::To<float>([source] { return source->volume(); }, [source](float v) { source->set_volume(v); },
                                        volume, kFadeSeconds)
            .SetTarget(source);
    }
}

// Worked out from the setting, not from the present volume, so repeated calls do not lower the
// music further.
void AudioPlayer::DownMusic(float factor) { FadeMusicTo(Services::Get<ISettings>().music() * MusicGuideVolumeRate * factor); }

void AudioPlayer::UpMusic() { FadeMusicTo(Services::Get<ISettings>().music()); }

void AudioPlayer::PlayWithoutCover(const std::string& name) {
    auto known = _dictAudioId.find(name);
    if (known != _dictAudioId.end()) {
        // A play still waiting for its clip counts as sounding, or a call every frame
        // would start one play per frame until the first is heard.
        auto play = _playingAudioDict.find(known->second);
        if (play != _playingAudioDict.end() && (!play->second.Source || IsPlaying(known->second))) return;
    }
    // Reached on the first call for this name, or when its last play is gone or silent; the new id
    // replaces the old one.
    _dictAudioId[name] = Play(AudioParms(name));
}

void AudioPlayer::PlayObvious(const std::string& name) {
    DownMusic(1);
    // The music comes back up from Stop, so after a clip that runs out it rises at the next
    // collection pass, not at the exact end. A clip that fails to load raises it too.
    Play(AudioParms(name), [this](bool) { UpMusic(); });
}

}  // namespace game
