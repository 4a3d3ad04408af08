/*
 * Limits how often recruit messages go out and screens a tap on a recruit post before it becomes
 * an application. Posts to the global room pass a minimum gap and a daily count, both kept in
 * UserPrefs under keys ending in the day's date, with a copy in memory. Invitations to friends
 * have a gap per user id, held in memory only. Joining runs local checks first, then hands over to
 * UnionApply, whose status callback feeds the list that later taps are checked against.
 */
#include "screens/union/UnionRecruit.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/DaySignUtils.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/ChatExtras.h"
#include "features/social/FriendData.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"
#include "screens/union/UnionApply.h"
#include "state/NewDays.h"
#include "table.pb.h"
#include "ui/WindowManager.h"

namespace game {

std::int64_t UnionRecruit::GetlastSendTimeSecond() {
    const std::string today = DaySignUtils::Today();
    // 0 doubles as "not loaded", so until a post is made that day each call reads the prefs again.
    // A new date changes the key too, and its default 0 lets the first post through.
    if (_lastSendTimeSecond == 0 || _lastSendTimeDate != today) {
        _lastSendTimeSecond = UserPrefs::GetInt(std::string(_unionRecruitSendLastTime) + today, 0);
        _lastSendTimeDate = today;
    }
    return _lastSendTimeSecond;
}

void UnionRecruit::SaveLastSendTimeSecond(std::int64_t nowTime) {
    // The date is set first because the key below is built from it.
    _lastSendTimeDate = DaySignUtils::Today();
    _lastSendTimeSecond = nowTime;
    UserPrefs::SetInt(std::string(_unionRecruitSendLastTime) + _lastSendTimeDate, static_cast<std::int32_t>(nowTime));
}

int UnionRecruit::GetSendCount() {
    const std::string today = DaySignUtils::Today();
    if (_sendCount == 0 || _sendCountDate != today) {
        _sendCount = UserPrefs::GetInt(std::string(_unionRecruitSendCount) + today, 0);
        _sendCountDate = today;
    }
    return _sendCount;
}

void UnionRecruit::SaveSendCount(int count) {
    _sendCountDate = DaySignUtils::Today();
    _sendCount = count;
    UserPrefs::SetInt(std::string(_unionRecruitSendCount) + _sendCountDate, count);
}

void UnionRecruit::SendRecruitMsgToGlobalChat() {
    const std::int64_t now = NewDays::LocalTimeStamp();
    // With a last post at 1000, a try at 1599 is refused (599 < 600) and one at 1600 goes on.
    if (now - GetlastSendTimeSecond() < PerSendMaxTime) {
        // The 10 is a literal of its own: the tip does not follow a change of PerSendMaxTime.
        TopTip::ShowTopTip(UnionText("union.recruit.tips.frequently", 10), 2);
        return;
    }
    const int count = GetSendCount();
    if (count >= PerDayCanSendCount) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.Morethan", PerDayCanSendCount), 2);
        return;
    }
    // Time and count are both stored before the event fires, so a listener that reads them back
    // gets the new values.
    SaveLastSendTimeSecond(now);
    SaveSendCount(count + 1);
    AdditionalChatMgr::Instance().SendUnionRecruit(ChatRoomType::Global);
    TopTip::ShowTopTip(UnionText("union.recruit.tips.sendFinish"), 2);
    if (OnSendRecruitMsgSucceEvent) OnSendRecruitMsgSucceEvent();
}

// Null entries are dropped; a list of nothing else ends as an empty one, with the inviteLimit tip.
void UnionRecruit::SendRecruitMsg2Friend(const std::vector<std::shared_ptr<FriendData>>& friends) {
    std::vector<UserId> uids;
    for (const auto& f : friends)
        if (f) uids.push_back(f->Uid());
    SendRecruitMsg2Friend(uids);
}

void UnionRecruit::SendRecruitMsg2Friend(const std::vector<UserId>& uids) {
    const std::int64_t now = NewDays::LocalTimeStamp();
    if (uids.empty()) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.inviteLimit"), 2);
        return;
    }
    bool sent = false;
    for (UserId uid : uids) {
        auto it = _dictFriendRecruitTime.find(uid);
        // In whole numbers "<= 599" is the same bound as "< 600" above. An id listed twice is sent
        // to once, as its second turn finds a gap of 0.
        if (it != _dictFriendRecruitTime.end() && now - it->second <= PerSendMaxTime - 1) continue;
        AdditionalChatMgr::Instance().SendUnionRecruit(uid);
        _dictFriendRecruitTime[uid] = now;
        sent = true;
    }
    // One message sent is enough for the success tip; inviteLimit shows only when every id was
    // skipped.
    TopTip::ShowTopTip(UnionText(sent ? "union.recruit.tips.sendFinish" : "union.recruit.tips.inviteLimit"), 2);
}

void UnionRecruit::JoinUnionFromGlobalChat(const UnionRecruitExtra& extra) {
    JoinUnionFromGlobalChat(extra.UnionId, extra.ApproveType, extra.Level, extra.Count);
}

void UnionRecruit::JoinUnionFromGlobalChat(std::int32_t unionId, std::int32_t approveType, std::int32_t level,
                                           std::int32_t count) {
    UnionManager* mgr = UnionManager::Instance();
    if (mgr && mgr->IsJoinUnion()) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.stay"), 2);
        return;
    }
    // A null manager ends here as "not unlocked", so the code below may use mgr unchecked.
    if (!mgr || !mgr->IsUnLock()) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.nounlock"), 2);
        return;
    }
    // The count comes from another client: a hint only; the server's answer decides.
    if (const auto* row = UnionConfig::Instance()->GetUnionLevelConfigByLevel(level); row && count >= row->maxmember()) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.fullMember"), 2);
        return;
    }
    const auto rule = static_cast<UnionApproveType>(approveType);
    // Under any other rule a repeated tap is not stopped here, even if the union is in the list.
    const bool reviewed = rule == UnionApproveType::NeedApprove || rule == UnionApproveType::NotAllow;
    if (reviewed && std::find(_sendApplyUnionIdList.begin(), _sendApplyUnionIdList.end(), unionId) != _sendApplyUnionIdList.end()) {
        TopTip::ShowTopTip(UnionText("union.recruit.tips.applyed"), 2);
        return;
    }
    mgr->ApplyUnionApproveType = rule;
    // The callback captures this, so this object must still exist when the status arrives. The
    // second search keeps each id in the list once; a status other than 0 records nothing, leaving
    // the next tap free to apply again.
    _apply.ApplyJoinUnion(unionId, [this, unionId](int status) {
        if (status == 0 && std::find(_sendApplyUnionIdList.begin(), _sendApplyUnionIdList.end(), unionId) == _sendApplyUnionIdList.end())
            _sendApplyUnionIdList.push_back(unionId);
    });
}

void UnionRecruit::OnOpenUnion() {
    UIManager* ui = UIManager::Instance();
    // Without a UIManager the window counts as not open and entry goes ahead; without a
    // UnionManager nothing happens.
    if (ui && ui->IsWinOpened(WinID::UnionMainPanel)) return;
    if (UnionManager* mgr = UnionManager::Instance()) CoroutineProxy::Start(mgr->EnterUnion());
}

}  // namespace game
