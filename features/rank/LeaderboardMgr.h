#pragma once
// The leaderboards the leaderboard window shows: three boards of players by stars (world,
// country, friends; "rank/get/") and two union boards (season contribution, union stars)
// read from the union rankings. Each board keeps whether a request runs, whether it must
// be asked for before it is shown, and the player's own rank; boards last until logout,
// and the friends board is asked for again after every change of the friend list.
//
// Read first: RequestStarData, then UpdateSelfStars.
//
// Choices where the rules leave room:
// - A "rank/get/" post that ends without a reply (or with another message) clears the
//   board's marks, keeps its rows and own rank, and still calls back.
// - An own rank from the server outside 1 to 999 (0 when not ranked) is shown as "1000+".

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Routine.h"
#include "features/social/LeaderboardItemData.h"

namespace game {

class UnionInfoData;

struct LeaderboradData {
    bool IsRquesting = false;
    bool NeedUpdate = true;
    std::int32_t SelfRank = 1000;
};

struct LeaderboradStarData : LeaderboradData {
    std::vector<std::shared_ptr<LeaderboardItemData>> ItemDataList;
};

struct LeaderboradUnionData : LeaderboradData {
    // The union ranking's own list after a request.
    std::shared_ptr<std::vector<std::shared_ptr<UnionInfoData>>> ItemDataList =
        std::make_shared<std::vector<std::shared_ptr<UnionInfoData>>>();
};

class LeaderboardMgr : public GameComponent {
public:
    static constexpr std::int32_t MaxRank = 1000;
    static constexpr int StarTabCount = 3;
    static constexpr int UnionTabCount = 2;
    static constexpr const char* RankPath = "rank/get/";
    static inline const std::array<const char*, StarTabCount> s_starRequestFields = {"global", "local", "friend"};
    // Set while a manager exists.
    static inline LeaderboardMgr* Instance = nullptr;

    using Callback = std::function<void(int tabIndex)>;

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override;

    const std::vector<std::shared_ptr<LeaderboardItemData>>& GetStarItemDataList(int tabIndex) const;
    const std::vector<std::shared_ptr<UnionInfoData>>& GetUnionItemDataList(int tabIndex) const;
    void RequestStarData(int tabIndex, Callback callback);
    engine::Routine RequestUnionData(int tabIndex, Callback callback);
    // firstTab 0: the player boards; any other value: the union boards.
    bool IsRequesting(int firstTab, int secondTab) const;
    bool NeedReqeustData(int firstTab, int secondTab) const;
    std::int32_t GetSelfRank(int firstTab, int secondTab) const;
    // Moves the player's own rows to the places their new star count earns.
    void UpdateSelfStars();
    void OnUpdateFriend();
    // The own rank as the window shows it: 1 to 999 as the number, else "1000+".
    static std::string SelfRankText(std::int32_t rank);

    LeaderboradStarData& StarData(int tabIndex);
    LeaderboradUnionData& UnionData(int tabIndex);
    const LeaderboradData& Board(int firstTab, int secondTab) const;
    std::int32_t SelfStar() const { return _selfStar; }

    static int ClampStar(int tabIndex);
    static int ClampUnion(int tabIndex);

private:
    std::int32_t _selfStar = 0;
    std::array<LeaderboradStarData, StarTabCount> _starDatas;
    std::array<LeaderboradUnionData, UnionTabCount> _unionDatas;
};

}  // namespace game
