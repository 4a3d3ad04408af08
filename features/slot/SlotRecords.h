#pragma once
// The slot machine's small records: result type names, the reels' stop styles, a spin
// as the player started it, its result, the stop pattern drawn for it and the icons of
// one reel.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "struct.pb.h"

namespace game::slot {

struct SlotResultType {
    static constexpr std::string_view Money = "money";
    static constexpr std::string_view Attack = "fire";
    static constexpr std::string_view Steal = "steal";
    static constexpr std::string_view Energy = "tili";
    static constexpr std::string_view Shield = "shield";
    static constexpr std::string_view Point = "score";
    static constexpr std::array<std::string_view, 6> WheelItemTypes{Money, Attack, Steal, Energy, Shield, Point};
};

// How one reel slows down and stops; only VeryFast to Slow are used.
enum class SlotAnimType : std::int32_t {
    MinLimit = 0,
    VeryFast = 1,
    Fast1 = 2,
    Fast2 = 3,
    Middle1 = 4,
    Middle2 = 5,
    Slow = 6,
    MaxLimit = 7
};
std::string_view SlotAnimTypeName(SlotAnimType type);

// One spin as the player started it: the bet multiple the spin button took from the bet
// selector at the tap, and whether auto-play started it. It goes by value from the
// button to the request, the refund and the result, so nothing of a spin in flight is
// read back from the selector's choice, which can move before the spin's effects end.
struct SlotSpin {
    std::int32_t multiple = 1;
    bool autoPlay = false;
};

// The result of one spin.
struct SlotResultData {
    SlotResultData() = default;
    // The server's result; not valid until the spin manager has handed it on.
    explicit SlotResultData(const pb::SlotResult& result, SlotSpin played = {});
    // A result of a type alone (a resumed attack or raid), valid at once.
    explicit SlotResultData(std::string_view type);

    pb::SlotItem item;
    // The spin this result answers (a resumed attack or raid: the defaults).
    SlotSpin spin;
    // The server's multiple, as its reply gives it.
    std::int32_t multiple = 1;
    std::int64_t totalNum = 0;
    std::int64_t TotalMoney = 0;
    std::int64_t TotalEnergy = 0;
    std::int64_t TotalShield = 0;
    bool IsDataValid = false;

    void SetDataValid(bool valid) { IsDataValid = valid; }
};

// Where the reels stop and how.
struct SlotPlayResultData {
    std::vector<std::int32_t> itemIconTypeList;  // per reel, the index in its icon list
    std::vector<SlotAnimType> itemAnimList;
    std::int32_t leastTime = 0;  // milliseconds
};

struct SlotIconItemData {
    std::string eventIconName;
    std::string letterName;
    std::int32_t index = 0;
};

// The icons of one reel. Only icons the filter allows are kept, numbered without gaps.
struct SlotReelItemData {
    SlotReelItemData() = default;
    template <class CanShow>
    SlotReelItemData(const std::vector<std::string>& eventArray, const std::vector<std::string>& letterArray,
                     std::int32_t index, CanShow&& canShowIcon)
        : reelIndex(index) {
        const std::size_t n = std::min(eventArray.size(), letterArray.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (!canShowIcon(eventArray[i])) continue;
            iconItemList.push_back({eventArray[i], letterArray[i], static_cast<std::int32_t>(iconItemList.size())});
            letterList.push_back(letterArray[i]);
        }
    }

    std::int32_t reelIndex = 0;
    std::vector<SlotIconItemData> iconItemList;
    std::vector<std::string> letterList;
};

}  // namespace game::slot
