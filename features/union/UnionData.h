#pragma once
// The union's records: a member (or applicant), a full union, a union summary of the
// search list, and the player's own union with the own member record.

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "core/PlainSingleton.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "features/union/PositionBase.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace pb {
class FamilyInfoRsp;
class FamilyMemberRsp;
class FamilyRankItemRsp;
class UserProfileFamily;
}  // namespace pb

namespace game {

class RewardDisplayInfo;

class UnionMemberData {
public:
    UnionMemberData() = default;
    explicit UnionMemberData(UnionMemberType type) { SetMemberType(type); }

    PlayerBaseData BaseData;
    std::shared_ptr<PositionBase> Position;
    // Local time.
    std::chrono::system_clock::time_point JoinTime{};
    std::int32_t ContributeDay = 0;
    std::int32_t ContributeWeeky = 0;
    std::int32_t Rank = 0;
    UnionApplyType ApplyType{};
    bool IsNeedApprove = false;
    bool IsOnline = false;
    // Seconds since the member was last online.
    std::int32_t LastTime = 0;

    // A member object of the JSON replies (applications).
    void SetData(const Json& json);
    // A member of "family/infoNew"; one without basicInfo gets an empty card.
    void SetData(const pb::FamilyMemberRsp& rsp);
    static std::shared_ptr<PositionBase> SetPosition(UnionMemberType type) { return PositionProxy::SetPosition(type); }
    void SetMemberType(UnionMemberType type) { Position = SetPosition(type); }
    // Member for a record without a position.
    UnionMemberType GetMemberType() const { return Position ? Position->Type : UnionMemberType::Member; }
    bool IsCanApprove() const { return Position && Position->IsCanApprove; }
    bool IsCanModify() const { return Position && Position->IsCanModify; }
    bool IsCanQuitUnion() const { return Position && Position->IsCanQuit; }
    std::string PositionName() const { return Position ? Position->Name : std::string(); }
    int SpriteIndex() const { return Position ? Position->Sprite : 0; }
    void SetApplyType(UnionApplyType type) { ApplyType = type; }
    bool IsApplyType(UnionApplyType type) const { return ApplyType == type; }
    // The last-online age, capped at 30 days from 31 whole days on.
    std::int32_t ShownLastTime() const;
    std::string GetOnlineStatusStr() const;
    std::string ToDataString() const;
};

class UnionInfoData {
public:
    static constexpr std::int32_t NotRanked = 2147483647;

    std::int32_t UnionId = 0;
    std::int32_t Contribution = 0;
    std::string Name;
    std::int32_t Level = 0;
    std::int32_t TotalStars = 0;
    std::int32_t Flag = 0;
    UnionApproveType ApproveType{};
    std::int32_t NeedStar = 0;
    std::int32_t MaxMemberNum = 0;
    std::int32_t CurrentMeberNum = 0;
    bool IsApply = false;
    std::string Notice;
    std::int32_t Rank = NotRanked;
    std::int32_t Kicking = 0;
    std::int32_t MaxKicking = 0;
    bool IsDemoted = false;

    bool IsMemberMax() const { return CurrentMeberNum >= MaxMemberNum; }
    double LastFreshGap() const;
    static std::int32_t GetMaxMemberNum(std::int32_t level);

    void InitDataInfo(const pb::FamilyInfoRsp& rsp);
    // An empty list keeps the held members.
    void SetMemberData(const google::protobuf::RepeatedPtrField<pb::FamilyMemberRsp>& list);
    void InitDataICtb(const pb::FamilyRankItemRsp& item);
    void ParesCTBData(const pb::FamilyRankItemRsp& item);
    void SetUnionInfo(const pb::FamilyRankItemRsp* item) {
        if (item) ParesCTBData(*item);
    }
    void MemberCountchange(bool add);
    // A blank record (not stored) when no member has the uid.
    std::shared_ptr<UnionMemberData> GetMemberItemByUId(UserId uid) const;
    void RemvoeMemberItemById(UserId uid);
    std::vector<std::shared_ptr<UnionMemberData>>& GetMemberData() { return _memberData; }
    const std::vector<std::shared_ptr<UnionMemberData>>& GetMemberData() const { return _memberData; }

    void SetName(std::string v) { Name = std::move(v); }
    void SetNotice(std::string v) { Notice = std::move(v); }
    void SetFlag(std::int32_t v) { Flag = v; }
    void SetKicking(std::int32_t v) { Kicking = v; }
    void SetRank(std::int32_t v) { Rank = v; }
    void SetApprove(UnionApproveType v) { ApproveType = v; }
    void SetNeedStar(std::int32_t v) { NeedStar = v; }
    void SetUnionId(std::int32_t v) { UnionId = v; }
    void SetLevel(std::int32_t v) { Level = v; }
    void SetContribution(std::int32_t v) { Contribution = v; }
    void SetStar(std::int32_t v) { TotalStars = v; }
    void SetIsApply(bool v) { IsApply = v; }

private:
    std::vector<std::shared_ptr<UnionMemberData>> _memberData;
    std::chrono::steady_clock::time_point _freshInfoTime = std::chrono::steady_clock::time_point::min();
    bool _fresh = false;
};

class UnionInfoBase {
public:
    UnionInfoBase() = default;
    explicit UnionInfoBase(const Json& json) { ParseData(json); }
    void ParseData(const Json& json);

    std::int32_t UnionId = 0;
    std::string Name;
    std::int32_t Level = 0;
    std::int32_t Flag = 0;
    UnionApproveType ApproveType{};
    std::int32_t NeedStar = 0;
    std::string Notice;
};

// What opens the union info window (61), WinID::UnionInfoPanel.
struct UnionInfoOpenParam {
    std::int32_t unionID = 0;
    std::shared_ptr<UnionInfoData> infoData;
    bool needRequestNew = false;

    // The parameters for one union: a negative id is the own union; without a record the
    // window asks the server.
    static UnionInfoOpenParam For(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData, bool needFreshInfo);
};

// The player's own union and own member record. Unlike a record that stops following its
// events after a reset, this one listens again at once: the next login, or the next union
// in the same run, keeps member count, own position and contribution up to date.
//
// One per process, made on first use and kept to the process's end (its listeners must
// not outlive the event bus's teardown); Reset (and the process reset) drops it.
class UnionData : public PlainSingleton<UnionData> {
public:
    UnionData();

    std::shared_ptr<UnionMemberData> SelfData = std::make_shared<UnionMemberData>(UnionMemberType::Member);
    std::shared_ptr<UnionInfoData> MyData = std::make_shared<UnionInfoData>();
    // The union a ranking row (the union ranking, the leaderboard) last opened: an island
    // visit from its info window comes back to it.
    std::shared_ptr<UnionInfoData> RankLookIslandData;

    std::int32_t UnionId() const { return MyData->UnionId; }
    void SetUnionId(std::int32_t id) { MyData->UnionId = id; }
    std::int32_t CurrentContribution() const;
    void SetCurrentContribution(std::int32_t n);
    std::int32_t ContributionDay() const;
    void SetContributionDay(std::int32_t n);

    void InitLoginUnionData(const pb::UserProfileFamily* family);
    void SetMyUnionDataByJson(const pb::FamilyInfoRsp* rsp);
    void SetMemberData(const pb::FamilyInfoRsp& rsp);
    void SetMyUnionInfoData(std::shared_ptr<UnionInfoData> data) { MyData = std::move(data); }
    bool IsMemberType(UnionMemberType type) const { return SelfData->GetMemberType() == type; }
    void SetMemberType(UnionMemberType type) { SelfData->SetMemberType(type); }
    bool IsUnionMemberByUId(UserId uid) const;
    // The "family/begJoinList" reply: open applications first, then decided ones.
    std::vector<std::shared_ptr<UnionMemberData>> GetUnionMessage(const Json& json, bool isFirst);
    static bool IsLvUpFirstEnterStore();
    void ResetData();
    bool IsListening() const { return _listening; }

private:
    void AddListeners();
    void RemoveListeners();
    void OnPositionChangeSelf(const UnionMemberType& type);
    void OnMemberJoin();
    void OnMemberExit(const UserId&);
    void OnRewardDisplayComplete(const std::shared_ptr<RewardDisplayInfo>& info);
    // The records outlive the bus's clear at a login: they listen again after it.
    void OnBusCleared();
    bool _listening = false;
    OwnerToken _owner{this};  // last: its listeners go before the records they fill
};

}  // namespace game
