/*
 * Decides what each union position may do. PositionProxy turns a position number into one of four
 * objects, whose flags are fixed at construction and whose checks compare the other member's
 * number. A smaller number is a higher position, so the ranges below are rank ranges; a check that
 * a class doesn't override answers false.
 */
#include "features/union/PositionBase.h"

#include "features/union/UnionText.h"

namespace game {

namespace {

constexpr int N(UnionMemberType t) { return static_cast<int>(t); }

}  // namespace

// The sprite index counts from zero, so position 1 takes sprite 0. The name is looked up once,
// here, and the object keeps that text.
PositionBase::PositionBase(UnionMemberType type, const char* nameKey, bool approve, bool modify)
    : Name(UnionText(nameKey)),
      Sprite(N(type) - 1),
      Type(type),
      IsCanApprove(approve),
      IsCanModify(modify),
      IsCanQuit(true) {}

ChiefPosition::ChiefPosition() : PositionBase(UnionMemberType::Chief, "union.MemberType.Chief", true, true) {}
// Allows 3 and 4 only: a deputy (2) can rise no further this way, as the chief's seat passes
// through Transfer.
bool ChiefPosition::Post(UnionMemberType target) const { return N(target) > 2 && N(target) <= 4; }
// Allows 2 and 3; a plain member has nothing lower to go to.
bool ChiefPosition::Demation(UnionMemberType target) const { return N(target) > 1 && N(target) < 4; }
bool ChiefPosition::Fire(UnionMemberType target) const { return target == UnionMemberType::Member; }
bool ChiefPosition::Transfer(UnionMemberType target) const { return target == UnionMemberType::Deputy; }

DeputyPosition::DeputyPosition() : PositionBase(UnionMemberType::Deputy, "union.MemberType.Deputy", true, true) {}
bool DeputyPosition::Post(UnionMemberType target) const { return N(target) > 2 && N(target) <= 4; }
bool DeputyPosition::Demation(UnionMemberType target) const { return target == UnionMemberType::Elder; }
bool DeputyPosition::Fire(UnionMemberType target) const { return target == UnionMemberType::Member; }

ElderPosition::ElderPosition() : PositionBase(UnionMemberType::Elder, "union.MemberType.Elder", true, false) {}
bool ElderPosition::Post(UnionMemberType target) const { return target == UnionMemberType::Member; }
bool ElderPosition::Fire(UnionMemberType target) const { return target == UnionMemberType::Member; }

MemberPosition::MemberPosition() : PositionBase(UnionMemberType::Member, "union.MemberType.Member", false, false) {}

std::shared_ptr<PositionBase> PositionProxy::SetPosition(UnionMemberType type) {
    switch (type) {
        case UnionMemberType::Chief: return std::make_shared<ChiefPosition>();
        case UnionMemberType::Deputy: return std::make_shared<DeputyPosition>();
        case UnionMemberType::Elder: return std::make_shared<ElderPosition>();
        // The raw number is not kept: 0, for instance, gives an object whose Type is Member.
        default: return std::make_shared<MemberPosition>();
    }
}

}  // namespace game
