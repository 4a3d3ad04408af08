#pragma once
// The signed-in player's friend list from login to logout: platform friends, friends by
// invitation, union members and the built-in NPC (uid 0), each a FriendData. Fetched
// once the island has loaded, again when union membership changes, and (at most once a
// minute) when a lookup misses; kept online from the "online" push. Lookups never fail:
// a miss gives a fresh placeholder that is never stored.
//
// Read first: RequestFriendBaseData (the one list routine) and ApplyFriendList.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/InsertionOrderedMap.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/social/FriendData.h"
#include "proto/ConfigKeys.h"

namespace pb {
class GameFriendConfigAry;
}

namespace game {

class FriendMgr : public ComponentSingleton<FriendMgr> {
public:
    static constexpr std::int32_t MaxRetryRequestTimes = 2;
    static constexpr float RetryDelaySeconds = 5;
    static constexpr std::int64_t InconsistencyRefreshSeconds = 60;
    static constexpr const char* FriendListPath = "userfriend/field/";
    static constexpr const char* GameFriendConfigKey = pb::ConfigKeys::GameFriend;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    // ---- requests ----
    engine::Routine RequestFriendBaseData(float delay);
    void RefreshDataOnInconsistency();
    void GetGameFriendConfig();
    // The table's rows into gameFriend, key by key (an empty table changes nothing).
    void ApplyGameFriendConfig(const pb::GameFriendConfigAry& table);
    // A list reply's "data" into the map (records that stay keep their object).
    void ApplyFriendList(const Json& reply);
    std::shared_ptr<FriendData> FormatNpcData();
    void SetOnlineStatus(UserId uid, bool isOnline);
    // The "online" push: "uid" and "type" ("login" is online).
    void OnOnlinePush(const Json& frame);

    // ---- lookups ----
    std::shared_ptr<FriendData> GetFriendByUid(UserId uid);
    std::shared_ptr<FriendData> GetFriendByPlatformId(const std::string& platformId);
    bool HasFriendIncludingUnion(UserId uid) const;
    bool HasFriendExceptUnion(UserId uid) const;
    bool HasFriendExceptUnion(const std::string& uid) const;
    bool HasFriendByPlatformId(const std::string& platformId, std::span<const FriendType> specifyTypes);
    bool IsSocialFriend(UserId uid) const;
    bool IsUnionFriend(const FriendData& friendData) const;
    bool HasAnyoneFriendInUidList(const std::vector<UserId>& uidList) const;
    UserId GetFriendUidFromList(const std::vector<UserId>& uidList) const;
    std::vector<std::shared_ptr<FriendData>> GetAllFriendList() const;
    std::vector<std::shared_ptr<FriendData>> GetFriendListByType(std::span<const FriendType> types) const;
    std::vector<std::shared_ptr<FriendData>> GetFriendListExceptType(std::span<const FriendType> types) const;
    bool HasAnyFriend(std::span<const FriendType> types) const;
    bool HasAnyFriendExcept(std::span<const FriendType> excepts) const;
    std::vector<std::shared_ptr<FriendData>> GetFriendListByName(const std::string& keyWord) const;
    // Entries whose friend's Name or RemarkName contains the keyword, case folded
    // (Unicode simple lower case); T is an IFriendData or a pointer to one.
    template <class T>
    std::vector<T> GetFriendListByName(const std::vector<T>& wholeList, const std::string& keyWord) const;
    std::string GetFriendTypeKey(UserId uid) const;
    static std::vector<FriendType> ParseFriendType(const std::string& typeText);

    bool IsFriendDataBack() const { return _isFriendDataBack; }
    bool NeedShowNotice() const;
    bool IsRequestingFriendList() const { return _isRequestingFriendList; }
    bool IsRequestBadNet() const { return _requestBadNet; }
    // gameFriend[key]: the friend kinds a feature may address; empty when unknown.
    std::vector<FriendType> GameFriendTypes(const std::string& key) const;
    // Whether the friend is one a feature may address by its key ("minecraft"): of a
    // listed kind, or a member of the player's union when `union` is listed.
    bool IsGameFriend(const std::string& key, const FriendData& friendData) const;
    std::vector<std::shared_ptr<FriendData>> GetGameFriendList(const std::string& key) const;

    // Whether `text` lower-cased contains `keyWord` lower-cased.
    static bool ContainsFolded(const std::string& text, const std::string& keyWord);

private:
    void OnPreGameStartLoading();
    void OnFamilyFriendChange();
    void OnReconnectionSuccess();
    bool Qualifies(const FriendData& friendData, std::span<const FriendType> types) const;

    // What the lower layers ask of the list and of head pictures (IFriends, ISocial).
    class Provider;
    std::shared_ptr<Provider> _provider;

    InsertionOrderedMap<UserId, std::shared_ptr<FriendData>> _friendDict;
    std::map<std::string, std::vector<FriendType>> gameFriend;
    bool _isRequestingFriendList = false;
    bool _requestBadNet = false;
    std::int64_t _getDataFailTimestamp = 0;
    bool _isFriendDataBack = false;
};

template <class T>
std::vector<T> FriendMgr::GetFriendListByName(const std::vector<T>& wholeList, const std::string& keyWord) const {
    std::vector<T> found;
    if (keyWord.empty()) return found;
    for (const T& entry : wholeList) {
        std::shared_ptr<FriendData> record;
        if constexpr (requires { entry->GetFriendData(); }) {
            if (entry) record = entry->GetFriendData();
        } else {
            record = entry.GetFriendData();
        }
        if (!record) continue;
        if (ContainsFolded(record->Name(), keyWord) || ContainsFolded(record->RemarkName(), keyWord))
            found.push_back(entry);
    }
    return found;
}

}  // namespace game
