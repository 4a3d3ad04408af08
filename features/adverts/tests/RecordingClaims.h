#pragma once
// The scene subsidies' reward claim, recorded as "<type>/loading" or "<type>/quiet".

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/social/ISceneSubsidyReward.h"

namespace game::test {

class RecordingClaims final : public ISceneSubsidyReward {
public:
    engine::Routine GetReward(const SocialShareSubsidy& data, bool isShowLoading) override {
        claims.push_back(data.Type + (isShowLoading ? "/loading" : "/quiet"));
        co_return;
    }
    std::vector<std::string> claims;
};

}  // namespace game::test
