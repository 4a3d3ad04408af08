/*
 * Keeps the unlockable features as a queue with one record at a time waiting to open. BuildList
 * turns table rows into records and marks those already open, then MoveToNext picks the first
 * locked one; UnlockCurrent opens it and picks again. List, dictionary and current pointer share
 * the same record objects, so a changed IsUnlock shows through each of them. UnlockCurrent leaves
 * testing a record's island or energy condition to its caller.
 */
#include "features/unlock/FucUnlockItemData.h"

#include <algorithm>
#include <charconv>

#include "core/FormatOrText.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

namespace {

constexpr const char* LogTag = "FucUnlockMgr";

// Without island data this is 0, so a row asking for island 1 or later is not reached.
std::int32_t CurrentIsland() { return Global::islandData ? Global::islandData->islandId : 0; }

std::int64_t CurrentEnergy() {
    if (!Global::userData) return 0;
    auto energy = Global::userData->Energy();
    return energy ? energy->RealValue() : 0;
}

}  // namespace

// LimitType follows the extra column alone, and later picks the argument of the locked notice.
FucUnlockItemData::FucUnlockItemData(const pb::FunctionUnlockConfig& row)
    : Id(row.id()),
      ShowPlanetId(static_cast<std::int32_t>(row.showplanet())),
      UnlockIsland(static_cast<std::int32_t>(row.planetid())),
      UnlockOrder(static_cast<std::int32_t>(row.order())),
      ExtraParam(row.extra()),
      LimitType(row.extra().empty() ? FucUnlockLimitType::Planet : FucUnlockLimitType::MixCondition) {}

bool FucUnlockItemData::IsReachUnlockCondition() const { return CurrentIsland() >= UnlockIsland; }

// The show island itself counts as reached: with ShowPlanetId 3, island 2 gives true and island 3
// false.
bool FucUnlockItemData::IsUnReachIslandLimit() const { return CurrentIsland() < ShowPlanetId; }

std::string FucUnlockItemData::GetLockedNotice() const {
    const std::string pattern = Language::GetText("FunctionUnlock.LockedNotice." + Id);
    std::string argument;
    if (LimitType == FucUnlockLimitType::Planet) argument = std::to_string(UnlockIsland);
    else if (LimitType == FucUnlockLimitType::MixCondition) argument = ExtraParam;
    return FormatOrText(pattern, argument);
}

std::string FucUnlockItemData::FunctionName() const {
    return Language::GetText("ActivityName.Name." + Id);
}

// The extra condition is an energy amount. One that is not a whole number cannot be met:
// the table is wrong, and a feature opened by mistake cannot be closed again.
bool FucUnlockBetItemData::IsReachUnlockCondition() const {
    if (!FucUnlockItemData::IsReachUnlockCondition()) return false;
    if (ExtraParam.empty()) return true;
    std::int64_t need = 0;
    const char* end = ExtraParam.data() + ExtraParam.size();
    // A trailing character, as in "12a", leaves ptr short of end, and a number beyond 64 bits sets
    // ec; both are refused. "500" parses whole and is met from 500 energy on.
    auto [ptr, ec] = std::from_chars(ExtraParam.data(), end, need);
    if (ec != std::errc() || ptr != end) {
        KTDebug::LogWarning(LogTag, "the bet unlock's energy condition \"" + ExtraParam + "\" is not a whole number");
        return false;
    }
    return CurrentEnergy() >= need;
}

void FucUnlockData::BuildList(const pb::FunctionUnlockConfigAry& table,
                              const std::function<bool(const std::string&)>& isFinished) {
    _fucUnlockDataList.clear();
    std::vector<const pb::FunctionUnlockConfig*> rows;
    for (const pb::FunctionUnlockConfig& row : table.ary())
        if (row.order() != 0) rows.push_back(&row);
    // Stable, so rows of equal order keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
    for (const pb::FunctionUnlockConfig* row : rows) {
        FucUnlockItemPtr record = row->id() == "bet" ? std::make_shared<FucUnlockBetItemData>(*row)
                                                     : std::make_shared<FucUnlockItemData>(*row);
        // Either source is enough; an empty isFinished leaves the decision to the id list.
        record->IsUnlock = (isFinished && isFinished(record->Id)) ||
                           std::find(_unlockFucIdList.begin(), _unlockFucIdList.end(), record->Id) !=
                               _unlockFucIdList.end();
        _fucUnlockDataList.push_back(std::move(record));
    }
    for (const FucUnlockItemPtr& record : _fucUnlockDataList) _fucUnlockDataDict[record->Id] = record;
    _curUnlockIndex = 0;
    _curUnlockFucItemData = nullptr;
    MoveToNext();
}

// Records already built are not touched; the ids count from the next BuildList.
void FucUnlockData::AddUnlockIds(const std::vector<std::string>& ids) {
    _unlockFucIdList.insert(_unlockFucIdList.end(), ids.begin(), ids.end());
}

// Does nothing when no record is waiting. The id is stored too, so a later BuildList marks the
// record open again.
void FucUnlockData::UnlockCurrent() {
    if (!_curUnlockFucItemData) return;
    _curUnlockFucItemData->IsUnlock = true;
    _unlockFucIdList.push_back(_curUnlockFucItemData->Id);
    if (_curUnlockIndex == static_cast<std::int32_t>(_fucUnlockDataList.size())) {
        _curUnlockFucItemData = nullptr;
        return;
    }
    MoveToNext();
}

// Scans from the front, as open records may stand anywhere: open, locked, open gives index 1. With
// none locked the current record is null and the index keeps its last value.
void FucUnlockData::MoveToNext() {
    _curUnlockFucItemData = nullptr;
    for (std::size_t i = 0; i < _fucUnlockDataList.size(); ++i) {
        if (_fucUnlockDataList[i]->IsUnlock) continue;
        _curUnlockFucItemData = _fucUnlockDataList[i];
        _curUnlockIndex = static_cast<std::int32_t>(i);
        return;
    }
}

FucUnlockItemPtr FucUnlockData::Find(const std::string& id) const {
    auto it = _fucUnlockDataDict.find(id);
    return it == _fucUnlockDataDict.end() ? nullptr : it->second;
}

// An empty list counts as all unlocked.
bool FucUnlockData::AllUnlocked() const {
    return std::all_of(_fucUnlockDataList.begin(), _fucUnlockDataList.end(),
                       [](const FucUnlockItemPtr& record) { return record->IsUnlock; });
}

std::string FucUnlockData::ToString() const {
    std::string out;
    for (const auto& [id, record] : _fucUnlockDataDict)
        out += "id = " + id + ", isUnlock = " + (record->IsUnlock ? "True" : "False") + "\n";
    return out;
}

}  // namespace game
