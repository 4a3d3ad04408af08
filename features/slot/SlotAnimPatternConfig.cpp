/*
 * Turns a drawn pattern into one stop style per reel and a least time. GetResultOutput asks
 * FindKey for the rows that fit the pattern, draws one of them by weight with DrawWeighted and
 * parses its comma-separated styles. The rows are filled in beforehand through Init or Set and are
 * only read here. Where no row can be used the result comes from Fallback, so the caller has a
 * style for each reel either way.
 */
#include "features/slot/SlotAnimPatternConfig.h"

#include <algorithm>
#include <charconv>

#include "core/KTDebug.h"
#include "core/StringUtils.h"

namespace game::slot {

namespace {

SlotAnimPatternOutputInfo Fallback(std::size_t reels) {
    return {std::vector<SlotAnimType>(reels, SlotAnimType::VeryFast), 0};
}

// Text that is not wholly a number, such as "2x" or " 2", counts as 0, which the clamp lifts to 1;
// "9" comes down to 6.
SlotAnimType ParseStyle(const std::string& entry) {
    int value = 0;
    const char* end = entry.data() + entry.size();
    auto [ptr, ec] = std::from_chars(entry.data(), end, value);
    if (ec != std::errc() || ptr != end) value = 0;
    return static_cast<SlotAnimType>(std::clamp(value, 1, 6));
}

}  // namespace

std::string SlotAnimPatternOutputInfo::ToString() const {
    std::string names;
    for (SlotAnimType t : AnimTypeList) names += std::string(SlotAnimTypeName(t)) + "|";
    return "[SlotAnimPatternOutputInfo] AnimTypeList = " + names + ", GapTime = " + std::to_string(GapTime);
}

std::string SlotAnimPatternConfig::GenericKey(const std::string& finalResult) {
    std::string seen;
    std::string key;
    for (char c : finalResult) {
        // The index in `seen` is the order of first appearance. For CAC, C is at 0 and gives 1, A
        // gives 2, and the second C is found at 0 again, so the key is 121.
        std::size_t at = seen.find(c);
        if (at == std::string::npos) {
            at = seen.size();
            seen += c;
        }
        key += std::to_string(at + 1);
    }
    return key;
}

std::string SlotAnimPatternConfig::FindKey(const SlotCombinePatternOutputInfo& output) const {
    if (_configDict.contains(output.FinalResult)) return output.FinalResult;
    if (_configDict.contains(output.HitPattern)) return output.HitPattern;
    const std::string generic = GenericKey(output.FinalResult);
    KTDebug::LogInfo(LogTag, "GetAnims genericityKey = " + generic + " for result: " + output.FinalResult);
    return _configDict.contains(generic) ? generic : std::string();
}

SlotAnimPatternOutputInfo SlotAnimPatternConfig::GetResultOutput(const SlotCombinePatternOutputInfo& output,
                                                                 const ReelContents& reelContentList,
                                                                 bool isFastMode) const {
    const std::size_t reels = reelContentList.size();
    if (isFastMode) return Fallback(reels);
    const std::string key = FindKey(output);
    if (key.empty()) {
        KTDebug::LogError(LogTag, "No anim pattern satisfy for combine pattern:\n" + output.ToString());
        return Fallback(reels);
    }
    const std::vector<SlotAnimRow>& rows = _configDict.at(key);
    std::vector<std::int32_t> weights;
    for (const SlotAnimRow& r : rows) weights.push_back(r.weight);
    const std::optional<std::size_t> taken = DrawWeighted(weights);
    const SlotAnimRow* row = taken ? &rows[*taken] : nullptr;
    const std::vector<std::string> entries = row ? StringUtils::Split(row->type, ',') : std::vector<std::string>{};
    // DrawWeighted takes no row when the weights sum to zero. A row with more styles than reels
    // passes, and its extra styles stay in the list.
    if (!row || entries.size() < reels) {
        KTDebug::LogError(LogTag, "Anim pattern(" + (row ? row->type : std::string("null")) +
                                      ") length not equals reel count:" + std::to_string(reels));
        return Fallback(reels);
    }
    SlotAnimPatternOutputInfo out;
    for (const std::string& e : entries) out.AnimTypeList.push_back(ParseStyle(e));
    out.GapTime = row->leastTime;
    return out;
}

}  // namespace game::slot
