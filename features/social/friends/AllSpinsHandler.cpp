/*
 * Sends free spins to all friends who can get them, then claims those waiting from friends.
 * HandleAll starts the chain; platform friends are first offered quiet messages in batches, then
 * one request sends to the collected uids, and the claim follows whether or not the sending
 * worked. Both requests use _uidList, so the claim may only refill it once the send is over. Each
 * branch of the claim ends in Finish, which tells the caller whether any friend changed.
 */
#include "features/social/friends/AllSpinsHandler.h"

#include <charconv>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "core/UserId.h"
#include "core/WWWForm.h"
#include "features/social/FriendData.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/social/friends/SpinQuietMessages.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "report.pb.h"

namespace game {

namespace {

// The server's list form: "12" and "34" become "12,34", and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& piece : list) {
        if (!out.empty()) out += ',';
        out += piece;
    }
    return out;
}

// The whole text has to be the number: "12a" is refused because parsing stops before its end, and
// so is an empty piece.
std::optional<UserId> ParseUid(std::string_view text) {
    UserId value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void AllSpinsHandler::HandleAll(std::function<void(bool)> statusChanged) {
    _hasChanged = false;
    _platform.clear();
    _uidList.clear();
    onSpinsChanged = std::move(statusChanged);
    if (!_mgr.SpinCanSend()) {
        ClaimAll();
        return;
    }
    // Runs once the sending is over, with or without success. At the claim limit it shows the tip
    // and finishes here, so no claim request goes out.
    SendAll([this] {
        if (_mgr.SpinsHaveClaimed < _mgr.SpinsClaimLimit) {
            ClaimAll();
            return;
        }
        FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.GetLimit", _mgr.SpinsClaimLimit));
        Finish();
    });
}

// The callback is moved out and the member cleared before the call, so it runs at most once and
// may itself start HandleAll with a new one.
void AllSpinsHandler::Finish() {
    auto callBack = std::move(onSpinsChanged);
    onSpinsChanged = nullptr;
    if (callBack) callBack(_hasChanged);
}

void AllSpinsHandler::SendAll(std::function<void()> callBack) {
    std::vector<std::shared_ptr<FriendData>> platformFriends;
    for (const auto& [uid, data] : _mgr.friendsDict()) {
        if (!data->CanSend()) continue;
        if (data->IsPlatformFriend()) {
            // Remembers which uid belongs to a platform id, because a quiet message's result names
            // its recipients by platform id and the send request needs uids.
            _platform[data->GetFriendData()->platformId()] = std::to_string(uid);
            platformFriends.push_back(data->GetFriendData());
        } else {
            _uidList.push_back(std::to_string(uid));
        }
    }
    // With nobody to send to, the callback still runs, so the claim goes ahead.
    if (platformFriends.empty() && _uidList.empty()) {
        FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.CanNotSend"));
        if (callBack) callBack();
        return;
    }
    auto next = [this, callBack = std::move(callBack)]() mutable { RequestSendSpins(std::move(callBack)); };
    if (platformFriends.empty()) {
        next();
        return;
    }
    _mgr.StartRoutine(SendPlatformBeforeRequest(std::move(platformFriends), std::move(next)));
}

// Handles one batch at a time and waits for its answer before the next: with a batch size of 50,
// 120 friends go as 50, 50 and 20. The last count is what remains, so the iterators never pass the
// end.
engine::Routine AllSpinsHandler::SendPlatformBeforeRequest(std::vector<std::shared_ptr<FriendData>> friends,
                                                           std::function<void()> callBack) {
    std::size_t start = 0;
    while (start < friends.size()) {
        const std::size_t count = std::min(QuietBatchSize, friends.size() - start);
        std::vector<std::shared_ptr<FriendData>> batch(friends.begin() + static_cast<std::ptrdiff_t>(start),
                                                       friends.begin() + static_cast<std::ptrdiff_t>(start + count));
        // Held by a shared pointer because both the wait and the answer use it, and the answer may
        // come after this routine is gone. SendThroughQuiet can also set it at once, before the
        // wait begins.
        auto done = std::make_shared<bool>(false);
        auto onDone = [done] { *done = true; };
        if (FriendSendEnergyMgr::ForceShareSwitch())
            SendQuietImmediate(batch, onDone);
        else
            ShowQuietFriendList(batch, onDone);
        engine::Until finished{[done] { return *done; }};
        co_await finished;
        start += count;
    }
    // Without the forced share the gift does not depend on who was messaged: the list is rebuilt
    // from every friend who can still be sent to. With it, only the friends confirmed by
    // TakeRecipients join those who are not platform friends.
    if (!FriendSendEnergyMgr::ForceShareSwitch()) ResetUidList();
    if (callBack) callBack();
}

void AllSpinsHandler::ResetUidList() {
    _uidList.clear();
    for (const auto& [uid, data] : _mgr.friendsDict())
        if (data->CanSend()) _uidList.push_back(std::to_string(uid));
}

// Adds the confirmed recipients to the send list. A result without a recipient list adds nobody
// and is not reported; an id missing from _platform is logged and skipped.
void AllSpinsHandler::TakeRecipients(const std::optional<std::vector<std::string>>& to) {
    if (!to) return;
    for (const std::string& platformId : *to) {
        auto it = _platform.find(platformId);
        if (it == _platform.end()) {
            KTDebug::LogWarning("FriendSendEnergyMgr", "quiet result names a friend not handed over: " + platformId);
            continue;
        }
        _uidList.push_back(it->second);
    }
    auto record = std::make_shared<ReportOptionalData>(ReportAction::Click, ReportOperationType::Active,
                                                       ReportModules(pb::ReportMod1Friend, pb::ReportMod2FriendGivePower), 0);
    ReportHelper::ReportToDataCenter(std::move(record));
}

void AllSpinsHandler::ShowQuietFriendList(const std::vector<std::shared_ptr<FriendData>>& friends,
                                          std::function<void()> callBack) {
    SendThroughQuiet(friends, std::move(callBack), &SpinQuietMessages::ShowQuietFriendList);
}

void AllSpinsHandler::SendQuietImmediate(const std::vector<std::shared_ptr<FriendData>>& friendList,
                                         std::function<void()> callBack) {
    SendThroughQuiet(friendList, std::move(callBack), &SpinQuietMessages::SendQuiet);
}

void AllSpinsHandler::SendThroughQuiet(const std::vector<std::shared_ptr<FriendData>>& friends,
                                       std::function<void()> callBack, QuietSend send) {
    SpinQuietMessages& quiet = _mgr.quietMessages();
    // When neither kind of quiet message is allowed, the whole batch goes straight onto the send
    // list, so these friends still get their spins.
    if (!quiet.AllowsEither()) {
        for (const auto& f : friends) _uidList.push_back(std::to_string(f->Uid()));
        if (callBack) callBack();
        return;
    }
    // The result may come after logout: the manager's reference tells whether this
    // handler (which it owns) still exists.
    engine::Ref<FriendSendEnergyMgr> alive(&_mgr);
    (quiet.*send)(friends, [this, alive, callBack = std::move(callBack)](const PlatformSocialResult& result) {
        if (!alive) return;
        if (result.IsSucc()) TakeRecipients(result.To);
        if (callBack) callBack();
    });
}

void AllSpinsHandler::RequestSendSpins(std::function<void()> callBack) {
    if (_uidList.empty()) {
        if (callBack) callBack();
        return;
    }
    _mgr.StartRoutine(RequestSendRoutine(std::move(callBack)));
}

// One request carries all uids, joined by commas. Friends are marked as sent only after a reply
// with "ret" 0, and whichever way it ends the callback runs, so the claim is not held up by a
// failed send.
engine::Routine AllSpinsHandler::RequestSendRoutine(std::function<void()> callBack) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("puid", Join(_uidList));
    auto operation = HTTP::Submit(FriendSendEnergyMgr::SendPath, form, false);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (reply && JsonUtils::GetRequestRet(*reply) == 0) {
        bool any = false;
        for (const std::string& text : _uidList) {
            const auto uid = ParseUid(text);
            auto data = uid ? _mgr.GetFriendByUid(*uid) : nullptr;
            if (!data) continue;
            data->MarkSent();
            any = true;
        }
        if (any) _hasChanged = true;
        FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.SendSucc"));
    } else if (!operation->OutcomeUnknown()) {  // a lost reply has its tip from the request layer
        FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.SendFail"));
    }
    if (callBack) callBack();
}

void AllSpinsHandler::SendTencent(const std::vector<std::shared_ptr<FriendData>>& friends) {
    _mgr.quietMessages().ShowQuietFriendList(friends, [](const PlatformSocialResult&) {});
    _hasChanged = true;
}

// Checks the limit itself because HandleAll also comes here directly when nothing can be sent.
void AllSpinsHandler::ClaimAll() {
    if (_mgr.SpinsHaveClaimed >= _mgr.SpinsClaimLimit) {
        FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.GetLimit", _mgr.SpinsClaimLimit));
        Finish();
        return;
    }
    _uidList.clear();
    for (const auto& [uid, data] : _mgr.friendsDict())
        if (data->CanClaim()) _uidList.push_back(std::to_string(uid));
    if (_uidList.empty()) {
        Finish();
        FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.NoClaim"));
        return;
    }
    _mgr.StartRoutine(ClaimAllRoutine());
}

engine::Routine AllSpinsHandler::ClaimAllRoutine() {
    auto form = std::make_shared<WWWForm>();
    form->AddField("puid", Join(_uidList));
    auto operation = HTTP::Submit(FriendSendEnergyMgr::GetPath, form, false);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A missing reply is given the unknown error code, so it takes the same failure path as a
    // refusal from the server.
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        if (!operation->OutcomeUnknown()) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        Finish();
        co_return;
    }
    // This calls Finish, so the caller's callback has run before the update event is raised.
    OnClaimAllRequestSucc(*reply);
    EventCenter::Invoke(EventNames::MyFriendClaimSpinUpdate);
}

void AllSpinsHandler::OnClaimAllRequestSucc(const Json& json) {
    const Json& succ = JsonUtils::GetJson(json, "succ");
    // A single uid may come as a JSON number, whose dump is the same text as the string form: 12
    // becomes "12".
    const std::string text = succ.is_string() ? succ.get<std::string>() : succ.is_number() ? succ.dump() : std::string();
    if (text.empty()) {
        Finish();
        return;
    }
    const auto pieces = StringUtils::Split(text, ',');
    std::int32_t marked = 0;
    for (const std::string& piece : pieces) {
        const auto uid = ParseUid(piece);
        auto data = uid ? _mgr.GetFriendByUid(*uid) : nullptr;
        if (!data) {
            KTDebug::LogException("FriendSendEnergyMgr", std::invalid_argument("claim-all reply names no known friend: " + piece));
            continue;
        }
        data->MarkClaimed();
        ++marked;
    }
    // Counts only friends that were found: for "12,34" with 34 unknown, the total rises by 1. It
    // is updated before Finish, so the callback sees the new total.
    _mgr.SpinsHaveClaimed += marked;
    if (marked > 0) _hasChanged = true;
    FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.ClaimSucc", static_cast<std::int32_t>(pieces.size())));
    // A reply without the energy leaves it as it is, as the single claim does.
    if (json.contains("tili")) FriendSendEnergyMgr::SetEnergy(JsonUtils::GetLong(json, "tili"));
    Finish();
}

}  // namespace game
