#include "features/island/build/IBuildHost.h"

#include <string>

#include "core/KTDebug.h"
#include "core/NullService.h"
#include "interface.pb.h"

namespace game::island {

namespace {

class NullBuildHost final : public NullService<IBuildHost> {
public:
    engine::Routine UpdateGame() override { return MissingRoutine("UpdateGame"); }
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> reply) override {
        Missing("TryFindNewIsland");
        // A null reply or one without planet info is logged as island 0; a reply for planet 8 ends
        // in "island 8".
        KTDebug::LogInfo("BuildMgr", "OperationNext to island " +
                                         std::to_string(reply && reply->has_planetinfo() ? reply->planetinfo().planet()
                                                                                         : 0));
    }
    engine::Routine CreatBuilding(std::int32_t) override { return MissingRoutine("CreatBuilding"); }
    engine::Routine UpdateBuildings() override { return MissingRoutine("UpdateBuildings"); }
    void PlayShieldInsetEffect(std::int32_t) override { Missing("PlayShieldInsetEffect"); }
    // The fallback is the not-loaded answer, whichever island is asked for.
    bool IsIslandLoaded(std::int32_t) override { return Missing("IsIslandLoaded", false); }
    std::string GetIslandNameById(std::int32_t) override { return Missing<std::string>("GetIslandNameById"); }
    std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t, const std::string&) override {
        // Null is the interface's own answer for an absent sprite.
        return Missing("GetBuildingIcon", nullptr);
    }
};

class NullBuildOffers final : public NullService<IBuildOffers> {
public:
    void OfferCoins(std::int64_t) override { Missing("OfferCoins"); }
    void ShowNotification(std::int32_t) override { Missing("ShowNotification"); }
    void ShowBeyondFriendRank() override { Missing("ShowBeyondFriendRank"); }
};

}  // namespace

IBuildHost& IBuildHost::Null() { return NullInstance<NullBuildHost>(); }
ISLAND_SERVICE(IBuildHost);

IBuildOffers& IBuildOffers::Null() { return NullInstance<NullBuildOffers>(); }
ISLAND_SERVICE(IBuildOffers);

}  // namespace game::island
