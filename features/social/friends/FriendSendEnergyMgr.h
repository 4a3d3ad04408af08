#pragma once
// Free spins between friends: once a day the player may send one spin to each friend
// and claim the spins friends sent, up to the server's daily claim limit. Loads the
// day's status of every friend ("userfriend/listNew/"), sends ("userfriend/send/") and
// claims ("userfriend/get/") one spin or all, and tells platform friends with a quiet
// message. Answers the friends window, the friend entrance and the auto-pop: is there
// anything to claim, is the limit reached.
//
// Read first: LoadSpinsData, then Send1Spin and AllSpinsHandler::HandleAll.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/FriendEntry.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/social/friends/FriendSendEnergyData.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace pb {
class UserfriendItemRsp;
class UserfriendListRsp;
}  // namespace pb

namespace game {

class AllSpinsHandler;
class SpinQuietMessages;

class FriendSendEnergyMgr : public ComponentSingleton<FriendSendEnergyMgr> {
public:
    using BoolCallback = std::function<void(bool)>;

    static constexpr const char* LogTag = "FriendSendEnergyMgr";
    static constexpr const char* ListPath = "userfriend/listNew/";
    static constexpr const char* SendPath = "userfriend/send/";
    static constexpr const char* GetPath = "userfriend/get/";
    static constexpr std::int32_t RefreshGap = 60;
    static constexpr std::int32_t DefaultClaimLimit = 50;
    static constexpr float TipSeconds = 2.0f;

    FriendSendEnergyMgr();
    ~FriendSendEnergyMgr() override;

    void OnAwake() override;

    bool IsRequestingSpins = false;
    bool IsSpinsBack = false;
    std::int32_t SpinsClaimLimit = 0;
    std::int32_t SpinsHaveClaimed = 0;
    bool panelOpened = false;

    // ---- questions ----
    bool SpinsDailyLimited() const { return SpinsHaveClaimed >= SpinsClaimLimit; }
    bool SpinCanClaimIgnoreDailyLimited() const;
    bool SpinCanClaim() const { return !SpinsDailyLimited() && SpinCanClaimIgnoreDailyLimited(); }
    bool NeedShowNotice() const { return !SpinsDailyLimited() && SpinCanClaimIgnoreDailyLimited() && !panelOpened; }
    bool SpinCanSend() const;
    bool NeedFreshData() const;
    void SetNeedFreshData(bool value);
    static std::vector<std::string> AutoPopConfigs();
    static std::int32_t AutoPopDailyLimitTimes();
    static bool AutoPopIsOpen();
    static bool IsReachIslandLimit();

    // ---- status list ----
    void LoadSpinsData(BoolCallback callBack);
    // A status list reply: taken over only when it is one with ret 0.
    void ApplySpinsList(const pb::UserfriendListRsp* reply, const BoolCallback& callBack);
    void ParseFriendsData(const google::protobuf::RepeatedPtrField<pb::UserfriendItemRsp>& friendList);

    // ---- lookups ----
    bool HasFriend(UserId uid) const { return _friendsDict.count(uid) > 0; }
    bool HasEnergyCanClaim(FriendType friendType) const;
    std::vector<std::shared_ptr<FriendSendEnergyData>> GetAllFriendList() const;
    std::vector<std::shared_ptr<FriendSendEnergyData>> GetAllFriendList(std::span<const FriendType> type) const;
    std::shared_ptr<FriendSendEnergyData> GetFriendByUid(UserId uid) const;
    const std::map<UserId, std::shared_ptr<FriendSendEnergyData>>& friendsDict() const { return _friendsDict; }

    // ---- single send and claim ----
    void Claim1Spin(UserId uid, BoolCallback callBack);
    // A second send while one is pending answers the first caller false.
    void Send1Spin(UserId uid, BoolCallback callBack);

    // ---- all ----
    void HandleAll(BoolCallback statusChanged);
    AllSpinsHandler& allSpinsHandler() { return *_allSpinsHandler; }

    // The quiet-message seam (tests answer the messages themselves).
    void SetQuietMessages(std::shared_ptr<SpinQuietMessages> quiet);
    SpinQuietMessages& quietMessages() { return *_quiet; }

    static void ShowTip(const std::string& text);
    // The language text of the key, with "{0}" filled when a number is given.
    static std::string Text(const std::string& key);
    static std::string Text(const std::string& key, std::int32_t number);
    static bool ForceShareSwitch();
    // The player's energy after a claim.
    static void SetEnergy(std::int64_t value);

private:
    void OnRefreshFriendList();
    engine::Routine LoadRoutine(BoolCallback callBack);
    // After a send or claim whose reply was lost: the day's status and the energy.
    engine::Routine ReadBackRoutine();
    engine::Routine Claim1Routine(UserId uid, BoolCallback callBack);
    // The steps of one single send; `ticket` tells whether it is still the pending one.
    void Send2PlatformBeforeRequest(UserId uid, std::uint64_t ticket);
    engine::Routine RequestSend1Spin(UserId uid, std::uint64_t ticket);
    void Send2PlatformAfterRequest(UserId uid);
    // Answers the pending single send when `ticket` is still it.
    void AnswerSend1(std::uint64_t ticket, bool result);

    std::map<UserId, std::shared_ptr<FriendSendEnergyData>> _friendsDict;
    std::unique_ptr<AllSpinsHandler> _allSpinsHandler;
    std::shared_ptr<SpinQuietMessages> _quiet;
    std::int64_t _dataBackMs = 0;  // 0: stale
    BoolCallback send1SpinCallBack;
    UserId _send1SpinUID = 0;
    std::uint64_t _send1Ticket = 0;
};

}  // namespace game
