#pragma once
// The activities that need little more than their record: the daily pack offer and its
// buy counts, the day-change refresh of two notice marks, the once-a-day gift-code window,
// and the lucky boxes (rewards "chestBox" whose sub-key is the box id), whose contents
// the server gives per box (203000).
//
// Read first: RequestLuckyBoxConfig, the daily pack (ActDataDailyPackage), AutoShowBonusPanel.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"

namespace pb {
class ChestBoxInfoRsp;
}

namespace game::activity {

// The record of "dailyPack".
class ActDataDailyPackage : public ActivityData {
public:
    using ActivityData::ActivityData;

    bool HasBuyTimesLimit() const { return MaxBuyTimesLimit > 0; }
    bool IsReachLimitTimes() const { return MaxBuyTimesLimit >= 1 && HasBuyTimes >= MaxBuyTimesLimit; }
    // From the "data" object of "dailyPack/getInfo"; a missing number reads 0.
    void SetupDetailInfo(const Json& json);
    // After a purchase; nothing without a daily limit.
    void IncreaseHasBuyTimes(int times);
    std::int64_t PackageEndTimestamp() const { return _packageEndTimestamp; }

    bool IsShowAble() const override;
    void OnInitData() override;

    int Pid = 0;
    int HasBuyTimes = 0;
    int MaxBuyTimesLimit = 0;
    int ModelID = 0;

private:
    std::int64_t _packageEndTimestamp = 0;
};

// One lucky box: its contents from the reply, and its icon bundle (the reply's source),
// downloaded in the background once the box is stored.
class LuckyBoxConfig : public LuckyBoxContents {
public:
    LuckyBoxConfig(int boxId, const pb::ChestBoxInfoRsp& rsp);
    int BoxId() const { return _boxId; }
    const std::string& BundleName() const { return _bundleName; }
    // Keeps the bundle (giving back a second copy's reference) and has shown icons of
    // the box reload.
    void OnBundleLoaded(const std::any& id, std::shared_ptr<engine::assets::AssetBundle> bundle);
    // Gives the bundle's reference back.
    void ReleaseBundle();

private:
    int _boxId;
    std::string _bundleName;
};

class SimpleActivityMgr : public ComponentSingleton<SimpleActivityMgr> {
public:
    static constexpr std::int32_t ChestBoxCommand = 203000;

    void OnAwake() override;
    void ClearDataAndStatus() override;
    void OnDestroyed() override;

    // ---- the daily pack ----
    static engine::Routine RequestDailyPackageDetail(std::shared_ptr<ActDataDailyPackage> data);

    // ---- lucky boxes ----
    engine::Routine RequestLuckyBoxConfig(int boxId);
    // The stored configuration; none when missing or still asked for.
    std::shared_ptr<const LuckyBoxConfig> GetLuckyBoxConfig(int boxId) const;
    bool IsLuckyBoxRequestInFlight(int boxId) const;
    // The box's "BoxIcon" from its bundle when loaded (else starts loading it) or the
    // generic "chestBox" sprite, at native size.
    void SetLuckyBoxIconSprite(engine::ui::Image* image, int subKey);
    // Where a box's bundle arrives, from the background download or a load: to the box
    // of that id when it is still known, else its reference goes back.
    void StoreLuckyBoxBundle(int boxId, const std::string& bundleName,
                             std::shared_ptr<engine::assets::AssetBundle> bundle);

    // ---- the gift-code window ----
    // The start-up step: queues the gift-code window once a day (ends at once without a
    // manager).
    static engine::Routine AutoShowBonusPanel();
    bool IsReachIslandLimit() const;
    bool IsNeedShowBonusPanel() const;
    static std::string TodayDateStr();

    void OnNewDays();
    void OnNewIsland();
    void OnLuckyBoxRewardConstruct(const RewardDetailData& reward);

private:
    // Loads the box's bundle for an icon that asked before the download brought it.
    engine::Routine DownloadBundle(int boxId, std::string bundleName);
    void PreDownloadBundle(const LuckyBoxConfig& config);
    void ReleaseLuckyBoxBundles();

    // An entry without a value: a request in flight.
    std::map<int, std::shared_ptr<LuckyBoxConfig>> _luckyBoxConfigDict;
    int _luckyBoxRequestTimes = 0;
};

}  // namespace game::activity
