#pragma once
// The union tree's first-time guide, started by the tree's panel on the union page: two
// lines on the mask with a short pause between, then the report. A logout before the
// report leaves it due, so it runs again the next time the panel shows.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class UnionTaskGuide : public ForceGuideBase {
public:
    static constexpr int FirstDialog = 20;
    static constexpr int SecondDialog = 21;
    static constexpr float Pause = 0.5f;

    UnionTaskGuide() : ForceGuideBase(GuideID::UnionTask) {}
    engine::Routine MainGuide() override;

    // Makes guide id 4 build this guide.
    static void Register();

private:
    engine::Routine ShowInfo();
};

}  // namespace game
