#pragma once
// The scene subsidies: the offers the server pulls down ("videoAD/pullNew"), whether a
// scene's offer may show now, its show by the current way (a rewarded advert or a share),
// the show report ("videoAD/pop"), the reward claim ("videoAD/reward") and its per-scene
// effects, the stored offers and the shop's advert gift boxes. Lives on the game
// controller, one per login; provides the slot's `ISceneSubsidy`, the share offers'
// `ISceneSubsidyReward` and the records' `ISceneSubsidyState`, and handles "adsTopic".
// Engine thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/adverts/SceneSubsidyType.h"

namespace game {

class RewardData;
class RewardDisplayInfo;
class SceneSubsidyData;
struct SocialShareSubsidy;

class SceneSubsidyMgr : public ComponentSingleton<SceneSubsidyMgr> {
public:
    static constexpr const char* Tag = "SceneSubsidyMgr";
    static constexpr int PushTaskPriority = 25;
    static constexpr int StorageTaskPriority = 26;

    using Callback = std::function<void(bool isCancel, bool isSuccess)>;
    using ReportCallback = std::function<void(bool isSuccess, const Json& data)>;

    // One of the shop's advert gift boxes.
    class ADBoxConfig {
    public:
        ADBoxConfig(std::string id, std::shared_ptr<RewardData> reward, std::int64_t timestamp, std::int32_t num)
            : BoxID(std::move(id)), Reward(std::move(reward)), EndTimestamp(timestamp), RewardNum(num) {}
        void FreshItem(std::shared_ptr<RewardData> reward, std::int64_t timestamp, std::int32_t num) {
            Reward = std::move(reward);
            EndTimestamp = timestamp;
            RewardNum = num;
        }
        // Seconds until the box may open again; 0 or less: ready.
        std::int64_t RemainWaitTime() const;

        std::string BoxID;
        std::shared_ptr<RewardData> Reward;
        std::int64_t EndTimestamp = 0;
        std::int32_t RewardNum = 0;
    };

    bool IsTriggerAble(const std::string& type);
    void Trigger(const std::string& type, Callback callback = {}, bool isAuto = false,
                 const std::string& extraReportParam = {});
    void Show(std::shared_ptr<SceneSubsidyData> data, SceneSubsidyWay way, bool isAuto, Callback callback,
              bool isFromStorage);
    // The stored record, or a new empty one of that key that is not kept.
    std::shared_ptr<SceneSubsidyData> GetSceneData(const std::string& type);
    bool IsStorageType(const std::string& type) const { return StorageTypeSet.contains(type); }
    bool IsEnableAdTrigger(const std::string& type);
    void TryTriggerNoEnergyScene();
    bool HasTriggerNoEnergyScene() const { return _hasTriggerNoEnergyScene; }
    const std::shared_ptr<RewardData>& lotteryRewardInfo() const { return _lotteryRewardInfo; }

    engine::Routine GetReward(std::shared_ptr<SceneSubsidyData> data, bool isShowLoading);
    // Records with an offer to claim in the stored-offer window, by id.
    std::vector<std::shared_ptr<SceneSubsidyData>> GetStorageDataList() const;
    // Stores an advert offer for later instead of showing it.
    engine::Routine TriggerStorageTypeScene(std::shared_ptr<SceneSubsidyData> data, SceneSubsidyWay way, bool isAuto,
                                            Callback callback);
    // Flies a stored reward's first item from the middle of the screen to the stored-offer
    // entrance; ends once the flight has been asked for.
    engine::Routine PlayStorageScene(std::shared_ptr<RewardData> storageReward);
    // The task order of that flight among the game's tasks.
    static constexpr int StorageFlyPriority = 26;

    const std::map<std::string, ADBoxConfig>& ADCFGDict() const { return _adCfgDict; }
    bool IsADBoxOpend() const { return _isADBoxOpend; }
    bool IsADBoxDataBack() const { return _isADBoxDataBack; }

    // Tests read these.
    bool IsRequestingData() const { return _isRequestingData; }
    bool IsReportingTrigger() const { return _isReportingTrigger; }
    const std::map<std::string, std::shared_ptr<SceneSubsidyData>>& DataDict() const { return _dataDict; }

    std::set<std::string> StorageTypeSet;

    void ClearDataAndStatus() override;
    void OnAwake() override;
    void OnDestroyed() override;

private:
    // The shop's view of the gift boxes and triggers (SceneSubsidyMgr.Shop.cpp).
    void ProvideShopSubsidies();
    void OnGameStart();
    void OnNewDay();
    void OnDynamicConfigReady();
    void OnRefreshSceneSubsidyStatus();
    void OnNetworkSuccess();
    void OnSceneSubsidyTrigger(const Json& frame);
    engine::Routine RequestData();
    // The pull alone: the scenes' records, anew or (`keepRecords`) refreshing the ones
    // held; `listed` tells whether it brought any.
    engine::Routine Pull(std::shared_ptr<bool> listed, bool keepRecords);
    // After a show report or a store whose reply was lost: the records as the server holds
    // them (their counts and stored offers).
    engine::Routine ReadBackRoutine();
    engine::Routine ReportTrigger(std::string type, bool justCheck, ReportCallback callback, bool isFromStorage);
    // After a claim without a readable reply: the scene's status read back into `*reply`, and
    // in `*paid` the reward when the server's count shows it paid the claim.
    engine::Routine ReadBackClaim(std::shared_ptr<SceneSubsidyData> data, std::shared_ptr<Json>* reply,
                                  std::shared_ptr<RewardData>* paid);
    // A "justCheck" report: the scene's details without counting a show.
    void StartCheck(const std::string& type, void (SceneSubsidyMgr::*onResult)(bool, const Json&));
    void OnHandleDone(const std::string& type, bool isCancel, bool isSuccess, const Callback& callback,
                      bool isFromStorage);
    bool IsTriggerEnergySceneAble();
    std::int64_t NoEnergyThreshold();
    void OnTryTriggerNoEnergySceneResult(bool triggerSuccess, const Json& data);
    void ShowEnergyBottleEntrance();
    void RequestLotterySceneDetail();
    void OnRequestLotteryDetailResult(bool triggerSuccess, const Json& data);
    void RequestADBoxDetail();
    void OnRequestADBoxDetailResult(bool canTriggle, const Json& data);
    void ParseReward(SceneSubsidyData& data, const Json& dataJson, RewardDisplayInfo& rewardInfo, bool isSuccess,
                     bool& defaultDisplayReward);
    void ParseReward_RecoverPetEnergy(const Json& dataJson, bool isSuccess);
    void ParseReward_PuzzleExchangeChance(const Json& dataJson, bool isSuccess);
    void ParseReward_ShotBirdExchangeChance(const Json& dataJson, bool isSuccess);
    void ParseReward_Lottery(const Json& dataJson, const std::shared_ptr<RewardDisplayInfo>& rewardInfo,
                             bool isSuccess);
    void ParseReward_ShopADGiftBox(const Json& dataJson, bool isSuccess);

    std::map<std::string, std::shared_ptr<SceneSubsidyData>> _dataDict;
    bool _isRequestingData = false;
    bool _hasTriggerNoEnergyScene = false;
    std::shared_ptr<RewardData> _lotteryRewardInfo;
    std::map<std::string, ADBoxConfig> _adCfgDict;
    bool _isADBoxOpend = false;
    bool _isADBoxDataBack = false;
    bool _isReportingTrigger = false;
};

}  // namespace game
