/*
 * Plays sounds by name when a message asks for them, and stops them when the component is
 * disabled. The receiver remembers the ids it started, while PlayAudioOnAwake prepares one sound
 * in Awake, starts it on enable and stops it on disable.
 */
#include "assets/AniAudioReceiver.h"

#include "state/Global.h"

namespace game {

void AniAudioReceiver::PlayAudio(const std::string& name) {
    const int id = AudioPlayer::Play(name);
    // Without the flag the id isn't kept, so StopAudio can't reach that sound.
    if (_stopOnDisable) _playingAudioList.push_back(id);
}

void AniAudioReceiver::PlayGuideAudio(const std::string& name) {
    if (name.empty()) return;
    AudioPlayer& player = AudioPlayer::Instance();
    player.DownMusic(1);
    const int id = player.PlayGuide(
        name,
        [](bool) {
            // The guide may end after the player is gone.
            if (AudioPlayer::HasInstance()) AudioPlayer::Instance().UpMusic();
        },
        0);
    if (_stopOnDisable) _playingAudioList.push_back(id);
}

void AniAudioReceiver::StopAudio() {
    const std::vector<int> ids = std::move(_playingAudioList);
    // A moved-from vector's contents are unspecified, so it is emptied explicitly, even when no
    // player is left.
    _playingAudioList.clear();
    if (!AudioPlayer::HasInstance()) return;
    for (int id : ids) AudioPlayer::Instance().Stop(id);
}

void AniAudioReceiver::OnDisable() {
    if (_stopOnDisable) StopAudio();
}

bool AniAudioReceiver::OnMessage(std::string_view method, std::string_view argument) {
    if (method == "PlayAudio") {
        PlayAudio(std::string(argument));
    } else if (method == "PlayGuideAudio") {
        PlayGuideAudio(std::string(argument));
    } else if (method == "StopAudio") {
        StopAudio();
    } else {
        // Tells the caller the message was not handled here.
        return false;
    }
    return true;
}

void PlayAudioOnAwake::Awake() {
    _parms = AudioParms(audioName).Type(type).Duration(duration).Delay(delay);
    if (loop) _parms.Loop();
}

void PlayAudioOnAwake::OnEnable() {
    // Checked only on enabling: a later change to Playing starts nothing.
    if (audioName.empty() || Global::gameStatus != GameStatus::Playing) return;
    _audioId = AudioPlayer::Instance().Play(_parms);
}

void PlayAudioOnAwake::OnDisable() {
    if (_audioId == -1) return;
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().Stop(_audioId);
    // Back to -1, so the same id isn't stopped twice.
    _audioId = -1;
}

}  // namespace game
