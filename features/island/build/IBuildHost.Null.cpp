#include "features/island/build/IBuildHost.h"

#include <string>

#include "core/KTDebug.h"
#include "core/Services.h"
#include "interface.pb.h"

namespace game::island {

namespace {

class NullBuildHost final : public IBuildHost {
public:
    engine::Routine UpdateGame() override {
        Services::LogMissing(ServiceName, "UpdateGame");
        co_return;
    }
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> reply) override {
        Services::LogMissing(ServiceName, "TryFindNewIsland");
        KTDebug::LogInfo("BuildMgr", "OperationNext to island " +
                                         std::to_string(reply && reply->has_planetinfo() ? reply->planetinfo().planet()
                                                                                         : 0));
    }
    engine::Routine CreatBuilding(std::int32_t) override {
        Services::LogMissing(ServiceName, "CreatBuilding");
        co_return;
    }
    engine::Routine UpdateBuildings() override {
        Services::LogMissing(ServiceName, "UpdateBuildings");
        co_return;
    }
    void PlayShieldInsetEffect(std::int32_t) override { Services::LogMissing(ServiceName, "PlayShieldInsetEffect"); }
    bool IsIslandLoaded(std::int32_t) override {
        Services::LogMissing(ServiceName, "IsIslandLoaded");
        return false;
    }
    std::string GetIslandNameById(std::int32_t) override {
        Services::LogMissing(ServiceName, "GetIslandNameById");
        return {};
    }
    std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t, const std::string&) override {
        Services::LogMissing(ServiceName, "GetBuildingIcon");
        return nullptr;
    }
};

class NullBuildOffers final : public IBuildOffers {
public:
    void OfferCoins(std::int64_t) override { Services::LogMissing(ServiceName, "OfferCoins"); }
    void ShowNotification(std::int32_t) override { Services::LogMissing(ServiceName, "ShowNotification"); }
    void ShowBeyondFriendRank() override { Services::LogMissing(ServiceName, "ShowBeyondFriendRank"); }
};

}  // namespace

IBuildHost& IBuildHost::Null() {
    static NullBuildHost null;
    return null;
}
ISLAND_SERVICE(IBuildHost);

IBuildOffers& IBuildOffers::Null() {
    static NullBuildOffers null;
    return null;
}
ISLAND_SERVICE(IBuildOffers);

}  // namespace game::island
