#pragma once
// One friend-list entry: a friend from the social platform, by invitation or from the
// player's union, or the built-in NPC (uid 0). Records that stay in the list across
// refreshes are updated in place, so other features may keep them.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"

namespace pb {
enum SexType : int;
}

namespace game {

class FriendData;

// A list entry of any feature that stands for a friend (trade rows, dungeon rows), so
// the name search works on it. (The accessor cannot share its class's name in C++.)
class IFriendData {
public:
    virtual ~IFriendData() = default;
    virtual std::shared_ptr<FriendData> GetFriendData() const = 0;
};

class FriendData : public IFriendEntry, public IFriendData, public std::enable_shared_from_this<FriendData> {
public:
    static constexpr UserId NpcUid = 0;
    // "lasttime" further back than this many days shows as 30 days.
    static constexpr std::int64_t LastOnlineCapDays = 31;
    static constexpr std::int64_t LastOnlineCapSeconds = 30 * 86400;

    // A placeholder: the uid with the base-data defaults, no sources.
    explicit FriendData(UserId friendUid);
    explicit FriendData(const Json& json);

    // Replaces the base data and every wire field; "online" missing keeps the flag.
    void SetupData(const Json& json);

    // ---- IFriendEntry ----
    std::shared_ptr<PlayerBaseData> BaseData() const override { return _baseData; }
    std::string Name() const override;
    std::int32_t StarNum() const override;
    bool IsNewFriend() const override { return _isNewFriend; }
    bool isOnline() const override { return _isOnline; }
    std::string familyName() const override { return _familyName; }
    std::int32_t familyIcon() const override { return _familyIcon; }
    bool IsType(std::initializer_list<FriendType> types) const override;
    void RefreshData(std::int32_t starNum, bool invokeRefreshEvent) override;

    // ---- IFriendData ----
    std::shared_ptr<FriendData> GetFriendData() const override;

    UserId Uid() const;
    std::string RemarkName() const;
    std::string HeadUrl() const;
    pb::SexType Sex() const;

    bool IsType(std::span<const FriendType> types) const;
    bool IsSingleType(FriendType type) const;
    bool IsSocialFriend() const;
    // True when either version is empty; otherwise whether ours is at least minVersion.
    bool IsMeetVersion(const std::string& minVersion) const;
    // "Common.Online", or "Common.lastOnline" with the time since the friend was seen.
    std::string GetOnlineStatusStr() const;
    // The seconds the offline line shows: LastTime, or 30 days from 31 days on.
    std::int64_t LastOnlineSeconds() const;

    void SetOnline(bool online) { _isOnline = online; }

    const std::string& platformId() const { return _platformId; }
    const std::vector<FriendType>& friendTypeList() const { return _friendTypeList; }
    std::int32_t familyId() const { return _familyId; }
    const std::string& version() const { return _version; }
    std::int32_t LastTime() const { return _lastTime; }
    std::int32_t Constellation() const { return _constellation; }
    std::int64_t createTimestamp() const { return _createTimestamp; }

    // The "frdSrc" text: numbers joined by "|", each added once; pieces that are not a
    // number are skipped.
    static std::vector<FriendType> ParseSources(const std::string& text);

private:
    std::shared_ptr<PlayerBaseData> _baseData;
    std::string _platformId;
    std::vector<FriendType> _friendTypeList;
    std::string _familyName;
    std::int32_t _familyIcon = 0;
    std::int32_t _familyId = 0;
    std::string _version;
    bool _isOnline = false;
    std::int32_t _lastTime = 0;
    std::int32_t _constellation = 0;
    bool _isNewFriend = false;
    std::int64_t _createTimestamp = 0;
};

}  // namespace game
