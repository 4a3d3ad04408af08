#pragma once
// The achievement gift bag: the bag of the activity "achievePackage". Arriving on an
// island that fits a row of "PayPackageAchievePlanet.bytes" asks the server whether to
// offer it; a granted bag opens at once and stays on offer for the row's duration. It
// also shows as a shop group and opens from a jump link.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/shop/GiftBagData.h"
#include "proto/ConfigKeys.h"

namespace pb {
class ActAchievePackageData;
class PayPackageAchievePlanetConfig;
}  // namespace pb

namespace game {

class AchieveGiftBagData final : public GiftBagData {
public:
    explicit AchieveGiftBagData(const pb::ActAchievePackageData& data);
};

enum class AchieveSceneOpenType : std::int32_t { Icon = 0, Island = 1 };

struct AchieveGiftBagParam {
    explicit AchieveGiftBagParam(AchieveSceneOpenType type) : sceneType(type) {}
    AchieveSceneOpenType sceneType;
    std::function<void(bool)> callBack;     // whether the bag was shown
    std::function<void(bool)> payCallback;  // the window's close value
    std::any obj;
};

class ActDataAchievePackage final : public activity::ActivityData {
public:
    explicit ActDataAchievePackage(const pb::ActData& row);
    const google::protobuf::Message* DetailParser() const override;
    bool IsShowAble() const override;
    void OnInitData() override;
    void SetEndTime(GiftBagData& data, std::int64_t leftTime);

private:
    std::shared_ptr<pb::ActAchievePackageData> _detail;
};

class AchieveGiftBagMgr : public ComponentSingleton<AchieveGiftBagMgr> {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::PayPackageAchievePlanet;

    struct GiftBagPlanetCfgItem {
        explicit GiftBagPlanetCfgItem(const pb::PayPackageAchievePlanetConfig& row);
        GiftBagPlanetCfgItem(std::int32_t range, std::int32_t minPlanet, std::int32_t maxPlanet, std::int32_t duration)
            : Range(range), MinPlanet(minPlanet), MaxPlanet(maxPlanet), ShowDuaration(duration) {}
        std::int32_t Range = 0;
        std::int32_t MinPlanet = 0;
        std::int32_t MaxPlanet = 0;
        std::int32_t ShowDuaration = 0;
        bool Fits(std::int32_t islandId) const;
    };

    void OnAwake() override;
    void ClearDataAndStatus() override;

    std::shared_ptr<ActDataAchievePackage> ActData() const;
    bool CanShow() const;
    void ParseData(const pb::ActAchievePackageData& pbData);
    void SetGiftBagData(const pb::ActAchievePackageData& pbData);
    void FreshBagData();
    void ShowAchieveGiftBagPanel(AchieveSceneOpenType type);
    void TryShow(std::shared_ptr<AchieveGiftBagParam> triggerParam);
    std::optional<GiftBagPlanetCfgItem> CanRequsetAchieveGiftBag() const;
    void RequestTriggerAchieveGiftBag(std::shared_ptr<AchieveGiftBagParam> param, GiftBagPlanetCfgItem row);
    void OpenGiftBagPanel(std::shared_ptr<AchieveGiftBagParam> param);

    const std::vector<GiftBagPlanetCfgItem>& CfgList() const { return _cfgList; }
    void AddCfgRow(GiftBagPlanetCfgItem row) { _cfgList.push_back(row); }

    // None after a detail without a product.
    GiftBagDataPtr Data = std::make_shared<GiftBagData>();
    std::int32_t RemainTimes = 0;
    bool IsRequestingAchieveGiftBag = false;

private:
    engine::Routine LoadTable();
    engine::Routine RequestTrigger(std::shared_ptr<AchieveGiftBagParam> param, GiftBagPlanetCfgItem row);
    void OnPaySuccess(const std::shared_ptr<ShopListItem>& obj);

    std::vector<GiftBagPlanetCfgItem> _cfgList;
};

}  // namespace game
