#pragma once
// What the passed-friend popup asks of the share rewards of the client's mini-logic
// manager (the share-reward table and its "share/reward" claim). Unprovided, no reward
// is known and a claim ends at once without one (logged once).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace game {

class ShareReward;

class IShareRewards {
public:
    static constexpr std::string_view ServiceName = "IShareRewards";
    static IShareRewards& Null();
    virtual ~IShareRewards() = default;

    // The cached reward of the type on the channel, or null; with `requestWhenMissing`
    // a missing table is asked for, and "ShareRewardUpdate" follows when it arrives.
    virtual std::shared_ptr<ShareReward> GetRewardConfig(const std::string& type, const std::string& channel,
                                                         bool requestWhenMissing) = 0;
    // "share/reward" with "type" and "channel"; shows what was granted; the callback
    // hears whether it was.
    virtual engine::Routine RequestShareReward(std::string type, std::string channel,
                                               std::function<void(bool success)> callback) = 0;
};

}  // namespace game
