/*
 * Takes the place of the gift bags when the shop does not provide them. Each of the six calls
 * shows nothing and only passes its own name to NullService's missing-call helper, so the report
 * tells which bag was asked for.
 */
#include "features/hud/IGiftBagJumps.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullGiftBagJumps final : public NullService<IGiftBagJumps> {
public:
    void ShowSuperGiftBag() override { Missing("ShowSuperGiftBag"); }
    void TriggerMultiPayGiftBag() override { Missing("TriggerMultiPayGiftBag"); }
    void ShowAchieveGiftBag() override { Missing("ShowAchieveGiftBag"); }
    void ShowGrowBox() override { Missing("ShowGrowBox"); }
    void EnterBigPack() override { Missing("EnterBigPack"); }
    void EnterMultiStagePack() override { Missing("EnterMultiStagePack"); }
};

}  // namespace

IGiftBagJumps& IGiftBagJumps::Null() { return NullInstance<NullGiftBagJumps>(); }
ISLAND_SERVICE(IGiftBagJumps);

}  // namespace game
