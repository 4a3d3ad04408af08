#pragma once
// The recruitment staff cards: one per role, filled by a friend the server reports as
// recruited. `RecruitData` holds them in the server's order and the cards that arrived
// newly recruited, in the order they arrived.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"

namespace game {
class FriendData;
}

namespace game::recruitment {

// The names are used in text keys and icon names as written.
enum class RecruitCardType : std::int32_t { None = 0, Majormodo = 1, Bodyguard = 2, Accountant = 3, Foreman = 4 };
enum class RecruitCardStatus : std::int32_t { None = 0, Activite = 1, Working = 2, Escaped = 3 };

std::string NameOf(RecruitCardType type);
std::string NameOf(RecruitCardStatus status);

class RecruitCardData {
public:
    // An empty card: uid -1, no role.
    RecruitCardData();
    // A placeholder copy: the role and its rate only.
    static std::shared_ptr<RecruitCardData> PlaceholderOf(const RecruitCardData& other);
    // One card of the detail reply: "type", "fUid", "status", "value".
    explicit RecruitCardData(const Json& json);

    // "fbpic", "name" and "star" of a push, used where the friend record has none.
    void SetFriendInfo(const Json& json);

    std::string FriendHeadUrl() const;
    std::string FriendNick() const;
    std::int32_t FriendStar() const;
    std::string RecruitNameDesc() const;
    std::string RecruitEarningsDesc() const;
    std::string RecruitStatusDesc() const;
    std::string RecruitEarningsTip() const;
    std::string RecruitIconName() const;

    RecruitCardType recruitCardType = RecruitCardType::None;
    RecruitCardStatus recruitCardStatus = RecruitCardStatus::None;
    float earningsRate = 0;
    std::int64_t uid = -1;  // below 1: an empty card
    std::shared_ptr<FriendData> friendData;

private:
    std::string _friendHeadUrl;
    std::string _friendNick;
    std::int32_t _friendStar = 0;
};
using RecruitCardPtr = std::shared_ptr<RecruitCardData>;

// The friend list's record of a uid (-1 for 0); a record even for a stranger.
std::shared_ptr<FriendData> FriendRecordOf(std::int64_t uid);

class RecruitData {
public:
    RecruitData() = default;
    // The detail reply's "data" array.
    explicit RecruitData(const Json& cards);

    // The first card of the role (or uid); else a new empty card in no list.
    RecruitCardPtr GetRecruitCardData(RecruitCardType recruitType) const;
    RecruitCardPtr GetRecruitCardData(std::int64_t uid) const;
    void AddRecruitData(RecruitCardPtr recruitCardData);
    bool IsAllRecruit() const;
    bool HasActiveRecruitCardData() const;

    std::vector<RecruitCardPtr> recruitCardDataList;
    // Newly recruited when read or pushed, in that order; cards stay after they change.
    std::vector<RecruitCardPtr> recruitCardActiveDataList;
};

}  // namespace game::recruitment
