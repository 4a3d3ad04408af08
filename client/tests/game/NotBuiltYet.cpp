#include "client/tests/game/NotBuiltYet.h"

namespace game::test {

const std::vector<NotBuilt>& NotBuiltYet() {
    static const std::vector<NotBuilt> list = {
        // The engine keeps no size-limited cache of downloaded bundles yet.
        {"assets", {"IBundleCache"}, {}},
        // The world map's closing interstitial (advertising).
        {"map", {"IMapInterstitial"}, {}},
        // The coin shortcut (shop), the push-permission prompt and the passed-a-friend
        // notice that may follow a build.
        {"island/build", {"IBuildOffers"}, {}},
        // The attack controller, its action sequence and target panel; the pet skills.
        {"attack", {"ISlotAttackHandOver", "IAttackPets"}, {}},
        {"main", {}, {"NewMessage", "ServerMsg", "Action", "ReLogin"}},
        {"pet", {"IPets", "IRewardPetWindows"}, {}},
        // The invitation activity; the friends' free spins and the message centre, which
        // feed the side menu's dots.
        {"social",
         {"IInvites", "IMenuNotices"},
         {"frdHelp", "invite", "trade_send", "trade_exchange"}},
        // The union target's score push.
        {"union", {}, {"familyTreeScore"}},
        // The scene subsidies' offers.
        {"shop", {"ISceneSubsidy", "ISceneSubsidyReward"}, {"localPayReward", "localPayFailed"}},
        {"guide", {"IGuideServer"}, {}},
        {"card", {"IGuardCard", "IRewardCardWindows"}, {"guardCard"}},
        {"activity", {"IActivity"}, {}},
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
