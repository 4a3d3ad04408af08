#pragma once
// What the shared windows ask of the union feature: whether the player belongs to a
// union. Until the union feature provides it, nobody does.

#include <string_view>

namespace game {

class IUnionMembership {
public:
    static constexpr std::string_view ServiceName = "IUnionMembership";
    static IUnionMembership& Null();
    virtual ~IUnionMembership() = default;

    // The player belongs to a union (UnionManager.IsHaveUnion).
    virtual bool IsHaveUnion() = 0;
};

}  // namespace game
