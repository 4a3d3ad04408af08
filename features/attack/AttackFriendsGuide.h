#pragma once
// The forced guide that shows, once, that the shark's skill (pet 6) can be used in an
// attack: when the skill bar comes up it points at that pet's option. It marks itself
// finished before its steps, so leaving it does not bring it back; when the shark
// cannot act it ends unmarked and may come again. Picking an island to attack ends it
// at any step.

#include <any>

#include "core/Owner.h"
#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class AttackFriendsGuide : public ForceGuideBase {
public:
    static constexpr int SharkPetId = 6;
    static constexpr float StepPause = 0.5f;

    AttackFriendsGuide() : ForceGuideBase(GuideID::AttackFriend) {}
    engine::Routine MainGuide() override;

    engine::Routine Guide();
    engine::Routine WaitForUISkillActive();
    void OnClose();

    // Unfinished, and the shark can use its skill now.
    static bool IsNeedGuide();

    // Makes guide id 6 build this guide; it is built only while it is needed.
    static void Register();

private:
    OwnerToken _owner{this};
};

}  // namespace game
