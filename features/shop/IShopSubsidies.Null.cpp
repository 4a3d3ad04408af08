/*
 * Computes an advert box's waiting time and stands in for the scene subsidies while nothing
 * provides them, offering no boxes and no triggers.
 */
#include "features/shop/IShopSubsidies.h"

#include "core/NullService.h"
#include "core/UserData.h"

namespace game {

// Not clamped: an end of 1000 gives 60 at server time 940 and -10 at 1010, which counts as ready.
std::int64_t ShopADBoxConfig::RemainWaitTime() const { return EndTimestamp - UserData::ServerTime(); }

namespace {

class NullShopSubsidies final : public NullService<IShopSubsidies> {
public:
    bool IsADBoxOpend() override { return Missing("IsADBoxOpend", false); }
    // Nothing will come, so nothing waits for it.
    bool IsADBoxDataBack() override { return Missing("IsADBoxDataBack", true); }
    std::vector<ShopADBoxConfig> ADCFGDict() override { return Missing<std::vector<ShopADBoxConfig>>("ADCFGDict"); }
    bool IsTriggerAble(const std::string&) override { return Missing("IsTriggerAble", false); }
    void Trigger(const std::string&, std::function<void()> onDone) override {
        Missing("Trigger");
        // Runs at once, since no advert will end later to call it; a caller waiting for the end
        // can go on.
        if (onDone) onDone();
    }
    void ShowNoAdTips() override { Missing("ShowNoAdTips"); }
    std::int32_t WatchAdTimesToday() override { return Missing("WatchAdTimesToday", 0); }
};

}  // namespace

IShopSubsidies& IShopSubsidies::Null() { return NullInstance<NullShopSubsidies>(); }
ISLAND_SERVICE(IShopSubsidies);

}  // namespace game
