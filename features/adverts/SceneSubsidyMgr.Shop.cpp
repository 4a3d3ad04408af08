// The shop's view of the scene subsidies: its advert gift boxes, the gates and triggers
// of the boxes and the guard-card offers, the no-advert tip of a box tap and today's count
// of watched adverts.

#include "core/Services.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/shop/IShopSubsidies.h"

namespace game {

namespace {

class ShopSubsidies final : public IShopSubsidies {
public:
    explicit ShopSubsidies(SceneSubsidyMgr& mgr) : _mgr(mgr) {}

    bool IsADBoxOpend() override { return _mgr.IsADBoxOpend(); }
    bool IsADBoxDataBack() override { return _mgr.IsADBoxDataBack(); }
    std::vector<ShopADBoxConfig> ADCFGDict() override {
        std::vector<ShopADBoxConfig> boxes;
        for (const auto& [id, box] : _mgr.ADCFGDict()) boxes.push_back({box.BoxID, box.Reward, box.EndTimestamp, box.RewardNum});
        return boxes;
    }
    bool IsTriggerAble(const std::string& key) override { return _mgr.IsTriggerAble(key); }
    void Trigger(const std::string& key, std::function<void()> onDone) override {
        if (!onDone) {
            _mgr.Trigger(key);
            return;
        }
        _mgr.Trigger(key, [onDone = std::move(onDone)](bool, bool) { onDone(); });
    }
    void ShowNoAdTips() override {
        if (AdvertisingMgr* ads = AdvertisingMgr::Instance()) ads->ShowNoAdTips(AdvertisingReportStep::FetchFailOnPlay, {}, {});
    }
    std::int32_t WatchAdTimesToday() override {
        AdvertisingMgr* ads = AdvertisingMgr::Instance();
        return ads ? ads->WatchAdTimesToday() : 0;
    }

private:
    SceneSubsidyMgr& _mgr;
};

}  // namespace

void SceneSubsidyMgr::ProvideShopSubsidies() { Services::Provide<IShopSubsidies>(std::make_shared<ShopSubsidies>(*this), this); }

}  // namespace game
