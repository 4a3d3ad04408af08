#include "features/island/scene/IBuildFinishVoice.h"

#include "core/Services.h"

namespace game::island {

namespace {

class NullBuildFinishVoice final : public IBuildFinishVoice {
public:
    void PlayBuildFinishAudio() override { Services::LogMissing(ServiceName, "PlayBuildFinishAudio"); }
};

}  // namespace

IBuildFinishVoice& IBuildFinishVoice::Null() {
    static NullBuildFinishVoice null;
    return null;
}

ISLAND_SERVICE(IBuildFinishVoice);

}  // namespace game::island
