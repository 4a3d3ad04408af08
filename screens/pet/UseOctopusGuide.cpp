/*
 * Runs the guide as one routine: it looks up the octopus's option, makes it the guide target,
 * waits for the finger step to end, and then reports. The option is looked up once, at the start,
 * so the skill bar must already hold it when the routine runs. The report comes last, so any way
 * out before it leaves the guide unreported.
 */
#include "screens/pet/UseOctopusGuide.h"

#include <any>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "screens/pet/UISkillSelector.h"

namespace game::pet {

namespace {

// The octopus's option on the bar when the octopus may use its skill now.
engine::Transform* ActingOption() {
    PetMgr* pets = PetMgr::Instance();
    const auto octopus = pets ? pets->GetData(PetID::octopus) : nullptr;
    if (!octopus || !octopus->CanUseSkill()) return nullptr;
    engine::Transform* option = UISkillSelector::GetOptionByID(PetID::octopus);
    // The finger's target is the option's first child, not the option itself; an option without
    // children counts as none.
    return option && option->childCount() > 0 ? option->GetChild(0) : nullptr;
}

}  // namespace

engine::Routine UseOctopusGuide::MainGuide() {
    engine::Transform* option = ActingOption();
    if (!option) {
        Exit();
        co_return;
    }
    GuideMgr::Instance().SetTarget(GuideTargetID::PetOctopus, option, GuideTargetType::UI);
    SetMaskActive(false);
    co_await ShowFingerOutMask(GuideTargetID::PetOctopus, 0, std::string(), 0);
    // The wait can also end because the guide was asked to exit. Without this check such an exit
    // would be reported as if the player had finished the step.
    if (ExitRequested()) co_return;
    SetMaskActive(true);
    GuideMgr::Instance().ReportGuide(GuideID::Usectopus);
}

void UseOctopusGuide::Register() {
    GuideRegistry::Register(GuideID::Usectopus, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<UseOctopusGuide>();
    });
}

}  // namespace game::pet
