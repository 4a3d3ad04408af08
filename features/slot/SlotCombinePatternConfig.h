#pragma once
// The weighted patterns that may show one spin result, and the draw that resolves one
// of them against the reels: letters stay, placeholders take letters the reels carry
// (Z: one common letter; Y: a letter per reel; X: the letters in any order), and each
// reel stops at a random position of its letter. A pattern that cannot be shown on the
// reels is dropped for that draw only, so a draw always ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pb {
class SlotShowTypeConfig;
}  // namespace pb

namespace game::slot {

using ReelContents = std::vector<std::vector<std::string>>;

// A uniform draw in [0, bound); 0 when bound is not positive. From engine::Random.
std::int64_t RandomBelow(std::int64_t bound);

struct SlotCombinePatternOutputInfo {
    std::string HitPattern;   // as configured, placeholders included
    std::string FinalResult;  // the letters shown, one per reel
    std::vector<std::int32_t> ReelHitIndexList;
    std::string ToString() const;
};

struct WeightedPattern {
    std::string pattern;
    std::int32_t weight = 0;
};

// The index of the weighted draw: total summed in 64 bits, negative weights count as
// 0; the first entry whose weight is above the drawn number. Nothing taken: nullopt.
std::optional<std::size_t> DrawWeighted(const std::vector<std::int32_t>& weights, std::int64_t* total = nullptr,
                                        std::int64_t* drawn = nullptr);

class SlotCombinePatternConfig {
public:
    static constexpr const char* LogTag = "SlotCombinePatternConfig";
    static constexpr char PlaceHolder_Z = 'Z';
    static constexpr char PlaceHolder_Y = 'Y';
    static constexpr char PlaceHolder_X = 'X';

    struct PlaceHolderInfo {
        char PlaceHolder;
        std::vector<std::string> ExcludeList;
    };

    explicit SlotCombinePatternConfig(const pb::SlotShowTypeConfig& config);
    SlotCombinePatternConfig(std::vector<WeightedPattern> patterns, const std::string& xExclude,
                             const std::string& yExclude, const std::string& zExclude);

    std::optional<SlotCombinePatternOutputInfo> GetResultOutput(const ReelContents& reelContentList) const;

    // One pattern resolved against the reels; nullopt when it cannot be shown.
    std::optional<SlotCombinePatternOutputInfo> Resolve(const std::string& pattern,
                                                        const ReelContents& reelContentList) const;

    const std::vector<WeightedPattern>& Patterns() const { return _combinePatternList; }

private:
    std::vector<WeightedPattern> _combinePatternList;
    std::vector<PlaceHolderInfo> _placeHolderInfoList;  // Z, Y, X
};

}  // namespace game::slot
