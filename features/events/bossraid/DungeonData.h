#pragma once
// The boss raid's model: the own boss, the boss of the battle the player is in, the
// participants' damage, shells and summons, time limits, weak and rage phases, reward
// rules and the reward list, filled from the endpoints' replies and the "dungeon" push
// frames; and the signed attack payload. Hit points only ever go down: a reply or push
// that reports more than the value held is stale and ignored.
//
// Read first: ParseEntrance, ParseAttackData, ParseWebsocket, AttackDataEncryption.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FriendEntry.h"
#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace game {
class RewardData;
}

namespace game::dungeon {

// One participant of a battle.
struct DungeonDamageInfo {
    std::string uid;
    std::string name;
    std::int32_t damage = 0;
    // Changed since the battle overlay last showed it.
    bool hasChange = false;

    DungeonDamageInfo() = default;
    // `companionName`: a uid of "0" is the built-in companion, named by the friend list.
    explicit DungeonDamageInfo(const Json& json, bool companionName = true);
};

// One finished raid.
struct DungeonRewardInfo {
    std::string Id;
    std::int32_t myDamage = 0;
    std::int32_t myRank = 0;
    std::int32_t extraRewardRate = 0;
    std::int32_t status = 0;  // 1: the boss was defeated
    Json rewardJson;

    DungeonRewardInfo() = default;
    // From a document's "dungeon_info" with the given id, or its own "dungeon_id".
    DungeonRewardInfo(std::string id, const Json& json);
    explicit DungeonRewardInfo(const Json& json);

    bool IsBossDeafeat() const { return status == 1; }
    static bool HasReward(const Json& json);
};

// One entry of the reward list.
struct DungeonRewardInfoItem {
    std::string id;
    std::int64_t uid = 0;
    std::string name;
    std::string fbpic;
    std::string type;
    std::int32_t damage = 0;
    std::int32_t multiple = 0;
    Json rewardJson;

    explicit DungeonRewardInfoItem(const Json& json);
    bool CanReward() const { return type == "reward"; }
    bool HasRewarded() const { return type == "rewardDone"; }
    bool HasOutOfTime() const { return type == "rewardOut"; }
};

struct DungeonRewardRules {
    std::int32_t baseRate = 0;
    std::int32_t minDamageCanGetReward = 0;
    std::vector<std::shared_ptr<RewardData>> rewardData;

    void Parse(const Json& json);
};

// A failed own raid.
struct DungeonFailInfo {
    std::int32_t TotalHp = 0;
    std::int32_t RemainHp = 0;

    DungeonFailInfo() = default;
    explicit DungeonFailInfo(const Json& json);
    DungeonFailInfo(std::int32_t remain, std::int32_t total) : TotalHp(total), RemainHp(remain) {}
    static bool HasFailInfo(const Json& json);
};

// One friend's boss in the friend list.
struct DungeonFriendsInfo {
    std::string id;
    std::int64_t uid = 0;
    std::int32_t totalHp = 0;
    std::int32_t remainHp = 0;
    std::int32_t percent = 0;
    std::int32_t status = 0;
    std::int64_t remainTime = 0;
    std::int32_t hasInvite = 0;
    std::int32_t index = 0;
    // The friend's type as the friend list holds it (platform 1 when not found).
    FriendType friendType = FriendType::FBandTencent;
    std::vector<DungeonDamageInfo> damageList;

    DungeonFriendsInfo(const Json& json, std::int32_t index);
    // Union friends after all others; within a group by position in the reply.
    bool operator<(const DungeonFriendsInfo& other) const;
};

class DungeonData {
public:
    static constexpr const char* LogTag = "DungeonData";

    std::string id;
    std::string joinId;
    std::int64_t uid = 0;
    std::int32_t joinExtraRewardRate = 0;
    bool isGuiding = false;
    std::int32_t totalHp = 0;
    std::int32_t remainHp = 0;
    std::int32_t joinTotalHp = 0;
    std::int32_t joinRemainHp = 0;
    std::int32_t shellNumEveryDay = 0;
    std::int32_t freeSummonNum = 0;
    std::int32_t freeSummonEveryDay = 0;
    std::int64_t freeSummonGetTimeRemain = 0;
    std::int32_t summonConsume = 0;
    std::int32_t bossStatus = 0;
    std::int64_t expireTime = 0;
    std::int64_t remainWeakTime = 0;
    std::int32_t remainRageTime = 0;
    std::optional<DungeonRewardInfo> LastRewardInfo;
    std::vector<FriendType> askHelpFriendTypes;
    std::int32_t damage = 0;
    DungeonRewardRules RewardRules;
    std::vector<DungeonDamageInfo> damageList;
    std::vector<DungeonRewardInfoItem> rewardInfo;
    bool hasEntranceReward = false;

    // The player properties "dungeongun" and "summon".
    static std::int32_t shellNum();
    static void set_shellNum(std::int32_t value);
    static std::int32_t summonNum();
    static void set_summonNum(std::int32_t value);

    std::int64_t SelfBossRemainTime() const;
    std::int64_t JoinBattleRemainTime() const;
    void SetSelfBossRemainTime(std::int64_t seconds);
    void SetJoinBattleBossRemainTime(std::int64_t seconds);
    void SetCreateBattleBossRemainTime(std::int64_t seconds);

    bool HadSummonDungeon() const { return !id.empty(); }
    bool IsMyDungeon(std::string_view bossId) const { return bossId == id; }
    bool IsJoinDungeonId(std::string_view bossId) const { return bossId == joinId; }
    bool IsBossWeak() const { return bossStatus == 1 && remainWeakTime > 0; }
    bool IsBossDeafeat() const { return joinRemainHp < 1; }
    std::int32_t GetRewardCount() const;
    bool HasReward() const { return GetRewardCount() >= 1 || hasEntranceReward; }
    const DungeonDamageInfo* GetDamageInfoFromUid(std::int64_t playerUid) const;

    // Each takes the reply document and reads its "data".
    void ParseEntrance(const Json& json);
    void ParseCreateBattle(const Json& json);
    void ParseJoinBattle(std::int64_t bossOwner, const Json& json);
    void ParseAttackData(const Json& json);
    void ParseBattleDetail(const Json& json);
    void ParseRewardList(const Json& json);
    // A "dungeon" push frame's type and "message"; `inBattle`: the player is in a battle.
    // A counted "attack" raises "DungeonFriendAttack" with its integer damage.
    void ParseWebsocket(std::string_view dataType, const Json& json, bool inBattle);

    // The attack payload: "1", the damage in 4 digits, the multiple in 2, the Unix time,
    // through Replace.
    static std::string AttackDataEncryption(std::int32_t hurt, std::int32_t hurtMultiple);
    // The clear payload at the given time, before the substitution.
    static std::string AttackClearText(std::int32_t hurt, std::int32_t hurtMultiple, std::int64_t now);
    static std::string Replace(std::string_view data);
    // MD5 (lower-case hex) of payload + boss id + salt.
    static std::string Sign(std::string_view payload, std::string_view bossId);

private:
    void ReadOwnDamage();

    std::int64_t _selfBossOverTime = 0;
    std::int64_t _joinBattleOverTime = 0;
};

}  // namespace game::dungeon
