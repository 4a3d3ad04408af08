/*
 * Waits for the skill bar and then points a finger at the pet's option, giving up when the skill
 * is not usable or the option has nothing to point at. Register hands the registry a factory that
 * yields null while no guide is needed. MainGuide runs Guide first and the base steps after it.
 */
#include "features/attack/AttackFriendsGuide.h"

#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/Transform.h"
#include "features/attack/AttackPets.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game {

bool AttackFriendsGuide::IsNeedGuide() {
    if (GuideMgr::Instance().IsGuideFinish(GuideID::AttackFriend)) return false;
    return Services::Get<IAttackPets>().CanUseSkill(SharkPetId);
}

engine::Routine AttackFriendsGuide::MainGuide() {
    // Registered before the first wait, so a pick made while Guide is still pausing already
    // reaches OnClose.
    EventCenter::AddListener(EventNames::AttackSelect, {this, &AttackFriendsGuide::OnClose}, WhileRunning());
    co_await Guide();
    co_await GuideBase::MainGuide();
}

engine::Routine AttackFriendsGuide::Guide() {
    IAttackPets& pets = Services::Get<IAttackPets>();
    // Asked again although the factory checked it, since the answer can change between building
    // the guide and running it.
    if (!pets.CanUseSkill(SharkPetId)) {
        Exit();
        co_return;
    }
    GuideMgr::Instance().ReportGuide(GuideID::AttackFriend);
    co_await WaitForTime(StepPause);
    co_await WaitForUISkillActive();
    co_await WaitForTime(StepPause);
    engine::Transform* option = Services::Get<IAttackPets>().GetSkillOption(SharkPetId);
    // The finger targets child 0, so an option without children ends the guide.
    if (!option || option->childCount() == 0) {
        Exit();
        co_return;
    }
    SetMaskActive(false);
    GuideMgr::Instance().SetTarget(GuideTargetID::SelectSharkSkill, option->GetChild(0), GuideTargetType::UI);
    co_await ShowFingerOutMask(GuideTargetID::SelectSharkSkill, 0, "", 0);
    SetMaskActive(true);
}

engine::Routine AttackFriendsGuide::WaitForUISkillActive() {
    while (!Services::Get<IAttackPets>().IsSkillBarActive()) co_await engine::NextFrame{};
}

void AttackFriendsGuide::OnClose() { Exit(); }

void AttackFriendsGuide::Register() {
    GuideRegistry::Register(GuideID::AttackFriend, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        if (!IsNeedGuide()) return nullptr;
        return GuideBase::Make<AttackFriendsGuide>();
    });
}

}  // namespace game
