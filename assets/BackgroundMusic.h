#pragma once
// The looping music, switched with a fade as the camera moves between the game's states
// and as special events begin and end. One instance, on the persistent game-manager
// object.

#include <string>

#include "core/ComponentSingleton.h"
#include "core/EventNames.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class BackgroundMusic : public ComponentSingleton<BackgroundMusic> {
public:
    static constexpr const char* MainMusic = "BackgroundMusic.ogg";

    // Adds the component once and (again) subscribes it to its events.
    static void Init();

    // Stops the current music and loops the new one; nothing for the current name.
    void SwitchMusic(const std::string& name);
    // Fades the music out and in around the switch; a prelude plays first.
    engine::Routine FadeInOutMusic(std::string music, std::string prelude = {});

    const std::string& CurrentMusic() const { return _audioName; }
    int CurrentMusicId() const { return _audioId; }

    void Start() override;

private:
    engine::Routine SwitchAfterStart();
    void Subscribe();
    void OnCameraStatus(const CameraStatus& status);
    void OnEnterDungeonBattle();
    void OnExitDungeonBattle();
    void OnEnterSmashEggs();
    void OnExitSmashEggs();
    void Fade(std::string music, std::string prelude = {});

    std::string _audioName;
    int _audioId = 0;
};

}  // namespace game
