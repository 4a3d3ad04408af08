#pragma once
// Passing a friend in stars: the player's last known rank among the social-platform
// friends, and, when a star rise improves it, the rows of the popup (BeyondFriendPanel,
// window 45) queued as the game task "BeyondFriend". The building flow and the saving pot
// ask it after a rise; the game controller initialises it at game start.
//
// Read first: GetBeyondMyFriendMinRankNum, ShowBeyondFriendRank, IsCanOpenBeyondFriendPanel.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/PlainSingleton.h"

namespace game {

class FriendData;
class PlayerBaseData;

// One row of the popup.
class BeyondFriendRankData {
public:
    BeyondFriendRankData(std::shared_ptr<PlayerBaseData> baseData, int rank, int oldRank);

    std::shared_ptr<PlayerBaseData> BaseData;
    int rank = 0;
    // The own row's rank before the rise where the popup needs it; 0 for friends.
    int oldRank = 0;
    bool IsSelf = false;
};

// A passed friend as a JSON object describes one. Nothing in this client makes one yet.
class BeyondFriendData {
public:
    explicit BeyondFriendData(const Json& json);

    std::string nick;
    std::string headUrl;
    int head = 0;
    int level = 0;
    std::int64_t energy = 0;
    std::int64_t money = 0;
    std::map<std::string, std::int64_t> rewards;
    bool mCanReward = false;
    bool rewarded = false;
};

class BeyondFriendController : public PlainSingleton<BeyondFriendController> {
public:
    static constexpr const char* LogTag = "BeyondFriendController";

    BeyondFriendController();
    ~BeyondFriendController();
    BeyondFriendController(const BeyondFriendController&) = delete;
    BeyondFriendController& operator=(const BeyondFriendController&) = delete;

    void InitData();
    void OnRefreshFriend();
    int GetBeyondMyFriendMinRankNum() const;
    void ShowBeyondFriendRank();
    void OpenBeyondRankPanel(const std::vector<BeyondFriendRankData>* datas);
    void InitRankData(const std::vector<BeyondFriendRankData>& datas);
    bool IsCanOpenBeyondFriendPanel() const;
    void CreatGameTaskToOpenBeyondRankPanel();
    static bool CanShowBeyondFriendPanel();
    BeyondFriendRankData SetSelfFriendData(int newRank, int oldRank) const;
    BeyondFriendRankData SetOtherFriendData(const FriendData& friendData, int newRank) const;
    static int FriendDataSortStar(const FriendData& a, const FriendData& b);

    const std::shared_ptr<BeyondFriendRankData>& GetMyRankData() const { return _myRankData; }
    const std::vector<BeyondFriendRankData>& GetRankData() const { return _rankData; }
    int currLeaderboardRank() const { return _currLeaderboardRank; }

    // The counted friends (the social platform's), most stars first.
    static std::vector<std::shared_ptr<FriendData>> SortedPlatformFriends();
    static int PlayerStars();

private:
    std::shared_ptr<BeyondFriendRankData> _myRankData;
    std::vector<BeyondFriendRankData> _rankData;
    int _currLeaderboardRank = 0;
};

}  // namespace game
