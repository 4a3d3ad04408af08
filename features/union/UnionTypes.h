#pragma once
// The union's wire enumerations (the server's values), and the record of a position change.

#include <cstdint>

#include "core/UserId.h"

namespace game {

// A smaller number is a higher position.
enum class UnionMemberType : std::int32_t { None = 0, Chief = 1, Deputy = 2, Elder = 3, Member = 4, Default = 5 };
// How players join a union.
enum class UnionApproveType : std::int32_t { NeedApprove = 1, AnyOne = 2, NotAllow = 3 };
// The state of an application.
enum class UnionApplyType : std::int32_t { Cancel = 1, Agree = 2, No = 3 };

// Another member's new position ("PositionChangeMember"), from a push or a reply.
struct UnionPositionChange {
    UserId uid = 0;
    std::int32_t position = 0;
};

}  // namespace game
