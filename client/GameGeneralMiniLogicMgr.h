#pragma once
// Small cross-feature logic without a manager of its own, attached by the game
// controller for one login: the quit panel behind the back key and the settings, the
// idle-guide and log-upload switches of the client settings, the island pre-download
// on a new island, today's added friends, the submit-e-mail prompt's counts and the
// daily bind-account prompt counter, the share rewards ("share/check", "share/reward")
// and the upload of the collected client log that the server asks for. The platform
// bonus's claim is the social feature's (features/social/PlatformBonus.h), the side
// menu's entries the HUD's (features/hud/MenuFunctionData.h), the score-type icons the
// slot's (features/slot/ScoreTypeIcon.h).

#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventNames.h"
#include "core/UserId.h"
#include "state/PhysicalBtnBack.h"
#include "assets/PreDownloadMgr.h"
#include "core/ComponentSingleton.h"
#include "core/DynamicConfig.h"
#include "engine/Routine.h"
#include "features/main/entrance/ServerNotices.h"
#include "features/guide/GuideTypes.h"
#include "features/guide/island/IIdleGuide.h"
#include "features/rank/IShareRewards.h"
#include "features/settings/ISubmitEmail.h"
#include "features/shop/ILoadingText.h"

namespace game {

class CompensationInfo;
class RewardDisplayInfo;

class GameGeneralMiniLogicMgr : public ComponentSingleton<GameGeneralMiniLogicMgr>,
                                public IClientLogUpload,
                                public IShareRewards,
                                public IIdleGuide,
                                public ILoadingText,
                                public ISubmitEmail {
public:
    static constexpr const char* LogTag = "GameGeneralMiniLogicMgr";
    static constexpr int MaxForceDownloadIslandId = PreDownloadMgr::ForcedIslandIdMax;
    static constexpr int MaxDownloadIslandInOnce = 3;
    static constexpr int MinDownloadIslandPerDay = 5;
    static constexpr int SubmitEmailExchangeCode = 1;
    static constexpr int SubmitEmailSystemReward = 2;
    static constexpr int SubmitEmailBindFacebook = 3;
    // A stored e-mail prompt record older than this gives a new prompt for the day.
    static constexpr std::int64_t SubmitEmailDaySeconds = 86399;

    static constexpr const char* SubmitEmaliInfoKey = "SubmitEmaliInfo";
    static constexpr const char* AddFriendRecordKey = "addFriendRecord";
    static constexpr const char* PopBindAccountTimesKey = "PopBindAccountTimes";

    void OnAwake() override;
    void OnDestroyed() override;
    void ClearDataAndStatus() override;

    // ---- quit panel ----
    // On the spin page of island 1 or 2 with a building to build: the detour offer.
    bool IsShowQuitPrePanel() const;
    void ShowQuitPanel(QuitSource qSource);

    // ---- island pre-download ----
    // Queues the bundles of the islands after the current one that need a download:
    // always those up to MaxForceDownloadIslandId and the next one, the others while
    // the stored count is below max(MinDownloadIslandPerDay, current id) and fewer than
    // MaxDownloadIslandInOnce were queued by this call. The stored count only grows.
    void PreDownloadIslandAsset();

    // ---- client settings ----
    void SetupIdleGuideConfig();
    // With the content enabled, no guide running and the island below the limit: the
    // page's idle guide after the idle seconds (one pending at a time); disabled, none.
    void CheckIdleGuide(bool contentGameStateEnable) override;
    bool IsIdleGuidePending() const { return _delayIdleGuideCoroutine.IsRunning(); }
    void SetupUploadLogConfig();
    int idleGuideLimitIslandId() const { return _idleGuideLimitIslandId; }
    int idleGuideTriggerSecond() const { return _idleGuideTriggerSecond; }
    bool CanManualUploadLog() const { return _canManualUploadLog; }
    int uploadLogTimeGap() const { return _uploadLogTimeGap; }

    // ---- share rewards ----
    // An empty type gives nothing; a type not known yet is asked for when
    // `requestWhenMissing`, and "ShareRewardUpdate" follows its answer.
    std::shared_ptr<ShareReward> GetRewardConfig(const std::string& type, const std::string& channel,
                                                 bool requestWhenMissing) override;
    engine::Routine RequestShareReward(std::string type, std::string channel,
                                       std::function<void(bool success)> callback) override;
    void OnShareRewardConfig(std::int32_t ret, const std::shared_ptr<Json>& data);

    // ---- client log upload ----
    // Asks for the storage's temporary credentials and hands them to the log collector;
    // unless forced, nothing within the gap of the last upload. Only the start reads the
    // manager, so the routine may outlive it on the host a logout does not stop.
    engine::Routine UploadClientLog(bool forceExecute) override;
    static void OnUploadClientLog(bool isSuccess);

    // ---- friends added today ----
    void InitFriendRecord();
    bool IsAddedToday(UserId uid) const;
    void RecordAddFriend(const std::vector<std::int64_t>& uids);

    // ---- loading overlay ----
    // While playing, the loading state shows the overlay on the top layer (made on first
    // need); the web payments' countdown writes into it while it shows.
    void OnLoadingActiveChanged(bool value);
    void SetLoadingText(const std::string& text) override;
    engine::GameObject* loadingOverlay() const { return _loadingGO.get(); }

    // ---- submit-e-mail prompt ----
    void OnGetSubmitEmaliInfo();
    bool CheckPopupSubmitEmailPanel() const;
    // Only while CheckPopupSubmitEmailPanel holds: one prompt of each count used, and
    // stored, before the window opens.
    void ShowSubmitEmailPanel(int openType, std::function<void(bool shown)> callback) override;
    // The counts are stored again with the reply's time.
    engine::Routine OnSubmitEmailHandler(std::string email, int openType,
                                         std::function<void(bool success)> callback) override;
    int submitEmaliDayRemainTimes() const { return _submitEmaliDayRemainTimes; }
    int submitEmaliTotalRemainTimes() const { return _submitEmaliTotalRemainTimes; }

    // ---- platform bonus ----
    // A bonus still to claim, a social-network login and the bonus island reached.
    bool NeedShowPlatformBonus() const;
    void ShowPlatformBonus();

    // ---- compensation ----
    // Asks for the compensation's reward and fills it in; failures are the request
    // layer's to show.
    engine::Routine RequestCompensationDetail(std::shared_ptr<CompensationInfo> info);
    // Claims it; the callback, when given, hears the reward to display, or nothing.
    engine::Routine RequestCompensationReward(std::shared_ptr<CompensationInfo> info,
                                              std::function<void(std::shared_ptr<RewardDisplayInfo>)> callback);

    // ---- daily bind-account prompts ----
    bool IsReachPlatformBonusIsland() const;
    int GetPopBindAccountTimes(std::string_view sceneKey) const;
    bool IsReachPopBindAccountTimesLimit(std::string_view sceneKey, DynamicConfigKeys limitKey) const;
    bool IsNeedShowBindAccount(std::string_view sceneKey, DynamicConfigKeys limitKey) const;
    void RecordPopBindAccountTimes(std::string_view sceneKey);

    // The device's local date as the prompt counters store it.
    static std::string LocalDate();
    // The local clock in whole seconds since the year 1.
    static std::int64_t LocalSeconds();

private:
    // After a share claim whose reply was lost: the share rewards known so far, and the game.
    engine::Routine ReadBackShareRewards();
    void OnContentEnableChanged(bool value);
    void OnGameStart();
    void OnSetupDynamicConfig();
    void OnNewIsland();
    void OnBuildingNumChanged(const island::ShowBuildInfo& info);
    void OnUpdateNoticeNum();
    engine::Routine ToBuild();
    engine::Routine DelayIdleGuide(GuideID guideID);

    void SaveSubmitEmaliInfo() const;

    bool _loadingActive = false;
    engine::Ref<engine::GameObject> _loadingGO;
    std::vector<std::string> _friendAddRecord;
    int _submitEmaliDayRemainTimes = 1;
    int _submitEmaliTotalRemainTimes = 3;
    int _idleGuideLimitIslandId = 0;
    int _idleGuideTriggerSecond = 0;
    engine::RoutineHandle _delayIdleGuideCoroutine;
    bool _canManualUploadLog = false;
    int _uploadLogTimeGap = 300;
    std::int64_t _lastUploadLogTimestamp = 0;
    // Share rewards by type, then by channel.
    std::map<std::string, std::map<std::string, std::shared_ptr<ShareReward>>> _shareRewards;
};

}  // namespace game
