#include "client/PlayState.h"

#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "features/island/build/BuildMgr.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardMgr.h"
#include "net/WebRequest.h"
#include "features/slot/SlotMgr.h"
#include "sdk/core/EnumExtensions.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"

namespace game {

std::string PlayStateLine() {
    UserData& user = *Global::userData;
    std::string line = "coins=" + std::to_string(user.Money()->RealValue());
    line += " energy=" + std::to_string(user.Energy()->RealValue());
    line += " stars=" + std::to_string(user.Star()->RealValue());
    line += " shields=" + std::to_string(Global::islandData ? Global::islandData->shield : 0);
    line += " island=" + std::to_string(Global::islandData ? Global::islandData->islandId : 0);
    NavigationMgr* navigation = NavigationMgr::Instance();
    line += " page=" + (navigation ? std::to_string(navigation->CurrentPage()) : std::string("none"));
    GameCamera* camera = Global::Camera();
    line += " camera=" + (camera ? std::string(pivotra::EnumExtensions::GetName(camera->Status())) : std::string("None"));
    slot::SlotMgr* wheel = slot::SlotMgr::Instance();
    line += std::string(" spinning=") + (wheel && wheel->IsPlaying() ? "1" : "0");
    GameStateMgr* states = GameStateMgr::Instance();
    line += std::string(" input=") + (!states || states->InputEnabled().Value() ? "1" : "0");
    // Who holds the input, when something does: the first thing to know of a stuck run.
    if (states && !states->InputEnabled().Value()) line += " (" + states->InputEnabled().GetChangedChannels() + ")";
    return line;
}

std::string BalancesLine() {
    UserData* user = Global::userData.get();
    if (!user || user->uid == 0) return {};
    // Rewards still to show are not the player's yet: their values change when shown.
    std::size_t pending = 0;
    if (RewardMgr* rewards = RewardMgr::Instance())
        pending = rewards->QueuedRewardCount() + rewards->QueuedPushRewardCount() +
                  (rewards->IsDisplayingReward() ? 1 : 0);
    // So are the novice tutorial's, played on the device until its last report hands them to
    // the server, and a build's stars still flying, which the counter takes as they land.
    if (user->IsOnNoviceGuide()) ++pending;
    if (const island::BuildMgr* build = island::BuildMgr::Existing(); build && !build->IsAllStartFlyComplete())
        ++pending;
    // And a spin still playing: its coins or energy join the counters when its result shows.
    if (slot::SlotMgr* wheel = slot::SlotMgr::Instance(); wheel && wheel->IsPlaying()) ++pending;
    std::string line = "uid=" + std::to_string(user->uid) + " inflight=" + std::to_string(WebRequest::InFlight()) +
                       " pending=" + std::to_string(pending);
    for (const char* key : {"money", "tili", "star", "diamond", "heart", "petExp", "summon", "dungeongun", "miniShield",
                            "snowBall", "magicBottle", "powPic", "hammy", "wishBall", "redCoin", "guardCardGod"})
        line += std::string(" ") + key + "=" + std::to_string(user->GetUserPropertyData(key)->RealValue());
    return line;
}

}  // namespace game
