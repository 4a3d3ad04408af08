#pragma once
// A member's position and what its holder may do: review applications, change the
// union's settings, leave, and act on another member (promote, demote, remove, hand over
// the chief position). The four checks take the other member's position.

#include <memory>
#include <string>

#include "features/union/UnionTypes.h"

namespace game {

class PositionBase {
public:
    virtual ~PositionBase() = default;

    std::string Name;
    int Sprite = 0;
    UnionMemberType Type = UnionMemberType::Member;
    bool IsCanApprove = false;
    bool IsCanModify = false;
    bool IsCanQuit = false;

    virtual bool Post(UnionMemberType) const { return false; }
    virtual bool Demation(UnionMemberType) const { return false; }
    virtual bool Fire(UnionMemberType) const { return false; }
    virtual bool Transfer(UnionMemberType) const { return false; }

protected:
    PositionBase(UnionMemberType type, const char* nameKey, bool approve, bool modify);
};

class ChiefPosition final : public PositionBase {
public:
    ChiefPosition();
    bool Post(UnionMemberType target) const override;
    bool Demation(UnionMemberType target) const override;
    bool Fire(UnionMemberType target) const override;
    bool Transfer(UnionMemberType target) const override;
};

class DeputyPosition final : public PositionBase {
public:
    DeputyPosition();
    bool Post(UnionMemberType target) const override;
    bool Demation(UnionMemberType target) const override;
    bool Fire(UnionMemberType target) const override;
};

class ElderPosition final : public PositionBase {
public:
    ElderPosition();
    bool Post(UnionMemberType target) const override;
    bool Fire(UnionMemberType target) const override;
};

class MemberPosition final : public PositionBase {
public:
    MemberPosition();
};

class PositionProxy {
public:
    // Chief, Deputy, Elder for 1 to 3; a Member for every other value the server sends.
    static std::shared_ptr<PositionBase> SetPosition(UnionMemberType type);
};

}  // namespace game
