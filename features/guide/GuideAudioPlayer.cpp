/*
 * Plays voice clips through AudioPlayer, lowering the music before each one. Two ids, 0 meaning
 * nothing tracked, let a new guide clip stop the last one without touching the cheer. PlayAudio
 * and the cheer hand over PlayAudioCallBack to raise the music again; the role and out-down clips
 * pass an empty callback, so raising it is left to a separate call such as PlayGuideRoleFinish.
 */
#include "features/guide/GuideAudioPlayer.h"

#include "assets/AudioPlayer.h"
#include "core/UserPrefs.h"
#include "engine/Random.h"

namespace game {

namespace {

std::string ActKey(const std::string& name) { return GuideAudioPlayer::ActivityKey + name; }

}  // namespace

void GuideAudioPlayer::PlayAudio(const std::string& name, float delay) {
    if (name.empty()) return;
    StopAudio();
    AudioPlayer& player = AudioPlayer::Instance();
    player.DownMusic(1);
    currentNewGuideAudioId = player.PlayGuide(name, &GuideAudioPlayer::PlayAudioCallBack, delay);
}

void GuideAudioPlayer::StopAudio() {
    if (currentNewGuideAudioId == 0) return;
    // The id is cleared before Stop, so code that runs from inside Stop finds no clip tracked.
    const int id = currentNewGuideAudioId;
    currentNewGuideAudioId = 0;
    AudioPlayer::Instance().Stop(id);
}

void GuideAudioPlayer::PlayActAudio(const std::string& name, float /*delay*/) {
    // The clip starts at once, whatever the caller's delay.
    if (IsActPrefsKeys(name)) PlayAudio(name, 0);
}

// Asking uses up a play: stored 0 becomes 1 and 1 becomes 2, both true, and at 2 it answers false.
// Use IsActAudioKeys to look without counting.
bool GuideAudioPlayer::IsActPrefsKeys(const std::string& name) {
    const int count = UserPrefs::GetInt(ActKey(name), 0);
    if (count > 1) return false;
    UserPrefs::SetInt(ActKey(name), count + 1);
    return true;
}

bool GuideAudioPlayer::IsActAudioKeys(const std::string& name) const { return UserPrefs::GetInt(ActKey(name), 0) < 2; }

void GuideAudioPlayer::StopPetAudio() {
    if (currentPetAudioId == 0) return;
    const int id = currentPetAudioId;
    currentPetAudioId = 0;
    AudioPlayer::Instance().Stop(id);
}

void GuideAudioPlayer::PlayBuildFinishAudio() {
    const int n = engine::Random::Range(1, 5);
    AudioPlayer& player = AudioPlayer::Instance();
    player.DownMusic(1);
    currentPetAudioId =
        player.PlayGuide("NoviceGuide_34_" + std::to_string(n) + ".mp3", &GuideAudioPlayer::PlayAudioCallBack, 0);
}

void GuideAudioPlayer::PlayGuideRoleAudio(const std::string& name) {
    StopAudio();
    AudioPlayer& player = AudioPlayer::Instance();
    player.DownMusic(0);
    currentNewGuideAudioId = player.PlayGuide(name, {}, 0);
}

void GuideAudioPlayer::PlayAudioOutDown(const std::string& name) {
    StopAudio();
    AudioPlayer& player = AudioPlayer::Instance();
    player.DownMusic(1);
    currentNewGuideAudioId = player.PlayGuide(name, {}, 0);
}

void GuideAudioPlayer::PlayAudioCallBack(bool /*isOk*/) {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().UpMusic();
}

}  // namespace game
