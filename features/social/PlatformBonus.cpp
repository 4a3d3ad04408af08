/*
 * Claims the bonus in one routine that sends the request, shows the reward, waits for the display
 * to end and only then clears the pending mark and answers the caller.
 */
#include "features/social/PlatformBonus.h"

#include "cmd.pb.h"
#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "features/social/IPlatformBonusReward.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/Global.h"

namespace game {

engine::Routine PlatformBonus::GetPlatformBonusReward(std::function<void(bool)> callback) {
    pb::NewUserGuideBindRewardReq request;
    auto operation = HTTP::Call<pb::CMD_NEW_USER_BIND_REWARD_REQ>(request, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* reply = operation.Reply();
    // No reply, a reply without a head and a non-zero code all fail alike, and the pending mark
    // stays as it was.
    if (!reply || !reply->has_head() || reply->head().code() != 0) {
        if (callback) callback(false);
        co_return;
    }
    Services::Get<IPlatformBonusReward>().DisplayReward(reply->reward());
    co_await engine::Until([] { return !Services::Get<IRewardDisplay>().IsDisplayingReward(); });
    // The user data is fetched only now because the waits above span frames, in which it may have
    // been replaced or cleared.
    if (auto user = Global::userData) user->NeedShowPlatformBonus = false;
    if (callback) callback(true);
}

}  // namespace game
