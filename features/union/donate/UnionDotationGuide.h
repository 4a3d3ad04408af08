#pragma once
// The forced guide that points the player at the donation entrance of the union chat
// area the first time donations are possible. Without the union room it ends at once and
// is not reported, so it runs again at a later chance.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class UnionDotationGuide : public ForceGuideBase {
public:
    static constexpr float TargetPause = 0.3f;
    static constexpr float TapPause = 0.5f;
    static constexpr int FirstDialog = 220;
    static constexpr int SecondDialog = 221;

    UnionDotationGuide() : ForceGuideBase(GuideID::UnionDotation) {}
    engine::Routine MainGuide() override;

    // Makes guide id 42 build this guide.
    static void Register();
};

}  // namespace game
