#include "features/hud/IGiftBagJumps.h"

#include "core/Services.h"

namespace game {

namespace {

class NullGiftBagJumps final : public IGiftBagJumps {
public:
    void ShowSuperGiftBag() override { Services::LogMissing(ServiceName, "ShowSuperGiftBag"); }
    void TriggerMultiPayGiftBag() override { Services::LogMissing(ServiceName, "TriggerMultiPayGiftBag"); }
    void ShowAchieveGiftBag() override { Services::LogMissing(ServiceName, "ShowAchieveGiftBag"); }
    void ShowGrowBox() override { Services::LogMissing(ServiceName, "ShowGrowBox"); }
    void EnterBigPack() override { Services::LogMissing(ServiceName, "EnterBigPack"); }
    void EnterMultiStagePack() override { Services::LogMissing(ServiceName, "EnterMultiStagePack"); }
};

}  // namespace

IGiftBagJumps& IGiftBagJumps::Null() {
    static NullGiftBagJumps null;
    return null;
}
ISLAND_SERVICE(IGiftBagJumps);

}  // namespace game
