#pragma once
// The invite-friends activity ("inviteNew"): the three tables ("InviteReward.bytes",
// "InviteStageReward.bytes", "UserInviteBase.bytes"), the invitation state (3700401),
// the invite reward of new inviters (3700403) and the daily send rewards (3700405), the
// island bands, the stages, and the "invite" push. Provides the invite widgets' IInvites
// (ui/IInvites.h). The invite window (window 43) belongs to the social feature; this
// manager opens it and answers what it asks.
//
// Read first: ApplyInfo, GetCurrentStage, CheckStageReward, RequestSendInviteReward.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ConfigCenterMgr.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "ui/IInvites.h"
#include "proto/ConfigKeys.h"

namespace pb {
class UserInviteInfoRsp;
class UserInviteRewardRsp;
class SendInviteRewardRsp;
}  // namespace pb

namespace game::activity {

// The way an invitation went out, as the server counts it.
enum class SendInviteType : std::int32_t { Init = 0, Fb = 1, Message = 2 };

// The invite reward for islands minIsland ≤ island < maxIsland.
struct InviteReward {
    std::int32_t minIsland = 0;
    std::int32_t maxIsland = 0;
    std::shared_ptr<RewardData> rewardData;
};

struct InviteStageReward {
    std::int32_t rewardStage = 0;
    std::int32_t needNums = 0;
    std::shared_ptr<RewardData> rewardData;
};

struct InviterHeadInfo {
    std::string name;
    std::string fbPic;
};

class InviteMgr : public ComponentSingleton<InviteMgr> {
public:
    static constexpr const char* LogTag = "InviteMgr";
    static constexpr std::int32_t InfoCommand = 3700401;
    static constexpr std::int32_t RewardCommand = 3700403;
    static constexpr std::int32_t SendRewardCommand = 3700405;
    static constexpr const char* InviteConfigKey = pb::ConfigKeys::InviteRewardCfg;
    static constexpr const char* StageConfigKey = pb::ConfigKeys::InviteStageRewardCfg;
    static constexpr const char* BaseConfigKey = pb::ConfigKeys::InviteBaseCfg;
    static constexpr const char* LimitTipKey = "invite.InviteFriend.desc1";

    using ResultCallback = std::function<void()>;

    void OnAwake() override;

    static void RegisterKind(Owner owner);
    // The widgets' view of this manager (provided at start-up).
    static std::shared_ptr<IInvites> MakeInvites();

    // ---- data ----
    void InitData();
    engine::Routine RequestInviteConfig();
    engine::Routine RequestStageInviteConfig();
    engine::Routine RequestInviteBaseConfig();
    engine::Routine RequestInviteData();
    engine::Routine RequestInviteReward();
    void RequestSendDialogueInviteReward(ResultCallback resultCallback);
    void RequestSendShareInviteReward(ResultCallback resultCallback);
    engine::Routine RequestSendInviteReward(SendInviteType type, ResultCallback resultCallback);

    void ApplyInfo(const pb::UserInviteInfoRsp* rsp);
    void ApplyReward(const pb::UserInviteRewardRsp* rsp);
    void ApplySendReward(const pb::SendInviteRewardRsp* rsp);
    void SetupInviteConfig(const ConfigCenterMgr::Table& table);
    void SetupStageConfig(const ConfigCenterMgr::Table& table);
    void SetupBaseConfig(const ConfigCenterMgr::Table& table);
    // Loads a table of the config centre into `setup` (not called once this manager went).
    engine::Routine RequestTable(std::string key, void (InviteMgr::*setup)(const ConfigCenterMgr::Table&));

    // ---- queries ----
    bool CanShowInviteFriendPanel() const;
    bool CanShowInviteEntrance(ShareType type) const;
    void OpenInvitePanel(ShareType shareType, IInvites::InvitePanelClose onClose);
    std::shared_ptr<RewardData> GetCurrentInviteReward() const;
    std::int32_t GetCurrentStage();
    void CheckStageReward();
    void UpdateInvitedNum();
    void FinishGetAllReward(bool noNeedModifyProperty);
    bool CanGetInviteReward() const { return InvitedNum < InviteRewardLimit; }
    // Every stage reached; with no stages nothing is left to reach.
    bool HasGetAllStageReward() const;
    std::int32_t LeftRewardTimes() const;
    bool CanGetFbReward() const { return _sendFbTimes < _maxFbRewardTimes; }
    bool CanGetMessagerReward() const { return _sendMessagerTimes < _maxMessagerRewardTimes; }
    bool CanGetSendReward(ShareWay way) const;
    std::shared_ptr<RewardData> GetSendInviteReward(ShareWay way) const;
    void ResetSendData();

    std::int32_t SendFbTimes() const { return _sendFbTimes; }
    std::int32_t MaxFbRewardTimes() const { return _maxFbRewardTimes; }
    std::int32_t SendMessagerTimes() const { return _sendMessagerTimes; }
    std::int32_t MaxMessagerRewardTimes() const { return _maxMessagerRewardTimes; }
    bool InviteInfoDataBack() const { return _inviteInfoDataBack; }
    void SetInviteInfoDataBack(bool back) { _inviteInfoDataBack = back; }
    bool HasRequestInviteReward() const { return _HasRequestInviteReward; }
    void SetHasRequestInviteReward(bool requested) { _HasRequestInviteReward = requested; }
    const std::vector<InviterHeadInfo>& NewInviters() const { return newInvitersList; }
    // The invite window presents the inviters by taking them out of this list.
    std::vector<InviterHeadInfo>& NewInvitersList() { return newInvitersList; }
    const std::vector<InviteReward>& InviteRewards() const { return inviteRewardsList; }
    const std::vector<InviteStageReward>& StageRewards() const { return inviteStageRewardsList; }
    const RewardDisplayInfoPtr& TotalReward() const { return totalReward; }

    std::int32_t InviteRewardLimit = 0;
    std::int32_t InvitedNum = 0;
    std::int32_t CurrentStage = 0;
    std::int32_t NewInvitedNum = 0;

private:
    // After a reward claim whose reply was lost: the counters, and the game it paid into.
    engine::Routine ReadBackRoutine();
    void OnNewDays();
    void RaiseNotice();
    void RequestSend(SendInviteType type, bool canSend, std::int32_t max, ResultCallback resultCallback);

    std::int32_t _sendFbTimes = 0;
    std::int32_t _maxFbRewardTimes = 0;
    std::shared_ptr<RewardData> _sendFbReward;
    std::int32_t _sendMessagerTimes = 0;
    std::int32_t _maxMessagerRewardTimes = 0;
    std::shared_ptr<RewardData> _sendMessagerReward;
    bool _inviteInfoDataBack = false;
    bool _HasRequestInviteReward = false;
    std::vector<InviterHeadInfo> newInvitersList;
    std::vector<InviteReward> inviteRewardsList;
    std::vector<InviteStageReward> inviteStageRewardsList;
    RewardDisplayInfoPtr totalReward;
};

// The activity record of "inviteNew".
class ActDataInvite : public ActivityData {
public:
    static constexpr std::int32_t ReportModule = 24;  // ActInvite
    static constexpr std::int32_t ClickModule = 24;   // actInvite

    explicit ActDataInvite(const pb::ActData& row);
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    void OnInitData() override;
};

}  // namespace game::activity
