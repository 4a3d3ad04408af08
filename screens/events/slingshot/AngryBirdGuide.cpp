/*
 * Hands the guide's routine to the shared activity guide with the "slingshot" activity and its
 * button as target, and registers a factory that ignores its arguments.
 */
#include "screens/events/slingshot/AngryBirdGuide.h"

#include <any>
#include <memory>
#include <vector>

#include "features/guide/GuideRegistry.h"

namespace game::slingshot {

engine::Routine AngryBirdGuide::MainGuide() { co_await StartActivityGuide("slingshot", GuideTargetID::AngryBirdBtn); }

void AngryBirdGuide::Register() {
    GuideRegistry::Register(GuideID::AngryBird, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<AngryBirdGuide>();
    });
}

}  // namespace game::slingshot
