#pragma once
// Recruit posts: invitations to chosen friends as private recruit messages, a post to the
// global room held to a daily count and a minimum gap, and a tap on a post's join
// action. One per union UI model.
//
// Choices where the rules leave room:
// - The day's post count and last post time are held with the date they belong to, so a
//   value read before midnight is read again for the new day.
// - An application from a post that waits for review (status 0) is recorded, so a second
//   tap on a post of that union says it was applied to.
// - A post whose level has no table row, like the member count a post carries, is left
//   to the server's answer to the application.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UserId.h"

namespace game {

class FriendData;
class UnionApply;
class UnionRecruitExtra;

class UnionRecruit {
public:
    static constexpr std::int64_t PerSendMaxTime = 600;
    static constexpr int PerDayCanSendCount = 5;
    static constexpr const char* _unionRecruitSendCount = "UnionRecruitSendCount";
    static constexpr const char* _unionRecruitSendLastTime = "UnionRecruitSendLastTime";

    explicit UnionRecruit(UnionApply& apply) : _apply(apply) {}

    std::function<void()> OnSendRecruitMsgSucceEvent;

    void SendRecruitMsg2Friend(const std::vector<std::shared_ptr<FriendData>>& friends);
    // By user id, for callers that hold no friend records.
    void SendRecruitMsg2Friend(const std::vector<UserId>& uids);
    void SendRecruitMsgToGlobalChat();
    void JoinUnionFromGlobalChat(const UnionRecruitExtra& extra);
    // The post's fields, as the extra carries them.
    void JoinUnionFromGlobalChat(std::int32_t unionId, std::int32_t approveType, std::int32_t level, std::int32_t count);

    std::int64_t GetlastSendTimeSecond();
    void SaveLastSendTimeSecond(std::int64_t nowTime);
    int GetSendCount();
    void SaveSendCount(int count);
    const std::vector<std::int32_t>& SendApplyUnionIdList() const { return _sendApplyUnionIdList; }

    // "OpenUnion": the union page, unless its window is open already.
    void OnOpenUnion();

private:
    UnionApply& _apply;
    std::vector<std::int32_t> _sendApplyUnionIdList;
    std::int64_t _lastSendTimeSecond = 0;
    std::string _lastSendTimeDate;
    int _sendCount = 0;
    std::string _sendCountDate;
    std::map<UserId, std::int64_t> _dictFriendRecruitTime;
};

}  // namespace game
