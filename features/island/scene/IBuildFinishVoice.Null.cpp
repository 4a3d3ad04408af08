/*
 * Supplies the fallback for the build-finish voice, whose single call passes its own name to
 * Missing and plays nothing, and registers the service.
 */
#include "features/island/scene/IBuildFinishVoice.h"

#include "core/NullService.h"

namespace game::island {

namespace {

class NullBuildFinishVoice final : public NullService<IBuildFinishVoice> {
public:
    void PlayBuildFinishAudio() override { Missing("PlayBuildFinishAudio"); }
};

}  // namespace

IBuildFinishVoice& IBuildFinishVoice::Null() { return NullInstance<NullBuildFinishVoice>(); }

ISLAND_SERVICE(IBuildFinishVoice);

}  // namespace game::island
