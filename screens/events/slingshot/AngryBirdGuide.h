#pragma once
// The activity guide that leads the player to the slingshot game's entrance: on the main
// screen, or through the activity list to its card. No feature starts it.

#include "engine/Routine.h"
#include "screens/activity/UIActionActivity.h"

namespace game::slingshot {

class AngryBirdGuide : public activity::ActivityGuide {
public:
    AngryBirdGuide() : ActivityGuide(GuideID::AngryBird) {}
    engine::Routine MainGuide() override;

    // Makes guide id 22 build this guide.
    static void Register();
};

}  // namespace game::slingshot
