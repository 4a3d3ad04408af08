/*
 * Keeps the day's free-spin status by uid and runs the requests that change it. A load replaces
 * the whole map from the server's list; a successful single claim or send then marks the one
 * record in place and raises events, so no reload is needed. Single sends pass through an optional
 * quiet message before or after the request, and a ticket ties each answer to the caller still
 * waiting. The claim limit and count come from the list, so a list has to arrive before claims can
 * go out. Sending and claiming for all friends is handed to the handler.
 */
#include "features/social/friends/FriendSendEnergyMgr.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/FormatOrText.h"
#include "state/Global.h"
#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "features/social/SocialPeers.h"
#include "features/social/FriendMgr.h"
#include "features/social/friends/AllSpinsHandler.h"
#include "features/social/friends/SpinQuietMessages.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "sdk/core/KTTimeUtils.h"
#include "state/IGameRefresh.h"
#include "features/social/friends/FriendDataChange.h"

namespace game {

namespace {

std::int64_t NowMs() { return pivotra::KTTimeUtils::CurrentUnixMs(); }

// The whole text must be a number in range: "12" gives 12, while "12a", " 12", an empty text or an
// overflow gives 0.
std::int32_t ToInt(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

FriendSendEnergyMgr::FriendSendEnergyMgr()
    : _allSpinsHandler(std::make_unique<AllSpinsHandler>(*this)), _quiet(std::make_shared<SpinQuietMessages>()) {}

// Defined here because the header only forward-declares AllSpinsHandler, and the unique_ptr needs
// the complete type to delete it.
FriendSendEnergyMgr::~FriendSendEnergyMgr() = default;

void FriendSendEnergyMgr::OnAwake() {
    EventCenter::AddListener(EventNames::FriendListChanged, {this, &FriendSendEnergyMgr::OnRefreshFriendList}, this);
    ReadBacks::Register({"userfriend/get/", "userfriend/send/"}, this, [this] { return ReadBackRoutine(); });
}

engine::Routine FriendSendEnergyMgr::ReadBackRoutine() {
    engine::Ref<FriendSendEnergyMgr> self(this);
    // Marks the data stale first, so that if this load fails the next LoadSpinsData is not held
    // back by the refresh gap.
    SetNeedFreshData(true);
    const engine::RoutineHandle load = StartRoutine(LoadRoutine(nullptr));
    // Taken from the handle instead of set to true: a load that ended at once has already cleared
    // the flag, and setting it again would block later loads.
    IsRequestingSpins = load.IsRunning();
    co_await load;
    // The manager may be destroyed while the load is awaited; the weak check ends the routine
    // before the game refresh.
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void FriendSendEnergyMgr::SetQuietMessages(std::shared_ptr<SpinQuietMessages> quiet) {
    // A null argument brings back a default instance, so `_quiet` stays non-null and the send
    // steps can use it without a check.
    _quiet = quiet ? std::move(quiet) : std::make_shared<SpinQuietMessages>();
}

// ---- questions ----

bool FriendSendEnergyMgr::SpinCanClaimIgnoreDailyLimited() const {
    // Looks at the records alone, so it can be true with the daily limit reached; an empty map
    // gives false.
    return std::any_of(_friendsDict.begin(), _friendsDict.end(), [](const auto& e) { return e.second->CanClaim(); });
}

bool FriendSendEnergyMgr::SpinCanSend() const {
    return std::any_of(_friendsDict.begin(), _friendsDict.end(), [](const auto& e) { return e.second->CanSend(); });
}

bool FriendSendEnergyMgr::NeedFreshData() const {
    // The gap is in seconds and the stamps in milliseconds: with RefreshGap 60, data 60000 ms old
    // still counts as fresh and 60001 ms does not. A stamp of 0 means stale whatever the clock
    // says.
    return _dataBackMs == 0 || NowMs() - _dataBackMs > static_cast<std::int64_t>(RefreshGap) * 1000;
}

void FriendSendEnergyMgr::SetNeedFreshData(bool value) { _dataBackMs = value ? 0 : NowMs(); }

std::vector<std::string> FriendSendEnergyMgr::AutoPopConfigs() {
    // The setting is split by position: "3|1|5" means a daily limit of 3, open, and reached from
    // island 5 on. The readers below check the piece count, so a short setting falls back to 0
    // times, closed, and an island limit of 0.
    return StringUtils::Split(DynamicConfig::GetString(DynamicConfigKeys::FriendsSendEnergy), '|');
}

std::int32_t FriendSendEnergyMgr::AutoPopDailyLimitTimes() {
    const auto pieces = AutoPopConfigs();
    return pieces.size() > 0 ? ToInt(pieces[0]) : 0;
}

bool FriendSendEnergyMgr::AutoPopIsOpen() {
    const auto pieces = AutoPopConfigs();
    return pieces.size() > 1 && ToInt(pieces[1]) == 1;
}

bool FriendSendEnergyMgr::IsReachIslandLimit() {
    const auto pieces = AutoPopConfigs();
    const auto island = Global::islandData;
    const std::int32_t current = island ? island->islandId : 0;
    return current >= (pieces.size() > 2 ? ToInt(pieces[2]) : 0);
}

bool FriendSendEnergyMgr::ForceShareSwitch() {
    return DynamicConfig::GetBool(DynamicConfigKeys::SendEnergyForceShareSwitch, true);
}

std::string FriendSendEnergyMgr::Text(const std::string& key) { return Language::GetText(key); }

std::string FriendSendEnergyMgr::Text(const std::string& key, std::int32_t number) {
    return FormatOrText(Text(key), number);
}

void FriendSendEnergyMgr::ShowTip(const std::string& text) { TopTip::ShowTopTip(text, TipSeconds); }

void FriendSendEnergyMgr::SetEnergy(std::int64_t value) {
    const auto user = Global::userData;
    if (user) user->Energy()->set_Value(value);
}

// ---- status list ----

void FriendSendEnergyMgr::OnRefreshFriendList() {
    _friendsDict.clear();
    IsSpinsBack = false;
    // Without this, a list loaded less than a minute ago would make LoadSpinsData return early and
    // leave the map just cleared empty.
    SetNeedFreshData(true);
    LoadSpinsData(nullptr);
}

void FriendSendEnergyMgr::LoadSpinsData(BoolCallback callBack) {
    // A call turned away here does not run callBack; it is neither queued nor answered with the
    // data already held.
    if (IsRequestingSpins || !NeedFreshData()) return;
    IsRequestingSpins = true;
    StartRoutine(LoadRoutine(std::move(callBack)));
}

engine::Routine FriendSendEnergyMgr::LoadRoutine(BoolCallback callBack) {
    auto operation = HTTP::Submit(ListPath, std::make_shared<WWWForm>(), false);
    co_await operation;
    // Cleared before the reply is applied, so a callback told of a failure can start another load
    // at once.
    IsRequestingSpins = false;
    ApplySpinsList(operation->GetProtoData<pb::UserfriendListRsp>(), callBack);
}

void FriendSendEnergyMgr::ApplySpinsList(const pb::UserfriendListRsp* reply, const BoolCallback& callBack) {
    // A failed reply leaves the records, the counts and the freshness stamp as they were, so old
    // data stays usable and stale data stays due for loading.
    if (!reply || reply->ret() != 0) {
        if (callBack) callBack(false);
        return;
    }
    SetNeedFreshData(false);
    IsSpinsBack = true;
    _friendsDict.clear();
    // A limit below 1 is replaced by the default: max 0 gives 50. The claimed count below is the
    // server's and overwrites what single claims added locally.
    SpinsClaimLimit = reply->max() < 1 ? DefaultClaimLimit : reply->max();
    SpinsHaveClaimed = reply->cur();
    ParseFriendsData(reply->list());
    Services::Get<ISocialChat>().CleanSomeMsgRecord();
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("friend"));
    if (callBack) callBack(true);
}

void FriendSendEnergyMgr::ParseFriendsData(
    const google::protobuf::RepeatedPtrField<pb::UserfriendItemRsp>& friendList) {
    for (const pb::UserfriendItemRsp& item : friendList) {
        auto data = FriendSendEnergyData::From(item);
        // If the list names a uid twice, the later entry wins. The map is not cleared here;
        // ApplySpinsList does that before the call.
        _friendsDict[data->Uid] = std::move(data);
    }
    EventCenter::Invoke(EventNames::RefreshFriendStatus);
}

// ---- lookups ----

bool FriendSendEnergyMgr::HasEnergyCanClaim(FriendType friendType) const {
    FriendMgr* friends = FriendMgr::Instance();
    return std::any_of(_friendsDict.begin(), _friendsDict.end(), [&](const auto& e) {
        const auto& data = *e.second;
        if (!data.CanClaim() || !data.GetFriendData()) return false;
        // Union membership is asked of FriendMgr instead of the record's type, so without a
        // FriendMgr the answer for Union is false.
        if (friendType == FriendType::Union) return friends && friends->IsUnionFriend(*data.GetFriendData());
        return data.GetFriendData()->IsType({friendType});
    });
}

std::vector<std::shared_ptr<FriendSendEnergyData>> FriendSendEnergyMgr::GetAllFriendList() const {
    std::vector<std::shared_ptr<FriendSendEnergyData>> list;
    list.reserve(_friendsDict.size());
    // Comes in the map's uid order, unlike the overload by type, which sorts for display. Both
    // return pointers to the shared records, so a later MarkSent or MarkClaimed shows in a list
    // already handed out.
    for (const auto& [uid, data] : _friendsDict) list.push_back(data);
    return list;
}

std::vector<std::shared_ptr<FriendSendEnergyData>> FriendSendEnergyMgr::GetAllFriendList(
    std::span<const FriendType> type) const {
    std::vector<std::shared_ptr<FriendSendEnergyData>> list;
    for (const auto& [uid, data] : _friendsDict)
        if (data->GetFriendData() && data->GetFriendData()->IsType(type)) list.push_back(data);
    std::sort(list.begin(), list.end(), SendEnergyDataComparer());
    return list;
}

std::shared_ptr<FriendSendEnergyData> FriendSendEnergyMgr::GetFriendByUid(UserId uid) const {
    auto it = _friendsDict.find(uid);
    return it == _friendsDict.end() ? nullptr : it->second;
}

// ---- single claim ----

void FriendSendEnergyMgr::Claim1Spin(UserId uid, BoolCallback callBack) {
    // Before the first status list both counts are 0, and 0 >= 0 counts as limited, so no request
    // is sent.
    if (SpinsDailyLimited()) {
        ShowTip(Text("UI.FreeSpins.GetLimit", SpinsClaimLimit));
        if (callBack) callBack(false);
        return;
    }
    StartRoutine(Claim1Routine(uid, std::move(callBack)));
}

engine::Routine FriendSendEnergyMgr::Claim1Routine(UserId uid, BoolCallback callBack) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("puid", std::to_string(uid));
    auto operation = HTTP::Submit(GetPath, form, false);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) {
        if (callBack) callBack(false);
        co_return;
    }
    // Counted locally so that the daily limit holds without a reload: with a limit of 50 and 49
    // claimed, this claim makes the next one stop in Claim1Spin. Count and record change before
    // the events, so listeners that query the manager see the new state.
    ++SpinsHaveClaimed;
    if (auto data = GetFriendByUid(uid)) data->MarkClaimed();
    // The value replaces the player's energy and is not added to it; a reply without the field
    // leaves the energy alone.
    if (reply->contains("tili")) SetEnergy(JsonUtils::GetLong(*reply, "tili"));
    EventCenter::Invoke(EventNames::MyFriendDataChange, FriendDataChange{uid, true, false});
    EventCenter::Invoke(EventNames::MyFriendClaimSpinUpdate);
    if (callBack) callBack(true);
}

// ---- single send ----

void FriendSendEnergyMgr::Send1Spin(UserId uid, BoolCallback callBack) {
    FriendMgr* friends = FriendMgr::Instance();
    if (!friends || !friends->HasFriendIncludingUnion(uid)) {
        ShowTip(Text("UI.FreeSpins.SendFail"));
        if (callBack) callBack(false);
        return;
    }
    // One pending send: an earlier caller still waiting hears false now, and its
    // request, when it ends, only updates its record.
    if (send1SpinCallBack) {
        auto earlier = std::move(send1SpinCallBack);
        // A moved-from std::function has no specified content, so the slot is emptied explicitly
        // before the earlier caller runs.
        send1SpinCallBack = nullptr;
        earlier(false);
    }
    // The newest ticket marks the pending send. If friend A got ticket 1 and friend B then got 2,
    // A's reply still marks A as sent, but its answer is dropped because 1 is no longer current.
    const std::uint64_t ticket = ++_send1Ticket;
    _send1SpinUID = uid;
    send1SpinCallBack = std::move(callBack);
    Send2PlatformBeforeRequest(uid, ticket);
}

void FriendSendEnergyMgr::AnswerSend1(std::uint64_t ticket, bool result) {
    if (ticket != _send1Ticket || !send1SpinCallBack) return;
    // Taken out of the slot before the call, since the callback may start another send; clearing
    // afterwards would wipe the new caller's callback.
    auto callBack = std::move(send1SpinCallBack);
    send1SpinCallBack = nullptr;
    callBack(result);
}

void FriendSendEnergyMgr::Send2PlatformBeforeRequest(UserId uid, std::uint64_t ticket) {
    FriendMgr* friends = FriendMgr::Instance();
    auto record = friends ? friends->GetFriendByUid(uid) : nullptr;
    // Only a platform friend with the switch on needs the message first; other sends go straight
    // to the request.
    if (!record || !record->IsType({FriendType::FBandTencent}) || !ForceShareSwitch()) {
        StartRoutine(RequestSend1Spin(uid, ticket));
        return;
    }
    engine::Ref<FriendSendEnergyMgr> self(this);
    _quiet->SendQuiet(record, [self, uid, ticket](const PlatformSocialResult& result) {
        // The message may be answered after the manager is gone, so the weak reference is checked
        // before anything else. A failed message ends the send here: no request goes out and the
        // friend stays sendable.
        if (!self) return;
        if (!result.IsSucc()) {
            ShowTip(Text("UI.FreeSpins.SendFail"));
            self->AnswerSend1(ticket, false);
            return;
        }
        self->StartRoutine(self->RequestSend1Spin(uid, ticket));
    });
}

engine::Routine FriendSendEnergyMgr::RequestSend1Spin(UserId uid, std::uint64_t ticket) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("puid", std::to_string(uid));
    auto operation = HTTP::Submit(SendPath, form, false);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) {
        // A lost reply has its one tip from the request layer.
        if (!operation->OutcomeUnknown()) ShowTip(Text("UI.FreeSpins.SendFail"));
        AnswerSend1(ticket, false);
        co_return;
    }
    // The record is looked up again after the wait, because a reload may have replaced or dropped
    // it. It is marked before the event and the answer, so both find the friend no longer
    // sendable.
    if (auto data = GetFriendByUid(uid)) data->MarkSent();
    ShowTip(Text("UI.FreeSpins.SendSucc"));
    EventCenter::Invoke(EventNames::MyFriendDataChange, FriendDataChange{uid, false, true});
    AnswerSend1(ticket, true);
    Send2PlatformAfterRequest(uid);
}

void FriendSendEnergyMgr::Send2PlatformAfterRequest(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    auto record = friends ? friends->GetFriendByUid(uid) : nullptr;
    // The counterpart of the check before the request: with the switch on the message has already
    // gone out, so it is sent here only with the switch off. The spin is already recorded by now,
    // and a failed notice changes nothing.
    if (!record || !record->IsType({FriendType::FBandTencent}) || ForceShareSwitch()) return;
    _quiet->SendQuiet(record, [](const PlatformSocialResult&) {});  // a notice only
}

// ---- all ----

void FriendSendEnergyMgr::HandleAll(BoolCallback statusChanged) { _allSpinsHandler->HandleAll(std::move(statusChanged)); }

}  // namespace game
