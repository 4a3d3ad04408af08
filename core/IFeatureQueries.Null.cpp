/*
 * Gives neutral answers for four separate features, so core's records can ask about islands,
 * friends, chat and rewards before those exist. Each answer goes through NullService's Missing,
 * which takes the method name and the value to return.
 */
#include "core/IFeatureQueries.h"

#include "core/FriendEntry.h"
#include "core/IslandData.h"
#include "core/NullService.h"
#include "core/UserId.h"

namespace game {

namespace {

class NullIslandConfigs final : public NullService<IIslandConfigs> {
public:
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int) override { return Missing("GetIslandConfig", nullptr); }
};

class NullFriends final : public NullService<IFriends> {
public:
    std::shared_ptr<IFriendEntry> GetFriendByUid(UserId) override { return Missing("GetFriendByUid", nullptr); }
    void GetHeadImageFromUrl(const std::string&) override { Missing("GetHeadImageFromUrl"); }
};

class NullChat final : public NullService<IChat> {
public:
    // Nothing rather than 0, because 0 already means a man.
    std::optional<std::int32_t> PlayerSex() override { return Missing("PlayerSex", std::nullopt); }
};

class NullRewardDisplay final : public NullService<IRewardDisplay> {
public:
    // The action is not kept, so one registered here is not passed on to a display provided later.
    void RegisterRewardDisplayAction(const std::string&, RewardDisplayAction) override {
        Missing("RegisterRewardDisplayAction");
    }
    // Must be false: the task queue waits while a reward is on show, and true would hold it up.
    bool IsDisplayingReward() override { return Missing("IsDisplayingReward", false); }
};

}  // namespace

IIslandConfigs& IIslandConfigs::Null() { return NullInstance<NullIslandConfigs>(); }
IFriends& IFriends::Null() { return NullInstance<NullFriends>(); }
IChat& IChat::Null() { return NullInstance<NullChat>(); }
IRewardDisplay& IRewardDisplay::Null() { return NullInstance<NullRewardDisplay>(); }
ISLAND_SERVICE(IIslandConfigs);
ISLAND_SERVICE(IFriends);
ISLAND_SERVICE(IChat);
ISLAND_SERVICE(IRewardDisplay);

}  // namespace game
