/*
 * Keeps the player's own union and its members in step with the server and with events. Replies,
 * in JSON or protobuf form, are parsed into UnionInfoData and UnionMemberData records; UnionData
 * holds the own union in MyData and the player's own record in SelfData. Between replies,
 * listeners adjust the member count, position and contribution in place. A full reply makes
 * SelfData the same object as the player's entry in the member list, and a reset replaces both
 * records.
 */
#include "features/union/UnionData.h"

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Time.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionText.h"
#include "features/union/UnionUtils.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "core/ProcessState.h"

namespace game {

namespace {

// 30 x 86400 seconds, the longest absence that is shown once 31 full days have passed.
constexpr std::int32_t kThirtyDays = 2592000;

// 0 stands for no user data yet; IsUnionMemberByUId turns that value down.
UserId OwnUid() { return Global::userData ? Global::userData->uid : 0; }

// A moment still ahead gives a negative number, which ShownLastTime passes on unchanged.
std::int32_t SecondsSince(std::int64_t then) { return static_cast<std::int32_t>(NewDays::LocalTimeStamp() - then); }

}  // namespace

// ---- UnionMemberData ----

void UnionMemberData::SetData(const Json& json) {
    BaseData = PlayerBaseData(json);
    SetMemberType(static_cast<UnionMemberType>(JsonUtils::GetInt(json, "position")));
    ContributeDay = JsonUtils::GetInt(json, "today");
    ContributeWeeky = JsonUtils::GetInt(json, "week");
    JoinTime = UnionUtils::StampToDateTime(JsonUtils::GetString(json, "joinTime"));
    Rank = JsonUtils::GetInt(json, "rank");
    ApplyType = static_cast<UnionApplyType>(JsonUtils::GetInt(json, "type"));
    IsOnline = JsonUtils::GetInt(json, "online") == 1;
    // An age measured at parse time: it doesn't grow until the record is parsed again.
    LastTime = SecondsSince(JsonUtils::GetLong(json, "lasttime"));
}

// Unlike the JSON form, this one leaves Rank and ApplyType untouched, so a reused record would
// keep its earlier values.
void UnionMemberData::SetData(const pb::FamilyMemberRsp& rsp) {
    BaseData = rsp.has_basicinfo() ? PlayerBaseData(rsp.basicinfo()) : PlayerBaseData();
    SetMemberType(static_cast<UnionMemberType>(rsp.position()));
    ContributeDay = rsp.today();
    ContributeWeeky = rsp.week();
    JoinTime = UnionUtils::StampToDateTime(std::to_string(rsp.jointime()));
    IsOnline = rsp.online() == 1;
    LastTime = SecondsSince(rsp.lasttime());
}

// The division drops the part day, so 30 and a half days (2635200) is shown as it is, while 31
// days (2678400) becomes 2592000.
std::int32_t UnionMemberData::ShownLastTime() const { return LastTime / 86400 >= 31 ? kThirtyDays : LastTime; }

std::string UnionMemberData::GetOnlineStatusStr() const {
    if (IsOnline) return UnionText("Common.Online");
    return UnionText("Common.lastOnline", Utils::GetTimeStringBeforeNow(ShownLastTime()));
}

std::string UnionMemberData::ToDataString() const {
    const auto joined = std::chrono::duration_cast<std::chrono::seconds>(JoinTime.time_since_epoch()).count();
    return "Uid:" + std::to_string(BaseData.Uid) + " Name:" + BaseData.Name + " ContributeDay:" +
           std::to_string(ContributeDay) + " ContributeWeeky:" + std::to_string(ContributeWeeky) +
           " Star:" + std::to_string(BaseData.StarNum) + " MemberType:" +
           std::to_string(static_cast<int>(GetMemberType())) + " HeadUrl:" + BaseData.HeadUrl() +
           " JoinTime:" + std::to_string(joined) + " Rank:" + std::to_string(Rank) + " ";
}

// ---- UnionInfoData ----

double UnionInfoData::LastFreshGap() const {
    // A union never filled by a full reply counts as endlessly stale, so any sensible age limit
    // asks for a refresh. The steady clock keeps the gap right when the device's time is changed.
    if (!_fresh) return 1e18;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _freshInfoTime).count();
}

// The default covers both a table that hasn't arrived and a level without a row. Callers store the
// result, so a table arriving later changes nothing until the next parse.
std::int32_t UnionInfoData::GetMaxMemberNum(std::int32_t level) {
    const pb::FamilyLevelConfig* row = UnionConfig::Instance()->GetUnionLevelConfigByLevel(level);
    return row ? row->maxmember() : UnionDefine::UnionMaxMemberNum;
}

void UnionInfoData::InitDataInfo(const pb::FamilyInfoRsp& rsp) {
    UnionId = rsp.familyid();
    Name = rsp.name();
    NeedStar = rsp.joinstar();
    Flag = rsp.icon();
    TotalStars = rsp.totalstar();
    CurrentMeberNum = rsp.memnum();
    Rank = rsp.rank();
    Kicking = rsp.kicking();
    MaxKicking = rsp.maxkicking();
    Notice = rsp.notice();
    // Raised to at least 1 before the member limit is looked up by it.
    Level = std::max(rsp.level(), 1);
    Contribution = rsp.contribution();
    IsDemoted = rsp.isdemoted() > 0;
    MaxMemberNum = GetMaxMemberNum(Level);
    ApproveType = static_cast<UnionApproveType>(rsp.joinop());
    SetMemberData(rsp.memberlist());
    _freshInfoTime = std::chrono::steady_clock::now();
    _fresh = true;
}

void UnionInfoData::SetMemberData(const google::protobuf::RepeatedPtrField<pb::FamilyMemberRsp>& list) {
    // An empty list is taken as no news about members and keeps the held ones. Otherwise every
    // record is created anew, and pointers taken earlier still refer to the old objects.
    if (list.empty()) return;
    _memberData.clear();
    for (const auto& entry : list) {
        auto member = std::make_shared<UnionMemberData>();
        member->SetData(entry);
        _memberData.push_back(std::move(member));
    }
}

void UnionInfoData::InitDataICtb(const pb::FamilyRankItemRsp& item) {
    UnionId = item.familyid();
    ParesCTBData(item);
}

// A rank entry carries one score, which fills both the stars and the contribution. Members and the
// refresh time stay untouched, so LastFreshGap still tells the age of the last full reply.
void UnionInfoData::ParesCTBData(const pb::FamilyRankItemRsp& item) {
    Name = item.name();
    Flag = item.icon();
    Level = item.level();
    TotalStars = item.score();
    Contribution = item.score();
    MaxMemberNum = GetMaxMemberNum(Level);
}

// Moves the number only; the member list waits for the next reply. The event goes out last so that
// listeners read the new count.
void UnionInfoData::MemberCountchange(bool add) {
    CurrentMeberNum += add ? 1 : -1;
    EventCenter::Invoke(EventNames::UnionMemberCountchange);
}

// Never null: an unknown uid gets a new blank record that belongs to no list, so whatever is
// written to it is not kept here.
std::shared_ptr<UnionMemberData> UnionInfoData::GetMemberItemByUId(UserId uid) const {
    for (const auto& member : _memberData)
        if (member->BaseData.Uid == uid) return member;
    return std::make_shared<UnionMemberData>();
}

void UnionInfoData::RemvoeMemberItemById(UserId uid) {
    for (auto it = _memberData.rbegin(); it != _memberData.rend(); ++it) {
        if ((*it)->BaseData.Uid != uid) continue;
        // A reverse iterator's base lies one element further on, hence the step before converting.
        // In A, B, C with C found first, base() is the end and next(it).base() points at C.
        _memberData.erase(std::next(it).base());
        break;
    }
    // Taken from the list even when nobody matched, which replaces a count set by a reply or a
    // join event.
    CurrentMeberNum = static_cast<std::int32_t>(_memberData.size());
}

// ---- UnionInfoBase ----

void UnionInfoBase::ParseData(const Json& json) {
    UnionId = JsonUtils::GetInt(json, "familyId");
    Name = JsonUtils::GetString(json, "familyName");
    NeedStar = JsonUtils::GetInt(json, "star");
    Flag = JsonUtils::GetInt(json, "icon");
    Notice = JsonUtils::GetString(json, "notice");
    ApproveType = static_cast<UnionApproveType>(JsonUtils::GetInt(json, "joinOp"));
    Level = JsonUtils::GetInt(json, "level", 1);
}

// ---- UnionData ----

UnionInfoOpenParam UnionInfoOpenParam::For(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData,
                                           bool needFreshInfo) {
    UnionInfoOpenParam param;
    param.needRequestNew = needFreshInfo;
    param.unionID = unionID;
    param.infoData = std::move(unionData);
    // A negative id means the player's own union and overrides any data passed in. For(-1, null,
    // false) with own union 42 gives id 42 and no request.
    if (param.unionID < 0) param.infoData = UnionData::Instance()->MyData;
    // Given data decides the id. Without data the id stays and a request is forced, whatever the
    // caller asked: For(7, null, false) asks the server for 7.
    if (param.infoData)
        param.unionID = param.infoData->UnionId;
    else
        param.needRequestNew = true;
    return param;
}

UnionData::UnionData() {
    AddListeners();
    Listen(EventCenter::Cleared(), {this, &UnionData::OnBusCleared}, this);
}

void UnionData::OnBusCleared() {
    // The bus has already dropped the listeners, so the flag must fall first or AddListeners would
    // return at once.
    _listening = false;
    AddListeners();
}

void UnionData::AddListeners() {
    // Keeps a second call from registering again, which could count one join twice.
    if (_listening) return;
    _listening = true;
    EventCenter::AddListener(EventNames::PositionChangeSelf, {this, &UnionData::OnPositionChangeSelf}, this);
    EventCenter::AddListener(EventNames::UnionMemberJoin, {this, &UnionData::OnMemberJoin}, this);
    EventCenter::AddListener(EventNames::UnionMemberExit, {this, &UnionData::OnMemberExit}, this);
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {this, &UnionData::OnRewardDisplayComplete}, this);
}

void UnionData::RemoveListeners() {
    if (!_listening) return;
    _listening = false;
    EventCenter::RemoveListenersOf(this);
}

// The player's contribution lives in the user data, not here; without that data it reads 0 and the
// setter does nothing.
std::int32_t UnionData::CurrentContribution() const {
    auto property = Global::userData ? Global::userData->Contribution() : nullptr;
    return property ? static_cast<std::int32_t>(property->Value()) : 0;
}

void UnionData::SetCurrentContribution(std::int32_t n) {
    if (auto property = Global::userData ? Global::userData->Contribution() : nullptr) property->set_Value(n);
}

// Looked up in the member list on each call, so it follows a list that was rebuilt.
std::int32_t UnionData::ContributionDay() const { return MyData->GetMemberItemByUId(OwnUid())->ContributeDay; }
void UnionData::SetContributionDay(std::int32_t n) { MyData->GetMemberItemByUId(OwnUid())->ContributeDay = n; }

// The login profile brings only id, name, flag and position; members, level and limits wait for
// the full reply.
void UnionData::InitLoginUnionData(const pb::UserProfileFamily* family) {
    if (!family) return;
    MyData->UnionId = family->familyid();
    MyData->Name = family->familyname();
    MyData->Flag = static_cast<std::int32_t>(family->icon());
    SelfData->SetMemberType(static_cast<UnionMemberType>(family->position()));
}

void UnionData::SetMyUnionDataByJson(const pb::FamilyInfoRsp* rsp) {
    if (!rsp) return;
    MyData->InitDataInfo(*rsp);
    // From here SelfData shares the list's own record, so a position change shows in both. If the
    // player isn't listed, it is a detached blank record.
    SelfData = MyData->GetMemberItemByUId(OwnUid());
}

void UnionData::SetMemberData(const pb::FamilyInfoRsp& rsp) {
    if (rsp.memberlist().empty()) return;
    MyData->SetMemberData(rsp.memberlist());
    // Only the position is copied: the list has just been rebuilt, and SelfData remains the object
    // it was before.
    SelfData->SetMemberType(MyData->GetMemberItemByUId(OwnUid())->GetMemberType());
}

bool UnionData::IsUnionMemberByUId(UserId uid) const {
    if (uid == 0) return false;
    for (const auto& member : MyData->GetMemberData())
        if (member->BaseData.Uid == uid) return true;
    return false;
}

// Open applications come first and need approval, then the handled ones from the history.
std::vector<std::shared_ptr<UnionMemberData>> UnionData::GetUnionMessage(const Json& json, bool isFirst) {
    std::vector<std::shared_ptr<UnionMemberData>> out;
    const Json& data = JsonUtils::GetJson(json, "data");
    const Json& open = JsonUtils::GetArray(data, "list");
    for (const Json& entry : open) {
        auto member = std::make_shared<UnionMemberData>();
        member->SetData(entry);
        member->IsNeedApprove = true;
        out.push_back(std::move(member));
    }
    for (const Json& entry : JsonUtils::GetArray(data, "history")) {
        auto member = std::make_shared<UnionMemberData>();
        member->SetData(entry);
        member->IsNeedApprove = false;
        out.push_back(std::move(member));
    }
    // Only the first page sets the red mark, and it clears it too when no application is open.
    // Later pages leave it alone.
    if (isFirst)
        if (auto* red = UnionManager::Instance() ? UnionManager::Instance()->RedController.get() : nullptr)
            red->AddRed(UnionRedType::ApplyMessage, !open.empty());
    return out;
}

bool UnionData::IsLvUpFirstEnterStore() { return UserPrefs::GetInt("UnionLvUpEnterStoreFirst", 0) == 1; }

void UnionData::ResetData() {
    // Listening resumes at once: the records keep following their events for the next
    // union of this run. Off and on again rather than left on: the records' listeners go
    // behind those added since, as they were heard after a reset before (delivery order).
    RemoveListeners();
    // New objects rather than cleared ones: whoever still holds the old records keeps them
    // unchanged.
    MyData = std::make_shared<UnionInfoData>();
    SelfData = std::make_shared<UnionMemberData>(UnionMemberType::Member);
    AddListeners();
}

void UnionData::OnPositionChangeSelf(const UnionMemberType& type) {
    SelfData->SetMemberType(type);
}

void UnionData::OnMemberJoin() { MyData->MemberCountchange(true); }
// The uid goes unused, as only the count changes here.
void UnionData::OnMemberExit(const UserId&) { MyData->MemberCountchange(false); }

void UnionData::OnRewardDisplayComplete(const std::shared_ptr<RewardDisplayInfo>& info) {
    if (!info || !info->commonRewardData) return;
    for (const auto& detail : info->commonRewardData->DetailRwardList) {
        // The first contribution entry is booked and ends the loop; further ones are not added. A
        // reward of 50 takes the player's day from 20 to 70 and the union's total from 1000 to
        // 1050. The update event follows both changes, and a reward without contribution sends
        // none.
        if (!detail || detail->PropertyKey() != "contribution") continue;
        const auto n = static_cast<std::int32_t>(detail->Num());
        auto own = MyData->GetMemberItemByUId(OwnUid());
        own->ContributeDay += n;
        MyData->Contribution += n;
        EventCenter::Invoke(EventNames::UnionInfoUpdate);
        return;
    }
}

}  // namespace game
