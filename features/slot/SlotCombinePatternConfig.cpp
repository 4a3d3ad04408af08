/*
 * Draws a pattern by weight and turns it into one strip position per reel. GetResultOutput picks a
 * pattern with DrawWeighted, and Resolve hands it to OutputByY, OutputByZ or OutputByX according
 * to its placeholder. These give back nothing when the reels cannot supply the letters, and
 * GetResultOutput then drops the pattern and draws again from the rest. The draws work on a copy,
 * so the configured list stays whole for the next spin. RandomBelow and DrawWeighted stand outside
 * the class, and the choice of a stop animation uses the weighted draw too.
 */
#include "features/slot/SlotCombinePatternConfig.h"

#include <algorithm>
#include <climits>

#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Random.h"
#include "table.pb.h"

namespace game::slot {

namespace {

bool Excluded(const std::vector<std::string>& exclude, const std::string& letter) {
    return std::find(exclude.begin(), exclude.end(), letter) != exclude.end();
}

// A uniformly chosen position of `letter` on the reel; -1 when it does not stand there.
std::int32_t PositionOf(const std::vector<std::string>& reel, const std::string& letter) {
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i < reel.size(); ++i)
        if (reel[i] == letter) positions.push_back(static_cast<std::int32_t>(i));
    if (positions.empty()) return -1;
    return positions[static_cast<std::size_t>(RandomBelow(static_cast<std::int64_t>(positions.size())))];
}

std::string Replace(std::string pattern, std::string_view from, char to) {
    for (char& c : pattern)
        if (from.find(c) != std::string_view::npos) c = to;
    return pattern;
}

// Every position takes its letter, Y positions first a letter drawn from their reel.
std::optional<SlotCombinePatternOutputInfo> OutputByY(const std::string& pattern, const ReelContents& reels,
                                                      const std::vector<std::string>& exclude) {
    // Expects as many reels as the pattern has characters, which Resolve checks. Without a Y it
    // only looks up the written letters.
    SlotCombinePatternOutputInfo out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::vector<std::string>& reel = reels[i];
        std::string letter(1, pattern[i]);
        if (pattern[i] == SlotCombinePatternConfig::PlaceHolder_Y) {
            std::vector<const std::string*> candidates;
            // Entries are collected, not distinct letters: on a reel A, A, B the letter A is drawn
            // two times out of three.
            for (const std::string& entry : reel)
                if (!Excluded(exclude, entry)) candidates.push_back(&entry);
            if (candidates.empty()) return std::nullopt;
            letter = *candidates[static_cast<std::size_t>(RandomBelow(static_cast<std::int64_t>(candidates.size())))];
        }
        const std::int32_t at = PositionOf(reel, letter);
        if (at < 0) return std::nullopt;
        out.ReelHitIndexList.push_back(at);
        out.FinalResult += letter;
    }
    return out;
}

std::optional<SlotCombinePatternOutputInfo> OutputByZ(const std::string& pattern, const ReelContents& reels,
                                                      const std::vector<std::string>& exclude) {
    SlotCombinePatternOutputInfo out;
    out.ReelHitIndexList.assign(pattern.size(), -1);
    std::vector<std::size_t> zReels;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == SlotCombinePatternConfig::PlaceHolder_Z) {
            zReels.push_back(i);
            continue;
        }
        const std::int32_t at = PositionOf(reels[i], std::string(1, pattern[i]));
        if (at < 0) return std::nullopt;
        out.ReelHitIndexList[i] = at;
    }
    std::vector<const std::string*> candidates;
    // One letter has to serve all Z reels, so an entry of the first is kept only if it stands on
    // the others too. There must be at least one Z, which Resolve sees to before calling.
    for (const std::string& entry : reels[zReels.front()]) {
        if (Excluded(exclude, entry)) continue;
        bool everywhere = true;
        for (std::size_t z : zReels)
            everywhere = everywhere && std::find(reels[z].begin(), reels[z].end(), entry) != reels[z].end();
        if (everywhere) candidates.push_back(&entry);
    }
    if (candidates.empty()) return std::nullopt;
    const std::string letter =
        *candidates[static_cast<std::size_t>(RandomBelow(static_cast<std::int64_t>(candidates.size())))];
    // The letter stands on each of these reels, so no -1 can come back.
    for (std::size_t z : zReels) out.ReelHitIndexList[z] = PositionOf(reels[z], letter);
    out.FinalResult = pattern;
    for (std::size_t z : zReels) out.FinalResult.replace(z, 1, letter);
    return out;
}

std::optional<SlotCombinePatternOutputInfo> OutputByX(const std::string& pattern, const ReelContents& reels,
                                                      const std::vector<std::string>& exclude) {
    std::vector<std::string> orderings;
    std::string work = pattern;
    // All n! orderings by recursive swapping; repeated characters repeat orderings.
    auto permute = [&](auto&& self, std::size_t k) -> void {
        if (k == work.size()) {
            orderings.push_back(work);
            return;
        }
        // The second swap undoes the first, so each round starts from the same string. AXX gives 6
        // orderings, with AXX, XAX and XXA twice each, so the repeats leave the odds even.
        for (std::size_t i = k; i < work.size(); ++i) {
            std::swap(work[k], work[i]);
            self(self, k + 1);
            std::swap(work[k], work[i]);
        }
    };
    permute(permute, 0);
    // A shuffle from the end; the orderings are then tried in this order and the first that fits
    // the reels is taken.
    for (std::size_t i = orderings.size(); i > 1; --i)
        std::swap(orderings[i - 1], orderings[static_cast<std::size_t>(RandomBelow(static_cast<std::int64_t>(i)))]);
    // X becomes Y, so each X draws a letter of its own, but under the X exclusions.
    for (const std::string& ordering : orderings)
        if (auto out = OutputByY(Replace(ordering, "X", SlotCombinePatternConfig::PlaceHolder_Y), reels, exclude))
            return out;
    return std::nullopt;
}

}  // namespace

std::int64_t RandomBelow(std::int64_t bound) {
    // A bound of zero or less gives 0 without a draw, which DrawWeighted relies on when its
    // weights sum to zero.
    if (bound <= 1) return 0;
    if (bound <= INT_MAX) return engine::Random::Range(0, static_cast<int>(bound));
    // Two 30-bit draws: wide enough for any sum of 32-bit weights.
    const std::int64_t high = engine::Random::Range(0, 1 << 30);
    const std::int64_t low = engine::Random::Range(0, 1 << 30);
    return ((high << 30) | low) % bound;
}

std::optional<std::size_t> DrawWeighted(const std::vector<std::int32_t>& weights, std::int64_t* total,
                                        std::int64_t* drawn) {
    std::int64_t sum = 0;
    for (std::int32_t w : weights) sum += std::max<std::int32_t>(w, 0);
    // With weights 5, 3, 2 and a draw of 6, the first weight is passed and leaves 1; 3 is greater
    // than 1, so index 1 is taken. Negative weights count as 0, and a weight of 0 is never taken
    // because the comparison is strict. As r is below any positive sum, nothing is returned only
    // when the sum is 0.
    std::int64_t r = RandomBelow(sum);
    if (total) *total = sum;
    if (drawn) *drawn = r;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const std::int64_t w = std::max<std::int32_t>(weights[i], 0);
        if (w > r) return i;
        r -= w;
    }
    return std::nullopt;
}

std::string SlotCombinePatternOutputInfo::ToString() const {
    std::string indices;
    for (std::int32_t i : ReelHitIndexList) indices += std::to_string(i) + " ";
    return "[SlotCombinePatternOutputInfo] HitPattern = " + HitPattern + ", FinalResult = " + FinalResult +
           ", ReelHitIndexList = " + indices;
}

// The other constructor sets the exclusions with an empty pattern list; the patterns are added
// after it.
SlotCombinePatternConfig::SlotCombinePatternConfig(const pb::SlotShowTypeConfig& config)
    : SlotCombinePatternConfig({}, config.xexclude(), config.yexclude(), config.zexclude()) {
    for (const pb::ShowOutType& entry : config.showout()) _combinePatternList.push_back({entry.type(), entry.weight()});
}

// The order Z, Y, X is the precedence that Resolve follows.
SlotCombinePatternConfig::SlotCombinePatternConfig(std::vector<WeightedPattern> patterns, const std::string& xExclude,
                                                   const std::string& yExclude, const std::string& zExclude)
    : _combinePatternList(std::move(patterns)),
      _placeHolderInfoList{{PlaceHolder_Z, StringUtils::Split(zExclude, ',')},
                           {PlaceHolder_Y, StringUtils::Split(yExclude, ',')},
                           {PlaceHolder_X, StringUtils::Split(xExclude, ',')}} {}

std::optional<SlotCombinePatternOutputInfo> SlotCombinePatternConfig::Resolve(const std::string& pattern,
                                                                              const ReelContents& reels) const {
    if (pattern.size() != reels.size()) return std::nullopt;
    std::optional<SlotCombinePatternOutputInfo> out;
    const PlaceHolderInfo* chosen = nullptr;
    // The first placeholder found decides for the whole pattern, and only its exclusions apply:
    // AXY becomes AYY, and XYZ becomes ZZZ, three times one letter.
    for (const PlaceHolderInfo& info : _placeHolderInfoList)
        if (pattern.find(info.PlaceHolder) != std::string::npos) {
            chosen = &info;
            break;
        }
    if (!chosen)
        out = OutputByY(pattern, reels, {});
    else if (chosen->PlaceHolder == PlaceHolder_Z)
        out = OutputByZ(Replace(pattern, "XY", PlaceHolder_Z), reels, chosen->ExcludeList);
    else if (chosen->PlaceHolder == PlaceHolder_Y)
        out = OutputByY(Replace(pattern, "X", PlaceHolder_Y), reels, chosen->ExcludeList);
    else
        out = OutputByX(pattern, reels, chosen->ExcludeList);
    // Kept as written, placeholders included, since the stop styles can be looked up by it.
    if (out) out->HitPattern = pattern;
    return out;
}

std::optional<SlotCombinePatternOutputInfo> SlotCombinePatternConfig::GetResultOutput(
    const ReelContents& reelContentList) const {
    // Without this an empty pattern would match zero reels in the length check below.
    if (reelContentList.empty()) return std::nullopt;
    std::vector<WeightedPattern> work = _combinePatternList;
    // Each pass returns or removes one pattern, so the loop ends.
    while (true) {
        if (work.empty()) {
            KTDebug::LogError(LogTag, "[SlotConfig] No combine pattern satisfy");
            return std::nullopt;
        }
        std::vector<std::int32_t> weights;
        for (const WeightedPattern& p : work) weights.push_back(p.weight);
        std::int64_t total = 0;
        std::int64_t drawn = 0;
        const std::optional<std::size_t> taken = DrawWeighted(weights, &total, &drawn);
        if (KTDebug::CanLogInfo()) {
            std::string list;
            for (const WeightedPattern& p : work) list += p.pattern + "_" + std::to_string(p.weight) + ", ";
            KTDebug::LogInfo(LogTag, "GenerateRandomPattern: maxWeight = " + std::to_string(total) +
                                         ", randomWeight = " + std::to_string(drawn) + ",\n" + list);
        }
        // No pattern is taken when the remaining weights sum to zero. The empty string then fails
        // the length check and the first pattern is removed, so patterns of weight 0 are used up
        // without being shown.
        const std::size_t index = taken.value_or(0);
        const std::string pattern = taken ? work[index].pattern : std::string();
        if (pattern.size() != reelContentList.size()) {
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        KTDebug::LogInfo(LogTag, "Random combine pattern : " + pattern);
        if (auto out = Resolve(pattern, reelContentList)) return out;
        KTDebug::LogError(LogTag, "Pattern " + pattern + " cannot be shown on the reels");
        // Once a weight of 5 is removed from 5, 3 and 2, the others are drawn at 3 and 2 out of 5.
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

}  // namespace game::slot
