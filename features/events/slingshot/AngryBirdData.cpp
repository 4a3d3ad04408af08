/*
 * Turns the event's JSON replies into counts, gift flags, clocks and red points, and sends a
 * picture to a friend. Parse reads the full detail in a fixed order and sets IsDataBack last, so
 * OwnedCount answers 0 until one detail has been read to the end; the smaller replies of a visit,
 * a shot, a bottle or an exchange are then applied on top. Shots and bottles are not stored here
 * but in the properties of Global::userData. Picture kinds run from 1 to 6 while the arrays run
 * from 0 to 5, so lookups by kind subtract one.
 */
#include "features/events/slingshot/AngryBirdData.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <charconv>

#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "interface.pb.h"  // PlayerBaseData's other sources, for its overloads
#include "struct.pb.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/WWWForm.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/QuietMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/WindowManager.h"

namespace game::slingshot {

namespace {

// Null before the user data exists: the getters below then answer 0 and the setters drop the
// value, so a count set that early is lost.
std::shared_ptr<UserPropertyData> Property(bool shots) {
    if (!Global::userData) return nullptr;
    return shots ? Global::userData->ShotBird() : Global::userData->MagicStick();
}

bool ValidKind(int kind) { return kind >= 1 && kind <= AngryBirdData::PropCount; }

// Gives ActiveLoadingUntil a Routine to wait on. The shared pointer is taken by value, so the
// coroutine's frame keeps the operation alive meanwhile.
engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

}  // namespace

// The rows run in step with rewardKeys: option 2 needs kinds 1, 2, 3 and 5 and has the key
// "1_2_3_5". Change both together and keep the kinds within 1 to 6, since IsCanExchange indexes
// selfProps with k - 1 unchecked.
const std::array<std::vector<int>, AngryBirdData::OptionCount> AngryBirdData::exchangeConfig = {
    std::vector<int>{1, 2, 3}, std::vector<int>{1, 2, 3, 4}, std::vector<int>{1, 2, 3, 5}, std::vector<int>{1, 2, 3, 4, 5},
    std::vector<int>{1, 2, 3, 4, 5, 6}};

GiftFlags ParseGifts(const Json& json, std::string_view key) {
    GiftFlags flags{};
    const Json& list = JsonUtils::GetJson(json, key);
    if (!list.is_array()) return flags;
    // Stops at the shorter of the two: a list of 5 leaves flags 5 to 11 false.
    for (std::size_t i = 0; i < flags.size() && i < list.size(); ++i) flags[i] = JsonUtils::ToInt(list[i]) != 0;
    return flags;
}

// ---- WindbellData ----

UserId WindbellData::UserId() const { return PlayerData ? PlayerData->Uid : 0; }

bool WindbellData::HasGifts() const { return std::ranges::any_of(windbellGifts, [](bool b) { return b; }); }

// PlayerData exists after this call even for an empty reply, which changes nothing else. In any
// other reply a missing "canShot", "super" or "box" resets its field to false, 0 or no gifts,
// while a missing "dragon" keeps the current value.
void WindbellData::ParseWindbellData(const Json& json) {
    if (!PlayerData) PlayerData = std::make_shared<PlayerBaseData>();
    if (json.is_null() || (json.is_object() && json.empty())) return;
    canShot = JsonUtils::GetInt(json, "canShot", 0) != 0;
    isDragon = JsonUtils::GetInt(json, "dragon", isDragon ? 1 : 0) != 0;
    superGiftId = JsonUtils::GetInt(json, "super", 0);
    windbellGifts = ParseGifts(json, "box");
}

void WindbellData::SetUserData(const Json& json) { PlayerData = std::make_shared<PlayerBaseData>(json); }

// ---- properties ----

std::int32_t AngryBirdData::ShotBirdCount() const {
    auto p = Property(true);
    return p ? p->ValueInt() : 0;
}
void AngryBirdData::SetShotBirdCount(std::int32_t value) {
    if (auto p = Property(true)) p->set_Value(value);
}
std::int32_t AngryBirdData::MagicStickCount() const {
    auto p = Property(false);
    return p ? p->ValueInt() : 0;
}
void AngryBirdData::SetMagicStickCount(std::int32_t value) {
    if (auto p = Property(false)) p->set_Value(value);
}

bool AngryBirdData::NeedShowRemainTime() const {
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    const auto record = centre ? centre->GetActDataByID(activity::ActivityName::AngryBird) : nullptr;
    return record && record->IsShowLeftSecond();
}

std::int64_t AngryBirdData::ExchangeGiftRemainTime() const {
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    const auto record = centre ? centre->GetActDataByID(activity::ActivityName::AngryBird) : nullptr;
    return record ? std::max<std::int64_t>(record->LeftSecond(), 0) : 0;
}

// ---- replies ----

bool AngryBirdData::Parse(const Json& json) {
    if (json.is_null() || (json.is_object() && json.empty())) return false;
    selfProps = ParseProps(json, "pic");
    friendSendProps = ParseProps(json, "lock");
    _selfWindbellData.ParseWindbellData(json);
    if (Global::userData) {
        _selfWindbellData.SetUserData(Global::userData->BaseData());
        // The player's record may not carry the id yet; the windbell's owner must.
        if (_selfWindbellData.PlayerData && _selfWindbellData.PlayerData->Uid == 0)
            _selfWindbellData.PlayerData->Uid = Global::userData->uid;
    }
    ParseUIData(json);
    // ParseUIData may already have built the red points, but against the counts of the previous
    // detail; at first these are 0 of 0, which reads as the limit reached and clears HasReward.
    // ParseRewardData builds them again with the new counts. When it fails, the trade data,
    // enterReward and IsDataBack keep their former values.
    if (!ParseRewardData(json)) return false;
    ParseSendAndTradeData(json);
    const Json& gift = JsonUtils::GetJson(json, "openingGift");
    enterReward = gift.is_null() ? nullptr : std::make_shared<const Json>(gift);
    IsDataBack = true;
    return true;
}

AngryBirdData::Props AngryBirdData::ParseProps(const Json& json, std::string_view key) {
    Props props{};
    const Json& object = JsonUtils::GetJson(json, key);
    if (!object.is_object()) return props;
    // The keys are the kinds as text: {"2": 3} puts 3 in slot 1 and 0 in the others. The result is
    // a whole set, not a merge with the old one.
    for (int k = 1; k <= PropCount; ++k) props[k - 1] = JsonUtils::GetInt(object, std::to_string(k), 0);
    return props;
}

void AngryBirdData::StartRefreshClock(std::int64_t seconds) {
    // For 0 or less the timestamp is still written, at or before now; the flag alone tells that no
    // clock runs.
    windbellNextRefreshTimestamp = NewDays::LocalTimeStamp() + seconds;
    showWindbellRefreshTime = seconds > 0;
}

void AngryBirdData::ParseUIData(const Json& json) {
    const std::int64_t now = NewDays::LocalTimeStamp();
    SetShotBirdCount(JsonUtils::GetInt(json, "snowBall", 0));
    SetMagicStickCount(JsonUtils::GetInt(json, "magicBottle", 0));
    const std::int32_t hasMsg = JsonUtils::GetInt(json, "hasMsg", 0);
    // The comparison is with the accumulated mark, not the last reply. Mark 1 and a reply of 4
    // give 5; mark 5 and a reply of 4 stay at 5, yet the red points are still rebuilt.
    if (hasMsg != _msgStatusMark) {
        // The server's bits only accumulate: the client clears single red points itself.
        _msgStatusMark |= hasMsg;
        InitRedPoint();
    }
    startTime = JsonUtils::GetString(json, "activeStart", "");
    finishTime = JsonUtils::GetString(json, "activeEnd", "");
    // "endTime" is used as a number of seconds left, so adding it to now gives the moment of the
    // end.
    finishSeconds = now + JsonUtils::GetLong(json, "endTime", 0);
    std::int64_t seconds = JsonUtils::GetLong(json, "nextMagicTime", 0);
    // Without a positive "nextMagicTime" the clock runs for "magicTime"; with neither, seconds is
    // 0 and no clock shows.
    if (seconds < 1) seconds = JsonUtils::GetLong(json, "magicTime", 0);
    StartRefreshClock(seconds);
    windbellRefreshTimeGap = JsonUtils::GetInt(json, "recoverTime", 0);
    guideLeftTimes = JsonUtils::GetInt(json, "newbie", 0);
}

bool AngryBirdData::ParseRewardData(const Json& json) {
    const Json& info = JsonUtils::GetJson(json, "rewardInfo");
    if (!info.is_object()) return false;
    // Cleared only once the new object is known to be there. A reply that lacks just the
    // "payReward" list still replaces the rewards and both counts, and leaves the extras as they
    // were.
    rewardList.clear();
    for (const auto& [key, value] : info.items()) rewardList.emplace_back(value);
    HasExchangeGiftCount = JsonUtils::GetInt(json, "rewardCount", 0);
    MaxExchangeGiftCount = JsonUtils::GetInt(json, "rewardLimit", 0);
    const Json& pay = JsonUtils::GetJson(json, "payReward");
    const Json& list = JsonUtils::GetJson(pay, "list");
    if (!list.is_object()) return false;
    extraRewardDict.clear();
    for (const auto& [key, value] : list.items())
        extraRewardDict[key] = ExtraRewardInfo{std::make_shared<RewardData>(JsonUtils::GetJson(value, "reward")),
                                               JsonUtils::GetInt(value, "price", 0)};
    ExtraRewardRemainCount = JsonUtils::GetInt(pay, "limit", 0);
    InitRedPoint();
    return true;
}

void AngryBirdData::ParseSendAndTradeData(const Json& json) {
    // Whole hours, rounded down: 7199 gives 1. The division is done in 64 bits before the value is
    // narrowed.
    tradeMsgValidTime = static_cast<std::int32_t>(JsonUtils::GetLong(json, "expire", 0) / 3600);
    sendFriendTypes = FriendMgr::ParseFriendType(JsonUtils::GetString(json, "platFriend_send", ""));
    const Json& changes = JsonUtils::GetJson(json, "changeList");
    if (!changes.is_object()) return;
    for (const auto& [key, value] : changes.items()) {
        game::UserId uid = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), uid);
        // The whole key must be a number, so "12a" is skipped instead of counting for player 12.
        // Entries are merged: a player the reply leaves out keeps the earlier count.
        if (ec != std::errc{} || end != key.data() + key.size()) continue;
        tradeCountDict[uid] = JsonUtils::ToInt(value);
    }
}

void AngryBirdData::OnEnterFriend(const Json& json, game::UserId fuid) {
    SetShotBirdCount(JsonUtils::GetInt(json, "snowBall", ShotBirdCount()));
    _friendWindbellData.ParseWindbellData(json);
    // The owner is the friend entered, whatever id the reply names.
    _friendWindbellData.SetUserData(json);
    // SetUserData has just made a new record, so the pointer is not null here. isSelfSecne stays
    // as it was: switching the windbell on show is left to the caller.
    _friendWindbellData.PlayerData->Uid = fuid;
}

void AngryBirdData::OnShot(const Json& json) {
    if (!json.is_object()) return;
    // A missing count keeps the present one, whereas ParseUIData takes it as 0: this reply is a
    // change, the detail a full state.
    SetShotBirdCount(JsonUtils::GetInt(json, "snowBall", ShotBirdCount()));
    SetMagicStickCount(JsonUtils::GetInt(json, "magicBottle", MagicStickCount()));
    if (const std::int64_t next = JsonUtils::GetLong(json, "nextMagicTime", 0); next > 0) StartRefreshClock(next);
    if (json.contains("pic")) {
        selfProps = ParseProps(json, "pic");
        CheckExchangeRedPoint();
    }
    // The windbell on show takes the result, so isSelfSecne must still say where the shot was
    // fired. ParseWindbellData empties the gifts when "box" is missing; "targetBox" is therefore
    // read after it, and wins when both are present.
    windbellData().ParseWindbellData(json);
    if (json.contains("targetBox")) windbellData().windbellGifts = ParseGifts(json, "targetBox");
}

void AngryBirdData::OnUseMagicStick(const Json& json) {
    SetMagicStickCount(JsonUtils::GetInt(json, "magicBottle", MagicStickCount()));
    _selfWindbellData.ParseWindbellData(json);
}

// Call it once for each exchange that succeeded: the count is raised here, not read from the
// reply, until the next detail sets it from "rewardCount". Both picture sets are replaced whole,
// so a missing "pic" or "lock" reads as all zeros.
void AngryBirdData::OnExchange(const Json& json) {
    selfProps = ParseProps(json, "pic");
    friendSendProps = ParseProps(json, "lock");
    ++HasExchangeGiftCount;
}

// ---- red points ----

void AngryBirdData::InitRedPoint() {
    // Status k sits at bit k - 1: a mark of 5 (binary 0101) lights HasBird and HasReward. All four
    // entries are rewritten, including those changed through SetRedPoint since the last call.
    for (int k = 1; k <= MsgStutasCount; ++k) redPointMarkDic[k] = CheckRedPointByBit(_msgStatusMark, k - 1);
    if (IsReachExchangeGiftLimit()) SetRedPoint(HasMsgStatus::HasReward, false);
}

void AngryBirdData::CheckExchangeRedPoint() {
    // Judged from the pictures now held, without the server's mark, so the point follows each
    // change of selfProps that is followed by this call.
    SetRedPoint(HasMsgStatus::HasReward, IsHaveExchange() && HasExchangeGiftCount < MaxExchangeGiftCount);
    EventCenter::Invoke(EventNames::RefreshAngryBirdMsgRedPoint);
}

bool AngryBirdData::RedPoint(HasMsgStatus status) const {
    const auto it = redPointMarkDic.find(static_cast<std::int32_t>(status));
    return it != redPointMarkDic.end() && it->second;
}

bool AngryBirdData::ShowMsgRewardRedPoint() const {
    // An open message panel silences the two message points but not the reward's.
    if ((RedPoint(HasMsgStatus::TradeMsg) || RedPoint(HasMsgStatus::SendMsg)) && !isOpenMsgPanel) return true;
    return RedPoint(HasMsgStatus::HasReward);
}

bool AngryBirdData::IsRedPointEntry() const {
    if (ShowMsgRewardRedPoint() || RedPoint(HasMsgStatus::HasReward)) return !isOpenExchangePanel;
    return false;
}

// ---- pictures ----

bool AngryBirdData::IsCanExchange(int option) const {
    if (option < 0 || option >= OptionCount) return false;
    return std::ranges::all_of(exchangeConfig[option], [this](int k) { return selfProps[k - 1] >= 1; });
}

bool AngryBirdData::IsHaveExchange() const {
    for (int i = 0; i < OptionCount; ++i)
        if (IsCanExchange(i)) return true;
    return false;
}

bool AngryBirdData::IsAllFriendSendProp(int index) const {
    if (index < 0 || index >= PropCount) return false;
    // The index counts from 0 here, unlike the kinds. Own 2 with 2 from friends is true, own 3
    // with 2 from friends is false; the first test keeps 0 and 0 from passing.
    return selfProps[index] >= 1 && friendSendProps[index] >= selfProps[index];
}

std::int32_t AngryBirdData::OwnedCount(int kind) const {
    if (!IsDataBack || !ValidKind(kind)) return 0;
    return selfProps[kind - 1];
}

void AngryBirdData::AddSelfProp(int kind, std::int32_t delta) {
    // An invalid kind is ignored. There is no floor at zero, so whoever takes a picture away must
    // know that one is held.
    if (ValidKind(kind)) selfProps[kind - 1] += delta;
}

void AngryBirdData::AddFriendSendProp(int kind, std::int32_t delta) {
    if (ValidKind(kind)) friendSendProps[kind - 1] += delta;
}

// The strings and the callback are taken by value because they must outlive the wait; the data
// object itself must outlive it too. AngryBirdUpdateProp goes out when the picture leaves and
// again after a failure, so listeners redraw both times.
engine::Routine AngryBirdData::SendFriendProp(game::UserId fuid, std::int32_t sendPropId, std::string src,
                                              SendCallback callback, std::string extraParam) {
    AddSelfProp(sendPropId, -1);
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    auto form = std::make_shared<WWWForm>();
    form->AddField("target", std::to_string(fuid));
    form->AddField("picId", std::to_string(sendPropId));
    form->AddField("src", src);
    form->AddField("fysendMsgID", extraParam);
    auto operation = HTTP::Submit(URLs::AngryBirdSend, form, true);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        // A lost reply may have sent it: the read-back sets the count the server holds.
        if (!operation->OutcomeUnknown()) AddSelfProp(sendPropId, 1);
        EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
    } else {
        TopTip::ShowTopTip(Language::GetText("Common.sendSucess"), 2);
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIDonatePanel);
        FriendMgr* friends = FriendMgr::Instance();
        std::shared_ptr<FriendData> friendData = friends ? friends->GetFriendByUid(fuid) : nullptr;
        if (friendData && !friendData->platformId().empty() && friendData->IsSocialFriend())
            QuietMgr::SendQuiet(ShareType::AngryBirdSend, friendData, {}, false, ShareActive::Invite);
    }
    if (callback) {
        // Stands in for a missing reply, so the callback still runs, with false, UnknowErrorCode
        // and 0.
        static const Json none;
        const Json& data = reply ? JsonUtils::GetJson(*reply, "data") : none;
        callback(ret == 0, ret, JsonUtils::GetInt(data, "fySendAddCtb", 0));
    }
}

}  // namespace game::slingshot
