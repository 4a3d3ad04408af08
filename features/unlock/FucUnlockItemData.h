#pragma once
// The records of the feature unlock: one gated feature (`FucUnlockItemData`, with the
// "bet" feature's energy condition in `FucUnlockBetItemData`) and the ordered unlock
// state (`FucUnlockData`): the list in unlock order, the records by id, the ids the
// server reported unlocked and the current feature, the first one still locked.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/InsertionOrderedMap.h"

namespace pb {
class FunctionUnlockConfig;
class FunctionUnlockConfigAry;
}  // namespace pb

namespace game {

enum class FucUnlockLimitType : std::int32_t { Planet = 0, MixCondition = 1 };

class FucUnlockItemData {
public:
    FucUnlockItemData() = default;
    explicit FucUnlockItemData(const pb::FunctionUnlockConfig& row);
    virtual ~FucUnlockItemData() = default;

    std::string Id;
    std::int32_t ShowPlanetId = 0;
    std::int32_t UnlockIsland = 0;
    std::int32_t UnlockOrder = 0;
    std::string ExtraParam;
    bool IsUnlock = false;
    FucUnlockLimitType LimitType = FucUnlockLimitType::Planet;

    // The player's island reaches the unlock island.
    virtual bool IsReachUnlockCondition() const;
    // The player's island is below the one from which the entrance shows the feature.
    bool IsUnReachIslandLimit() const;
    // "FunctionUnlock.LockedNotice.<id>" with the island, or the extra condition.
    std::string GetLockedNotice() const;
    // "ActivityName.Name.<id>".
    std::string FunctionName() const;
};

// The "bet" feature: the island, and at least the extra condition's energy.
class FucUnlockBetItemData final : public FucUnlockItemData {
public:
    using FucUnlockItemData::FucUnlockItemData;
    bool IsReachUnlockCondition() const override;
};

using FucUnlockItemPtr = std::shared_ptr<FucUnlockItemData>;

class FucUnlockData {
public:
    // Rebuilds the list from the table rows; `isFinished(id)` tells whether the guide
    // that counts as the feature's unlock is finished.
    void BuildList(const pb::FunctionUnlockConfigAry& table, const std::function<bool(const std::string&)>& isFinished);

    void AddUnlockIds(const std::vector<std::string>& ids);
    // Marks the current feature unlocked and moves to the next one still locked.
    void UnlockCurrent();

    const std::vector<FucUnlockItemPtr>& List() const { return _fucUnlockDataList; }
    FucUnlockItemPtr Find(const std::string& id) const;
    const FucUnlockItemPtr& CurUnlockFucItemData() const { return _curUnlockFucItemData; }
    std::int32_t CurUnlockIndex() const { return _curUnlockIndex; }
    const std::vector<std::string>& UnlockFucIdList() const { return _unlockFucIdList; }
    bool AllUnlocked() const;
    // "id = <id>, isUnlock = True|False\n" per record, in first-entered order.
    std::string ToString() const;

private:
    void MoveToNext();

    InsertionOrderedMap<std::string, FucUnlockItemPtr> _fucUnlockDataDict;
    std::vector<FucUnlockItemPtr> _fucUnlockDataList;
    std::vector<std::string> _unlockFucIdList;
    FucUnlockItemPtr _curUnlockFucItemData;
    std::int32_t _curUnlockIndex = 0;
};

}  // namespace game
