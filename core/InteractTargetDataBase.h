#pragma once
// Another player put in front of the player as a target: of an attack, or of a friend's
// help request. AttackTargetDataComparer orders a list of them for display.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/UserId.h"

namespace pb {
class SlotFirePlayEntry;
}  // namespace pb

namespace game {

class PlayerBaseData;

// Kind of attack (the wire's SlotFireType).
enum class SlotFireType : std::int32_t { Rand = 0, Revenge = 1, Friend = 2 };

class InteractTargetDataBase {
public:
    // Seven days: targets offline this long go last.
    static constexpr std::int64_t LeaveOvertime = 604800;

    InteractTargetDataBase();

    // A target of the form API: the player record, "flag" (0: nothing to hit),
    // "icon", "familyName", "limit", "canRepair", "type", "helpScore", "leaveTime".
    void Parse(const Json& json);
    void ParseForFriend(const Json& json);
    // The player record, union name and icon of the friend-list entry (kept while no
    // friend list runs).
    void SetupFriendData();
    void ParseAttack(const pb::SlotFirePlayEntry& info);
    void SetType(SlotFireType slotFireType) { fireType = slotFireType; }

    UserId Uid() const;
    std::int32_t StarNum() const;
    const std::shared_ptr<PlayerBaseData>& BaseData() const { return _baseData; }
    std::int64_t LeaveSecond() const { return _leaveSecond; }
    void set_LeaveSecond(std::int64_t seconds) { _leaveSecond = seconds; }

    bool isShowEmpty = false;
    std::int32_t unionFlag = 0;
    std::string unionName;
    bool canRepair = false;
    bool limit = false;
    std::int32_t helpMeType = 0;
    std::int32_t helpScore = 0;
    SlotFireType fireType = SlotFireType::Rand;

private:
    std::shared_ptr<PlayerBaseData> _baseData;
    std::int64_t _leaveSecond = 0;
};

// Attack and help targets: the same uid is equal; a target offline for seven days or
// more goes after the others, the longer offline the later; then a target with nothing
// to hit goes later; then more stars first; equal stars in a random order drawn for
// each sort. The tie keys are drawn (engine::Random) when the comparer is made for a
// list, so one sort sees one consistent order.
class AttackTargetDataComparer {
public:
    using Target = std::shared_ptr<InteractTargetDataBase>;

    explicit AttackTargetDataComparer(const std::vector<Target>& targets);

    // Negative when x comes first, 0 when equal, positive when x comes later.
    int Compare(const InteractTargetDataBase& x, const InteractTargetDataBase& y) const;
    bool operator()(const Target& x, const Target& y) const { return Compare(*x, *y) < 0; }

    // Orders the list with freshly drawn tie keys.
    static void Sort(std::vector<Target>& targets);

private:
    float TieKey(UserId uid) const;

    std::map<UserId, float> _tieKeys;
};

}  // namespace game
