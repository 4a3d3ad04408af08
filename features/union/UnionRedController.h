#pragma once
// The union's red and green dots: one flag per reason, each change announced as
// "UnionRed" with (reason, shown), and the two entrance notices refreshed on AddRed.

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Owner.h"
#include "core/SubOwner.h"

namespace game {

enum class UnionRedType : std::int32_t {
    DinnerReward = 0,
    SystemMssage = 1,
    UnionChat = 2,
    ApplyMessage = 3,
    TaskReward = 4,
    SignReward = 5
};

// The payload of "UnionRed".
using UnionRedPair = std::pair<UnionRedType, bool>;

class UnionRedController {
public:
    UnionRedController();
    UnionRedController(const UnionRedController&) = delete;
    UnionRedController& operator=(const UnionRedController&) = delete;

    // DinnerReward and TaskReward share one dot: either shows it.
    void Add(UnionRedType type, bool isShow);
    void AddRed(UnionRedType type, bool isShow);
    bool GetUnionRedByType(UnionRedType type) const;
    bool IsRed() const;
    void ResetData();

private:
    void Fill();
    bool& Flag(UnionRedType type);
    void OnNewDaysUpdateData();
    // In the order a reset announces them.
    std::vector<std::pair<UnionRedType, bool>> _dictNotice;
    // The new-day listener, from the controller's making to its first reset; last: it goes
    // before the state it reads.
    SubOwner _untilReset;
};

}  // namespace game
