#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // The world map's closing interstitial.
        {"ads", {"IMapInterstitial"}, {}},
        // The novice guide's passage mark and the achievement gift bag the passage ends with.
        {"guide", {"IPassagePrompts"}, {}},
        // A friend's puzzle piece.
        {"events/puzzle", {}, {"Action"}},
        // The seabed's interstitial advert.
        {"ads", {"IPetInterstitial"}, {}},
        // The scene subsidies' offers.
        {"shop", {"ISceneSubsidy", "ISceneSubsidyReward"}, {"localPayReward", "localPayFailed"}},
        {"guide", {"IGuideServer"}, {}},
        // The card windows.
        {"card", {"IRewardCardWindows", "ICardPage"}, {}},
        // The wish tree's, hammy party's and treasure hunt's broadcasts.
        {"events", {"IEventBroadcasts"}, {}},
        {"ads", {}, {"adsTopic"}},
        {"events/dungeon", {"IDungeon"}, {"dungeon"}},
        {"events/earningOnline", {}, {"earningOnlineChange"}},
        {"events/slingshot", {}, {"slingshot", "slingshotChange"}},
        {"events/puzzle", {}, {"picChange"}},
        {"events/recruitment", {}, {"recruitment"}},
    };
    return list;
}

}  // namespace game::test
