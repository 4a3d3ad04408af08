#pragma once
// The recall of lapsed friends ("callBack"): the list of friends that may be recalled,
// the quiet messages of a recall in batches, each followed by its server report, the
// stage and return rewards, and the red point of the activity. The activity record of
// "callBack" is this library's (ActivityDataCallback); the task centre's recall page
// reads and writes `data`.
//
// Read first: RequestData, PlatformRecall, GetStageReward, GetRecallFriendReward.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/recall/RecallData.h"
#include "proto/ConfigKeys.h"
#include "ui/ShareTypes.h"

namespace game {

class FriendData;

// The quiet messages of a recall; a test answers them the way a player or the network
// would.
class RecallQuietMessages {
public:
    virtual ~RecallQuietMessages() = default;
    // PlatformSocialMgr.MaxQuietSendCountOnce of the channel in use.
    virtual int MaxQuietSendCountOnce();
    // QuietMgr.SendQuiet without general result tips, as a recall.
    virtual void SendQuiet(ShareType type, const std::vector<std::shared_ptr<FriendData>>& friends,
                           PlatformSocialCallback callback);
};

class RecallMgr : public ComponentSingleton<RecallMgr> {
public:
    static constexpr const char* LogTag = "RecallMgr";
    static constexpr const char* ListPath = "callBackAction/getcallBackList";
    static constexpr const char* RecallPath = "callBackAction/callBack";
    static constexpr const char* StagePath = "callBackAction/callReward";
    static constexpr const char* ReturnPath = "callBackAction/backReward";
    static constexpr const char* ConfigKey = pb::ConfigKeys::CallbackConfig;
    static constexpr const char* LimitTipKey = "GameLimit.Tips.RecallRewardLimit";
    static constexpr float TipSeconds = 2;

    // (isSelectAll, the batch's uids joined by ",") once per batch the server accepted.
    using RecallResult = std::function<void(bool isSelectAll, const std::string& uidText)>;

    void ClearDataAndStatus() override;
    void OnAwake() override;

    static void RegisterKind(Owner owner);

    engine::Routine RequestData();
    void PlatformRecall(const std::vector<std::shared_ptr<FriendData>>& selectFriendList, bool isSelectAll,
                        RecallResult resultCallback, ShareType sharetype);
    engine::Routine GetStageReward(int index);
    engine::Routine GetRecallFriendReward(std::int32_t id, int index);
    bool IsShowRedPoint() const;
    void RefreshRedPoint();
    void ResetData();

    bool HasShowBoxAnimation() const { return _hasShowBoxAnimation; }
    void SetHasShowBoxAnimation(bool shown) { _hasShowBoxAnimation = shown; }
    bool IsRequesting() const { return _isRequesting; }

    // Replaces the quiet messages (tests); never null.
    void SetQuietMessages(std::shared_ptr<RecallQuietMessages> quiet);

    RecallData data;
    bool hasCheckDetail = false;

private:
    struct Batch {
        std::vector<std::shared_ptr<FriendData>> friends;
        std::string uidText;
    };
    using Batches = std::shared_ptr<const std::vector<Batch>>;

    void OnNewDay();
    void SendBatch(Batches batches, std::size_t index, bool isSelectAll, RecallResult resultCallback, ShareType type);
    engine::Routine RequestRecall(Batch batch, bool isSelectAll, RecallResult resultCallback);
    // After a recall or a claim whose reply was lost: the player's state and the list.
    engine::Routine ReadBack();

    bool _isRequesting = false;
    bool _hasShowBoxAnimation = false;
    std::shared_ptr<RecallQuietMessages> _quiet = std::make_shared<RecallQuietMessages>();
};

// The activity record of "callBack": its creation asks for the recall list; its notice is
// the recall red point.
class ActivityDataCallback : public activity::ActivityData {
public:
    ActivityDataCallback(const pb::ActData& row, bool debugLog) : activity::ActivityData(row, debugLog) {}
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    void OnInitData() override;
};

}  // namespace game
