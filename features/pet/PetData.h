#pragma once
// One pet of the player as the server last described it (a `PetItem`), with the rules
// the client applies between two descriptions: mana recovered on the device clock,
// whether the skill can be used, whether the pet may be fed, and the trial time left.
// Levels, experience and skill values are the server's; the record only shows them.

#include <cstdint>
#include <string>

#include "core/JsonUtils.h"

namespace pb {
class PetItem;
class PetTakeItem;
class PetUpgradeInfo;
}  // namespace pb

namespace game::pet {

// A pet id is its species.
struct PetID {
    static constexpr int goldFish = 1;
    static constexpr int electricEel = 2;
    static constexpr int turtle = 3;
    static constexpr int octopus = 4;
    static constexpr int starFish = 5;
    static constexpr int shark = 6;
    static constexpr int snowBall = 7;
};

enum class PetSkillType : std::int32_t { initiative = 0, passive = 1 };
enum class PetUseScene : std::int32_t { attack = 0, steal = 1 };
enum class PetUnlockType : std::int32_t { other = 0, island = 1, guardCard = 2 };

class PetData {
public:
    static constexpr const char* NewTagPrefsKey = "PetNew{0}{1}";
    // The trial card's and the record's seconds of "never" between two mana points.
    static constexpr std::int32_t NoFurtherRecovery = 2147483647;

    // A fresh record: id 0, maximum level, mana and next mana 1, everything else empty.
    PetData() = default;
    explicit PetData(const pb::PetItem& item) { RefreshData(&item); }

    // Fills the record from the item; a missing item changes nothing.
    void RefreshData(const pb::PetItem* item);

    int Id = 0;
    std::string Name;
    std::string ShortName;
    bool IsOwn = false;
    PetSkillType SkillType = PetSkillType::initiative;
    PetUseScene UseScene = PetUseScene::attack;
    PetUnlockType UnlockType = PetUnlockType::other;
    int UnlockValue = 0;
    int Level = 0;
    int ExpValue = 0;
    int LevelUpConsume = 0;
    int MpMax = 1;
    int MpConsume = 0;
    int MpNextMax = 1;
    int NextMpConsume = 0;
    int NextStars = 0;
    int Rate = 0;
    int NextRate = 0;
    int LvMax = 1;
    int Order = 0;

    // Mana now: the recorded mana plus the points recovered since, capped at MpMax (a
    // recorded mana at or above the maximum is reported as it is).
    int Mp() const;
    bool IsMpFull() const { return IsOwn && Mp() >= MpMax; }
    bool CanFeed() const { return Mp() < MpMax; }
    // The "pet" feature is unlocked, the pet is owned or on trial, and the mana covers
    // one use.
    bool CanUseSkill() const;

    // Seconds of trial left on the device clock, never below 0.
    std::int64_t ExperienceLeftTime() const;
    bool IsExperience() const { return !IsOwn && ExperienceLeftTime() > 0; }
    std::string ExperienceLeftTimeStr() const;
    bool HasExperienceData() const { return _hasExpericenData; }
    std::int64_t EndTimeStamp() const { return _endTimeStamp; }

    void UpdateMpAndTime(const pb::PetTakeItem& take);
    // Restarts the recovery count now: `time` seconds to the next point, `recoverTime`
    // seconds per later point (0: no later point).
    void RecordBackTime(std::int64_t time, std::int64_t recoverTime);
    // The same from JSON: "time" (0 when absent) and "recoverTime" (3600 when absent).
    void RecordBackTime(const Json& json);
    // A pet the player has just got: level 1, "mp" and "upLv" (0 when absent), owned.
    void Unlock(const Json& json);
    void UpdateMp(int value) { _mp = value; }
    void SetMp(int mp) { _mp = mp; }
    // Back to the values before a level-up.
    void RollBack(const pb::PetUpgradeInfo& info);
    // The trial time left becomes min(left + leftTime, maxTime).
    void AddTrailLeftTime(std::int64_t leftTime, std::int64_t maxTime);

    bool HasNewTag() const { return _hasNewTag; }
    // Stores (true) or deletes (false) the preference and raises "RefreshActivityNotice".
    void SetHasNewTag(bool value);
    // Reads the flag back from the preference.
    void SetNewTag();
    static std::string NewTagKey(int petId);

    // The recorded mana and timers, for tests and the debug console.
    int RecordedMp() const { return _mp; }
    std::int64_t Last4Next() const { return _last4Next; }
    std::int64_t RecoverTime() const { return _recoverTime; }

private:
    int _mp = 0;
    bool _hasNewTag = false;
    std::int64_t _endTimeStamp = 0;
    bool _hasExpericenData = false;
    std::int64_t _backMs = 0;  // device clock (Unix ms) when the mana was recorded
    std::int64_t _last4Next = 0;
    std::int64_t _recoverTime = 0;
};

}  // namespace game::pet
