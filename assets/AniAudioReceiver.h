#pragma once
// Sounds played by animation events at their key frames ("PlayAudio",
// "PlayGuideAudio", "StopAudio" with the clip name as the event's text), and a sound
// played while its object is shown (PlayAudioOnAwake, only while playing).

#include <string>
#include <string_view>
#include <vector>

#include "assets/AudioPlayer.h"
#include "engine/Component.h"

namespace game {

class AniAudioReceiver : public engine::Component {
public:
    // Plays started while set are stopped when the object is hidden.
    bool _stopOnDisable = false;

    void PlayAudio(const std::string& name);
    // A guide voice: the music goes down while it plays.
    void PlayGuideAudio(const std::string& name);
    void StopAudio();

    const std::vector<int>& PlayingAudioList() const { return _playingAudioList; }

    void OnDisable() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

private:
    std::vector<int> _playingAudioList;
};

class PlayAudioOnAwake : public engine::Component {
public:
    std::string audioName;
    AudioType type = AudioType::Sound;
    float duration = 0;
    float delay = 0;
    bool loop = false;

    int AudioId() const { return _audioId; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioParms _parms;
    int _audioId = -1;
};

}  // namespace game
