#pragma once
// The parameter with which any window opens another player's card (UIUserInfoShow), and
// where the card was opened from.

#include <cstdint>
#include <string>
#include <utility>

#include "ui/CheckIslandInfo.h"

namespace game {

enum class UserCardScene : std::int32_t {
    None = 0,
    UnionChat = 2,
    PrivateCaht = 3,
    PlayMate = 5,
    Friend = 6,
    Rank = 7,
    UnionScene = 9,
    FriendHelp = 11,
    IslandChampion = 13,
    ConstellationFriend = 15,
    WishTreeTargetHead = 16,
    WorldRank = 24,
    CountryRank = 25,
    UnionMessage = 26,
};

class UserInfoShow {
public:
    UserInfoShow(UserHeadInfo headInfo, CheckIslandInfo checkIslandInfo, HeadClickInfo headClickInfo,
                 UserCardScene scene, std::string extraTips)
        : userHeadInfo(std::move(headInfo)),
          checkIslandInfoHander(std::move(checkIslandInfo)),
          headClickHander(std::move(headClickInfo)),
          userCardSence(scene),
          ExtraTips(std::move(extraTips)) {}

    UserHeadInfo userHeadInfo;
    CheckIslandInfo checkIslandInfoHander;  // what the visit-island button opens
    HeadClickInfo headClickHander;          // the chat button's text and action
    UserCardScene userCardSence = UserCardScene::None;
    std::string ExtraTips;  // may be empty
};

}  // namespace game
