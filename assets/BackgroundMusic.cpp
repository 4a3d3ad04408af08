/*
 * Turns camera and event changes into switches of the looping music. Init attaches the component
 * and subscribes it; each handler then calls Fade, whose routine loads the clips, starts a volume
 * tween and calls SwitchMusic at the quiet point. SwitchMusic alone changes the current name and
 * play id, and the name is what later requests are compared with.
 */
#include "assets/BackgroundMusic.h"

#include "assets/ISettings.h"
#include "core/Services.h"

#include "state/Global.h"
#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"

namespace game {

namespace {
constexpr float kFadeOut = 0.75f;
constexpr float kFadeIn = 1.5f;

// The persistent game-manager object; the audio player's object until it exists.
engine::GameObject& ManagerObject() {
    if (engine::GameObject* manager = engine::GameObject::Find("GameManager")) return *manager;
    return AudioPlayer::Instance().gameObject();
}
}  // namespace

void BackgroundMusic::Init() {
    // Instance() is dereferenced right after this, so adding the component has to register the
    // instance before AddComponent returns.
    if (!Instance()) ManagerObject().AddComponent<BackgroundMusic>();
    Instance()->Subscribe();
}

void BackgroundMusic::Subscribe() {
    EventCenter::AddListener(EventNames::CameraStatus, {this, &BackgroundMusic::OnCameraStatus}, this);
    EventCenter::AddListener(EventNames::EnterDungeonBattle, {this, &BackgroundMusic::OnEnterDungeonBattle}, this);
    EventCenter::AddListener(EventNames::ExitDungeonBattle, {this, &BackgroundMusic::OnExitDungeonBattle}, this);
    EventCenter::AddListener(EventNames::EnterSmashEggs, {this, &BackgroundMusic::OnEnterSmashEggs}, this);
    EventCenter::AddListener(EventNames::ExitSmashEggs, {this, &BackgroundMusic::OnExitSmashEggs}, this);
}

void BackgroundMusic::Start() { StartRoutine(SwitchAfterStart()); }

engine::Routine BackgroundMusic::SwitchAfterStart() {
    co_await engine::Seconds{4};
    SwitchMusic(MainMusic);
}

void BackgroundMusic::SwitchMusic(const std::string& name) {
    // Without this guard a repeated request would start the same track again from its beginning.
    if (name == _audioName) return;
    _audioName = name;
    AudioPlayer& player = AudioPlayer::Instance();
    // The first call passes 0, which matches no play because ids start at 1.
    player.Stop(_audioId);
    _audioId = player.Play(AudioParms(name).Type(AudioType::Music).Loop());
}

void BackgroundMusic::Fade(std::string music, std::string prelude) {
    StartRoutine(FadeInOutMusic(std::move(music), std::move(prelude)));
}

engine::Routine BackgroundMusic::FadeInOutMusic(std::string music, std::string prelude) {
    // Checked before loading, so asking for the current track leaves the volume untouched.
    if (music == _audioName) co_return;
    AudioPlayer& player = AudioPlayer::Instance();
    // Both clips are loaded before the fade begins, so loading time does not shift the switch away
    // from the silent moment; the prelude's length is also read from its clip below.
    co_await player.LoadAudio(music);
    if (!prelude.empty()) co_await player.LoadAudio(prelude);
    const float level = Services::Get<ISettings>().music();
    auto setVolume = [](float v) {
        // The tween can outlive the player, and Instance() would create a new one on first use.
        if (AudioPlayer::HasInstance()) AudioPlayer::Instance().ChangeAudioVolume(v, AudioType::Music);
    };
    // The sequence runs beside this routine, not awaited by it. Volume reaches 0 after 0.75 s and
    // is back at the settings' level at 2.25 s; the waits below are timed against that.
    engine::anim::Tweens::NewSequence()
        .Append(engine::anim::Tweens::Value<float>(level, 0.0f, kFadeOut, setVolume))
        .Append(engine::anim::Tweens::Value<float>(0.0f, level, kFadeIn, setVolume));
    if (prelude.empty()) {
        co_await engine::Seconds{kFadeOut};
        SwitchMusic(music);
        co_return;
    }
    // The prelude starts at once, while the volume is still falling. SwitchMusic loops whatever it
    // plays, so the wait for its length is what ends it after one pass.
    SwitchMusic(prelude);
    const float preludeLength = player.GetAudioClipDuration(prelude);
    co_await engine::Seconds{preludeLength};
    // Keeps the switch from coming before silence: a 0.5 s prelude waits another 0.25 s, while a 2
    // s prelude adds nothing and the main track enters during the fade in.
    if (kFadeOut - preludeLength > 0) co_await engine::Seconds{kFadeOut - preludeLength};
    SwitchMusic(music);
}

void BackgroundMusic::OnCameraStatus(const CameraStatus& status) {
    switch (status) {
        case CameraStatus::Build:
        case CameraStatus::Wheel:
            Fade(MainMusic);
            break;
        case CameraStatus::AttackPrepare:
            Fade("AttackBackgroundMusic.ogg", "AttackBackgroundMusicPre.ogg");
            break;
        case CameraStatus::StealPrepare:
            Fade("StealBackgroundMusic.ogg");
            break;
        case CameraStatus::Help:
            Fade("AttackBackgroundMusic.ogg");
            break;
        // Other camera states keep the music that is playing.
        default:
            break;
    }
}

void BackgroundMusic::OnEnterDungeonBattle() { Fade("DungeonBackgroundMusic.ogg"); }
void BackgroundMusic::OnExitDungeonBattle() { Fade(MainMusic); }
void BackgroundMusic::OnEnterSmashEggs() { Fade("SmashEggsBackgroundMusic.ogg"); }
void BackgroundMusic::OnExitSmashEggs() { Fade(MainMusic); }

}  // namespace game
