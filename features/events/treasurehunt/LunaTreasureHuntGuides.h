#pragma once
// The treasure hunt's three forced guides, started by its main view: the introduction
// (51: the lines, the map, the finger on the map's close button), the card entrance (52)
// and the bet + button (53). Each is reported finished when it exits, however it ends.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::treasurehunt {

// A forced guide of the hunt under its id, reported finished when it exits.
template <GuideID Id>
class LunaTreasureHuntGuide : public ForceGuideBase {
public:
    LunaTreasureHuntGuide() : ForceGuideBase(Id) {}
    void Exit() override;
};

class LunaTreasureHuntNoviceGuide : public LunaTreasureHuntGuide<GuideID::LunaTreasureHuntIntroduce> {
public:
    static constexpr int IntroDialogs[] = {1017, 1018};
    static constexpr int MapDialog = 1019;
    engine::Routine MainGuide() override;
};

class LunaTreasureHuntCardGuide : public LunaTreasureHuntGuide<GuideID::LunaTreasureHuntFirstGetCard> {
public:
    static constexpr int CardDialog = 1020;
    engine::Routine MainGuide() override;
};

class LunaTreasureHuntBetGuide : public LunaTreasureHuntGuide<GuideID::LunaTreasureHuntFirstUpgradeBet> {
public:
    static constexpr int BetDialog = 1021;
    engine::Routine MainGuide() override;
};

// All three, under their guide ids.
void RegisterLunaTreasureHuntGuides();

}  // namespace game::treasurehunt
