#pragma once
// The guides' voice clips over lowered music. One guide clip is tracked at a time (a new
// one cuts the old off); the build-finish cheer is tracked apart and may run beside it.
// An activity clip plays at most twice per player ("ActivityAudio" + name counts them).

#include <memory>
#include <string>

#include "core/PlainSingleton.h"

namespace game {

class GuideAudioPlayer : public PlainSingleton<GuideAudioPlayer, Handout::Reference> {
public:
    static constexpr const char* ActivityKey = "ActivityAudio";
    static constexpr const char* BuildFinishClip = "NoviceGuide_34_{0}.mp3";

    void PlayAudio(const std::string& name, float delay);
    void StopAudio();
    void PlayActAudio(const std::string& name, float delay);
    bool IsActPrefsKeys(const std::string& name);
    bool IsActAudioKeys(const std::string& name) const;
    void StopActAudio() { StopAudio(); }
    void StopPetAudio();
    void PlayBuildFinishAudio();
    void PlayGuideRoleAudio(const std::string& name);
    void PlayGuideRoleFinish() { PlayAudioCallBack(false); }
    void PlayAudioOutDown(const std::string& name);
    static void PlayAudioCallBack(bool isOk);

    int currentNewGuideAudioId = 0;
    int currentPetAudioId = 0;
};

}  // namespace game
