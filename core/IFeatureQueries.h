#pragma once
// What core's records ask of features not part of this build yet: island
// configurations, the friend list and head images, the chat manager's gender of the
// player, the reward display. Each is a service of its own, provided by its feature's
// manager when it lands; until then the null objects answer as an idle client.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/UserId.h"

namespace game {

class IIslandConfig;
class IFriendEntry;

// Global.islandConfigs. Unprovided: no island is configured.
class IIslandConfigs {
public:
    static constexpr std::string_view ServiceName = "IIslandConfigs";
    static IIslandConfigs& Null();
    virtual ~IIslandConfigs() = default;

    // The island's configuration; null when none is configured.
    virtual std::shared_ptr<const IIslandConfig> GetIslandConfig(int islandId) = 0;
};

// FriendMgr and HeadImageDownload. Unprovided: no friends, head pictures not fetched.
class IFriends {
public:
    static constexpr std::string_view ServiceName = "IFriends";
    static IFriends& Null();
    virtual ~IFriends() = default;

    // FriendMgr.GetFriendByUid(uid); null when the uid is no friend.
    virtual std::shared_ptr<IFriendEntry> GetFriendByUid(UserId uid) = 0;
    // HeadImageDownload.GetImageFromUrl(url, false, none, none): memory, disk or download.
    virtual void GetHeadImageFromUrl(const std::string& url) = 0;
};

// MyChatMgr. Unprovided: no gender known.
class IChat {
public:
    static constexpr std::string_view ServiceName = "IChat";
    static IChat& Null();
    virtual ~IChat() = default;

    // MyChatMgr.sex: the player's gender as the chat manager knows it (SexType: 0 man,
    // 1 woman); nothing while it knows none.
    virtual std::optional<std::int32_t> PlayerSex() = 0;
};

// The reward feature's display (RewardMgr, RewardDataStageEventHandler). Unprovided: no
// reward is ever on show and registrations are dropped.
class IRewardDisplay {
public:
    static constexpr std::string_view ServiceName = "IRewardDisplay";
    static IRewardDisplay& Null();
    virtual ~IRewardDisplay() = default;

    // Called when the reward presentation shows a reward of a property key, with that
    // key and the reward's number.
    using RewardDisplayAction = std::function<void(const std::string& propertyKey, std::int64_t num)>;
    // RegisterRewardDisplayActionDict(key, action).
    virtual void RegisterRewardDisplayAction(const std::string& key, RewardDisplayAction action) = 0;
    // A reward display is playing (the task queue waits for it).
    virtual bool IsDisplayingReward() = 0;
};

}  // namespace game
