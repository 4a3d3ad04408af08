/*
 * Turns the slot tables into lookups as they arrive, then answers from them which icons a reel
 * carries, how a result stops and whether fast mode starts. The icon types must be in before the
 * strips, which are translated through them. A result is found by one text key, used both when its
 * patterns are stored and when it is performed.
 */
#include "features/slot/SlotConfig.h"

#include <algorithm>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "table.pb.h"
#include "proto/ConfigKeys.h"

namespace game::slot {

namespace {

bool Supported(const std::string& name) {
    return std::find(std::begin(SlotConfig::SupportTypes), std::end(SlotConfig::SupportTypes), name) !=
           std::end(SlotConfig::SupportTypes);
}

}  // namespace

void SlotConfig::SetCfgs() {
    if (_cfgBack || _loading) return;
    CoroutineProxy::Start(InitConfigs());
}

engine::Routine SlotConfig::InitConfigs() {
    _loading = true;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (centre) {
        using Table = ConfigCenterMgr::Table;
        // Awaited one by one because ApplyIcons looks its letters up in the map this table fills;
        // were the strips applied first, their letters would be unknown and dropped.
        co_await centre->RequestConfig(pb::ConfigKeys::SlotIconTypesCfg, [this](const Table& t) {
            ApplyIconTypes(ConfigCenterMgr::As<pb::SlotIconTypesConfigAry>(t).get());
        });
        co_await centre->RequestConfig(pb::ConfigKeys::SlotIconsCfg, [this](const Table& t) {
            ApplyIcons(ConfigCenterMgr::As<pb::SlotIconsConfigAry>(t).get());
        });
        co_await centre->RequestConfig(pb::ConfigKeys::SlotShowTypeCfg, [this](const Table& t) {
            ApplyShowType(ConfigCenterMgr::As<pb::SlotShowTypeConfigAry>(t).get());
        });
        co_await centre->RequestConfig(pb::ConfigKeys::SlotAnimWeightCfg, [this](const Table& t) {
            ApplyAnimWeight(ConfigCenterMgr::As<pb::SlotAnimWeightConfigAry>(t).get());
        });
        // Passes on the shared pointer itself, not a raw one as above, because ApplyFast keeps
        // pointers to the rows.
        co_await centre->RequestConfig(pb::ConfigKeys::SlotFastCfg, [this](const Table& t) {
            ApplyFast(ConfigCenterMgr::As<pb::SlotFastConfigAry>(t));
        });
    } else {
        KTDebug::LogError(LogTag, "No configuration centre");
    }
    _loading = false;
    // Set even when there was no centre or a table failed: it says that loading is over, not that
    // each lookup has data.
    _cfgBack = true;
}

void SlotConfig::ApplyIconTypes(const pb::SlotIconTypesConfigAry* table) {
    if (!table || table->ary_size() == 0) {
        KTDebug::LogError(LogTag, "SlotIconTypesCfg error!");
        return;
    }
    // Rows are merged into the map: a repeated letter takes the later name, and letters from an
    // earlier table stay. A letter whose name is unsupported is left out here and so vanishes from
    // the strips too.
    for (const auto& row : table->ary())
        if (!row.letterid().empty() && Supported(row.name())) _iconTypesDict[row.letterid()] = row.name();
}

void SlotConfig::ApplyIcons(const pb::SlotIconsConfigAry* table) {
    if (!table || table->ary_size() == 0) {
        KTDebug::LogError(LogTag, "SlotIcons Config error!");
        return;
    }
    for (const auto& row : table->ary()) {
        std::vector<std::string> types;
        std::vector<std::string> letters;
        for (const std::string& letter : row.sort()) {
            auto it = letter.empty() ? _iconTypesDict.end() : _iconTypesDict.find(letter);
            // Skipped in both lists at once, so that the same position in each still means the
            // same icon. With A and B known, a strip A, Q, B gives two entries in each list.
            if (it == _iconTypesDict.end()) continue;
            types.push_back(it->second);
            letters.push_back(letter);
        }
        _iconOrderDict[row.index()] = std::move(types);
        _iconLetterDict[row.index()] = std::move(letters);
    }
}

void SlotConfig::ApplyShowType(const pb::SlotShowTypeConfigAry* table) {
    if (!table || table->ary_size() == 0) {
        KTDebug::LogError(LogTag, "SlotShowType Config error!");
        return;
    }
    // Unlike the icon maps, this one is emptied first, so results absent from the new table lose
    // their patterns; of rows with the same key the last one wins.
    _resultCombinePatterConfigDict.clear();
    for (const auto& row : table->ary())
        _resultCombinePatterConfigDict.insert_or_assign(ResultKey(row.result()), SlotCombinePatternConfig(row));
}

void SlotConfig::ApplyAnimWeight(const pb::SlotAnimWeightConfigAry* table) {
    if (!table || table->ary_size() == 0) {
        KTDebug::LogError(LogTag, "SlotAnimWeight Config error!");
        return;
    }
    _resultAnimPatterConfig.Init(table->ary());
}

void SlotConfig::ApplyFast(std::shared_ptr<const pb::SlotFastConfigAry> table) {
    if (!table || table->ary_size() == 0) {
        KTDebug::LogError(LogTag, "SlotFastRotate Config error!");
        return;
    }
    // The list holds bare pointers into this table, so the table is kept for as long as they are.
    _fastTable = std::move(table);
    _slotFastRotateList.clear();
    for (const auto& row : _fastTable->ary())
        if (row.open() > 0) _slotFastRotateList.push_back(&row);
    // Stable, so rows of equal order stay in table order.
    std::stable_sort(_slotFastRotateList.begin(), _slotFastRotateList.end(),
                     [](const pb::SlotFastConfig* a, const pb::SlotFastConfig* b) { return a->order() < b->order(); });
}

const std::vector<std::string>* SlotConfig::GetIconsList(int column) const {
    auto it = _iconOrderDict.find(column);
    return it == _iconOrderDict.end() ? nullptr : &it->second;
}

const std::vector<std::string>* SlotConfig::GetLetterList(int column) const {
    auto it = _iconLetterDict.find(column);
    return it == _iconLetterDict.end() ? nullptr : &it->second;
}

const pb::SlotFastConfig* SlotConfig::TriggerFastMode(const pb::SlotItem& resultItem, int autoTimes) const {
    // The lowest order wins whichever way it matches. With an autoNum row of order 1 and open 10
    // ahead of a row of the result's own type, autoTimes 9 gives the second and 10 the first.
    for (const pb::SlotFastConfig* row : _slotFastRotateList) {
        if (row->type() == resultItem.type() || (row->type() == AutoFastType && autoTimes >= row->open())) {
            KTDebug::LogInfo(LogTag, "fast mode open " + row->type());
            return row;
        }
    }
    return nullptr;
}

std::string SlotConfig::ResultKey(const pb::SlotItem& item) { return item.type() + std::to_string(item.param()); }

const SlotCombinePatternConfig* SlotConfig::CombinePattern(const std::string& key) const {
    // The pointer leads into the map, which ApplyShowType clears, so it must not be kept across a
    // reload.
    auto it = _resultCombinePatterConfigDict.find(key);
    return it == _resultCombinePatterConfigDict.end() ? nullptr : &it->second;
}

std::optional<SlotPlayResultData> SlotConfig::GetResultPerform(const pb::SlotItem& resultItem,
                                                               const ReelContents& reelContentList,
                                                               bool isFastMode) const {
    const SlotCombinePatternConfig* pattern = CombinePattern(ResultKey(resultItem));
    if (!pattern) return std::nullopt;
    std::optional<SlotCombinePatternOutputInfo> output = pattern->GetResultOutput(reelContentList);
    if (!output) return std::nullopt;
    const SlotAnimPatternOutputInfo anims = _resultAnimPatterConfig.GetResultOutput(*output, reelContentList, isFastMode);
    if (KTDebug::CanLogInfo()) {
        KTDebug::LogInfo(LogTag, "GetResultPerform: SlotCombinePatternOutputInfo =>\n" + output->ToString());
        KTDebug::LogInfo(LogTag, "GetResultPerform: SlotAnimPatternOutputInfo =>\n" + anims.ToString());
    }
    return SlotPlayResultData{output->ReelHitIndexList, anims.AnimTypeList, anims.GapTime};
}

}  // namespace game::slot
