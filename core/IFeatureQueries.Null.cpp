#include "core/IFeatureQueries.h"

#include "core/FriendEntry.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserId.h"

namespace game {

namespace {

class NullIslandConfigs final : public IIslandConfigs {
public:
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int) override {
        Services::LogMissing(ServiceName, "GetIslandConfig");
        return nullptr;
    }
};

class NullFriends final : public IFriends {
public:
    std::shared_ptr<IFriendEntry> GetFriendByUid(UserId) override {
        Services::LogMissing(ServiceName, "GetFriendByUid");
        return nullptr;
    }
    void GetHeadImageFromUrl(const std::string&) override { Services::LogMissing(ServiceName, "GetHeadImageFromUrl"); }
};

class NullChat final : public IChat {
public:
    std::optional<std::int32_t> PlayerSex() override {
        Services::LogMissing(ServiceName, "PlayerSex");
        return std::nullopt;
    }
};

class NullRewardDisplay final : public IRewardDisplay {
public:
    void RegisterRewardDisplayAction(const std::string&, RewardDisplayAction) override {
        Services::LogMissing(ServiceName, "RegisterRewardDisplayAction");
    }
    bool IsDisplayingReward() override {
        Services::LogMissing(ServiceName, "IsDisplayingReward");
        return false;
    }
};

}  // namespace

IIslandConfigs& IIslandConfigs::Null() {
    static NullIslandConfigs null;
    return null;
}
IFriends& IFriends::Null() {
    static NullFriends null;
    return null;
}
IChat& IChat::Null() {
    static NullChat null;
    return null;
}
IRewardDisplay& IRewardDisplay::Null() {
    static NullRewardDisplay null;
    return null;
}
ISLAND_SERVICE(IIslandConfigs);
ISLAND_SERVICE(IFriends);
ISLAND_SERVICE(IChat);
ISLAND_SERVICE(IRewardDisplay);

}  // namespace game
