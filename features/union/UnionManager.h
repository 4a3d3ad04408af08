#pragma once
// The root of the union feature: started at every login with the login profile's union
// block, it owns the union helpers (log, red dots, system messages, utilities, the
// member-action controller, the sub-model holder), follows the events that change the
// player's union state, handles the "family" pushes, enters and leaves the union chat
// room, and provides the union services of chat (IChatUnion) and friends (ISocialUnion).
//
// Read first: InitUnion, WebSocketMessage, then UnionHandle.h for the position pushes.
//
// Choices where the rules leave room:
// - BeKickOutUnion is set by a removal push about the player (UnionHandle.cpp, the Fire
//   handle's push effects): the next visit of the union page tells them and reports it.
// - SetUnionOpenData takes the login reply's "family" object when a caller hands it one;
//   the login reply carries none today, so the union stays open (nothing calls it yet).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/union/UnionDotationData.h"
#include "features/union/UnionTypes.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class FamilySecondInfoRsp;
class FamilySendInfoRsp;
class UserProfileFamily;
}  // namespace pb

namespace game {

class NewMsgInfo;
struct SelectPageChangeParam;
class UnionHandleController;
class UnionRecruitExtra;
class UnionRedController;
class UnionSystemMessage;
class UnionUtils;
class UnionLevelUp;
class GameTask;
struct ConfirmOptionParam;

enum class UnionLogType : std::int32_t {
    NonUnion = 0,
    UnionUIBase = 1,
    CreateUnion = 2,
    UnionInfo = 3,
    UnionMemberInfo = 4,
    UnionFlag = 5,
    UnionChat = 6,
    UnionRank = 7,
    UnionMessage = 8,
    UnionMemberHandle = 9,
    UnionRequest = 10,
    UnionUIManager = 11,
    UnionRed = 12,
    UnionTaskSkip = 13
};

class UnionLog {
public:
    static constexpr const char* LogTag = "UnionLog";
    bool m_EnableTime = true;
    bool m_EnableModule = true;
    bool m_EnableMessageLog = true;
    bool m_EnableWarningLog = true;
    bool m_EnableErrorLog = true;
    bool m_EnableExceptionLog = true;

    void Message(UnionLogType module, const std::string& message) const;
    std::string GetLogString(UnionLogType module, const std::string& message) const;
    static std::string GetModuleString(UnionLogType module);
};

// The own union's record and its second information (donations, season).
class UnionInformation {
public:
    using Handler = std::function<void()>;
    // Raised after the own union record was refreshed.
    std::vector<Handler> OnMyUnionInfoChangedEvent;

    void GetUnionInfo(std::int32_t unionId);
    void GetSendInfo(std::int32_t unionId);
    void OnHandelSendInfo(const pb::FamilySecondInfoRsp* rsp);
    // The "family/infoNew" reply of the own union (null after a failure).
    void OnMyUnionInfo(const google::protobuf::Message* reply);
    // Donation property key to its record, by "mode" ("guard" is kept as "guardCard").
    UnionDotationDict dotationDataDict;
    void PaseDotationData(const pb::FamilySecondInfoRsp& rsp);
    // The first record, in the dictionary's order, that holds received pieces.
    std::shared_ptr<UnionDotationData> GetReceivedDotationData() const;
};

class UnionModel {
public:
    UnionInformation& GetUnionInfomation() { return _selfInformation; }
    UnionLevelUp& GetUnionLevelUp() { return *_unionLevelUp; }
    // The rankings' models live in their own library above this one, which makes them
    // here on first use, so they last as long as this model.
    std::shared_ptr<void>& RankModels() { return _rankModels; }
    // The union store, likewise made on first use by its library (store/).
    std::shared_ptr<void>& StoreModel() { return _storeModel; }
    UnionModel();
    ~UnionModel();

private:
    UnionInformation _selfInformation;
    std::unique_ptr<UnionLevelUp> _unionLevelUp;
    std::shared_ptr<void> _rankModels;
    std::shared_ptr<void> _storeModel;
};

class UnionManager : public ComponentSingleton<UnionManager> {
public:
    static constexpr const char* Tag = "UnionManager";

    UnionManager();
    ~UnionManager() override;

    void OnAwake() override;
    void OnDestroyed() override;

    // The game controller's entries (no-ops without a manager).
    static void InitUnion(const pb::UserProfileFamily& family);
    static void SetRecordTime(std::int64_t localTimeStamp);

    void StartUnion(const pb::UserProfileFamily* family);
    void Init();
    UnionModel& GetUnionModel() { return *_unionModel; }

    std::shared_ptr<UnionLog> Log;
    std::shared_ptr<UnionRedController> RedController;
    std::shared_ptr<UnionSystemMessage> SystemMessage;
    std::shared_ptr<UnionUtils> UUtils;
    std::shared_ptr<UnionHandleController> HandleController;

    std::int64_t RecordTime = 0;
    std::int32_t BeKickOutUnion = 0;
    UnionApproveType ApplyUnionApproveType = UnionApproveType::NeedApprove;
    bool HasShowReceivePanel = false;
    // Set when the player founded the union they are in (the create reply).
    bool isSelfCreatUnion = false;
    bool IsSeasonRankOn = false;
    bool HasSeasonRankReward = false;
    bool ShowTimeLimitTips = true;
    // Unix seconds of the season's end, from the second information (0: none).
    std::int64_t SeasonEndTimestamp = 0;

    bool IsHaveUnion() const;
    bool IsUnLock() const;
    bool IsJoinUnion() const { return IsHaveUnion() && IsUnLock(); }
    bool ShowHandleTips() const;
    bool IsUnionPanel() const;
    std::int32_t UnionId() const;
    std::int64_t SeasonExpireTime() const;
    static std::string WeekOfYear();
    static TypedOwnedEventName<std::int64_t> ContributionChangeEventName();

    void InitInformation();
    void InitSendInfo();
    std::shared_ptr<UnionDotationData> GetReceivedDotationData() const;
    UnionDotationDict& GetDotationDataDict();
    void InitUnionPanel();
    engine::Routine EnterUnion();
    // The demoted-chief notice: no cancel, no close; its confirm tells the server and
    // clears the record's demotion.
    static ConfirmOptionParam ChiefDemotedDialogParam();
    // The union page's window when the navigation builds page 4: the union page (62) in a
    // union, else the no-union window (68); in a union also the send information.
    void Add2Navigation();
    void JoinUnionChatRoom();
    void WebSocketMessage(const Json& json);
    void UnionMessageCallBack(const std::shared_ptr<Json>& reply);
    void SetSeasonRankOn(bool on) { IsSeasonRankOn = on; }
    void SetSeasonRankReward(bool on) { HasSeasonRankReward = on; }
    void ShowRewardRankPanel();
    void ShowReceiveDonationPanel();
    void ShowLevelUpPanel();
    void ShowChiefChangeTip();
    void CheckLevelUp();
    void StartTimeCount();
    void SetUnionOpenData(const Json& json);
    void ResetData();
    // This login's listeners are on the bus (from the union's start to the logout).
    bool IsListening() const;
    // The union chat messages that count as new (union room, chat closed, this session).
    static bool IsNewMsg(const std::shared_ptr<NewMsgInfo>& info);

private:
    class Provider;
    void AddListener();
    void OnLogout(const ::pb::LoginType&);
    void OnNewMsg(const std::shared_ptr<NewMsgInfo>& info);
    void OnQuitUnion(const bool& self);
    void OnJoinUnion(const std::int32_t& unionId);
    void OnContributionChange(const std::int64_t&);
    void OnSelectedPageChange(const SelectPageChangeParam& change);
    engine::Routine TimeCount();
    engine::Routine ChiefDemotedDialog();
    // After a union call whose reply was lost: the player's state and the own union
    // (members, sign-in, level, donations, season reward); the store reads its goods
    // where its exchange ends.
    engine::Routine ReadBackOwnUnion();
    // After a lost join application: the union applied to, which the player may now be in.
    engine::Routine ReadBackApplication();
    // After a lost creation: the union of the name asked for, which the player may have founded.
    engine::Routine ReadBackCreation();
    bool _chiefDemotedQueued = false;

    std::shared_ptr<Provider> _provider;
    std::unique_ptr<UnionModel> _unionModel;
    engine::RoutineHandle _countCor;
    std::shared_ptr<GameTask> _rewardRankTask;
};

}  // namespace game
