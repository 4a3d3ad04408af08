#pragma once
// The treasure hunt's three forced guides, started by its main view: the introduction
// (51: the lines, the map, the finger on the map's close button), the card entrance (52)
// and the bet + button (53). Each is reported finished when it exits, however it ends.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::treasurehunt {

class LunaTreasureHuntNoviceGuide : public ForceGuideBase {
public:
    static constexpr int IntroDialogs[] = {1017, 1018};
    static constexpr int MapDialog = 1019;
    LunaTreasureHuntNoviceGuide() : ForceGuideBase(GuideID::LunaTreasureHuntIntroduce) {}
    engine::Routine MainGuide() override;
    void Exit() override;
};

class LunaTreasureHuntCardGuide : public ForceGuideBase {
public:
    static constexpr int CardDialog = 1020;
    LunaTreasureHuntCardGuide() : ForceGuideBase(GuideID::LunaTreasureHuntFirstGetCard) {}
    engine::Routine MainGuide() override;
    void Exit() override;
};

class LunaTreasureHuntBetGuide : public ForceGuideBase {
public:
    static constexpr int BetDialog = 1021;
    LunaTreasureHuntBetGuide() : ForceGuideBase(GuideID::LunaTreasureHuntFirstUpgradeBet) {}
    engine::Routine MainGuide() override;
    void Exit() override;
};

// All three, under their guide ids.
void RegisterLunaTreasureHuntGuides();

}  // namespace game::treasurehunt
