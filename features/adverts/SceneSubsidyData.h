#pragma once
// One scene subsidy as the server offers it: which ways (advert, share) are open and in
// which order they take turns, the show and reward limits, the stored offers waiting to
// be claimed and the scene's free parameter. Filled from the pull's item, updated in
// place from the JSON status of the scene's later replies. Engine thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "features/adverts/SceneSubsidyType.h"

namespace pb {
class VideoADPullItemRsp;
class VideoADListItem;
}  // namespace pb

namespace game {

class RewardData;
struct SocialShareSubsidy;

class SceneSubsidyStorageData {
public:
    explicit SceneSubsidyStorageData(const pb::VideoADListItem& item);
    SceneSubsidyStorageData(std::shared_ptr<RewardData> reward, std::string param);

    std::shared_ptr<RewardData> Reward;
    std::string Param;
};

class SceneSubsidyData : public std::enable_shared_from_this<SceneSubsidyData> {
public:
    struct SceneSubsidyWayOrder {
        SceneSubsidyWay way = SceneSubsidyWay::None;
        std::int32_t orderValue = 0;
    };

    explicit SceneSubsidyData(std::string type);
    explicit SceneSubsidyData(const pb::VideoADPullItemRsp& rsp);

    std::int32_t Id = 0;
    std::string Type;
    std::shared_ptr<RewardData> reward;
    std::vector<SceneSubsidyStorageData> storageList;
    std::int64_t StorageExpireTimestamp = 0;
    std::string extraReportParam;
    std::int32_t TriggerLimit = 0;
    std::int32_t RewardLimit = 0;
    std::int32_t HasTriggerTimes = 0;
    std::int32_t HasRewardTimes = 0;
    std::optional<std::string> BindingctivityId;

    void SetupStatus(const pb::VideoADPullItemRsp& rsp);
    // Keys that are missing keep their values; an "extra" object holding "reward" starts
    // the reward claim.
    void SetupStatus(const Json& json, bool invokeRefreshEvent);
    void SetupOrderList();

    std::int32_t TotalTriggerTimes() const { return HasTriggerTimes + static_cast<std::int32_t>(storageList.size()); }
    bool IsTriggerAble() const;
    bool IsAdvertisingOnline() const { return _adEnable && _adOrder > 0; }
    bool IsAdvertisingEnable() const { return IsAdvertisingOnline() && IsTriggerAble(); }
    bool IsBindingActivityOnline() const;
    bool HasReachLimit() const;
    SceneSubsidyWay GetCurrentTriggerWay() const;
    bool ShareEnable() const;
    ShareType GetShareType() const { return SceneSubsidyType::MapToShareType(Type); }
    // The scene's free parameter as the server sent it, empty when there is none.
    std::string ExtraParam() const { return _extraParam.value_or(""); }
    std::int32_t GetIntExtraParam() const;
    std::vector<std::int32_t> GetIntListExtraParam() const;
    bool HasStorageCount() const;
    SceneSubsidyStorageData GetFirstStorageItem() const;
    std::string ToString() const;

    const std::vector<SceneSubsidyWayOrder>& WayOrderList() const { return _wayOrderList; }
    // The record as the share flow and the reward claim carry it.
    SocialShareSubsidy ToShareSubsidy();

private:
    std::optional<std::string> _extraParam;
    std::vector<SceneSubsidyWayOrder> _wayOrderList;
    std::int32_t _adOrder = 0;
    std::int32_t _shareOrder = 0;
    bool _adEnable = false;
    bool _shareEnable = false;
};

}  // namespace game
