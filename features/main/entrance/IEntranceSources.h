#pragma once
// What the entrance kinds and the progress hangers read of features above their layer: the invitation count, the island championship's stages and scores, the cash-out
// event's notice and skin, the wheel event's icon and the pet windows' fly target. Null:
// no invitations, no stages (the hanger then shows nothing), no notice, no skin sprite,
// no icon address.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"

namespace game {

// One stage reward of the island championship: the score it needs and its id (from 1).
struct EntranceProgressStage {
    std::int64_t NeedNum = 0;
    std::int32_t StageId = 1;
};

// The battle pass's levels as its hanger reads them: the last shown level and exp, the
// current ones, the exp each level needs, whether a next level exists.
class PassProgressData {
public:
    virtual ~PassProgressData() = default;
    virtual std::int32_t LastLevel() const = 0;
    virtual std::int64_t LastExp() const = 0;
    virtual std::int32_t CurrentLevel() const = 0;
    virtual std::int64_t CurrentExp() const = 0;
    virtual bool HasNextLevel() const = 0;
    // NeedExp of LevelData[level].
    virtual std::int64_t NeedExp(std::int32_t level) const = 0;
    // The current level and exp become the last shown.
    virtual void ApplyLevelAndExp() = 0;
    bool IsLvUp() const { return LastLevel() < CurrentLevel(); }
};

// Smash eggs' hammers as its hanger reads them.
class SmashEggsProgressData {
public:
    virtual ~SmashEggsProgressData() = default;
    virtual std::int64_t CurTicketNum() const = 0;
    virtual std::int64_t NeedTicketNum() const = 0;
    virtual std::int64_t LastDispayTicketNum() const = 0;
    virtual void SetLastDispayTicketNum(std::int64_t count) = 0;
};

// The grow box ("starBox") as its entrance reads it.
class GrowBoxEntranceData {
public:
    virtual ~GrowBoxEntranceData() = default;
    // The player has looked at the box.
    virtual bool hasCheck() const = 0;
    virtual bool hasProgressTips() const = 0;
    // ActivityCenterMgr.HasCheckDetailToday for the box's activity.
    virtual bool HasCheckDetailToday() const = 0;
    // The highest target reached, -1 for none.
    virtual std::int32_t CurrentReachTargetIndex() const = 0;
};

// The treasure hunt's score and levels as its hanger reads them.
class LunaProgressData {
public:
    virtual ~LunaProgressData() = default;
    // The player's treasure-hunt score property.
    virtual std::int64_t Score() const = 0;
    virtual std::int32_t GetCurrentLevelByScore(std::int64_t score) const = 0;
    virtual std::int64_t GetStageScoreByLevel(std::int32_t level) const = 0;
};

class IEntranceSources {
public:
    static constexpr std::string_view ServiceName = "IEntranceSources";
    static IEntranceSources& Null();
    virtual ~IEntranceSources() = default;

    // InviteMgr.NewInvitedNum.
    virtual std::int32_t NewInvitedNum() = 0;
    // IslandChampionshipData: the stages from the one the last shown score aims at
    // through the one the current score aims at; the last shown score (read and written
    // by the hanger) and the player's current score.
    virtual std::vector<EntranceProgressStage> GetEntranceProgressStages() = 0;
    virtual std::int64_t LastDispayScoreNum() = 0;
    virtual void SetLastDispayScoreNum(std::int64_t score) = 0;
    virtual std::int64_t SelfScore() = 0;
    // The pass manager's data; null while it has none.
    virtual PassProgressData* PassData() = 0;
    // The smash-eggs manager's data; null while it has none.
    virtual SmashEggsProgressData* SmashEggsData() = 0;
    // The treasure hunt's data; null while it has none.
    virtual LunaProgressData* LunaData() = 0;
    // IslandChampionshipMgr: its status (0 none, 1 championing, 2 finish reward), the
    // player's rank (from 1; 0 for none), the seconds left of the championship, whether a
    // reward waits, and the seconds before the activity's end from which it counts as
    // over when no championship runs (0 for none).
    virtual std::int32_t ChampionshipStatus() = 0;
    virtual std::int32_t SelfRankIndex() = 0;
    virtual std::int64_t ChampionshipLeftTime() = 0;
    virtual bool ChampionshipHasReward() = 0;
    virtual std::int64_t NoChampionshipTime() = 0;
    // GrowBoxMgr.Data: null while there is no "starBox" record.
    virtual GrowBoxEntranceData* GrowBoxData() = 0;
    // UnionChampionshipMgr: the union's rank text, the seconds left (below 0 when
    // unknown), whether a reward waits, and its one status callback (a later one
    // replaces an earlier one).
    virtual std::string UnionChampionshipRank() = 0;
    virtual std::int64_t UnionChampionshipEndTime() = 0;
    virtual bool UnionChampionshipHasReward() = 0;
    virtual void SetUnionChampionStatusChange(std::function<void()> callback) = 0;
    // EarningOnlineMgr.HasEntranceNotice: the cash-out entrance's red point.
    virtual bool EarningOnlineHasEntranceNotice() = 0;
    // EarningOnlineSkinMgr.GetSprite: the sprite of that name from the loaded country
    // skin, null without one.
    virtual std::shared_ptr<engine::assets::Sprite> EarningOnlineSkinSprite(const std::string& spriteName) = 0;
    // WheelEventMgr.EntranceIconUrl: the CDN address of the current sub event's icon,
    // empty without one.
    virtual std::string WheelEventEntranceIconUrl() = 0;
    // UIPetMgr.RegisterFlyTarget: where flights to the pet land.
    virtual void RegisterPetFlyTarget(engine::Transform* target) = 0;
};

}  // namespace game
